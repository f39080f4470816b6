/*
 * Chooses monster types by weighted chance and turns them into records standing on the level: when
 * a level is filled, as time passes, and by summoning. An ordinary draw rolls against running sums
 * over the level groups; GroupOfDraw turns the roll into a group and a rest, and WalkGroup spends
 * that rest on the group's types. Levels with inhabitants of their own draw from fixed lists
 * instead. The placing functions create a record, adjust it, and hand it to PutMonsterAt. The sums
 * must exist before a draw, so the drawing functions build them when the last sum is still 0.
 */
#include "monsters/monster_generation.h"

#include <algorithm>
#include <array>

#include "core/resets.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/mazes.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// Running sums: entry g-1 holds the total frequency of groups 1 to g. A roll below entry i can
// therefore reach only groups 1 to i+1, which is how a depth caps the monsters it yields.
int64_t GroupFrequencySum[kLevelGroups] = {};
// The same running sums with each type's frequency multiplied by its corpse chance, so that random
// corpses follow how often a type both appears and leaves a body.
int64_t GroupCorpseWeightSum[kLevelGroups] = {};
// Added to the extra levels of each monster that SummonMonsterGroup makes. It stays in force for
// later groups until it is set again or the game state is reset.
int32_t SummonLevelBonus = 0;

