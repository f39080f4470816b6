// The monster map, the speed list and the creation rules of new monsters.
#include <algorithm>
#include <climits>
#include <set>

#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"
#include "dungeon/hives.h"
#include "core/helpers.h"
#include "core/random.h"
#include "items/item_types.h"
#include "player/attributes.h"
#include "player/conditions.h"

namespace varn::test {
namespace {

// Drives the monster map, the speed list and the lookup by id through their public calls and
// checks that they still agree after records are made, placed, removed, copied, sorted, saved and
// restored. CreateMonster puts a record into the list at once, but it stands on no square until
// PutMonsterAt or Place gives it one; deleting takes it out of both. Other tests check what a new
// record starts with, such as level, speed and attitude. Creation reads the player, the level and
// the random state, so a test that depends on one of these sets it before the monster is made.
TEST_F(MonsterTest, MonsterAtIsFalseOutsideTheMapOnEverySide) {
    // The monster shares its row or column with the first four probes, so a bounds check that is
    // missing on one axis cannot hide behind the other.
    Place(0, 0 + 3, 3);
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {-1, 3}, {3, -1}, {MapWidth(), 3}, {3, MapHeight()}, {-100000, -100000}, {INT32_MAX, 0}})
        EXPECT_FALSE(MonsterAt(x, y)) << x << "," << y;
    EXPECT_TRUE(MonsterAt(3, 3));
    EXPECT_EQ(MonsterMapAt(-1, 3), nullptr);
}

// PutMonsterAt takes the address of the caller's pointer so that it can clear it: a refused
// newcomer is deleted and the pointer becomes null, while the monster already on the square stays
// as it was.
TEST_F(MonsterTest, PuttingOnATakenOrBlockedSquareDeletesTheNewcomer) {
    Monster* first = Place(0, 4, 4);
    Monster* second = CreateMonster(0);
    EXPECT_EQ(MonsterCount(), 2);
    // The refusal prints a message, so the answers to its prompts are queued before the call.
    AnswerMorePrompts(20);
    PutMonsterAt(4, 4, &second);
    EXPECT_TRUE(ScreenShowed("Stacking monsters"));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(MonsterMapAt(4, 4), first);
    EXPECT_EQ(MonsterCount(), 1);
    // The count and the length of the list are asked separately, so a count lowered without
    // unlinking the record would show.
    EXPECT_EQ(SpeedListLength(), 1);

    Monster* walled = CreateMonster(0);
    AnswerMorePrompts(20);
    PutMonsterAt(0, 0, &walled);  // the room's wall
    EXPECT_TRUE(ScreenShowed("blocked place"));
    EXPECT_EQ(walled, nullptr);
    EXPECT_FALSE(MonsterAt(0, 0));
    EXPECT_EQ(MonsterCount(), 1);
}

// Removing only lifts a monster off its square and keeps the record; deleting ends the record too.
// Both end the program when the square is empty, and so does DeleteMonster when given no pointer
// at all.
TEST_F(MonsterTest, RemovingAndDeletingNeedAMonsterOnTheSquare) {
    EXPECT_TRUE(EndsProgram([] { RemoveMonsterAt(5, 5); }));
    EXPECT_TRUE(EndsProgram([] { DeleteMonsterAt(5, 5); }));
    EXPECT_TRUE(EndsProgram([] { DeleteMonster(nullptr); }));
    Monster* m = Place(0, 5, 5);
    // The id is copied out because m must not be read once DeleteMonsterAt has freed the record.
    const int32_t id = m->id;
    RemoveMonsterAt(5, 5);
    EXPECT_FALSE(MonsterAt(5, 5));
    EXPECT_EQ(FindMonsterById(id), m);  // off the map, still alive
    PutMonsterAt(6, 5, &m);
    DeleteMonsterAt(6, 5);
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_EQ(MonsterCount(), 0);
}

