/*
 * Keeps the current level as flat byte maps in LevelMap and changes, searches and draws its
 * squares. InitializeMapper has to run first, because it sets the map size and the RowOffsets
 * through which a square is indexed; ClearLevel then fills the level with lit rock for a builder
 * to carve. PlaceTile, ChangeTile and PlaceFeature write a byte and, for a square in view, refresh
 * what the player knows and mark the square, while StoreFeature writes the byte alone. The glyph
 * functions at the end turn stored codes into characters, looking at neighbouring squares for
 * walls and map edges.
 */
#include "dungeon/level_map.h"

#include <algorithm>
#include <iterator>

#include "core/curses_layer.h"
#include "core/resets.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "monsters/monster_list.h"

namespace varn {

LevelMapData LevelMap;
// Index of the first square of each row, rebuilt whenever the width changes. With a width of 80,
// row 3 starts at 240, so square (5, 3) is byte 245 of each map.
int32_t RowOffsets[kMaxMapHeight];
int32_t MapWidthAtInit = 0;
int32_t MapHeightAtInit = 0;

namespace {

// The remembered glyph by tile code.
struct TileGlyphs {
    char glyph[256];
};

constexpr TileGlyphs MakeTileGlyphs() {
    TileGlyphs t{};
    // Code 0 and the codes above 60 keep this '!', so an unexpected byte still draws something
    // visible.
    for (int i = 0; i < 256; ++i) t.glyph[i] = '!';
    // Glyphs of tiles 1..60 in order (26 is drawn by its own rule).
    const char* glyphs = "##.+##/#+.+.\\=\"~^&\".^^!~\" o*.=+*=*****ooo*#**o***o&***o****#";
    // The string starts at code 1, hence the minus one: a corridor, code 3, takes glyphs[2], which
    // is '.'. A new tile code needs its character appended and this bound raised.
    for (int c = 1; c <= 60; ++c) t.glyph[c] = glyphs[c - 1];
    return t;
}

constexpr TileGlyphs kTiles = MakeTileGlyphs();

// Indexed by feature code. The entries noted as using the tile are not read, since FeatureGlyph
// returns the tile's glyph before it gets here. A code added without an entry would draw as a null
// character.
constexpr char kFeatureGlyphs[kFeatureCodeCount] = {
    '?', '>', '<', '>', '<', '_', '*', '*', '^', '0',  // 0-9
    ' ', '^', '|', '0', '&', '+', '8', '"', '"', '"',  // 10-19 (10 uses the tile)
    '"', '"', '"', '$', '$', '_', '_', '_', '_', ' ',  // 20-29 (29 uses the tile)
    ' ', ' ', ' ', '_', ' ', '!', '&', 'T',            // 30-37 (30-32, 34 use the tile)
};

// Level types whose fixed-map corners show open ground.
bool CornerShowsGround(int levelType) {
    switch (levelType) {
        case kLevelTypeWilderness:
        case kLevelTypeVillage:
        case kLevelTypeGnomishGraveyard:
        case kLevelTypePark:
        case kLevelTypeDistortedClearing:
        case kLevelTypeBanditTown:
        case kLevelTypeHermitClearing:
        case kLevelTypeClearing:
        case kLevelTypeEncounterArea:
        case kLevelTypeMountainVillage:
        case kLevelTypeDeadCity: return true;
        default:
            return false;
    }
}

// An edge square borrows the look of the ground straight inwards from it, so the border blends
// into the map. The call back into TileGlyph can't loop, because the square found is never itself
// a map edge. Where nothing lies inwards, as at corners, the level type picks the glyph.
char EdgeGlyph(int x, int y) {
    int cx = 0, cy = 0;
    if (FirstSquareInsideBorder(x, y, cx, cy)) return TileGlyph(cx, cy);
    const int type = CurrentLevelType();
    if (CornerShowsGround(type)) return '.';
    if (type == kLevelTypeChaosDragonRealm) return ' ';
    return 'X';
}

// The order of the neighbour search carries over between calls.
int freeSquareDirections[8] = {0, 4, 6, 2, 7, 5, 1, 3};  // as ResetLevelMap puts it back

}  // namespace

void InitializeMapper() {
    int width = std::clamp(static_cast<int>(ScreenWidth), 1, kMaxMapWidth);
    // Five screen rows are kept off the map: an 80 x 25 screen gives an 80 x 20 map. The clamp
    // keeps the size within the fixed storage and at least one square each way.
    int height = std::clamp(static_cast<int>(ScreenHeight) - 5, 1, kMaxMapHeight);
    MapWidthAtInit = width;
    MapHeightAtInit = height;
    for (int y = 0; y < kMaxMapHeight; ++y) RowOffsets[y] = y * width;
    ForgetSquareMarks();
    InitializeRoomArray();
}

void DoneMapper() { DoneRoomArray(); }

// The four bounds are inclusive, hence 76 and 17 for an area of 77 x 18. On an 80 x 20 map they
// are left 1, right 77, top 1 and bottom 18.
int FixedMapLeft() { return (MapWidth() - 77) / 2; }
int FixedMapTop() { return (MapHeight() - 18) / 2; }
int FixedMapRight() { return FixedMapLeft() + 76; }
int FixedMapBottom() { return FixedMapTop() + 17; }

// The side is chosen from the position, and squares beyond the border count with it. Each test
// demands that the other coordinate lie strictly between its bounds, so a corner such as (1, 1) on
// an 80 x 20 map matches none. On false the output arguments are left untouched.
bool FirstSquareInsideBorder(int x, int y, int& insideX, int& insideY) {
    const int left = FixedMapLeft(), right = FixedMapRight();
    const int top = FixedMapTop(), bottom = FixedMapBottom();
    int dx = 0, dy = 0;
    if (x <= left && y > top && y < bottom) {
        dx = 1;
    } else if (x >= right && y > top && y < bottom) {
        dx = -1;
    } else if (y <= top && x > left && x < right) {
        dy = 1;
    } else if (y >= bottom && x > left && x < right) {
        dy = -1;
    } else {
        return false;
    }
    // A map that is edge throughout (no template) ends the walk at the map's border.
    int cx = x + dx, cy = y + dy;
    while (IsOnMap(cx, cy) && TileAt(cx, cy) == kTileMapEdge) {
        cx += dx;
        cy += dy;
    }
    if (!IsOnMap(cx, cy)) return false;
    insideX = cx;
    insideY = cy;
    return true;
}

bool IsNonSecretDoor(int x, int y) { return IsDoorTile(x, y) && TileAt(x, y) != kTileSecretDoor; }
bool IsRockOrWall(int x, int y) {
    const int t = TileAt(x, y);
    return t == kTileRock || t == kTileRoomWall;
}

// A grave still counts as plain floor; any other feature rules the square out.
bool IsPlainFloor(int x, int y) {
    if (!IsOnMap(x, y)) return false;
    const int t = TileAt(x, y);
    const int f = FeatureAt(x, y);
    return (t == kTileCorridor || t == kTileRoomFloor) && (f == kFeatureNone || f == kFeatureGrave);
}

// Tests the rectangle plus a ring one square wide around it: x = 10 and w = 5 check columns 9 to
// 15. A rectangle touching the border of the map therefore fails, as its ring falls outside.
bool IsSolidRock(int x, int y, int w, int h) {
    for (int i = x - 1; i <= x + w; ++i)
        for (int j = y - 1; j <= y + h; ++j)
            if (!IsOnMap(i, j) || LevelMap.MapTiles[SquareIndex(i, j)] != kTileRock) return false;
    return true;
}

// Neither this nor its setter checks bounds, so the square must be on the map. The setter keeps
// just the low byte of the direction.
int PlayerDirectionAt(int x, int y) { return LevelMap.PlayerDirectionMap[SquareIndex(x, y)]; }
void SetPlayerDirectionAt(int x, int y, int direction) {
    LevelMap.PlayerDirectionMap[SquareIndex(x, y)] = static_cast<uint8_t>(direction);
}

// True when none of the eight squares around the player is anything but map edge; squares off the
// map count as edge.
bool PlayerAtMapEdge() {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int x = Player.pcx + dx, y = Player.pcy + dy;
            if (IsOnMap(x, y) && TileAt(x, y) != kTileMapEdge) return false;
        }
    return true;
}