namespace {

// Random over a 64-bit total: the sums of the tables can pass what one
// 31-bit draw covers only in theory, but an empty total must give 0.
int64_t RollTotal(int64_t total) {
    if (total <= 0) return 0;
    if (total <= INT32_MAX) return Random(static_cast<int>(total));
    // Two draws are joined: hi picks a block of 2^31 values and the second draw a place inside it,
    // then the remainder brings the result below the total. For a total of 5,000,000,000 the shift
    // gives 2, so hi is 0, 1 or 2.
    const int64_t hi = Random(static_cast<int>(std::min<int64_t>(total >> 31, INT32_MAX)) + 1);
    return ((hi << 31) + Random(INT32_MAX)) % total;
}

// Each entry is equally likely, so a type listed several times is that much more common.
template <size_t N>
int32_t Pick(const std::array<int32_t, N>& list) { return list[Random(static_cast<int>(N))]; }

constexpr std::array<int32_t, 14> kUndead = {8, 16, 30, 32, 279, 134, 135, 50, 136, 276, 194, 277, 137, 114};
// Repeats are weights: of the 14 entries type 135 fills four, 32 and 134 three each, 30 two, and 8
// and 16 one each, so 135 comes 4 times in 14. Removing an apparent duplicate changes the odds.
constexpr std::array<int32_t, 14> kLesserUndead = {8, 16, 30, 30, 32, 32, 32, 134, 134, 134, 135, 135, 135, 135};
constexpr std::array<int32_t, 9> kVillagers = {46, 96, 98, 97, 97, 98, 96, 96, 96};
constexpr std::array<int32_t, 18> kTowerMonsters = {26,  79,  79,  166, 166, 166, 37,  37, 37,
                                                    138, 142, 167, 168, 169, 234, 234, 37, 249};
constexpr std::array<int32_t, 19> kUnderwaterCaveMonsters = {156, 156, 156, 94,  94,  267, 288, 288, 288, 288,
                                                             289, 289, 290, 291, 292, 292, 292, 293, 293};
constexpr std::array<int32_t, 15> kCryptMonsters = {8, 16, 30, 32, 32, 30, 134, 134, 135, 135, 279, 279, 279, 50, 276};
constexpr std::array<int32_t, 5> kBlackSmithMonsters = {302, 303, 304, 305, 183};
constexpr std::array<int32_t, 11> kBanditTownMonsters = {310, 313, 312, 314, 311, 310, 311, 312, 315, 310, 353};
constexpr std::array<int32_t, 18> kPyramidMonsters = {8,   8,   75, 75, 75,  82,  82,  276, 276,
                                                      276, 276, 50, 50, 136, 329, 327, 327, 277};
constexpr std::array<int32_t, 30> kCreepyCaveMonsters = {80, 3,   6,   7,   9,   18,  19,  26,  27,  29,
                                                         35, 40,  43,  77,  75,  78,  79,  86,  89,  91,
                                                         92, 113, 131, 132, 133, 206, 226, 227, 228, 231};
constexpr std::array<int32_t, 28> kMountainVillageMonsters = {213, 214, 215, 218, 128, 252, 254, 271, 1,   322,
                                                              185, 311, 365, 282, 284, 5,   14,  282, 282, 282,
                                                              284, 213, 0,   225, 30,  36,  251, 82};
constexpr std::array<int32_t, 19> kPalaceMonsters = {354, 355, 263, 179, 274, 178, 178, 178, 178, 270,
                                                     197, 182, 246, 177, 177, 269, 269, 180, 336};
constexpr std::array<int32_t, 16> kAssassinsGuildMonsters = {315, 380, 314, 315, 380, 315, 45,  202,
                                                             45,  315, 314, 314, 315, 198, 116, 199};
// Ordered by maze level: the draw uses the first m entries on maze level m, so the order matters
// and there must be at least 7 entries, the cap of m. On level 7 the doubled last type comes 2
// times in 7.
constexpr std::array<int32_t, 7> kMazeMonsters = {407, 408, 409, 410, 411, 412, 412};

// On the side levels on the way to the blue wyrm's caves, one monster in so
// many is a blue dragon, older the deeper the level.
struct BlueDragonLevel {
    int32_t level;
    int oneIn;
    int32_t dragon;
};
constexpr BlueDragonLevel kBlueDragonLevels[] = {
    {36, 4, kMonsterYoungBlueDragon},
    {37, 3, kMonsterBlueDragon},
    {38, 3, kMonsterAncientBlueDragon},
    {39, 2, kMonsterAncientBlueDragon},
};

// Who each summoner calls to its side: one row per summoner, its supporter
// drawn at the depth of the level.
using SupporterDraw = int32_t (*)(int32_t depth);

// These templates fix their choices at compile time, so that each instance is a plain function
// matching SupporterDraw and can stand in the constexpr table. The depth argument is there for the
// signature and is ignored.
template <int32_t Type>
int32_t Always(int32_t) {
    return Type;
}

// K in N the first, else the second.
template <int K, int N, int32_t First, int32_t Second>
int32_t Either(int32_t) {
    return Random(N) < K ? First : Second;
}

// The list is a template argument by reference, which requires an array with static storage; the
// arrays at namespace scope qualify, a local one would not.
template <const auto& List>
int32_t OneOf(int32_t) {
    return Pick(List);
}

// A supporter of the depth or a little deeper, or of the first levels.
int32_t OfTheDepth(int32_t depth) { return RandomSupportMonsterType(depth + Random(10)); }
// Indexes 1 to 10, which allow level groups up to 2 at the least and up to 11 at the most,
// whatever the depth of the level.
int32_t OfTheFirstLevels(int32_t) { return RandomSupportMonsterType(1 + Random(10)); }

constexpr std::array<int32_t, 4> kSpiders = {kMonsterBlackWidow, kMonsterCaveSpider, kMonsterGiantSpider,
                                             kMonsterTarantula};
constexpr std::array<int32_t, 9> kGraveLordsUndead = {
    kMonsterGhost,  kMonsterSpirit, kMonsterWraith,   kMonsterRevenant, kMonsterGhost,
    kMonsterSpirit, kMonsterWraith, kMonsterRevenant, kMonsterPhantom};

// Hounds and servants come 2 times in 5 each. The remaining fifth is split 7 to 1, giving a chaos
// mass 7 times in 40 and a chaos creature once in 40.
int32_t ChaosOfTheCloakedFigure(int32_t) {
    const int r = Random(5);
    if (r <= 1) return kMonsterChaosHound;
    if (r <= 3) return kMonsterServantOfChaos;
    return Random(8) == 0 ? kMonsterChaosCreature : kMonsterChaosMass;
}

int32_t UndeadOfTheNecromancer(int32_t) {
    if (Random(2) == 0) return kMonsterSkeleton;
    return Random(2) == 0 ? kMonsterGhoul : kMonsterZombie;
}

// Each test halves what is left: 1/2 goes to the plain necromancer's draw, 1/4 to ghouls, 1/8 to
// shadows, and 1/16 each to ghosts and revenants. As the plain draw also gives ghouls a quarter of
// the time, ghouls make up 3/8 in all.
int32_t UndeadOfTheMasterOfNecromancy(int32_t depth) {
    if (Random(2) == 0) return UndeadOfTheNecromancer(depth);
    if (Random(2) == 0) return kMonsterGhoul;
    if (Random(2) == 0) return kMonsterShadow;
    return Random(2) == 0 ? kMonsterGhost : kMonsterRevenant;
}

int32_t WolvesOfTheWolfLord(int32_t) {
    if (Random(3) < 2) return kMonsterWarg;
    return Random(3) < 2 ? kMonsterSilverWolf : kMonsterWerewolf;
}

// Each test sees only what the earlier ones let through, so the order sets the odds: wargs 16 in
// 64, silver wolves 12, werewolves 9, and wolf lords the remaining 27.
int32_t WolvesOfTheWereKing(int32_t) {
    if (Random(4) == 0) return kMonsterWarg;
    if (Random(4) == 0) return kMonsterSilverWolf;
    if (Random(4) == 0) return kMonsterWerewolf;
    return kMonsterWolfLord;
}

struct SupportRow {
    int32_t summoner;
    SupporterDraw supporter;
};
// Searched from the top for the summoner's type. SupportMonsterType ends in a fatal error when no
// row matches, so a type that is to call supporters needs a row here.
constexpr SupportRow kSupportRows[] = {
    {kMonsterWererat, Either<2, 3, kMonsterRat, kMonsterGiantRat>},
    {kMonsterWerejackal, Always<kMonsterJackal>},
    {kMonsterWerewolf, Either<1, 4, kMonsterWarg, kMonsterWolf>},
    {kMonsterSummoningMaster, OfTheDepth},
    {kMonsterCloakedFigure, ChaosOfTheCloakedFigure},
    {kMonsterBalor, OfTheDepth},
    {kMonsterLeverKeeper, OfTheDepth},
    {kMonsterNecromancer, UndeadOfTheNecromancer},
    {kMonsterWanderingMage, OfTheFirstLevels},
    {kMonsterPlanarDog, Always<kMonsterPlanarDog>},
    {kMonsterDarkElvenMatron, OneOf<kSpiders>},
    {kMonsterDarkElvenSpiderKeeper, Always<kMonsterCaveSpider>},
    {kMonsterShadowWyrm, Always<kMonsterShadow>},
    {kMonsterGraveLord, OneOf<kGraveLordsUndead>},
    {kMonsterBarrowKing, OfTheDepth},
    {kMonsterLich, OfTheDepth},
    {kMonsterDarkElvenHighPriestess, OneOf<kSpiders>},
    {kMonsterNecromancerMaster, UndeadOfTheMasterOfNecromancy},
    {kMonsterChaosGod, Either<1, 4, kMonsterTwistedOne, kMonsterChaosMass>},
    {kMonsterWolfLord, WolvesOfTheWolfLord},
    {kMonsterSkeletonKing, Either<5, 6, kMonsterSkeletonWarrior, kMonsterSkeleton>},
    {kMonsterWereKing, WolvesOfTheWereKing},
};

// The table is indexed by the level type, so its entries must keep the order of the type numbers;
// an entry left off the end would become 0, which leaves no room for any monster. Numbers outside
// the table get 80.
int32_t LimitOfLevelType(int t) {
    if (t < 0 || t >= kLevelTypeCount) return 80;
    static const int32_t kLimits[kLevelTypeCount] = {
        40,  120, 40,   120, 300, 40,  80,  120, 50,  120,  // 0-9
        60,  120, 1000, 40,  120, 250, 0,   100, 80,  400,  // 10-19
        40,  80,  120,  120, 0,   50,  200, 100, 100, 80,   // 20-29
        80,  80,  80,   80,  80,  80,  80,  0,   80,  200,  // 30-39
        80,  80,  1,    80,  80,  80,  80,  120, 5,   100,  // 40-49
        0,   50,  20,   0,   80,  100, 100, 100, 100, 100,  // 50-59
        100, 100, 150,  200, 60,  80,  50,  100, 100, 100,  // 60-69
        100, 80,  80,   80,  80,  80,  80,  80,  60,  200,  // 70-79
        100, 80,  200,  80,  80,  80,  80,  80,             // 80-87
    };
    return kLimits[t];
}

bool InList(int t, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); }

