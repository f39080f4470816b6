// The current level: ten byte maps of the screen's size (tiles, player
// direction, features, four sight maps, knowledge, colours, flags) and the
// accessors every other component reads and changes squares through.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace varn {

constexpr int kMaxMapWidth = 127;
constexpr int kMaxMapHeight = 127;
constexpr int kMaxMapSquares = kMaxMapWidth * kMaxMapHeight;

// Tile codes (the byte of MapTiles).
enum TileCode : uint8_t {
    kTileNone = 0,
    kTileRock = 1,
    kTilePermanentRock = 2,
    kTileCorridor = 3,
    kTileLockedDoor = 4,
    kTileRoomWall = 5,
    kTilePermanentWall = 6,
    kTileOpenDoor = 7,
    kTileSecretDoor = 8,
    kTileClosedDoor = 9,
    kTileRoomFloor = 10,
    kTileTrappedDoor = 11,
    kTileBrokenDoor = 12,
    kTileFoundTrapDoor = 13,
    kTileWater = 14,
    kTileSwamp = 15,
    kTileRoughGround = 16,
    kTileRockyGround = 17,
    kTileForest = 18,
    kTilePlain = 19,
    kTileRoad = 20,
    kTileMountains = 21,
    kTileHighCliffs = 22,
    kTileVolcano = 23,
    kTileHills = 24,
    kTileOverlandSwamp = 25,
    kTileMapEdge = 26,
    kTileVillage = 27,
    kTileDeepTunnel = 28,
    kTileGrass = 29,
    kTileUnderwaterCave = 30,
    kTileGnomeGraveyard = 31,
    kTileOldHillStairs = 32,
    kTileBridge = 33,
    kTileTinyLadder = 34,
    kTileCreepyTunnel = 35,
    kTileLongTunnel = 36,
    kTilePark = 37,
    kTileDistortedClearing = 38,
    kTileBanditTown = 39,
    kTileFireTower = 40,
    kTileHut = 41,
    kTileSmallCave = 42,
    kTileIce = 43,
    kTilePyramid = 44,
    kTileDeepShaft = 45,
    kTileLibrary = 46,
    kTileLongStaircase = 47,
    kTileDistortedCave = 48,
    kTileClearing = 49,
    kTileStoneCircle = 50,
    kTileDarkClearing = 51,
    kTileBoringCave = 52,
    kTileCreepyCave = 53,
    kTileInconspicuousCave = 54,
    kTileFortressVillage = 55,
    kTileInconspicuousTunnel = 56,
    kTileMountainCave = 57,
    kTileSparklingCave = 58,
    kTileRuins = 59,
    kTileMazeWall = 60,
    kTileCodeCount = 61,
};

// Feature codes (the byte of FeatureMap), 0 none.
enum FeatureCode : uint8_t {
    kFeatureNone = 0,
    kFeatureStairsDown = 1,
    kFeatureStairsUp = 2,
    kFeatureStairsDown2 = 3,
    kFeatureStairsUp2 = 4,
    kFeatureAltar = 5,
    kFeatureHiveHole = 6,
    kFeatureExhaustedHive = 7,
    kFeaturePit = 8,
    kFeatureBeehive = 9,
    kFeatureHiddenTrap = 10,
    kFeatureKnownTrap = 11,
    kFeatureWeb = 12,
    kFeaturePool = 13,
    kFeatureForge = 14,
    kFeatureGrave = 15,
    kFeatureChaosGate = 16,
    kFeatureFloweringBush = 17,
    kFeatureLushBush = 18,
    kFeatureDryBush = 19,
    kFeatureBush1 = 20,
    kFeatureBush2 = 21,
    kFeatureBush3 = 22,
    kFeatureSlotMachine = 23,
    kFeatureSlotMachine2 = 24,
    kFeatureStoneColumn = 25,
    kFeatureClotOfFire = 26,
    kFeatureWhirlwind = 27,
    kFeatureSparklingPool = 28,
    kFeatureSpentPlace1 = 29,
    kFeatureSpentPlace2 = 30,
    kFeatureSpentPlace3 = 31,
    kFeatureSpentPlace4 = 32,
    kFeatureSpatialRift = 33,
    kFeatureSpentPlace5 = 34,
    kFeatureLeverUp = 35,
    kFeatureLeverThrown = 36,
    kFeatureTree = 37,
    kFeatureCodeCount = 38,
};

