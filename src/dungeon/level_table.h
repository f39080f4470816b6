// The dungeon level table: one record per level and branch, the stair links
// between them, and the fixed and random layout a new game starts from.
// The table and the links are stored inside the player record (saved with it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/record_codec.h"

namespace varn {

constexpr int kDungeonLevels = 51;    // levels 0..50
constexpr int kDungeonBranches = 4;   // 0 main, 1 wilderness, 2 side dungeons, 3 mazes
constexpr int kStairPairs = 4;        // only pairs 0 and 1 are used
constexpr int kLevelRecordBytes = 88;

// The branches of the dungeon (the sdl of the player record).
enum : int32_t {
    kBranchMain = 0,
    kBranchWilderness = 1,  // the overland map and the places reached from it
    kBranchSide = 2,        // the side dungeons
    kBranchMazes = 3,
};

// Where the overland map lies: a level number and a branch. Its level type is
// kLevelTypeWilderness, which is another number.
constexpr int32_t kWildernessLevel = 4;
constexpr int32_t kWildernessBranch = kBranchWilderness;
// Main-dungeon level numbers that rules name (the guarded fire on the stairs up).
constexpr int32_t kFireWallLevel = 27;
// The side level above the endless caves and its special level below.
constexpr int32_t kEndlessCavesLevel = 44;
constexpr int32_t kEndlessSpecialLevel = 48;
// The depth of the endless caves below which the special level lies, once.
constexpr int32_t kEndlessBottomDepth = 65;
// The first depth of the endless caves, where a threatened hero may not leave.
constexpr int32_t kEndlessFirstDepth = 1;
// The side level where the ancient karma wyrm keeps its pact with the player.
constexpr int32_t kKarmaWyrmLevel = 32;
// The dusty cave of the wilderness branch, the one level there without a type.
constexpr int32_t kDustyCaveLevel = 49;
// The dead city, the way into the maze complex from the ruins.
constexpr int32_t kDeadCityLevel = 1;

// Level types (the linfo of a LevelRecord): what kind of level it is and which
// builder makes it. Types that come in numbered runs name their first and last.
enum : int32_t {
    kLevelTypeOrdinary = -1,
    kLevelTypeArena = 0,
    kLevelTypeHugeCave = 1,
    kLevelTypeTrappedArtifact = 2,
    kLevelTypeDwarvenTown = 3,
    kLevelTypeLivingForest = 4,
    kLevelTypeDyingSage = 5,
    kLevelTypeGraveyard = 6,
    kLevelTypeHalfMapBelowGraveyard = 7,
    kLevelTypeGuardedChamber = 8,
    kLevelTypeTowerTop = 9,
    kLevelTypeCasino = 10,
    kLevelTypeHalfMapDeep = 11,
    kLevelTypeTwoRooms = 12,
    kLevelTypeKingOfCats = 13,
    kLevelTypeHalfMapDeeper = 14,
    kLevelTypeElementalGuardians = 15,
    kLevelTypeIceCorridors = 16,  // the corridor loop whose floor is ice
    kLevelTypeGreatVault = 17,
    kLevelTypeSmallVault = 18,
    kLevelTypeLargeVault = 19,
    kLevelTypeBrokenCaves = 20,
    kLevelTypeChaosSideLevel = 21,
    kLevelTypeGnomishCavesUpper = 22,
    kLevelTypeGnomishCavesLower = 23,
    kLevelTypeWilderness = 24,
    kLevelTypeVillage = 25,
    kLevelTypeUnderwaterCave = 26,
    kLevelTypeGnomishGraveyard = 27,
    kLevelTypeGnomishCrypt = 28,
    kLevelTypeStonePortal = 29,
    kLevelTypeVillageCavesFirst = 30,
    kLevelTypeVillageCavesLast = 36,
    kLevelTypePiranhaCave = 37,
    kLevelTypeEternalGuardian = 38,
    kLevelTypeGremlinCave = 39,
    kLevelTypeBlackSmithCaves = 40,
    kLevelTypeLongTunnel = 41,
    kLevelTypePark = 42,
    kLevelTypeDistortedClearing = 43,
    kLevelTypeBanditTown = 44,
    kLevelTypeTowerFirstFloor = 45,
    kLevelTypeTowerSecondFloor = 46,
    kLevelTypeTowerThirdFloor = 47,
    kLevelTypeHermitClearing = 48,
    kLevelTypeSmallCave = 49,
    kLevelTypeClearing = 50,
    kLevelTypePyramidFirst = 51,
    kLevelTypePyramidLast = 53,
    kLevelTypeOgreCamp = 54,
    kLevelTypeMineFirst = 55,
    kLevelTypeMineLast = 63,
    kLevelTypeAncientLibrary = 64,
    kLevelTypeEndlessCaves = 65,
    kLevelTypeEncounterArea = 66,
    kLevelTypeTreeCave = 67,
    kLevelTypeChaosDragonRealm = 68,
    kLevelTypeEndlessSpecial = 69,
    kLevelTypeUnrealLevel = 70,
    kLevelTypeCreepyCaveFirst = 71,
    kLevelTypeCreepyCaveLast = 77,
    kLevelTypeMountainVillage = 78,
    kLevelTypeKharvosPalace = 79,
    kLevelTypeElementalManaTemple = 80,
    kLevelTypeUnrealCave = 81,
    kLevelTypeBlueWyrmCaves = 82,
    kLevelTypeAssassinsGuild = 83,
    kLevelTypeMolochEmperor = 84,
    kLevelTypeDeadCity = 85,
    kLevelTypeLabyrinth = 86,
    kLevelTypeLabyrinthCentre = 87,
    kLevelTypeCount = 88,
};

// The type of floor n (from 1) of the places built as a run of numbered levels.
constexpr int32_t VillageCavesType(int n) { return kLevelTypeVillageCavesFirst + n - 1; }
constexpr int32_t PyramidType(int n) { return kLevelTypePyramidFirst + n - 1; }
constexpr int32_t MineType(int n) { return kLevelTypeMineFirst + n - 1; }
constexpr int32_t CreepyCaveType(int n) { return kLevelTypeCreepyCaveFirst + n - 1; }

// The levels built around a vault, and those whose one half is a fixed map.
constexpr bool IsVaultLevelType(int t) {
    return t == kLevelTypeGreatVault || t == kLevelTypeSmallVault || t == kLevelTypeLargeVault;
}
constexpr bool IsHalfMapLevelType(int t) {
    return t == kLevelTypeHalfMapBelowGraveyard || t == kLevelTypeTowerTop || t == kLevelTypeHalfMapDeep ||
           t == kLevelTypeHalfMapDeeper || t == kLevelTypeElementalManaTemple;
}

// Level flag bits (the flag word of a LevelRecord).
enum : int16_t {
    kLevelHasShop = 1,
    kLevelHasTreasureRoom = 2,
    kLevelHasAltar = 4,
    kLevelHasForge = 8,
    kLevelHasBushes = 16,
    kLevelHasPool = 32,
    kLevelHasTemple = 64,
    kLevelHasPit = 128,
    kLevelHasVault = 256,
    kLevelOutdoorMap = 512,
    kLevelNoTeleport = 1024,
    kLevelHasRiver = 2048,
};

// How the player is placed on a level he arrives on (and his followers
// around him): where the level type puts him, on the first square holding a
// stairs feature, on the overland map on the first square holding a tile, or
// on the square already set.
enum class ArrivalKind : uint8_t { ByLevelType, OnFeature, OnTile, StayOnSquare };
struct Arrival {
    ArrivalKind kind = ArrivalKind::ByLevelType;
    int code = 0;  // the feature or the tile
};
constexpr Arrival ArriveOnFeature(int feature) { return {ArrivalKind::OnFeature, feature}; }
constexpr Arrival ArriveOnTile(int tile) { return {ArrivalKind::OnTile, tile}; }
constexpr Arrival StayOnArrivalSquare() { return {ArrivalKind::StayOnSquare, 0}; }

// The burning levels of the tower of fire, where fire is weak and heat hurts.
constexpr bool IsFireTowerLevelType(int t) {
    return t == kLevelTypeTowerTop || (t >= kLevelTypeTowerFirstFloor && t <= kLevelTypeTowerThirdFloor);
}

// One (level, branch) of the dungeon. Offsets of the 88-byte file form are
// those of kLevelRecordLayout; the in-memory layout is irrelevant.
struct LevelRecord {
    int32_t linfo = kLevelTypeOrdinary;  // kLevelType*
    int32_t depth = 0;         // danger level; -1 for records that are no level
    int32_t hthere = 0;        // the level has a hive
    int32_t ht = 0;            // hive type, below kHiveTypeCount
    int32_t hx = 0;            // hive square
    int32_t hy = 0;
    int32_t st = -1;           // item class sold by the shop, -1 none
    int32_t sp = 0;            // shopkeeper's gold
    int32_t sa = 0;            // shop closed, keeper hostile
    int32_t ha = 0;            // hive alarmed
    int32_t TownAlarmed = 0;   // the dwarven town turned on the player
    uint16_t hp = 0;           // hive population
    int16_t LevelFlags = 0;    // kLevel* bits
    int8_t HagglingCount = 0;
    int16_t hv = 0;            // shop price factor in percent
    int32_t KeeperWaitX = 0;
    int32_t KeeperWaitY = 0;
    int32_t sgx = 0;           // shopkeeper's guard square
    int32_t sgy = 0;
    int32_t ftis = 1;          // the shopkeeper's first greeting is due
    int32_t RestockPending = 0;
    int8_t ShopKind = 0;       // below kShopKindCount
    int8_t sre = 0;            // surcharge count
    int32_t ala = 0;           // alignment value of the level's altar
    int16_t bp = 0;            // breeding prevention counter
};

// Where each level's staircases lead: [level][branch][pair]; -1 is no link.
struct StairLinkTable {
    int32_t DownLevel[kDungeonLevels][kDungeonBranches][kStairPairs];
    int32_t DownBranch[kDungeonLevels][kDungeonBranches][kStairPairs];
    int32_t UpLevel[kDungeonLevels][kDungeonBranches][kStairPairs];
    int32_t UpBranch[kDungeonLevels][kDungeonBranches][kStairPairs];
};

constexpr int kHiveTypeCount = 2;
constexpr int kShopKindCount = 21;

// Checks of a stored record: what a shop may sell (a class, none, or every
// class), and the hive square, which only matters where there is a hive.
bool IsShopStock(int64_t stock);
const char* LevelRecordRule(void* record);

// The 88-byte little-endian file form of a record (padding bytes are 0).
inline constexpr FieldSpec kLevelRecordFields[] = {
    RECORD_FIELD(LevelRecord, linfo).Range(kLevelTypeOrdinary, kLevelTypeCount - 1),
    RECORD_FIELD(LevelRecord, depth),
    RECORD_FIELD(LevelRecord, hthere),
    RECORD_FIELD(LevelRecord, ht).Range(0, kHiveTypeCount - 1),
    RECORD_FIELD(LevelRecord, hx),
    RECORD_FIELD(LevelRecord, hy),
    RECORD_FIELD(LevelRecord, st).Valid(IsShopStock),
    RECORD_FIELD(LevelRecord, sp),
    RECORD_FIELD(LevelRecord, sa),
    RECORD_FIELD(LevelRecord, ha),
    RECORD_FIELD(LevelRecord, TownAlarmed),
    RECORD_FIELD(LevelRecord, hp),
    RECORD_FIELD(LevelRecord, LevelFlags),
    RECORD_FIELD(LevelRecord, HagglingCount),
    PaddingField(1),
    RECORD_FIELD(LevelRecord, hv),
    RECORD_FIELD(LevelRecord, KeeperWaitX),
    RECORD_FIELD(LevelRecord, KeeperWaitY),
    RECORD_FIELD(LevelRecord, sgx),
    RECORD_FIELD(LevelRecord, sgy),
    RECORD_FIELD(LevelRecord, ftis),
    RECORD_FIELD(LevelRecord, RestockPending),
    RECORD_FIELD(LevelRecord, ShopKind).Range(0, kShopKindCount - 1),
    RECORD_FIELD(LevelRecord, sre),
    PaddingField(2),
    RECORD_FIELD(LevelRecord, ala),
    RECORD_FIELD(LevelRecord, bp),
    PaddingField(2),
};
inline constexpr RecordLayout kLevelRecordLayout = MakeLayout("level record", kLevelRecordFields, LevelRecordRule);
static_assert(kLevelRecordLayout.bytes == kLevelRecordBytes);

void EncodeLevelRecord(const LevelRecord& record, uint8_t out[kLevelRecordBytes]);
void DecodeLevelRecord(const uint8_t in[kLevelRecordBytes], LevelRecord& record);

// The table and the links as held in the player record.
LevelRecord& LevelRecordAt(int level, int branch);
StairLinkTable& StairLinks();
// The record of the current level (mdl, sdl).
LevelRecord& CurrentLevelRecord();
int CurrentLevelType();
int CurrentDepth();

// Stair link k of the current level, -1 when there is none. A target level
// below 0 (the up link of level 0) counts as no link.
int DownLinkLevel(int k);
int DownLinkBranch(int k);
int UpLinkLevel(int k);
int UpLinkBranch(int k);
bool HasDownLink(int k);
bool HasUpLink(int k);

void InitializeDungeon();
void LayOutDungeon();
void LinkLevels(int level, int branch, int toLevel, int toBranch, int k);

void SetLevelFlag(int bits);
void ClearLevelFlag(int bits);
bool TestLevelFlag(int bits);

int CoinFlip();
bool LevelHasOwnMonsters(int levelType);
// The phrase that names the current location in the death message.
const char* LocationPhrase();

}  // namespace varn