// Step 3 of the draw: the type of group g that the rest r falls on, or -1.
int32_t WalkGroup(int g, int64_t r, bool support) {
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        const MonsterType& row = MonsterTypeRow(type);
        if (row.levelGroup != g) continue;
        const int64_t f = row.frequency;
        // A type barred from supporting still uses up its share of the roll. With frequency 5 and
        // a rest of 3 the rest becomes -2, and the next permitted type of the group with a
        // frequency above 0 is taken. If none follows, the result is -1 and the caller draws
        // again.
        if (support && (row.kind & kKindNeverSupporter)) {
            r -= f;
            continue;
        }
        // With frequencies 3 and 5 and a rest of 4, the first type is passed, leaving 1, and the
        // second is returned. The test for a positive frequency keeps a type that should not
        // appear from being chosen when the rest is 0.
        if (r <= f && f > 0) return type;
        r -= f;
    }
    return -1;
}

// Steps 1 and 2: a group and the rest of the draw inside it.
int GroupOfDraw(int i, int64_t& r) {
    r = RollTotal(GroupFrequencySum[i]);
    for (int g = 1; g <= kLevelGroups; ++g)
        if (GroupFrequencySum[g - 1] >= r) {
            if (g > 1) r -= GroupFrequencySum[g - 2];
            return g;
        }
    return kLevelGroups;
}

// Draws give up after this many misses and take the first type the rules
// allow, so a table without such a type cannot hang the game.
constexpr int kDrawBound = 10000;

// Takes the first fitting type in table order, with no chance involved and no regard to depth.
// Types of the water cave are skipped wherever the hero is, and type 0 is the last resort.
int32_t FallbackType(bool support) {
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        const MonsterType& row = MonsterTypeRow(type);
        if (row.frequency == 0 || (row.kind & kKindWaterCaveOnly)) continue;
        if (support && ((row.kind & kKindNeverSupporter) || row.alignment == kAlignmentLawful)) continue;
        return type;
    }
    return 0;
}