// Per-square bits of FlagMap.
enum : uint8_t {
    kMapFlagRoom = 1,
    kMapFlagLit = 2,
    kMapFlagBuilderA = 4,
    kMapFlagHalfMap = 8,
    kMapFlagBuilderB = 16,
    kMapFlagVault = 32,
    kMapFlagRoofed = 64,
};

// The ten maps, each of MapWidth() x MapHeight() bytes, square (x, y) at
// x + RowOffsets[y]. Storage is fixed so that no level change allocates.
struct LevelMapData {
    uint8_t MapTiles[kMaxMapSquares];
    uint8_t PlayerDirectionMap[kMaxMapSquares];
    uint8_t FeatureMap[kMaxMapSquares];
    uint8_t VisibilityMap[kMaxMapSquares];
    uint8_t TorchLightMap[kMaxMapSquares];
    uint8_t OldTorchLightMap[kMaxMapSquares];
    uint8_t OldVisibilityMap[kMaxMapSquares];
    uint8_t KnowledgeMap[kMaxMapSquares];
    uint8_t ColorMap[kMaxMapSquares];
    uint8_t FlagMap[kMaxMapSquares];
};

extern LevelMapData LevelMap;
extern int32_t RowOffsets[kMaxMapHeight];
extern int32_t MapWidthAtInit;   // map width when the maps were set up
extern int32_t MapHeightAtInit;  // map height when the maps were set up

inline int MapWidth() { return MapWidthAtInit; }
inline int MapHeight() { return MapHeightAtInit; }
inline bool IsOnMap(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(MapWidthAtInit) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(MapHeightAtInit);
}
inline int SquareIndex(int x, int y) { return x + RowOffsets[y]; }
// Checks of values read from a file: a column or a row of the current map,
// and a count of at most one thing per square.
inline bool IsMapColumn(int64_t x) { return x >= 0 && x < MapWidthAtInit; }
inline bool IsMapRow(int64_t y) { return y >= 0 && y < MapHeightAtInit; }
inline bool FitsOnMap(int64_t count) {
    return count >= 0 && count <= static_cast<int64_t>(MapWidthAtInit) * MapHeightAtInit;
}

// Sets the maps up for the current screen size (ScreenWidth x ScreenHeight - 5).
// Called at start-up and again when a restored game lowers the screen size.
void InitializeMapper();
void DoneMapper();

// The centred 77 x 18 area of the fixed maps.
int FixedMapLeft();
int FixedMapTop();
int FixedMapRight();
int FixedMapBottom();
// From a square on a side of the fixed map's border, the first square of the
// map proper straight inwards (past further edge squares); false on the
// border's corners and when only edge lies inwards.
bool FirstSquareInsideBorder(int x, int y, int& insideX, int& insideY);

// Membership of the tile sets by tile code, one bit per set; sight and the
// display read it in their loops over the raw maps.
enum : uint8_t { kTilePassableBit = 1, kTileOpaqueBit = 2, kTileDoorBit = 4 };

constexpr std::array<uint8_t, 256> MakeTileSetBits() {
    std::array<uint8_t, 256> bits{};
    for (int c : {kTileCorridor, kTileOpenDoor, kTileRoomFloor, kTileBrokenDoor}) bits[c] |= kTilePassableBit;
    for (int c = kTileWater; c <= kTileMountains; ++c) bits[c] |= kTilePassableBit;
    for (int c = kTileVolcano; c <= kTileRuins; ++c) bits[c] |= kTilePassableBit;
    for (int c : {kTileRock, kTilePermanentRock, kTileRoomWall, kTilePermanentWall, kTileSecretDoor, kTileMazeWall})
        bits[c] |= kTileOpaqueBit;
    for (int c : {kTileLockedDoor, kTileOpenDoor, kTileSecretDoor, kTileClosedDoor, kTileTrappedDoor, kTileBrokenDoor,
                  kTileFoundTrapDoor})
        bits[c] |= kTileDoorBit;
    return bits;
}
inline constexpr std::array<uint8_t, 256> TileSetBits = MakeTileSetBits();