TEST_F(MonsterTest, DeletingTheMonsterUnderTheCursorKeepsTheWalkGoing) {
    Monster* a = Place(0, 3, 3);
    Monster* b = Place(0, 4, 3);
    Monster* c = Place(0, 5, 3);
    // New records go to the front: the walk meets c, b, a.
    RewindSpeedList();
    // The call returns the record under the cursor and then steps on. A walk may therefore delete
    // the record it was just given, and the harder case is the one tried next.
    EXPECT_EQ(NextInSpeedList(), c);
    // b is under the cursor now; deleting it moves the cursor to a.
    DeleteMonsterAt(4, 3);
    // This is an ASSERT because reading past the end of the list ends the program, as the last
    // check shows.
    ASSERT_FALSE(SpeedListAtEnd());
    EXPECT_EQ(NextInSpeedList(), a);
    EXPECT_TRUE(SpeedListAtEnd());
    EXPECT_TRUE(EndsProgram([] { NextInSpeedList(); }));
    (void)b;
}

// DeleteMonster is told the record and not the square, so it has to clear the square itself;
// otherwise the map would keep a pointer to freed memory.
TEST_F(MonsterTest, ADeletedRecordNeverStaysOnTheMap) {
    Monster* m = Place(0, 7, 7);
    DeleteMonster(&m);
    EXPECT_EQ(m, nullptr);
    EXPECT_FALSE(MonsterAt(7, 7));
}

// Emptying the list frees its records, so none may stay on the map, however
// often the list is emptied.
TEST_F(MonsterTest, EmptyingTheListEmptiesTheMapEveryTime) {
    for (int round = 0; round < 2; ++round) {
        Place(0, 3 + round, 3);
        ResetMonsterList();
        EXPECT_FALSE(MonsterAt(3 + round, 3)) << round;
    }
}

// FindShopkeeper returns the record and writes its square into the two arguments, or -1 and -1
// when there is none. A peaceful shopkeeper wins wherever it stands in the list; among hostile
// ones the last in the list wins.
TEST_F(MonsterTest, ShopkeeperSearchPrefersThePeacefulThenTheLastInTheList) {
    int x = 0, y = 0;
    EXPECT_EQ(FindShopkeeper(x, y), nullptr);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    Monster* older = Place(kMonsterShopkeeper, 3, 5);
    Monster* newer = Place(kMonsterShopkeeper, 9, 5);
    older->attitude = newer->attitude = kAttitudeAggravated;
    // The older record stands nearer the end of the list.
    EXPECT_EQ(FindShopkeeper(x, y), older);
    EXPECT_EQ(x, 3);
    // The newer record stands nearer the front and lost the search above, so it can win now only
    // by its attitude.
    newer->attitude = kAttitudePeaceful;
    EXPECT_EQ(FindShopkeeper(x, y), newer);
    EXPECT_EQ(x, 9);
}

// New records go to the front, so the list starts as near, unseen, far. The sort has to swap the
// last two to pass.
TEST_F(MonsterTest, SortingPutsSeenMonstersNearestFirstAndUnseenLast) {
    Monster* far = Place(0, 15, 2);
    Monster* unseen = Place(0, 18, 2);
    Monster* near = Place(0, 5, 2);
    See(15, 2);
    See(5, 2);
    SortSpeedListByDistance();
    RewindSpeedList();
    EXPECT_EQ(NextInSpeedList(), near);
    EXPECT_EQ(NextInSpeedList(), far);
    EXPECT_EQ(NextInSpeedList(), unseen);
}

// Depth and player level are set before the guard is made, because its level is worked out at
// creation: depth 3 and player level 10 give 14. The guard also gets its name and peaceful
// attitude there, before it has a square.
TEST_F(MonsterTest, RoyalGuardLevelFollowsDepthAndPlayerLevel) {
    SetLevel(3, -1);
    Player.pcl = 10;
    Monster* guard = CreateMonster(kMonsterRoyalGuard);
    EXPECT_EQ(guard->level, 14);
    EXPECT_EQ(guard->attitude, kAttitudePeaceful);
    EXPECT_NE(guard->personalName[0], '\0');
    EXPECT_TRUE(MonsterHasFlag(guard, kMonsterNamed));
    DeleteMonster(&guard);
}