// A hero standing outside any room shares a room with no square, so the answer is then false.
bool PlayerInSameRoom(int x, int y) {
    if (!IsRoomSquare(Player.pcx, Player.pcy)) return false;
    const Room* here = RoomAt(Player.pcx, Player.pcy);
    return here != nullptr && RoomAt(x, y) == here;
}

}  // namespace

// Turns each group's own total into a running one: 10, 20 and 5 become 10, 30 and 35. Types with a
// group outside 1 to kLevelGroups are left out and so cannot come from the weighted draws. It must
// run again if frequencies, groups or corpse chances change.
void BuildLevelGroupTables() {
    // Each group's own sums in one walk over the table, then summed up to each group.
    int64_t frequency[kLevelGroups] = {}, corpses[kLevelGroups] = {};
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        const MonsterType& row = MonsterTypeRow(type);
        if (row.levelGroup < 1 || row.levelGroup > kLevelGroups) continue;
        frequency[row.levelGroup - 1] += row.frequency;
        corpses[row.levelGroup - 1] += static_cast<int64_t>(row.frequency) * row.corpseChance;
    }
    for (int g = 1; g < kLevelGroups; ++g) {
        frequency[g] += frequency[g - 1];
        corpses[g] += corpses[g - 1];
    }
    for (int g = 0; g < kLevelGroups; ++g) {
        GroupFrequencySum[g] = frequency[g];
        GroupCorpseWeightSum[g] = corpses[g];
    }
}

// The index counts from 0, so callers pass depth - 1 to stay within the groups up to that depth. A
// group without a matching type is a fatal error here, unlike in the support draw. Types of the
// water cave are drawn again on other levels.
int32_t RandomMonsterType(int32_t index) {
    const int i = std::clamp(index, 0, kLevelGroups - 1);
    if (GroupFrequencySum[kLevelGroups - 1] == 0) BuildLevelGroupTables();
    for (int tries = 0; tries < kDrawBound; ++tries) {
        int64_t r = 0;
        const int g = GroupOfDraw(i, r);
        const int32_t type = WalkGroup(g, r, false);
        if (type < 0) FatalError("Illegal monster type created (#%d)", type);
        if ((MonsterTypeRow(type).kind & kKindWaterCaveOnly) && CurrentLevelType() != kLevelTypeUnderwaterCave)
            continue;
        return type;
    }
    return FallbackType(false);
}

// Draws like RandomMonsterType, but a miss in the group, a lawful type or a water cave type
// elsewhere means another try. The alignment is checked after the walk, so a lawful type costs a
// whole new roll instead of passing its share to its neighbour.
int32_t RandomSupportMonsterType(int32_t index) {
    const int i = std::clamp(index, 0, kLevelGroups - 1);
    if (GroupFrequencySum[kLevelGroups - 1] == 0) BuildLevelGroupTables();
    for (int tries = 0; tries < kDrawBound; ++tries) {
        int64_t r = 0;
        const int g = GroupOfDraw(i, r);
        const int32_t type = WalkGroup(g, r, true);
        if (type < 0) continue;
        const MonsterType& row = MonsterTypeRow(type);
        if (row.alignment == kAlignmentLawful) continue;
        if ((row.kind & kKindWaterCaveOnly) && CurrentLevelType() != kLevelTypeUnderwaterCave) continue;
        return type;
    }
    return FallbackType(true);
}

// Keeps the highest level among the given number of draws; on a tie the earlier draw stays. More
// tries push the result towards the strongest types the danger allows without going past its
// groups. With one try or fewer it is a single ordinary draw.
int32_t RandomMonsterTypeNearLevel(int32_t tries, int32_t danger) {
    const int d = std::clamp(danger, 1, kLevelGroups);
    int32_t best = RandomMonsterType(d - 1);
    for (int32_t i = 1; i < tries; ++i) {
        const int32_t type = RandomMonsterType(d - 1);
        if (MonsterTypeLevel(type) > MonsterTypeLevel(best)) best = type;
    }
    return best;
}

// The same two-step walk as for living monsters, over the corpse weights. A type of frequency 20
// and corpse chance 5 weighs 100. Types weighing 0 are skipped, and there is no fallback: a walk
// without a result is fatal, and the function relies on FatalError not returning.
int32_t RandomCorpseMonsterType() {
    const int depth = std::clamp(CurrentDepth(), 1, kLevelGroups);
    if (GroupFrequencySum[kLevelGroups - 1] == 0) BuildLevelGroupTables();
    int64_t r = RollTotal(GroupCorpseWeightSum[depth - 1]);
    int g = kLevelGroups;
    for (int k = 1; k <= kLevelGroups; ++k)
        if (GroupCorpseWeightSum[k - 1] >= r) {
            g = k;
            if (k > 1) r -= GroupCorpseWeightSum[k - 2];
            break;
        }
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        const MonsterType& row = MonsterTypeRow(type);
        if (row.levelGroup != g) continue;
        const int64_t w = static_cast<int64_t>(row.frequency) * row.corpseChance;
        if (w == 0) continue;
        if (r <= w) return type;
        r -= w;
    }
    FatalError("Illegal monster type created (#%d)", -1);
}

