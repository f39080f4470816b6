/*
 * Lays out the dungeon of a new game and answers questions about it: what a level is, where its
 * stairs lead and how to name the place in words. The data lives in Player, as a table of level
 * records and a table of stair links, both indexed by level and branch. InitializeDungeon clears
 * the two tables and hands them to LayOutDungeon, which sets the fixed places, draws the special
 * levels, hives and vaults, and at last fills the gaps in the main chain. The lookups for the
 * current level go by Player.mdl and Player.sdl and give a harmless answer when these lie outside
 * the tables.
 */
#include "dungeon/level_table.h"

#include <cstring>

#include "dungeon/level_map.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "player/player.h"
#include "core/format.h"
#include "core/helpers.h"

namespace varn {

namespace {

bool ValidLevel(int level, int branch) {
    return level >= 0 && level < kDungeonLevels && branch >= 0 && branch < kDungeonBranches;
}

// Does no range check, unlike LevelRecordAt, so it is meant for the layout code, whose numbers are
// known to fit.
LevelRecord& Rec(int level, int branch) { return Player.LevelTable[level][branch]; }

// Changes the type and the depth and nothing else, so a hive already marked on the level stays.
void Set(int level, int branch, int type, int depth) {
    Rec(level, branch).linfo = type;
    Rec(level, branch).depth = depth;
}

// Links by the first stair pair and stops before the last level, which gets a way up but no way
// further down. Chain(2, 29, 35) makes six links, from 29 to 30 up to 34 to 35.
void Chain(int branch, int from, int to) {
    for (int l = from; l < to; ++l) LinkLevels(l, branch, l + 1, branch, 0);
}

// The fixed places of the dungeon: (level, branch), level type, depth. Their
// order is the order they were laid out in, which a seed depends on.
struct FixedLevel {
    // Signed bytes are enough for the places, but a level number above 127 would not fit.
    int8_t level, branch;
    int16_t type, depth;
};
// The row {4, 1, 24, 3} gives level 4 of branch 1 the type 24 and the depth 3. The depth is set by
// hand and need not follow the level number. Rows are stored without a range check, so every place
// must lie inside the level table.
constexpr FixedLevel kFixedLevels[] = {
    {4, 1, 24, 3}, {5, 1, 25, 1},
    // The caves under the village.
    {9, 1, 30, 1}, {10, 1, 31, 1}, {11, 1, 32, 2}, {12, 1, 33, 2}, {13, 1, 34, 3}, {14, 1, 35, 4}, {15, 1, 36, 8},
    {22, 1, 44, 3}, {6, 1, 26, 20}, {7, 1, 27, 20}, {8, 1, 28, 24},
    {18, 2, -1, 14}, {19, 2, -1, 15}, {20, 2, 20, 16}, {21, 2, 20, 17}, {22, 2, 20, 18},
    {16, 1, 37, 18}, {17, 1, 39, 5}, {18, 1, 41, 18}, {19, 1, 40, 25}, {20, 1, 42, 30}, {21, 1, 43, 40},
    // The tower's floors.
    {23, 1, 45, 24}, {24, 1, 46, 25}, {25, 1, 47, 26}, {26, 1, 9, 27},
    {27, 1, 48, 1}, {28, 1, 49, 1}, {16, 2, 78, 5}, {29, 1, 50, 1},
    // The pyramid.
    {30, 1, 51, 12}, {31, 1, 52, 15}, {32, 1, 53, 18},
    {33, 1, 54, 12},
    // The mine.
    {34, 1, 55, 14}, {35, 1, 56, 16}, {36, 1, 57, 18}, {37, 1, 58, 19}, {38, 1, 59, 20},
    {39, 1, 60, 24}, {40, 1, 61, 28}, {41, 1, 62, 35}, {42, 1, 63, 40},
    {43, 1, 64, 30}, {44, 1, 65, 1}, {48, 1, 69, 48}, {46, 1, 67, 25}, {47, 1, 68, 40},
    // The deep side dungeon and its bottom.
    {42, 2, 20, 41}, {43, 2, 20, 42}, {44, 2, 20, 43}, {45, 2, 20, 44},
    {46, 2, 20, 45}, {47, 2, 20, 46}, {48, 2, 20, 47}, {49, 2, 20, 48}, {50, 2, 84, 48},
    {49, 1, -1, 4}, {50, 1, 70, 8}, {41, 2, 83, 18}, {45, 1, 66, 1},
    // The creepy caves.
    {1, 2, 71, 1}, {2, 2, 72, 1}, {3, 2, 73, 2}, {4, 2, 74, 2}, {5, 2, 75, 3}, {6, 2, 76, 4}, {7, 2, 77, 6},
    {17, 2, 79, 48},
    {23, 2, -1, 1}, {24, 2, -1, 2}, {25, 2, -1, 3}, {26, 2, -1, 3}, {27, 2, 20, 4}, {28, 2, 18, 6},
    // The maze complex.
    {1, 3, 85, 16}, {2, 3, 86, 26}, {3, 3, 86, 27}, {4, 3, 86, 28}, {5, 3, 86, 29}, {6, 3, 86, 30},
    {7, 3, 86, 31}, {8, 3, 87, 35},
    {9, 3, 86, 27}, {10, 3, 86, 28}, {11, 3, 86, 28}, {12, 3, 86, 29}, {13, 3, 86, 29}, {14, 3, 86, 30},
    {15, 3, 86, 30}, {16, 3, 86, 30}, {17, 3, 86, 28}, {18, 3, 86, 29}, {19, 3, 86, 29}, {20, 3, 86, 30},
    {21, 3, 86, 31}, {22, 3, 86, 31},
};

// The fixed stairs: from (level, branch) the stair pair leads down to
// (toLevel, toBranch). A chain links level to level + 1 down to toLevel in
// the branch; a coin-flip link is there in half the games. Later links of a
// pair replace earlier ones, so the order is the layout's.
enum class LinkRule : int8_t { kAlways, kCoinFlip, kChain };
// A chain row uses only level, branch and toLevel: it stays in its own branch and on pair 0,
// whatever toBranch and pair say.
struct FixedLink {
    int8_t level, branch, toLevel, toBranch, pair;
    LinkRule rule;
};
// Short names, so that each link stays one readable row.
constexpr LinkRule A = LinkRule::kAlways;
constexpr LinkRule C = LinkRule::kChain;
constexpr LinkRule F = LinkRule::kCoinFlip;
// Each link also sets the way back up, and replacing a way down leaves the earlier way back in
// place. So the many rows that start at (4, 1) each give their target a way up to it, while its
// own pair 0 ends up leading to (1, 3), the last of them, and its pair 1 to (38, 1).
constexpr FixedLink kFixedLinks[] = {
    {4, 1, 1, 0, 0, A}, {4, 1, 9, 1, 0, A}, {9, 1, 15, 1, 0, C}, {4, 1, 22, 1, 0, A}, {4, 1, 6, 1, 0, A},
    {7, 1, 8, 1, 0, A}, {4, 1, 7, 1, 0, A}, {18, 2, 22, 2, 0, C}, {4, 1, 18, 2, 0, A}, {22, 2, 16, 1, 0, A},
    {4, 1, 17, 1, 0, A}, {4, 1, 18, 1, 0, A}, {18, 1, 19, 1, 0, A}, {19, 1, 32, 0, 1, A},
    {4, 1, 20, 1, 0, A}, {4, 1, 21, 1, 0, A},
    // The tower is climbed upwards.
    {23, 1, 4, 1, 0, A}, {24, 1, 23, 1, 0, A}, {25, 1, 24, 1, 0, A}, {26, 1, 25, 1, 0, A},
    {4, 1, 27, 1, 0, A}, {4, 1, 28, 1, 0, A}, {8, 2, 15, 2, 0, C}, {28, 1, 8, 2, 0, A}, {4, 1, 15, 2, 1, A},
    {4, 1, 16, 2, 0, A}, {16, 2, 4, 1, 1, A}, {4, 1, 29, 1, 0, A},
    // So is the pyramid.
    {30, 1, 4, 1, 0, A}, {31, 1, 30, 1, 0, A}, {32, 1, 31, 1, 0, A},
    {4, 1, 34, 1, 0, A}, {34, 1, 42, 1, 0, C}, {4, 1, 38, 1, 1, A},
    {4, 1, 43, 1, 0, A}, {44, 1, 48, 1, 0, A}, {48, 1, 44, 1, 0, A}, {4, 1, 46, 1, 0, A}, {4, 1, 47, 1, 0, A},
    {4, 1, 42, 2, 0, A}, {42, 2, 50, 2, 0, C},
    {4, 1, 49, 1, 0, A}, {49, 1, 50, 1, 0, A}, {50, 1, 41, 2, 0, A},
    {4, 1, 1, 2, 0, A}, {1, 2, 7, 2, 0, C}, {23, 2, 28, 2, 0, C}, {4, 1, 23, 2, 0, A},
    // The maze complex.
    {4, 1, 1, 3, 0, A}, {1, 3, 8, 3, 0, C},
    {2, 3, 9, 3, 1, A}, {3, 3, 17, 3, 1, A}, {9, 3, 10, 3, 0, A}, {9, 3, 11, 3, 1, A}, {4, 3, 18, 3, 1, F},
    {17, 3, 12, 3, 1, A}, {10, 3, 12, 3, 0, A}, {11, 3, 13, 3, 0, A}, {11, 3, 19, 3, 1, A}, {5, 3, 20, 3, 1, F},
    {12, 3, 14, 3, 0, A}, {13, 3, 15, 3, 0, A}, {13, 3, 16, 3, 1, F}, {6, 3, 22, 3, 1, F},
    {20, 3, 22, 3, 0, A}, {20, 3, 21, 3, 1, A}, {15, 3, 21, 3, 0, A},
};

bool CurrentIsValid() { return ValidLevel(Player.mdl, Player.sdl); }

// The one reader behind all four link tables. Taking the table by reference to a full array keeps
// its dimensions in the type, so a table of another shape does not compile.
int LinkTarget(const int32_t (&table)[kDungeonLevels][kDungeonBranches][kStairPairs], int k) {
    // Only the first two pairs are ever linked; the others read as no link.
    if (!CurrentIsValid() || k < 0 || k > 1) return -1;
    return table[Player.mdl][Player.sdl][k];
}

}  // namespace

// Takes a 64-bit number so that a value can be judged before it is narrowed to a smaller field.
// The value -1 passes as well as every item class.
bool IsShopStock(int64_t stock) { return (stock >= -1 && stock < NUM_ITEM_CLASSES) || stock == kFilterAll; }

// Returns the name of the first bad field, or null when the record is sound. The position hx, hy
// is judged only when hthere is set; on other levels it may hold anything.
const char* LevelRecordRule(void* record) {
    const LevelRecord& r = *static_cast<const LevelRecord*>(record);
    if (r.hthere == 0) return nullptr;
    if (r.hx < 0 || r.hx >= kMaxMapWidth) return "hx";
    if (r.hy < 0 || r.hy >= kMaxMapHeight) return "hy";
    return nullptr;
}

// The array size in the parameter is not enforced by the language, so the caller must really
// provide kLevelRecordBytes bytes. Encoding and decoding share one layout, which keeps the two in
// step when a field is added.
void EncodeLevelRecord(const LevelRecord& r, uint8_t out[kLevelRecordBytes]) {
    EncodeRecord(kLevelRecordLayout, &r, out);
}

void DecodeLevelRecord(const uint8_t in[kLevelRecordBytes], LevelRecord& r) {
    DecodeRecord(kLevelRecordLayout, in, &r);
}

// A place outside the table yields a spare record instead of an error, so callers can read and
// write without a check of their own. The spare is shared: a second bad lookup clears what was
// written through the first, and nothing stored there lasts.
LevelRecord& LevelRecordAt(int level, int branch) {
    static LevelRecord scratch;
    if (!ValidLevel(level, branch)) {
        scratch = LevelRecord{};
        return scratch;
    }
    return Player.LevelTable[level][branch];
}

// Gives the raw tables; writing through it skips the range checks of LinkLevels and does not set
// the matching link on the other end.
StairLinkTable& StairLinks() { return Player.Stairs; }

// The reference belongs to the level the hero is on at the time of the call; it does not follow
// him to the next one.
LevelRecord& CurrentLevelRecord() { return LevelRecordAt(Player.mdl, Player.sdl); }
int CurrentLevelType() { return CurrentLevelRecord().linfo; }
int CurrentDepth() { return CurrentLevelRecord().depth; }

int DownLinkLevel(int k) {
    const int l = LinkTarget(Player.Stairs.DownLevel, k);
    // Folds every negative entry into -1, so callers have a single value for no link.
    return l < 0 ? -1 : l;
}
// Asks for the level first, because a branch number means nothing without one. The top of the main
// dungeon, for example, has branch 0 stored beside an up level of -1.
int DownLinkBranch(int k) { return DownLinkLevel(k) < 0 ? -1 : LinkTarget(Player.Stairs.DownBranch, k); }
int UpLinkLevel(int k) {
    const int l = LinkTarget(Player.Stairs.UpLevel, k);
    return l < 0 ? -1 : l;
}
int UpLinkBranch(int k) { return UpLinkLevel(k) < 0 ? -1 : LinkTarget(Player.Stairs.UpBranch, k); }
bool HasDownLink(int k) { return DownLinkLevel(k) >= 0; }
bool HasUpLink(int k) { return UpLinkLevel(k) >= 0; }

// Writes both ends, so that going down and coming back up agree. A place or pair out of range is
// ignored without a word. An earlier link of the same pair is overwritten on the ends named here,
// but the old partner keeps its own end.
void LinkLevels(int level, int branch, int toLevel, int toBranch, int k) {
    if (!ValidLevel(level, branch) || !ValidLevel(toLevel, toBranch) || k < 0 || k >= kStairPairs) return;
    StairLinkTable& s = Player.Stairs;
    s.DownLevel[level][branch][k] = toLevel;
    s.DownBranch[level][branch][k] = toBranch;
    s.UpLevel[toLevel][toBranch][k] = level;
    s.UpBranch[toLevel][toBranch][k] = branch;
}

// Must run before a new game's dungeon is used, and draws random numbers through LayOutDungeon, so
// the seed has to be set beforehand.
void InitializeDungeon() {
    StairLinkTable& s = Player.Stairs;
    for (int l = 0; l < kDungeonLevels; ++l)
        for (int b = 0; b < kDungeonBranches; ++b) {
            // Clears the two pairs that are ever linked. The value -1 matters: the layout tests
            // for it to find links still missing.
            for (int k = 0; k < 2; ++k) {
                s.DownLevel[l][b][k] = -1;
                s.DownBranch[l][b][k] = -1;
                s.UpLevel[l][b][k] = -1;
                s.UpBranch[l][b][k] = -1;
            }
            LevelRecord& r = Rec(l, b);
            // On the main branch the depth is the level number. Elsewhere -1 stands until the
            // layout gives the place a depth.
            r.depth = b == kBranchMain ? l : -1;
            r.linfo = kLevelTypeOrdinary;
            // ht, hx and hy are not reset; LevelRecordRule ignores hx and hy as long as hthere is
            // 0.
            r.hthere = 0;
            r.LevelFlags = 0;
            r.sa = 0;
            r.TownAlarmed = 0;
            r.st = -1;
            r.HagglingCount = 0;
            r.ftis = 1;
            r.sre = 0;
            r.RestockPending = 0;
            r.bp = 0;
        }
    // Comes last, since the layout searches the cleared tables for ordinary levels, levels without
    // a hive and missing links.
    LayOutDungeon();
}

// Every step draws from the same random sequence, so adding, dropping or moving a draw changes the
// dungeon that a given seed produces. The steps also build on each other: hives and vaults look at
// the types already set, and the main chain fills only what the links before it left open. The
// small cave's levels 8 to 15 get depths of half their number plus 2, that is 6 to 9.
void LayOutDungeon() {
    // The fixed part: the wilderness and everything reached from it.
    for (const FixedLevel& f : kFixedLevels) Set(f.level, f.branch, f.type, f.depth);
    // Below the small cave, one level in eight is a small vault.
    for (int l = 8; l <= 15; ++l)
        Set(l, kBranchSide, Random(8) == 0 ? kLevelTypeSmallVault : kLevelTypeOrdinary, l / 2 + 2);
    for (const FixedLink& k : kFixedLinks) {
        switch (k.rule) {
            case LinkRule::kAlways: LinkLevels(k.level, k.branch, k.toLevel, k.toBranch, k.pair); break;
            case LinkRule::kCoinFlip:
                // The draw is made whether or not the link results, so later draws do not shift
                // with the outcome.
                if (Random(2) != 0) LinkLevels(k.level, k.branch, k.toLevel, k.toBranch, k.pair);
                break;
            case LinkRule::kChain: Chain(k.branch, k.level, k.toLevel); break;
        }
    }

    // Random special levels of the main dungeon.
    const int d = Random(3);
    // The special level lands on 3, 4 or 5.
    Rec(d + 3, 0).linfo = 0;
    // A side level hangs beside the main chain, entered and left by the second stair pair. With d
    // = 2, level 2 leads to (1, 1), which leads on to level 4, and the depth between them is 3.
    // With d = 0 there is no side level.
    if (d > 0) {
        Set(1, 1, 21, d + 1);
        LinkLevels(d, 0, 1, 1, 1);
        LinkLevels(1, 1, d + 2, 0, 1);
    }
    // The next three picks use ranges that do not touch, 6 to 7, 8, and 9 to 11, so none can
    // overwrite another.
    Rec(6 + Random(2), 0).linfo = 1;
    Rec(8, 0).linfo = 2;
    Rec(9 + Random(3), 0).linfo = 3;

    const int e = Random(3);
    // The living forest falls on level 13, 14 or 15, and its number is kept in Player as well.
    Rec(e + 13, 0).linfo = 4;
    Player.LivingForestLevel = static_cast<int8_t>(e + 13);
    // A detour of two side levels around the forest. With e = 1 the forest is level 14, and the
    // second stairs lead from 13 through (2, 1) and (3, 1) to 15. The main levels use pair 1 here
    // because pair 0 is left for the main chain.
    LinkLevels(e + 12, 0, 2, 1, 1);
    LinkLevels(2, 1, 3, 1, 0);
    LinkLevels(3, 1, e + 14, 0, 1);
    Set(2, 1, 22, 40);
    Set(3, 1, 23, 45);
    Rec(16, 0).linfo = 5;

    const int f = Random(2);
    // Three neighbouring levels share one draw: 17, 18 and 19, or 18, 19 and 20. They stay clear
    // of level 16 above and of the chamber, which starts at 22.
    Rec(f + 17, 0).linfo = 6;
    Rec(f + 18, 0).linfo = 29;
    Rec(f + 19, 0).linfo = 7;

    const int chamber = 22 + Random(3);
    Rec(chamber, 0).linfo = 8;
    {
        // A beehive a few levels above the guarded chamber.
        int hiveLevel = -1;
        // Tries random distances of 1 to 10 levels above the chamber, so with the chamber on 24
        // the hive falls between 14 and 23. Only ordinary levels qualify.
        for (int tries = 0; tries < 1000 && hiveLevel < 0; ++tries) {
            const int s = 1 + Random(10);
            if (Rec(chamber - s, 0).linfo == kLevelTypeOrdinary) hiveLevel = chamber - s;
        }
        // If luck fails, takes the nearest ordinary level above the chamber, so a hive is missed
        // only when there is none in reach.
        for (int s = 1; s <= 10 && hiveLevel < 0; ++s)
            if (Rec(chamber - s, 0).linfo == kLevelTypeOrdinary) hiveLevel = chamber - s;
        if (hiveLevel >= 0) {
            Rec(hiveLevel, 0).hthere = 1;
            // This hive has a fixed ht, while those drawn further down take theirs from a coin
            // flip.
            Rec(hiveLevel, 0).ht = 1;
        }
    }

    // The main chain is bent here. Level 24 leads straight down to 28; from there the second
    // stairs go up to 27, the first ones on to 26 and 25, and the second stairs of 25 lead down to
    // 29. Levels 25 to 27 are thus crossed from below, and the chain filler at the end must leave
    // these gaps alone.
    LinkLevels(24, 0, 28, 0, 0);
    LinkLevels(27, 0, 28, 0, 1);
    LinkLevels(26, 0, 27, 0, 0);
    LinkLevels(25, 0, 26, 0, 0);
    LinkLevels(25, 0, 29, 0, 1);
    Rec(29, 0).linfo = 38;

    Rec(30 + Random(2), 0).linfo = 10;
    // One draw moves three levels together: 33, 35 and 36, or 34, 36 and 37. The picks around
    // them, 30 to 31 and 38 to 40, do not reach into that range.
    const int g = Random(2);
    Rec(g + 33, 0).linfo = 12;
    Rec(g + 35, 0).linfo = 13;
    Rec(g + 36, 0).linfo = 20;
    Rec(38 + Random(3), 0).linfo = 11;
    Rec(42 + Random(3), 0).linfo = 14;

    const int h = Random(2);
    // Draws of 0 to 39 give type 19, a chance of 40 in 100.
    Rec(h + 45, 0).linfo = Random(100) <= 39 ? 19 : 20;
    // Level 46 or 47, the one below the level just set, gets second stairs into the side branch.
    LinkLevels(h + 46, 0, 29, 2, 1);

    for (int l = 29; l <= 35; ++l) Set(l, 2, -1, 48);
    // Overrides the type alone; the depth of 48 from the loop above stays.
    Rec(32, 2).linfo = 81;
    Rec(35, 2).linfo = 80;
    Chain(2, 29, 35);
    // Uses the second pair because the first already leads from 32 to 33 in the chain. The dragon
    // caves, 36 to 40, thus branch off in the middle of the unreal caves.
    LinkLevels(32, 2, 36, 2, 1);
    for (int l = 36; l <= 39; ++l) Set(l, 2, 20, 48);
    Set(40, 2, 82, 48);
    Chain(2, 36, 40);

    Rec(48, 0).linfo = 15;
    Rec(49, 0).linfo = 16;
    Rec(50, 0).linfo = 17;

    // Hives: a few in the main dungeon, and now and then one in the branches.
    const int n = Random(4) + 1;
    // With n between 1 and 4 this places two to five hives, besides the one above the chamber.
    for (int i = 0; i < n + 1; ++i) {
        int level = -1;
        // Picks at random among levels 1 to 50 that have no hive yet and are not ice corridors.
        // The limit on tries keeps the loop finite, and the scan after it takes the first level
        // that fits from the top.
        for (int tries = 0; tries < 10000 && level < 0; ++tries) {
            const int l = 1 + Random(50);
            if (Rec(l, 0).hthere == 0 && Rec(l, 0).linfo != kLevelTypeIceCorridors) level = l;
        }
        for (int l = 1; l <= 50 && level < 0; ++l)
            if (Rec(l, 0).hthere == 0 && Rec(l, 0).linfo != kLevelTypeIceCorridors) level = l;
        // With no level left that fits, further rounds could not find one either.
        if (level < 0) break;
        Rec(level, 0).hthere = 1;
        Rec(level, 0).ht = CoinFlip();
    }
    for (int b = 1; b <= 3; ++b)
        for (int l = 0; l <= 49; ++l) {
            const int t = Rec(l, b).linfo;
            // The die is rolled only for levels whose type fits, so changing the type of a branch
            // level earlier on also shifts every later draw. Places that no stairs reach still
            // count as ordinary and take part.
            if ((t == kLevelTypeOrdinary || t == kLevelTypeBrokenCaves) && Random(20) == 0) {
                Rec(l, b).hthere = 1;
                Rec(l, b).ht = CoinFlip();
            }
        }
    // Follows the loop, so it overrides whatever was drawn for this level.
    Rec(24, 2).hthere = 1;
    Rec(24, 2).ht = 0;

    // Vaults in the main dungeon.
    for (int l = 2 + Random(6); l <= 49; l += 2 + Random(6)) {
        LevelRecord& r = Rec(l, 0);
        // Special levels keep their type: a step that lands on one places no vault there, and the
        // walk moves on by 2 to 7 levels.
        if (r.linfo != kLevelTypeOrdinary) continue;
        const bool secondLinks =
            Player.Stairs.DownLevel[l][0][1] != -1 || Player.Stairs.UpLevel[l][0][1] != -1;
        // On the main branch the depth equals the level, so large vaults start at level 25. There
        // the chance is 26 in 100, from draws of 0 to 25, and a level with second stairs in either
        // direction gets a small vault.
        if (r.depth > 24 && !secondLinks && Random(100) <= 25)
            r.linfo = kLevelTypeLargeVault;
        else
            r.linfo = kLevelTypeSmallVault;
    }

    // The main chain fills every link still missing.
    for (int l = 0; l <= 50; ++l) {
        StairLinkTable& s = Player.Stairs;
        // A way down set earlier is kept. Level 50 is the bottom, and 24 to 28 belong to the bent
        // part of the chain, where 28 has no way down of its own.
        if (s.DownLevel[l][0][0] == -1 && l != 50 && (l < 24 || l > 28)) {
            s.DownLevel[l][0][0] = l + 1;
            s.DownBranch[l][0][0] = 0;
        }
        // Levels 25 and 29 are left without first stairs up, as the bend reaches them by other
        // ways. Level 1 already leads up to (4, 1). On level 0 the stored level is -1, which still
        // reads as no link.
        if (s.UpLevel[l][0][0] == -1 && l != 25 && l != 29) {
            s.UpLevel[l][0][0] = l - 1;
            s.UpBranch[l][0][0] = 0;
        }
    }
}

// The cast is needed because the operator works on int, and bits above the sixteen of the field
// are lost. Outside the level table the change goes to the spare record and is forgotten.
void SetLevelFlag(int bits) {
    LevelRecord& r = CurrentLevelRecord();
    r.LevelFlags = static_cast<int16_t>(r.LevelFlags | bits);
}
void ClearLevelFlag(int bits) {
    LevelRecord& r = CurrentLevelRecord();
    r.LevelFlags = static_cast<int16_t>(r.LevelFlags & ~bits);
}
// True as soon as one of the given bits is set; a mask of several bits does not ask for all of
// them.
bool TestLevelFlag(int bits) { return (CurrentLevelRecord().LevelFlags & bits) != 0; }

// Returns 0 or 1 and uses up one draw of the random sequence.
int CoinFlip() { return Random(2); }

// The hero's position is tested before the type, so within the dragon caves the answer is yes for
// any t. Pass the type of the level the hero is on; for another level the two tests would speak of
// different places.
bool LevelHasOwnMonsters(int t) {
    if (Player.sdl == kBranchSide && Player.mdl >= 36 && Player.mdl <= 40) return true;
    switch (t) {
        case kLevelTypeTowerTop:
        case kLevelTypeUnderwaterCave:
        case kLevelTypeGnomishCrypt:
        case kLevelTypeGremlinCave:
        case kLevelTypeBlackSmithCaves:
        case kLevelTypeTreeCave:
        case kLevelTypeCreepyCaveLast:
        case kLevelTypeMountainVillage:
        case kLevelTypeKharvosPalace:
        case kLevelTypeAssassinsGuild:
        case kLevelTypeLabyrinth:
        case kLevelTypeLabyrinthCentre: return true;
        default:
            break;
    }
    // Relies on the types of each group being numbered in a row. A new type inserted into one of
    // these ranges is counted in without further change.
    return (t >= kLevelTypeVillageCavesFirst && t <= kLevelTypeVillageCavesLast) ||
           (t >= kLevelTypeBanditTown && t <= kLevelTypeTowerThirdFloor) ||
           (t >= kLevelTypePyramidFirst && t <= kLevelTypePyramidLast);
}

// The result is either a literal or the static buffer, which the next call may overwrite, so copy
// it to keep it and never free it. The tests run from place to type: branch and level number
// first, then groups of types, then single types.
const char* LocationPhrase() {
    static char buffer[160];
    const int l = Player.mdl, b = Player.sdl;
    // Returns before any type is looked at, so an arena or a casino on the main branch is named by
    // its level number alone.
    if (b == kBranchMain) {
        FormatInto(buffer, sizeof buffer, "on level %d of the caves of chaos", l);
        return buffer;
    }
    if (b == kBranchSide) {
        // Stays null for side levels outside the ranges below, such as 16 or 41, which are then
        // named by their type.
        const char* name = nullptr;
        int shown = 0;
        if (l >= 8 && l <= 15) { name = "an inconspicuous cave"; shown = l - 7; }
        else if (l >= 18 && l <= 22) { name = "a damp cave"; shown = l - 17; }
        else if (l >= 23 && l <= 28) { name = "the dangerous cave of the Ostravel Chain"; shown = l - 22; }
        else if (l >= 29 && l <= 34) { name = "the unreal caves"; shown = l - 28; }
        else if (l >= 36 && l <= 40) { name = "the dragon caves"; shown = l - 34; }
        else if (l >= 42 && l <= 50) { name = "the wondrous cave"; shown = l - 41; }
        if (name != nullptr) {
            FormatInto(buffer, sizeof buffer, "on level %d of %s", shown, name);
            return buffer;
        }
    }
    // Goes by position and must precede the type tests, which would otherwise name the cave by its
    // type.
    if (b == kBranchWilderness && l == kDustyCaveLevel) return "in a dusty cave";
    const int t = CurrentLevelType();
    // The number shown comes from the type and not from the level, counting from 1 at the first
    // type of the group. The three groups after this one work the same way.
    if (t >= kLevelTypeVillageCavesFirst && t <= kLevelTypeVillageCavesLast) {
        FormatInto(buffer, sizeof buffer, "on level %d of the caves near the village",
                   t - kLevelTypeVillageCavesFirst + 1);
        return buffer;
    }
    if (t >= kLevelTypePyramidFirst && t <= kLevelTypePyramidLast) {
        FormatInto(buffer, sizeof buffer, "on floor %d of the pyramid", t - kLevelTypePyramidFirst + 1);
        return buffer;
    }
    if (t >= kLevelTypeMineFirst && t <= kLevelTypeMineLast) {
        FormatInto(buffer, sizeof buffer, "on level %d of the mine", t - kLevelTypeMineFirst + 1);
        return buffer;
    }
    if (t >= kLevelTypeCreepyCaveFirst && t <= kLevelTypeCreepyCaveLast) {
        FormatInto(buffer, sizeof buffer, "on level %d of the creepy cave", t - kLevelTypeCreepyCaveFirst + 1);
        return buffer;
    }
    // Village caves, pyramid, mine and creepy caves have no case here, as they have returned
    // above.
    switch (t) {
        case kLevelTypeOrdinary: return "on an ordinary level of the caves";
        case kLevelTypeArena: return "on the arena level";
        case kLevelTypeHugeCave: return "in one huge cave";
        case kLevelTypeTrappedArtifact: return "near a trapped artifact";
        case kLevelTypeDwarvenTown: return "in the dwarven town";
        case kLevelTypeLivingForest: return "in the living forest";
        case kLevelTypeDyingSage: return "near a dying sage";
        case kLevelTypeGraveyard: return "on the graveyard level";
        case kLevelTypeHalfMapBelowGraveyard:
        case kLevelTypeHalfMapDeep:
        case kLevelTypeHalfMapDeeper: return "on a level split in half";
        case kLevelTypeGuardedChamber: return "near the guarded central chamber";
        case kLevelTypeTowerTop: return "on top of the tower of eternal fire";
        case kLevelTypeCasino: return "in the casino";
        case kLevelTypeTwoRooms: return "between two rooms joined by a corridor";
        case kLevelTypeKingOfCats: return "in the lair of the king of cats";
        case kLevelTypeElementalGuardians: return "among the elemental guardians";
        case kLevelTypeIceCorridors: return "in the corridor loop";
        case kLevelTypeGreatVault: return "in a great vault";
        case kLevelTypeSmallVault: return "near a small vault";
        case kLevelTypeLargeVault: return "near a large vault";
        case kLevelTypeBrokenCaves: return "in caves with broken walls";
        case kLevelTypeChaosSideLevel:
            // Shows the depth from the level record, because the number within the branch would
            // tell the player nothing about the main dungeon.
            FormatInto(buffer, sizeof buffer, "on level %d of the caves of chaos", CurrentDepth());
            return buffer;
        case kLevelTypeGnomishCavesUpper: return "on the first level of the gnomish caves";
        case kLevelTypeGnomishCavesLower: return "on the second level of the gnomish caves";
        case kLevelTypeWilderness: return "in the wilderness";
        case kLevelTypeVillage: return "in the village";
        case kLevelTypeUnderwaterCave: return "in an underwater cave";
        case kLevelTypeGnomishGraveyard: return "in the gnomish graveyard";
        case kLevelTypeGnomishCrypt: return "in the gnomish crypt";
        case kLevelTypeStonePortal: return "in a deserted cave";
        case kLevelTypePiranhaCave: return "in a huge cave";
        case kLevelTypeEternalGuardian: return "before the eternal guardian";
        case kLevelTypeGremlinCave: return "in the gremlin cave";
        case kLevelTypeBlackSmithCaves: return "in the caves of the Black Smith";
        case kLevelTypeLongTunnel: return "in a lonely cave";
        case kLevelTypePark: return "in a beautiful park";
        case kLevelTypeDistortedClearing: return "in a distorted clearing in the forest";
        case kLevelTypeBanditTown: return "in the bandit town";
        case kLevelTypeTowerFirstFloor: return "on the first floor of the tower of eternal fire";
        case kLevelTypeTowerSecondFloor: return "on the second floor of the tower of eternal fire";
        case kLevelTypeTowerThirdFloor: return "on the third floor of the tower of eternal fire";
        case kLevelTypeHermitClearing: return "in the clearing of a hermit of the woods";
        case kLevelTypeSmallCave: return "in a small cave";
        case kLevelTypeClearing: return "in a clearing";
        case kLevelTypeOgreCamp: return "in the camp of the dirty ogres";
        case kLevelTypeAncientLibrary: return "in the ancient library";
        case kLevelTypeEndlessCaves:
            // Counts by Player.pcil, since the level number stays the same for this whole type of
            // level.
            FormatInto(buffer, sizeof buffer, "on level %d of the ancient caves", Player.pcil);
            return buffer;
        case kLevelTypeEncounterArea:
            // An encounter map has one type for all terrains, so the wording follows the area
            // stored in Player.
            switch (Player.EncounterArea) {
                case kTileForest: return "in a forest";
                case kTileSwamp:
                case kTileOverlandSwamp: return "in a swamp";
                case kTilePlain: return "on a plain";
                case kTileRoad: return "on a road";
                case kTileMountains: return "in the mountains";
                case kTileHills: return "on the slope of a lonely mountain";
                default: return "in ***a glitch in the world***";
            }
        case kLevelTypeTreeCave: return "in the tree cave";
        case kLevelTypeChaosDragonRealm: return "in the realm of the chaos dragon";
        case kLevelTypeEndlessSpecial: return "on a special level of the endless caves";
        case kLevelTypeUnrealLevel: return "on an unreal level";
        case kLevelTypeMountainVillage: return "in a distant mountain village";
        case kLevelTypeKharvosPalace: return "in the palace of Kharvos";
        case kLevelTypeElementalManaTemple: return "in the temple of elemental mana";
        case kLevelTypeUnrealCave: return "in a strange unreal cave";
        case kLevelTypeBlueWyrmCaves: return "in the ancient blue wyrm's broken caves";
        case kLevelTypeAssassinsGuild: return "in the halls of the assassins' guild";
        case kLevelTypeMolochEmperor: return "before the moloch emperor";
        case kLevelTypeDeadCity: return "in the streets of an ancient dead city";
        case kLevelTypeLabyrinth: FormatInto(buffer, sizeof buffer, "in the labyrinth"); return buffer;
        case kLevelTypeLabyrinthCentre: return "in the centre of a strange labyrinth";
        default:
            break;
    }
    // Reached by a type that has no wording yet; a new level type needs a case above or it shows
    // up as this text.
    FormatInto(buffer, sizeof buffer, "[somewhere unknown: internal error, level type %d]", t);
    return buffer;
}

}  // namespace varn