// Misfortune makes what the hero meets tougher; luck only cancels misfortune
// and never makes a monster weaker. The royal guard's level is fixed by depth
// and player level (14 here), so the luck step alone moves it.
TEST_F(MonsterTest, BadLuckRaisesTheLevelOfNewMonstersAndLuckNeverLowersIt) {
    SetLevel(3, -1);
    Player.pcl = 10;
    // No luck from Mana or a birthday.
    Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 0;
    Player.Birthday = -1;
    // The last two numbers bound the lowest and highest level met over the seeds. 14 to 14 allows
    // no change at all; for the unlucky hero the smallest bonus gives 14 + 6 = 20 and the largest
    // 14 + 219 = 233.
    struct Case {
        const char* hero;
        uint32_t intrinsics;
        int32_t gameStatus;
        int lowest, highest;
    };
    const Case cases[] = {
        {"plain", 0, 0, 14, 14},
        {"lucky", kProtLuck | kProtFate, 0, 14, 14},
        // 2d2 + 3d5 + 1d200 at least 6, at most 219
        {"unlucky", kProtBadLuck | kProtDoom, 1, 20, 14 + 219},
    };
    for (const Case& c : cases) {
        // Cleared first so that nothing granted for the previous hero carries over.
        Player.IntrinsicBits = 0;
        GrantIntrinsic(c.intrinsics);
        Player.GameStatusFlags = c.gameStatus;
        int lowest = INT32_MAX;
        int highest = INT32_MIN;
        // Each hero meets the same 200 seeds, so a difference between the rows comes from the hero
        // and not from the dice.
        for (int seed = 1; seed <= 200; ++seed) {
            SeedRandomState(seed);
            Monster* guard = CreateMonster(kMonsterRoyalGuard);
            lowest = std::min(lowest, guard->level);
            highest = std::max(highest, guard->level);
            DeleteMonster(&guard);
        }
        EXPECT_GE(lowest, c.lowest) << c.hero;
        EXPECT_LE(highest, c.highest) << c.hero;
    }
}

TEST_F(MonsterTest, NewMonstersGetFreshIdsAndTheirStartingState) {
    std::set<int32_t> ids;
    for (int i = 0; i < 20; ++i) {
        Monster* m = CreateMonster(0);
        // insert reports false for an id already in the set. Each monster is deleted before the
        // next is made, so this also shows that the id of a deleted monster is not handed out
        // again at once.
        EXPECT_TRUE(ids.insert(m->id).second);
        // A new record has no square yet, and -1 marks that.
        EXPECT_EQ(m->x, -1);
        EXPECT_EQ(m->goal, kGoalNotChosen);
        EXPECT_EQ(m->goalTarget, kTargetNone);
        EXPECT_EQ(m->replan, 1);
        EXPECT_EQ(m->inventoryIndex, -1);
        EXPECT_EQ(m->trainingBudget, 3 * MonsterTypeLevel(0));
        EXPECT_EQ(m->hitPoints, m->maxHitPoints);
        EXPECT_EQ(m->woundHitPoints, m->hitPoints);
        EXPECT_GE(m->level, 1);
        DeleteMonster(&m);
    }
    EXPECT_EQ(MonsterCount(), 0);
}

// The base speed of a type with speed 100 stays within 90 to 110, and about a third of the
// monsters get exactly 100: of 3000 about 1000, with 200 allowed either way.
TEST_F(MonsterTest, SpeedSpreadOfANormalMonster) {
    ASSERT_EQ(MonsterTypeRow(0).speed, 100);
    int exact = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        Monster* m = CreateMonster(0);
        EXPECT_GE(m->baseSpeed, 90);
        EXPECT_LE(m->baseSpeed, 110);
        exact += m->baseSpeed == 100;
        DeleteMonster(&m);
    }
    EXPECT_NEAR(exact, n / 3, n / 15);
}