// Fixed lists ignore the depth, while the level types without a case fall through to the ordinary
// draw. Callers that fill levels ask LevelHasOwnMonsters first.
int32_t RandomMonsterTypeForLevelType(int32_t t) {
    const int depth = CurrentDepth();
    // The caves near the village draw from the depth, but never a bringer of bad luck.
    if (t >= kLevelTypeVillageCavesFirst && t <= kLevelTypeVillageCavesLast) {
        for (int i = 0; i < kDrawBound; ++i) {
            const int32_t type = RandomMonsterType(depth - 1);
            if (!(MonsterTypeRow(type).specialDefenses & kDefenseBadLuck)) return type;
        }
        return FallbackType(false);
    }
    switch (t) {
        case kLevelTypeTowerTop:
        case kLevelTypeTowerFirstFloor:
        case kLevelTypeTowerSecondFloor:
        case kLevelTypeTowerThirdFloor: return Pick(kTowerMonsters);
        case kLevelTypeUnderwaterCave: return Pick(kUnderwaterCaveMonsters);
        case kLevelTypeGnomishCrypt: return Pick(kCryptMonsters);
        case kLevelTypeBlackSmithCaves: return Pick(kBlackSmithMonsters);
        case kLevelTypeBanditTown: return Pick(kBanditTownMonsters);
        case kLevelTypePyramidFirst:
        case PyramidType(2):
        case kLevelTypePyramidLast: return Pick(kPyramidMonsters);
        case kLevelTypeCreepyCaveLast: return Pick(kCreepyCaveMonsters);
        case kLevelTypeKharvosPalace: return Pick(kPalaceMonsters);
        case kLevelTypeAssassinsGuild: return Pick(kAssassinsGuildMonsters);
        case kLevelTypeGremlinCave: return kMonsterGremlin;
        case kLevelTypeTreeCave: {
            // Of 100 values, 1-75 give a quickling, 76-95 a lord, 96-98 a king and 99-100 a queen,
            // so the queen is rarer than the king although she is tested first.
            const int r = 1 + Random(100);
            if (r <= 75) return kMonsterQuickling;
            if (r <= 95) return kMonsterQuicklingLord;
            if (r >= 99) return kMonsterQuicklingQueen;
            return kMonsterQuicklingKing;
        }
        case kLevelTypeMountainVillage:
            // One draw in ten leaves the list, and passing the depth itself instead of depth - 1
            // lets it reach one level group deeper than usual.
            return Random(10) == 0 ? RandomMonsterType(depth) : Pick(kMountainVillageMonsters);
        case kLevelTypeLabyrinth:
        case kLevelTypeLabyrinthCentre: {
            const int m = std::clamp(MazeLevelNumber(), 1, 7);
            // The walls are tried before the list and grow likelier with depth: a living wall
            // comes once in 16 draws on maze level 4 and once in 13 on level 7. Wall creatures
            // join from level 5.
            if (m > 3 && Random(20 - m) == 0) return kMonsterLivingWall;
            if (m > 4 && Random(10) == 0) return kMonsterWallCreature;
            return kMazeMonsters[Random(m)];
        }
        default: break;
    }
    if (Player.sdl == kBranchSide)
        for (const BlueDragonLevel& row : kBlueDragonLevels)
            if (Player.mdl == row.level && Random(row.oneIn) == 0) return row.dragon;
    return RandomMonsterType(depth - 1);
}

int32_t SupportMonsterType(const Monster* summoner) {
    for (const SupportRow& row : kSupportRows)
        if (row.summoner == summoner->type) return row.supporter(CurrentDepth());
    FatalError("Illegal monster type looking for support (%d).", summoner->type);
}

// Normally an ordinary draw within the danger. Once in 200 calls, but not at depth 1 or while a
// level is being built, the index is raised by 0 to 11: danger 10 then draws with index 9 to 20.
// The result counts as out of depth when its type's level is at least the danger, so the warning
// can also come to nothing.
Monster* CreateMonsterForDanger(int32_t danger) {
    const int b = std::clamp(danger, 1, kLevelGroups);
    if (CurrentDepth() != 1 && !BuildingLevel && Random(200) == 0) {
        PrintYouMessage("feel a sudden sense of danger.");
        MorePrompt();
        const int32_t type = RandomMonsterType(std::clamp(b + Random(12) - 1, 0, kLevelGroups - 1));
        // Told before the record is made: a new record is listed but stands
        // nowhere until its caller places it, and the prompt waits for a key.
        const bool outOfDepth = MonsterTypeLevel(type) >= b;
        if (!outOfDepth) {
            PrintMessage("The feeling passes quickly.");
            MorePrompt();
        }
        Monster* m = CreateMonster(type);
        if (outOfDepth) m->flags |= kMonsterOutOfDepth;
        return m;
    }
    return CreateMonster(RandomMonsterType(b - 1));
}

