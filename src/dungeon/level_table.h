// The dungeon level table: one record per level and branch, the stair links
// between them, and the fixed and random layout a new game starts from.
// The table and the links are stored inside the player record (saved with it).
#pragma once

#include <cstdint>

namespace varn {

constexpr int kDungeonLevels = 51;    // levels 0..50
constexpr int kDungeonBranches = 4;   // 0 main, 1 wilderness, 2 side dungeons, 3 mazes
constexpr int kStairPairs = 4;        // only pairs 0 and 1 are used
constexpr int kLevelRecordBytes = 88;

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

// One (level, branch) of the dungeon. Offsets of the 88-byte file form are
// those of EncodeLevelRecord; the in-memory layout is irrelevant.
struct LevelRecord {
    int32_t linfo = -1;        // LevelType: -1 ordinary, else 0..87
    int32_t depth = 0;         // danger level; -1 for records that are no level
    int32_t hthere = 0;        // the level has a hive
    int32_t ht = 0;            // hive type 0 or 1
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
    int8_t ShopKind = 0;       // 0..20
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

// The 88-byte little-endian file form of a record (padding bytes are 0).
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