void PlaceTile(int x, int y, int tile) {
    if (!IsOnMap(x, y))
        FatalError("Undefined coordinates in PlaceTile (%d [%d], %d [%d]) / (%d).", x, MapWidth() - 1, y,
                   MapHeight() - 1, tile);
    LevelMap.MapTiles[SquareIndex(x, y)] = static_cast<uint8_t>(tile);
    // The tile is stored first, so the refresh sees the new one. An unlit square in view is marked
    // without becoming known.
    if (IsInView(x, y)) {
        if (IsLit(x, y)) MakePlaceKnown(x, y, 1, DetectMode::Off);
        MarkSquare(x, y);
    }
}

void ChangeTile(int x, int y, int tile) {
    if (!IsOnMap(x, y))
        FatalError("Undefined coordinates in ChangeTile (%d [%d], %d [%d]).", x, MapWidth(), y, MapHeight());
    LevelMap.MapTiles[SquareIndex(x, y)] = static_cast<uint8_t>(tile);
    if (IsInView(x, y)) {
        // Unlike PlaceTile, this makes a door known even in the dark. The door test reads the tile
        // just written, so it concerns what the square has become.
        if (IsLit(x, y) || IsDoorTile(x, y)) MakePlaceKnown(x, y, 1, DetectMode::On);
        MarkSquare(x, y);
    }
}