Monster* CreateMonsterNearDanger(int32_t danger) { return CreateMonster(RandomMonsterTypeNearLevel(250, danger)); }

// The best of 10 draws, made again as long as the result is lawful. The number of redraws is
// bounded, and when the bound is reached the last draw is used as it is.
Monster* CreateMonsterForLevelGroup(int32_t danger) {
    int32_t type = RandomMonsterTypeNearLevel(10, danger);
    for (int i = 0; i < kDrawBound && MonsterTypeAlignment(type) == kAlignmentLawful; ++i)
        type = RandomMonsterTypeNearLevel(10, danger);
    return CreateMonster(type);
}

Monster* CreateRandomUndead() { return CreateMonster(Pick(kUndead)); }
Monster* CreateRandomLesserUndead() { return CreateMonster(Pick(kLesserUndead)); }

Monster* CreateRandomVillager() {
    Monster* m = CreateMonster(Pick(kVillagers));
    m->attitude = kAttitudePeaceful;
    return m;
}

int32_t MaxMonstersOnLevel() { return LimitOfLevelType(CurrentLevelType()); }
// Only answers the question: the creating and placing functions here do not consult it, so a
// caller that wants the limit kept has to ask before calling them.
bool RoomForMoreMonsters() { return LevelMonsterCount < MaxMonstersOnLevel(); }

// The thirty-first breeder on the level makes this true. Two level types are exempt and never
// count as overfull.
bool TooManyBreeders() {
    const int t = CurrentLevelType();
    if (t == kLevelTypeTwoRooms || t == kLevelTypeGremlinCave) return false;
    int breeders = 0;
    ForEachInSpeedList([&](Monster* m) {
        if (MonsterTypeHasSpecialAttack(m->type, kAttackBreeds | kAttackBreedsToo)) ++breeders;
    });
    return breeders > 30;
}

// The roll is passed in, so the same arguments give the same count. Depth 1 with a roll of 2 gives
// 3, and from depth 5 on the base is 5 for any roll. The arena doubles the base, and the levels in
// the first list start without monsters from here.
int32_t StartingMonsterCount(int32_t t, int32_t danger, int32_t r) {
    if (InList(t, {kLevelTypeIceCorridors, kLevelTypeWilderness, kLevelTypeVillage, kLevelTypeGnomishGraveyard,
                   kLevelTypePiranhaCave, kLevelTypeBlackSmithCaves, kLevelTypePark, kLevelTypeDistortedClearing,
                   kLevelTypeHermitClearing, kLevelTypeClearing, kLevelTypePyramidLast, kLevelTypeOgreCamp,
                   kLevelTypeEncounterArea, kLevelTypeChaosDragonRealm, kLevelTypeBlueWyrmCaves, kLevelTypeDeadCity}))
        return 0;
    const int b = std::min(5, danger + r);
    if (t == kLevelTypeDwarvenTown || t == kLevelTypeSmallCave) return 30;
    if (t == kLevelTypeArena) return 2 * b;
    if (t == kLevelTypeCreepyCaveLast) return 50;
    return std::max(0, b);
}

