// Which monsters a level gets: random types by level group, the starting
// population, the per-level limits and summoned groups.
#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"
#include "core/helpers.h"
#include "core/random.h"
#include "core/message_history.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

TEST_F(MonsterTest, RandomTypesStayWithinTheirLevelGroups) {
    for (int index : {-5, 0, 3, 12, 49, 200}) {
        const int limit = std::clamp(index, 0, 49) + 1;
        for (int i = 0; i < 400; ++i) {
            const int32_t type = RandomMonsterType(index);
            ASSERT_TRUE(IsValidMonsterType(type));
            EXPECT_LE(MonsterTypeLevel(type), limit) << "index " << index;
            EXPECT_GT(MonsterTypeFrequency(type), 0);
            EXPECT_FALSE(MonsterTypeRow(type).kind & kKindWaterCaveOnly);
        }
    }
}

TEST_F(MonsterTest, SupportersAreNeitherLawfulNorExcluded) {
    for (int i = 0; i < 500; ++i) {
        const MonsterType& row = MonsterTypeRow(RandomSupportMonsterType(30));
        EXPECT_NE(row.alignment, kAlignmentLawful);
        EXPECT_FALSE(row.kind & kKindNeverSupporter);
    }
}

TEST_F(MonsterTest, BestOfManyDrawsReachesTheTopGroup) {
    int best = 0;
    for (int i = 0; i < 20; ++i) best = std::max(best, MonsterTypeLevel(RandomMonsterTypeNearLevel(250, 10)));
    EXPECT_GE(best, 8);
    EXPECT_LE(best, 10);
}

TEST_F(MonsterTest, StartingCountsByLevelType) {
    struct Case {
        int levelType, danger, r, count;
    };
    const std::vector<Case> cases = {
        {-1, 0, 0, 0}, {-1, 0, 5, 5}, {-1, 2, 2, 4}, {-1, 40, 19, 5}, {0, 40, 0, 10}, {3, 1, 0, 30},
        {49, 1, 0, 30}, {77, 1, 0, 50}, {42, 20, 10, 0}, {16, 20, 10, 0}, {85, 5, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartingMonsterCount(c.levelType, c.danger, c.r), c.count)
            << c.levelType << "/" << c.danger << "/" << c.r;
}

TEST_F(MonsterTest, PopulationOverManySeeds) {
    for (int depth : {1, 8, 30, 50}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SeedRandomState(seed);
            ResetMonsterList();
            SetLevel(depth, -1);
            AnswerMorePrompts(20);  // a sense of danger now and then
            PopulateLevel(depth);
            ClearKeyQueue();
            EXPECT_LE(MonsterCount(), 5);
            EXPECT_GE(MonsterCount(), depth >= 5 ? 1 : 0);
            for (int x = 0; x < MapWidth(); ++x)
                for (int y = 0; y < MapHeight(); ++y) {
                    const Monster* m = MonsterMapAt(x, y);
                    if (m == nullptr) continue;
                    EXPECT_TRUE(CanMonsterEnter(m, x, y));
                    EXPECT_FALSE(x == Player.pcx && y == Player.pcy);
                    // Out of depth only now and then, by up to eleven groups.
                    const int limit = MonsterHasFlag(m, kMonsterOutOfDepth) ? std::min(50, depth + 11) : depth;
                    EXPECT_LE(MonsterTypeLevel(m->type), limit) << "depth " << depth << " seed " << seed;
                }
        }
    }
    // A level type without starting monsters stays empty.
    ResetMonsterList();
    SetLevel(10, 42);
    PopulateLevel(10);
    EXPECT_EQ(MonsterCount(), 0);
}

// The sense of danger is told before the new record exists: a record is
// listed from its making until its caller places it, and the world the
// player sees at the prompt must be whole.
TEST_F(MonsterTest, TheSenseOfDangerIsToldBeforeTheMonsterIsMade) {
    std::vector<std::string> faults;
    SetVirtualKeySource([&] {
        for (const std::string& f : StructureInvariantFaults()) faults.push_back(f);
        QueueKeys("\\S");
    });
    bool passed = false, outOfDepth = false;
    for (uint32_t seed = 1; seed <= 20000 && !(passed && outOfDepth); ++seed) {
        SeedRandomState(seed);
        const int before = MessageHistoryCount();
        Monster* m = CreateMonsterForDanger(3);
        ASSERT_NE(m, nullptr);
        for (int i = before; i < MessageHistoryCount(); ++i)
            passed = passed || MessageHistoryLine(i).find("The feeling passes quickly.") != std::string::npos;
        outOfDepth = outOfDepth || MonsterHasFlag(m, kMonsterOutOfDepth);
        ResetMonsterList();
    }
    SetVirtualKeySource({});
    EXPECT_TRUE(passed);
    EXPECT_TRUE(outOfDepth);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(MonsterTest, AVillageGetsThirtyPeacefulVillagers) {
    SetLevel(1, 3);
    std::vector<std::string> rows(20, std::string(60, '.'));
    LayFixture(rows);
    PopulateLevel(1);
    EXPECT_EQ(MonsterCount(), 30);
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y)) {
                EXPECT_EQ(m->attitude, kAttitudePeaceful);
            }
}