void PlaceFeature(int x, int y, int feature) {
    if (!IsOnMap(x, y))
        FatalError("Undefined coordinates in PlaceFeature (%d [%d], %d [%d]).", x, MapWidth(), y, MapHeight());
    StoreFeature(x, y, feature);
    if (IsInView(x, y)) {
        MakePlaceKnown(x, y, 1, DetectMode::On);
        MarkSquare(x, y);
    }
}

void StoreFeature(int x, int y, int feature) {
    LevelMap.FeatureMap[SquareIndex(x, y)] = static_cast<uint8_t>(feature);
}

// Any square on the map can be lit, but darkening skips impassable ones: walls and closed doors
// keep their light when a room goes dark.
void SetLit(int x, int y, bool on) {
    if (!IsOnMap(x, y)) return;
    uint8_t& flags = LevelMap.FlagMap[SquareIndex(x, y)];
    if (on)
        flags |= kMapFlagLit;
    else if (IsPassable(x, y))
        flags &= static_cast<uint8_t>(~kMapFlagLit);
}

void SetMapFlag(int x, int y, int bits) {
    if (!IsOnMap(x, y)) FatalError("Can't set the map flag at (%d, %d).", x, y);
    LevelMap.FlagMap[SquareIndex(x, y)] |= static_cast<uint8_t>(bits);
}

void RevokeMapFlag(int x, int y, int bits) {
    if (!IsOnMap(x, y)) FatalError("Can't revoke the map flag at (%d, %d).", x, y);
    LevelMap.FlagMap[SquareIndex(x, y)] &= static_cast<uint8_t>(~bits);
}

void ResetMapFlag(int x, int y) {
    if (!IsOnMap(x, y)) FatalError("Can't reset the map flag at (%d, %d).", x, y);
    LevelMap.FlagMap[SquareIndex(x, y)] = 0;
}

// With several bits given, one of them being set is enough.
bool GetMapFlag(int x, int y, int bits) {
    if (!IsOnMap(x, y)) FatalError("Can't retrieve the map flag at (%d, %d).", x, y);
    return (LevelMap.FlagMap[SquareIndex(x, y)] & bits) != 0;
}

void ClearLevel() {
    FreeAllRooms();
    ClearVisibilityMaps();
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // PlaceTile may make a lit square in view known, so the forgetting below has to come
            // after it.
            PlaceTile(x, y, kTileRock);
            const int i = SquareIndex(x, y);
            LevelMap.FeatureMap[i] = 0;
            // Forgotten whatever the light or the player's sight.
            MakePlaceKnown(x, y, 0, DetectMode::On);
            // Assigned rather than or-ed in, which also drops the room, vault and other bits of
            // the previous level.
            LevelMap.FlagMap[i] = kMapFlagLit;
            LevelMap.PlayerDirectionMap[i] = 255;
        }
}

namespace {

// An empty level of the size the maps were set up for (the screen's, which is
// not the game's to reset), searched around in the first order again.
void ResetLevelMap() {
    constexpr int kFirstOrder[8] = {0, 4, 6, 2, 7, 5, 1, 3};
    // Without this the shuffled order of an earlier game would carry on, and the same random
    // numbers would pick different squares.
    std::copy(std::begin(kFirstOrder), std::end(kFirstOrder), std::begin(freeSquareDirections));
    ClearLevel();
}

const ResetRegistration kLevelMapReset{ResetStage::kLevel, "level map", ResetLevelMap};

}  // namespace