// The number of monsters follows the current depth; the danger passed in decides only how strong
// the ordinary ones are. A level type that starts empty returns before the counter is checked.
void PopulateLevel(int danger) {
    const int t = CurrentLevelType();
    const int depth = CurrentDepth();
    const int count = StartingMonsterCount(t, depth, Random(20));
    if (count == 0) return;
    if (LevelMonsterCount < 0) {
        PrintMessage("*** Monster chaos! Internal error alert! (%d) [Memorize the number!]", LevelMonsterCount);
        MorePrompt();
        static const char* const kLines[] = {
            "This is a serious internal problem and a program bug.",
            "We'll handle it like this.",
            "I'll pretend that this problem did not happen.",
            "You will immediately save the game and make a backup copy of the savefile.",
            "Try to reproduce the problem with your normal saved game.",
            "If this works, keep the backup copy at all costs!",
            "Please report this at the maker's bug-report page.",
            "Hope...",
        };
        for (const char* line : kLines) {
            PrintMessage("%s", line);
            MorePrompt();
        }
        LevelMonsterCount = 0;
    }
    const int w = MapWidth(), h = MapHeight();
    for (int n = 0; n < count; ++n) {
        int x = -1, y = -1;
        bool found = false;
        // Each monster gets up to 1000 random squares and is dropped if none fits, so a crowded
        // level ends up with fewer than the count. The record is made after the search, which
        // leaves nothing to clean up on failure.
        for (int tries = 0; tries < 1000 && !found; ++tries) {
            x = Random(w);
            y = Random(h);
            if (!IsPassable(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
            const int tile = TileAt(x, y);
            if (tile == kTileWater || tile == kTileMapEdge) continue;
            const int f = FeatureAt(x, y);
            // A range test: it depends on the stair features having consecutive numbers from the
            // first to the last named here.
            if (f >= kFeatureStairsDown && f <= kFeatureStairsUp2) continue;
            if (t == kLevelTypeArena && x >= w / 2 && GetMapFlag(x, y, kMapFlagRoom)) continue;
            // A taken square is one more miss, not the end of this monster.
            if (MonsterAt(x, y)) continue;
            found = true;
        }
        if (!found) continue;
        Monster* m = nullptr;
        if (LevelHasOwnMonsters(t)) m = CreateMonster(RandomMonsterTypeForLevelType(t));
        else if (t == kLevelTypeDwarvenTown)
            m = CreateRandomVillager();
        else if (t == kLevelTypeGraveyard && Random(3) < 2)
            m = CreateRandomUndead();
        else m = CreateMonsterForDanger(danger);
        PutMonsterAt(x, y, &m);
    }
}

void GenerateRandomMonster() {
    const int t = CurrentLevelType();
    if (InList(t, {kLevelTypeDwarvenTown, kLevelTypeIceCorridors, kLevelTypeGreatVault, kLevelTypeWilderness,
                   kLevelTypeVillage, kLevelTypeGnomishGraveyard, kLevelTypePiranhaCave, kLevelTypePark,
                   kLevelTypeDistortedClearing, kLevelTypeHermitClearing, kLevelTypeClearing, kLevelTypePyramidLast,
                   kLevelTypeOgreCamp, kLevelTypeEncounterArea, kLevelTypeChaosDragonRealm, kLevelTypeBlueWyrmCaves,
                   kLevelTypeDeadCity}))
        return;
    const int depth = CurrentDepth();
    const int w = MapWidth(), rows = MapHeight();
    // The chance sinks as the level fills and as pcmovl grows. At depth 8 with pcmovl 1000 and 3
    // monsters it is 2 + 10 - 2 - 3 = 7.
    int64_t chance = depth / 4 + 10 - Player.pcmovl / 500 - static_cast<int64_t>(LevelMonsterCount);
    if (t == kLevelTypeHugeCave || t == kLevelTypeBrokenCaves) chance += 30;
    if (t == kLevelTypeGraveyard) chance += 10;
    // Half the area of the map swamps the other terms: 60 by 20 squares add 600, so a monster
    // comes at each call until the level is very full.
    if (t == kLevelTypeLivingForest) chance += static_cast<int64_t>(w) * rows / 2;
    if (t == kLevelTypeSmallCave) chance += 25;
    chance = std::max<int64_t>(0, chance);
    // The comparison is strict, so a chance of 7 succeeds on rolls 1 to 6, and 0 or 1 never does.
    // The palace also gets a monster whenever pcmov is a multiple of 66, whatever the chance.
    const bool comes = 1 + Random(100) < chance || (t == kLevelTypeKharvosPalace && Player.pcmov % 66 == 0);
    if (!comes) return;

    Monster* m = nullptr;
    if (LevelHasOwnMonsters(t)) {
        m = CreateMonster(RandomMonsterTypeForLevelType(t));
        if (t == kLevelTypeMountainVillage) {
            // Each step rolls anew on what is left: peaceful 1/2, friendly 1/4, standard 1/8 and
            // aggravated 1/8.
            m->attitude = Random(2) == 0   ? kAttitudePeaceful
                          : Random(2) == 0 ? kAttitudeFriendly
                          : Random(2) == 0 ? kAttitudeStandard
                                           : kAttitudeAggravated;
        } else if (t == kLevelTypeAssassinsGuild) {
            m->attitude = Player.pcc == kAssassin ? kAttitudePeaceful : kAttitudeAmbushing;
        }
    } else if (t == kLevelTypeLivingForest && Random(10) < 9) {
        m = CreateMonster(kMonsterLivingTree);
    } else if (t == kLevelTypeGraveyard && Random(3) < 2) {
        m = CreateRandomUndead();
    } else if (t == kLevelTypeTwoRooms && Random(30) == 1) {
        m = CreateMonster(kMonsterWarRabbit);
    } else {
        // The danger is the mean of the depth and pcl, so the newcomers keep pace with the hero as
        // well as with the level.
        m = CreateMonsterForDanger((depth + Player.pcl) / 2);
    }

    int x = -1, y = -1;
    bool found = false;
    // The record is made before the search because the entry tests depend on which monster it is.
    // The square must be out of sight, more than 18 away from the hero and, except in the huge
    // cave, outside his room, so that nothing appears before his eyes.
    for (int tries = 0; tries < 100 && !found; ++tries) {
        x = Random(w);
        y = Random(rows);
        if (IsBlockedForMonster(m, x, y) || !CanMonsterEnter(m, x, y)) continue;
        if (IsVisible(x, y) || TileAt(x, y) == kTileMapEdge) continue;
        if (WithinRangeOfPc(x, y, 18)) continue;
        if (t != kLevelTypeHugeCave && PlayerInSameRoom(x, y)) continue;
        if (t == kLevelTypeArena && x >= w / 2 && GetMapFlag(x, y, kMapFlagRoom)) continue;
        found = true;
    }
    // The product of two rolls of 0 to 6 gives 0 to 36 extra levels, mostly small ones: it is 0 in
    // 13 cases of 49.
    if (t == kLevelTypeEndlessSpecial) m->extraLevels += Random(7) * Random(7);
    // Comes after the attitude is settled, because an innocent monster that is hostile or already
    // set on the hero loses its innocence here.
    if (MonsterSpecialDefense(m, kDefenseInnocent) &&
        (IsHostileAttitude(m->attitude) || (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer) ||
         (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer)))
        m->flags2 |= kMonster2InnocenceOff;
    // The flag matters because a failed search leaves the last rejected square in x and y. A
    // record that cannot be placed has to be deleted, as it is already listed though it stands
    // nowhere.
    if (found && !MonsterAt(x, y) && CanMonsterEnter(m, x, y) && !IsBlockedForMonster(m, x, y) && !IsInView(x, y))
        PutMonsterAt(x, y, &m);
    else
        DeleteMonster(&m);
}

// The bonus is not cleared by the summoning itself, so the caller has to set it back to 0 after
// its group.
void SetSummonLevelBonus(int32_t n) { SummonLevelBonus = n; }

namespace {

// The level groups' sums of the type table, and no bonus for the summoned.
void ResetMonsterGeneration() {
    BuildLevelGroupTables();
    SummonLevelBonus = 0;
}

const ResetRegistration kMonsterGenerationReset{ResetStage::kMonsters, "monster generation", ResetMonsterGeneration};

}  // namespace

// Scatters up to count monsters of one type around the square, denser near the middle. It can end
// with fewer, and a count of 0 or less or an invalid type does nothing.
void SummonMonsterGroup(int x, int y, int count, int type, int announce, int needLine) {
    if (count <= 0 || !IsValidMonsterType(type)) return;
    // Half the side of the searched box, held between 5 and 40: a count of 12 gives 5, 60 gives 15
    // and 200 gives 40.
    const int d = std::min(40, std::max(5, count / 4));
    int placed = 0;
    bool anyVisible = false;
    for (int pass = 0; pass < 20; ++pass) {
        // Further passes run only while no more than half are placed. For a count of 10, five
        // placed means another pass and six ends it; twenty passes are the limit.
        if (pass > 0 && 2 * (count - placed) < count) break;
        for (int i = x - d; i <= x + d && placed < count; ++i)
            for (int j = y - d; j <= y + d && placed < count; ++j) {
                if (!IsOnMap(i, j)) continue;
                // The odds fall with distance: 1 in 3 on the centre square, 1 in 7 at distance 1
                // and 1 in 23 at distance 5.
                if (Random(4 * Distance(x, y, i, j) + 3) != 0) continue;
                if ((i == Player.pcx && j == Player.pcy) || MonsterAt(i, j)) continue;
                const int tile = TileAt(i, j);
                if (!InList(tile, {kTileCorridor, kTileOpenDoor, kTileRoomFloor, kTileBrokenDoor, kTileGrass}))
                    continue;
                if (needLine && !IsClearLine(x, y, i, j)) continue;
                Monster* m = CreateMonster(type);
                m->attitude = kAttitudeAggravated;
                m->flags |= kMonsterSummoned | kMonsterProvoked | kMonsterWandMark;
                m->extraLevels += SummonLevelBonus;
                m->replan = 1;
                // The test needs the finished record, so a refusal must delete it again before
                // going on to the next square.
                if (IsBlockedForMonster(m, i, j)) {
                    DeleteMonster(&m);
                    continue;
                }
                PutMonsterAt(i, j, &m);
                // PutMonsterAt receives the address of the pointer and can leave it null, so the
                // monster is counted and looked at only if it is still there.
                if (m != nullptr) {
                    ++placed;
                    if (IsMonsterVisible(m)) anyVisible = true;
                }
            }
    }
    UpdateFieldOfView();
    if (anyVisible && announce) PrintMessage("Several figures appear out of nowhere!");
}

}  // namespace varn