inline bool IsPassableTile(int tile) {
    return static_cast<unsigned>(tile) < 256u && (TileSetBits[tile] & kTilePassableBit) != 0;
}
inline bool IsOpaqueTile(int tile) {
    return static_cast<unsigned>(tile) < 256u && (TileSetBits[tile] & kTileOpaqueBit) != 0;
}
inline bool IsDoorTileCode(int tile) {
    return static_cast<unsigned>(tile) < 256u && (TileSetBits[tile] & kTileDoorBit) != 0;
}

// Reading a square; every one of these is harmless outside the map.
inline int TileAt(int x, int y) {
    return IsOnMap(x, y) ? LevelMap.MapTiles[SquareIndex(x, y)] : static_cast<int>(kTilePermanentRock);
}
inline int FeatureAt(int x, int y) {
    return IsOnMap(x, y) ? LevelMap.FeatureMap[SquareIndex(x, y)] : static_cast<int>(kFeatureNone);
}
inline bool HasFeature(int x, int y) { return FeatureAt(x, y) != kFeatureNone; }
inline bool IsPassable(int x, int y) {
    return IsOnMap(x, y) && (TileSetBits[LevelMap.MapTiles[SquareIndex(x, y)]] & kTilePassableBit) != 0;
}
inline bool IsDoorTile(int x, int y) {
    return IsOnMap(x, y) && (TileSetBits[LevelMap.MapTiles[SquareIndex(x, y)]] & kTileDoorBit) != 0;
}
bool IsNonSecretDoor(int x, int y);
inline bool IsPassableOrDoor(int x, int y) {
    return IsOnMap(x, y) &&
           (TileSetBits[LevelMap.MapTiles[SquareIndex(x, y)]] & (kTilePassableBit | kTileDoorBit)) != 0;
}
inline bool BlocksSight(int x, int y) { return (TileSetBits[TileAt(x, y)] & kTileOpaqueBit) != 0; }
bool IsRockOrWall(int x, int y);
bool IsPlainFloor(int x, int y);
bool IsSolidRock(int x, int y, int w, int h);
inline bool IsLit(int x, int y) {
    return IsOnMap(x, y) && (LevelMap.FlagMap[SquareIndex(x, y)] & kMapFlagLit) != 0;
}
int PlayerDirectionAt(int x, int y);
void SetPlayerDirectionAt(int x, int y, int direction);
bool PlayerAtMapEdge();

// Writing a square; outside the map these stop with a fatal error.
void PlaceTile(int x, int y, int tile);
void ChangeTile(int x, int y, int tile);
void PlaceFeature(int x, int y, int feature);
void StoreFeature(int x, int y, int feature);  // raw, no checks, no drawing
void SetLit(int x, int y, bool on);
void SetMapFlag(int x, int y, int bits);
void RevokeMapFlag(int x, int y, int bits);
void ResetMapFlag(int x, int y);
bool GetMapFlag(int x, int y, int bits);
void ClearLevel();

// Searching in column order (x outer, y inner); (-1, -1) when none.
void FindTile(int tile, int& x, int& y);
void FindFeature(int feature, int& x, int& y);
void FindAdjacentTile(int tile, int& x, int& y);
bool FindFreeSquareNear(int x, int y, int& outX, int& outY);

int DoorLockShapeAt(int x, int y);
const char* LockShapeName(int shape);

// Glyphs as remembered and drawn.
char TileGlyph(int x, int y);
char FeatureGlyph(int x, int y);

}  // namespace varn