// The farmer is the newer record and just as aggravated as the skeleton, so the search for the
// guards has to pass over it because of its type. Once the skeleton is friendly only the farmer is
// left, and the search finds nothing.
TEST_F(MonsterTest, UndeadAreHostileAndVillageGuardsAreNotHuntedByGuards) {
    const int32_t undead = kMonsterSkeleton;
    ASSERT_TRUE(MonsterTypeRow(undead).kind & kKindUndead);
    Monster* bones = Place(undead, 3, 6);
    EXPECT_EQ(bones->attitude, kAttitudeAggravated);
    Monster* farmer = Place(kMonsterFarmer, 4, 6);
    farmer->attitude = kAttitudeAggravated;
    EXPECT_EQ(FindHostileForGuards(), bones);
    bones->attitude = kAttitudeFriendly;
    EXPECT_EQ(FindHostileForGuards(), nullptr);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(MonsterTest, ACopyIsMarkedAndIndependentOfItsOriginal) {
    Monster* m = Place(0, 5, 5);
    m->hitPoints = 9;
    Monster* copy = CopyMonster(m);
    EXPECT_EQ(CopyMonster(nullptr), nullptr);
    EXPECT_EQ(copy->isCopy, 1);
    EXPECT_EQ(copy->id, m->id);
    EXPECT_EQ(copy->hitPoints, 9);
    // The copy carries the id of its original, so a delete that treated it as an ordinary listed
    // record could take the original off the map.
    DeleteMonster(&copy);
    // The original keeps its square and its record.
    EXPECT_EQ(MonsterMapAt(5, 5), m);
    EXPECT_EQ(m->hitPoints, 9);
    EXPECT_EQ(m->isCopy, 0);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(MonsterTest, AttitudeAtCreationByTypeAndLevelType) {
    int32_t mimic = -1;
    // The first type with the mimic defence is looked up, so the test does not depend on its
    // number.
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && mimic < 0; ++t)
        if (MonsterTypeRow(t).specialDefenses & kDefenseMimic) mimic = t;
    ASSERT_GE(mimic, 0);
    // The rows for type 0 count on a monster that is not lawful.
    ASSERT_NE(MonsterTypeAlignment(0), kAlignmentLawful);
    struct Case {
        int levelType, type, attitude;
        uint32_t flags;
    };
    // The type can outrank the level type: on level type 4 type 0 is aggravated but the living
    // tree stays standard, and on level type 10 type 0 is friendly but the mimic still lies in
    // ambush.
    const std::vector<Case> cases = {
        {-1, kMonsterShopkeeper, kAttitudePeaceful, 0},
        {-1, kMonsterArenaMaster, kAttitudePeaceful, 0},
        {-1, mimic, kAttitudeAmbushing, 0},
        {-1, kMonsterLivingTree, kAttitudeStandard, 0},
        {-1, kMonsterSkeleton, kAttitudeAggravated, 0},
        {4, 0, kAttitudeAggravated, 0},
        {4, kMonsterLivingTree, kAttitudeStandard, 0},
        {10, 0, kAttitudeFriendly, 0},
        {10, mimic, kAttitudeAmbushing, 0},
        {77, 0, kAttitudeAggravated, kMonsterProvoked},
    };
    for (const Case& c : cases) {
        SetLevel(5, c.levelType);
        Monster* m = CreateMonster(c.type);
        EXPECT_EQ(m->attitude, c.attitude) << "level type " << c.levelType << ", type " << c.type;
        // Only the bits named in the row must be set; a row with 0 asks for nothing, since both
        // sides are then 0.
        EXPECT_EQ(m->flags & c.flags, c.flags);
        DeleteMonster(&m);
    }
}

// While the level's hive is alarmed, its own creatures are born slightly
// aggravated; the other hive's creatures and calm hives change nothing.
TEST_F(MonsterTest, AnAlarmedHiveBearsAngryCreaturesOfItsOwnKind) {
    // ownKind and angry are separate because a warrior ant in a calm ant hive is of the hive's own
    // kind and still not angry.
    struct Case {
        int32_t hiveType, alarmed, type;
        bool ownKind, angry;
    };
    const Case cases[] = {
        {kHiveAnts, 1, kMonsterGiantWorkerAnt, true, true},   {kHiveAnts, 1, kMonsterGiantQueenAnt, true, true},
        {kHiveAnts, 1, kMonsterGiantWarriorBee, false, false}, {kHiveAnts, 0, kMonsterGiantWarriorAnt, true, false},
        {kHiveBees, 1, kMonsterGiantWorkerBee, true, true},   {kHiveBees, 1, kMonsterGiantQueenBee, true, true},
        {kHiveBees, 1, kMonsterGiantWarriorAnt, false, false}, {kHiveBees, 1, kMonsterGoblin, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hive " + std::to_string(c.hiveType) + ", type " + std::to_string(c.type));
        CurrentLevelRecord().ht = c.hiveType;
        CurrentLevelRecord().ha = c.alarmed;
        EXPECT_EQ(IsHiveMonsterKind(c.type), c.ownKind);
        Monster* m = CreateMonster(c.type);
        // Two truth values are compared, so a row that is not angry only rules out the slightly
        // aggravated attitude and leaves open which other one the monster has.
        EXPECT_EQ(m->attitude == kAttitudeSlightlyAggravated, c.angry);
        DeleteMonster(&m);
    }
}

// Monsters are held by id; the index behind FindMonsterById must follow every
// record that joins or leaves the speed list, whichever way it goes.
TEST_F(MonsterTest, TheIdIndexFollowsEveryCreationAndDeletion) {
    SeedRandomState(4242);
    std::vector<int32_t> live;
    std::vector<int32_t> gone;
    for (int step = 0; step < 400; ++step) {
        // Of the four draws 0 and 1 create, 2 deletes and 3 copies, so creations outnumber
        // deletions and the population grows. With no monster alive only creation is possible.
        const int action = live.empty() ? 0 : varn::Random(4);
        if (action <= 1) {
            Monster* m = CreateMonster(varn::Random(20));
            live.push_back(m->id);
            // Half of them stand on the map, the others wait off it.
            if (varn::Random(2) == 0) {
                const int x = 1 + varn::Random(20), y = 1 + varn::Random(8);
                // On a taken square PutMonsterAt would delete the newcomer, and live would then
                // hold the id of a dead monster. Such a monster simply stays off the map.
                if (!MonsterAt(x, y)) PutMonsterAt(x, y, &m);
            }
        } else if (action == 2) {
            const size_t k = varn::Random(static_cast<int>(live.size()));
            Monster* m = FindMonsterById(live[k]);
            ASSERT_NE(m, nullptr);
            // Deletion by square needs a monster on the map and would end the program otherwise.
            // The second draw sends some of those on the map through deletion by record as well,
            // so both ways are used.
            if (IsOnMap(m->x, m->y) && varn::Random(2) == 0) {
                DeleteMonsterAt(m->x, m->y);
            } else {
                DeleteMonster(&m);
            }
            gone.push_back(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
        } else {
            // A byte copy for a message lives and dies beside its original.
            Monster* original = FindMonsterById(live[varn::Random(static_cast<int>(live.size()))]);
            Monster* copy = CopyMonster(original);
            EXPECT_EQ(FindMonsterById(original->id), original);
            DeleteMonster(&copy);
            EXPECT_EQ(FindMonsterById(original->id), original);
        }
        // Checked after each step, so a failure names the first step at which the index and the
        // list part.
        ASSERT_TRUE(MonsterIdIndexAgrees()) << "step " << step;
    }
    for (int32_t id : live) {
        const Monster* m = FindMonsterById(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->id, id);
    }
    for (int32_t id : gone) EXPECT_EQ(FindMonsterById(id), nullptr) << id;
    // Neither 0 nor the target value of the player may lead to a monster.
    EXPECT_EQ(FindMonsterById(0), nullptr);
    EXPECT_EQ(FindMonsterById(kTargetPlayer), nullptr);
}

TEST_F(MonsterTest, IdsSurviveALevelRoundTripAndTwoRecordsOfOneIdAreRefused) {
    std::vector<int32_t> ids;
    // Six monsters stand at x = 2, 4, 6, 8, 10 and 12, so the one at position k in ids belongs at
    // x = 2 + 2k, which the check after the restore uses.
    for (int x = 2; x <= 12; x += 2) ids.push_back(Place(0, x, 5)->id);
    Monster* offMap = CreateMonster(0);  // waits off the map and is not filed
    DeleteMonster(&offMap);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SaveLevelMonsters(f);
    // The ids must be free again before the file is read, because restoring refuses an id that is
    // still in use.
    DeleteAllMonsters();
    for (int32_t id : ids) EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_TRUE(MonsterIdIndexAgrees());
    std::rewind(f);
    RestoreLevelMonsters(f);
    EXPECT_TRUE(MonsterIdIndexAgrees());
    for (size_t k = 0; k < ids.size(); ++k) {
        ASSERT_NE(FindMonsterById(ids[k]), nullptr);
        EXPECT_EQ(FindMonsterById(ids[k]), MonsterMapAt(2 + 2 * static_cast<int>(k), 5));
    }

    // The same records once more on free squares: every id is taken already.
    for (int x = 2; x <= 12; x += 2) ClearMonsterMapAt(x, 5);
    std::rewind(f);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreLevelMonsters(f); }, "Could not restore monster #0: the id is taken twice."));
    std::fclose(f);
    // The expected fatal end leaves its state behind, which is cleared for the tests that follow.
    ResetFatalState();
}

}  // namespace
}  // namespace varn::test