void FindTile(int tile, int& x, int& y) {
    const int w = MapWidth(), h = MapHeight();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (LevelMap.MapTiles[SquareIndex(i, j)] == tile) {
                x = i;
                y = j;
                return;
            }
    x = -1;
    y = -1;
}

void FindFeature(int feature, int& x, int& y) {
    const int w = MapWidth(), h = MapHeight();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (LevelMap.FeatureMap[SquareIndex(i, j)] == feature) {
                x = i;
                y = j;
                return;
            }
    x = -1;
    y = -1;
}

// Succeeds only for a single match around the player: with two such tiles the choice would be
// ambiguous, so the result is (-1, -1), just as with none.
void FindAdjacentTile(int tile, int& x, int& y) {
    int found = 0;
    x = -1;
    y = -1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int i = Player.pcx + dx, j = Player.pcy + dy;
            if (IsOnMap(i, j) && TileAt(i, j) == tile) {
                ++found;
                x = i;
                y = j;
            }
        }
    if (found != 1) {
        x = -1;
        y = -1;
    }
}

bool FindFreeSquareNear(int x, int y, int& outX, int& outY) {
    // Sixteen random swaps stir the order left by the previous call, so no direction is favoured
    // for long. They draw 32 random numbers per call, even when no square turns out to be free.
    for (int s = 0; s < 16; ++s) {
        const int a = Random(8), b = Random(8);
        std::swap(freeSquareDirections[a], freeSquareDirections[b]);
    }
    for (int d : freeSquareDirections) {
        int nx = 0, ny = 0;
        StepInDirection(x, y, nx, ny, d);
        if (nx == Player.pcx && ny == Player.pcy) continue;
        // Passability comes first and also rejects squares off the map, so MonsterAt is asked only
        // about squares on it.
        if (!IsPassable(nx, ny) || MonsterAt(nx, ny)) continue;
        const int t = TileAt(nx, ny);
        // Water and map edge belong to the passable set, so they need their own test here.
        if (t == kTileWater || t == kTileMapEdge) continue;
        outX = nx;
        outY = ny;
        return true;
    }
    outX = -1;
    outY = -1;
    return false;
}

// The shape is computed from the position and not stored, so a door keeps its shape for as long as
// it stands. At (10, 4) the sum is 70 + 52 = 122, and 122 % 6 = 2 is "square". A broken door or a
// square without a door is a fatal error, so callers must check first.
int DoorLockShapeAt(int x, int y) {
    if (!IsDoorTile(x, y) || TileAt(x, y) == kTileBrokenDoor) FatalError("No door available at (%d, %d).", x, y);
    return (7 * x + 13 * y) % 6;
}

const char* LockShapeName(int shape) {
    static const char* const kNames[6] = {"triangular", "round", "square", "tiny", "small", "hexagonal"};
    if (shape < 0 || shape > 5) return "strange";
    return kNames[shape];
}

char TileGlyph(int x, int y) {
    if (!IsOnMap(x, y)) return ' ';
    const int t = LevelMap.MapTiles[SquareIndex(x, y)];
    // Opaque tiles skip the glyph table: they draw '#' if a neighbour lets sight through and blank
    // otherwise, so solid rock stays empty and just its faces show. This also makes a secret door
    // look like the wall around it. Neighbours off the map read as permanent rock and so expose
    // nothing.
    if ((TileSetBits[t] & kTileOpaqueBit) != 0) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                if (!BlocksSight(x + dx, y + dy)) return '#';
            }
        return ' ';
    }
    if (t == kTileMapEdge) return EdgeGlyph(x, y);
    return kTiles.glyph[t];
}

char FeatureGlyph(int x, int y) {
    if (!IsOnMap(x, y)) return ' ';
    const int f = LevelMap.FeatureMap[SquareIndex(x, y)];
    switch (f) {
        // A hidden trap draws as its floor, which keeps it from being given away; the spent places
        // look like bare ground too.
        case kFeatureHiddenTrap:
        case kFeatureSpentPlace1: case kFeatureSpentPlace2: case kFeatureSpentPlace3:
        case kFeatureSpentPlace4: case kFeatureSpentPlace5:
            return TileGlyph(x, y);
        default:
            break;
    }
    // Guards the table against stored bytes beyond the known codes.
    if (f >= kFeatureCodeCount) return '?';
    return kFeatureGlyphs[f];
}

}  // namespace varn