// A square that is already taken is only one more miss in the search, so a
// crowded village still gets all of its villagers whatever the seed.
TEST_F(MonsterTest, ATakenSquareNeverCostsAVillager) {
    SetLevel(1, 3);
    LayFixture(std::vector<std::string>(12, std::string(12, '.')));
    for (int seed = 1; seed <= 40; ++seed) {
        ResetMonsterList();
        SeedRandomState(seed);
        PopulateLevel(1);
        EXPECT_EQ(MonsterCount(), 30) << "seed " << seed;
    }
}

TEST_F(MonsterTest, TheLimitOfALevelTypeBoundsBreedersAndTraps) {
    SetLevel(10, 42);
    EXPECT_EQ(MaxMonstersOnLevel(), 1);
    EXPECT_TRUE(RoomForMoreMonsters());
    Place(0, 5, 5);
    EXPECT_FALSE(RoomForMoreMonsters());
    SetLevel(10, -1);
    EXPECT_EQ(MaxMonstersOnLevel(), 80);
}

TEST_F(MonsterTest, ASummonedGroupIsHostileAndStandsOnFloor) {
    SummonMonsterGroup(10, 5, 8, 0, 0, 0);
    int placed = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y)) {
                ++placed;
                EXPECT_EQ(m->attitude, kAttitudeAggravated);
                EXPECT_TRUE(MonsterHasFlag(m, kMonsterSummoned));
                EXPECT_FALSE(x == Player.pcx && y == Player.pcy);
            }
    EXPECT_GT(placed, 0);
    EXPECT_LE(placed, 8);
    EXPECT_EQ(placed, MonsterCount());
}

TEST_F(MonsterTest, OnlyKnownSummonersAskForSupport) {
    Monster* m = CreateMonster(82);
    EXPECT_EQ(SupportMonsterType(m), 75);
    DeleteMonster(&m);
    Monster* plain = CreateMonster(0);
    EXPECT_TRUE(EndsProgram([&] { SupportMonsterType(plain); }));
}

// The supporters are a table of their own beside the type table: a type that
// summons without a row there would stop the game when it first summons. The
// table has 22 rows, so with 22 summoners each row is a summoner's.
TEST_F(MonsterTest, EveryTypeThatSummonsHasSupportersOfARealType) {
    int summoners = 0;
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        if (!(MonsterTypeRow(type).specialAttacks & kAttackSummons)) continue;
        ++summoners;
        Monster* m = CreateMonster(type);
        ASSERT_NE(m, nullptr) << type;
        for (int k = 0; k < 40; ++k) {
            int32_t supporter = -1;
            ASSERT_FALSE(EndsProgram([&] { supporter = SupportMonsterType(m); })) << type << " has no row";
            ASSERT_TRUE(IsValidMonsterType(supporter)) << type << " calls " << supporter;
        }
        DeleteMonster(&m);
    }
    EXPECT_EQ(summoners, 22);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(MonsterTest, MonstersDuringPlayComeOutOfSightAndNotEverywhere) {
    // On the living forest level the map's area is added to the chance.
    SetLevel(5, 4);
    for (int i = 0; i < 50; ++i) GenerateRandomMonster();
    EXPECT_GE(MonsterCount(), 40);
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (MonsterAt(x, y)) {
                EXPECT_FALSE(WithinRangeOfPc(x, y, 18)) << x << "," << y;
            }
    // Every record made and not placed was deleted again.
    EXPECT_EQ(SpeedListLength(), MonsterCount());

    ResetMonsterList();
    SetLevel(1, 3);
    for (int i = 0; i < 50; ++i) GenerateRandomMonster();
    EXPECT_EQ(MonsterCount(), 0);
}

}  // namespace
}  // namespace varn::test
