// Monsters taking their turns on small fixture maps: tactics, tracking,
// flight, doors, swaps and the conditions that cost turns.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "behaviour_fixture.h"
#include "core/random.h"
#include "dungeon/level_table.h"
#include "dungeon/traps.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_status.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn::test {
namespace {

// Tests keep a monster's id rather than its pointer wherever a turn may remove the monster, and
// look it up again afterwards. The hero is the global Player, so a test that alters his fields for
// a case puts them back where a later step depends on them.
class MonsterTurnTest : public BehaviourTest {
protected:
    // Diagonal neighbours count, and so does the hero's own square. A null pointer gives false, so
    // a loop that waits for a monster to close in does not stop when the lookup finds nothing; its
    // turn limit ends it.
    static bool NextToPlayer(const Monster* m) {
        return m != nullptr && std::abs(m->x - Player.pcx) <= 1 && std::abs(m->y - Player.pcy) <= 1;
    }
    // A wall across the room at column `x` with one open square at row `gapY`.
    static void WallWithGap(int x, int gapY) {
        // Rows 1 to 8 are written, so a gapY outside that range, such as the 0 used in the ogre
        // test, leaves a wall with no opening at all.
        for (int y = 1; y <= 8; ++y) PlaceTile(x, y, y == gapY ? kTileRoomFloor : kTileRoomWall);
    }
};

TEST_F(MonsterTurnTest, GradesOfTheMind) {
    // One row for each grade: the mind bits, the intelligence they stand for, and the critical
    // wound level as a percentage of full hit points.
    struct Case {
        uint32_t mind;
        int intelligence, critical;
    };
    const Case cases[] = {{kMindIntel0, 0, 0},     {kMindIntel25, 25, 30}, {kMindIntel55, 55, 50},
                          {kMindIntel75, 75, 60},  {kMindIntel90, 90, 60}, {kMindIntel100, 100, 60}};
    for (const Case& c : cases) {
        bool found = false;
        for (int32_t t = 0; t < NUM_MONSTER_TYPES && !found; ++t) {
            // The masked bits are compared as a whole, so only a type of exactly this grade is
            // taken; the loop then ends with the first match.
            if ((MonsterTypeRow(t).mind & kMindIntelMask) != c.mind) continue;
            found = true;
            Monster* m = CreateMonster(t);
            EXPECT_EQ(MonsterIntelligence(m), c.intelligence) << MonsterTypeName(t);
            EXPECT_EQ(MonsterCriticalWoundLevel(m), c.critical) << MonsterTypeName(t);
            // This monster was created without being put on a square, so it is deleted through its
            // pointer and not by position.
            DeleteMonster(&m);
        }
        // Without this check a grade that no type in the table has would pass with nothing tested.
        EXPECT_TRUE(found) << std::hex << c.mind;
    }
    Monster* rat = CreateMonster(kGiantRat);
    EXPECT_EQ(MonsterTrackingSkill(rat), 45);
    Monster* stalker = CreateMonster(kStalker);
    EXPECT_EQ(MonsterTrackingSkill(stalker), 100);
    DeleteMonster(&rat);
    DeleteMonster(&stalker);
}

TEST_F(MonsterTurnTest, ATrackerGoesRoundTheWallThroughTheGap) {
    // The wall stands at column 6 with its gap in row 7, while the stalker starts in row 2, so the
    // straight way to the hero is closed and it has to go down and back.
    WallWithGap(6, 7);
    Monster* m = Put(kStalker, 10, 2, kAttitudeAggravated);
    const int32_t id = m->id;
    bool throughGap = false;
    for (int turn = 0; turn < 30 && !NextToPlayer(FindMonsterById(id)); ++turn) {
        // The lookup that follows is dereferenced without a null check, so a failed turn has to
        // stop the test here.
        ASSERT_TRUE(Turn(id));
        const Monster* now = FindMonsterById(id);
        // Column 6 is the wall itself, so any row but 7 would mean that the monster walked through
        // stone.
        if (now->x == 6) {
            EXPECT_EQ(now->y, 7) << "it crosses the wall only at the gap";
            throughGap = true;
        }
    }
    EXPECT_TRUE(throughGap);
    EXPECT_TRUE(NextToPlayer(FindMonsterById(id)));
}

TEST_F(MonsterTurnTest, AnInvisibleHeroIsLostUnlessHeAttacked) {
    // The rows cover a visible hero, an invisible one, and an invisible one whom the monster can
    // still find because its flag says so.
    struct Case {
        bool invisible;
        bool attacked;
        bool closesIn;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        // List, random indices and seed are set back for each case, so that the three runs differ
        // only in invisibility and the flag.
        ResetMonsterList();
        ResetRandomIndices();
        SeedRandomState(99);
        SeeEverything();
        Player.ConditionTimers[kTimerInvisible] = c.invisible ? 100 : 0;
        Monster* m = Put(kJackal, 8, 4, kAttitudeAggravated);
        // No blow is struck here: the flag alone stands for the hero having attacked, and it is
        // what lets the monster keep after him.
        if (c.attacked) m->flags |= kMonsterSeesInvisiblePlayer;
        const int32_t id = m->id;
        for (int turn = 0; turn < 10 && !NextToPlayer(FindMonsterById(id)); ++turn) Turn(id);
        EXPECT_EQ(NextToPlayer(FindMonsterById(id)), c.closesIn)
            << (c.invisible ? "invisible" : "visible") << (c.attacked ? ", attacked" : "");
    }
    // The last case leaves the timer at 100, so it is cleared by hand.
    Player.ConditionTimers[kTimerInvisible] = 0;
}

TEST_F(MonsterTurnTest, AConfusedMonsterStepsAtRandom) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    const int32_t id = m->id;
    std::set<std::pair<int, int>> steps;
    for (int turn = 0; turn < 60; ++turn) {
        Monster* now = FindMonsterById(id);
        // The timer is refilled before each turn, so the confusion cannot run out during the 60
        // turns.
        now->confusionTimer = 5;
        // Back to the middle of the room each time, away from the walls.
        if (now->x != 10 || now->y != 4) {
            // The monster is lifted off the map and the same record set down again, so its id
            // stays good for the lookups after it.
            RemoveMonsterAt(now->x, now->y);
            PutMonsterAt(10, 4, &now);
        }
        Turn(id);
        now = FindMonsterById(id);
        // Steps are stored as offsets from (10, 4), so (0, 0) means it stayed. One-square moves
        // allow nine different offsets; the test asks for eight, which leaves room for one that
        // chance never brings up.
        steps.insert({now->x - 10, now->y - 4});
    }
    // All eight neighbours (and staying) turn up, not only the way to the hero.
    EXPECT_GE(steps.size(), 8u);
}

TEST_F(MonsterTurnTest, WhoConsidersFleeing) {
    struct Case {
        int type;
        int32_t hitPoints;
        // Bounds and not an exact count, since these rows only separate those that never flee from
        // those that sometimes do; the exact limits are checked in the next test.
        int fleesAtLeast, fleesAtMost;  // of the 100 flee rolls
    };
    const Case cases[] = {
        {kGiantRat, 1, 0, 0},   // intelligence 0 never flees
        {kZombie, 1, 0, 0},     // fearless and mindless
        {kGoblin, 100, 0, 0},   // not hurt
        {kGoblin, 1, 1, 6},     // intelligence 25: rolls up to 6 of 100
        {kOgre, 1, 1, 6},
    };
    for (const Case& c : cases) {
        Monster* m = Put(c.type, 10, 4, kAttitudeAggravated);
        // With a maximum of 100 the hit points of each case read directly as a percentage.
        m->maxHitPoints = 100;
        m->hitPoints = c.hitPoints;
        // The target is a bare square, so no opponent gives the monster a further reason to flee.
        m->tacticTarget = kTargetSquare;
        int flees = 0;
        MonsterTurn turn;
        // The loop walks through all 100 possible rolls instead of drawing them, so the count is
        // exact and needs no seed. Each true result adds 1.
        for (turn.fleeRoll = 1; turn.fleeRoll <= 100; ++turn.fleeRoll) flees += ShouldMonsterFlee(m, turn);
        EXPECT_GE(flees, c.fleesAtLeast) << MonsterTypeName(c.type);
        EXPECT_LE(flees, c.fleesAtMost) << MonsterTypeName(c.type);
        DeleteMonsterAt(10, 4);
    }
}

TEST_F(MonsterTurnTest, TheTurnsFleeRollMeetsTheSquareOfTheWit) {
    // A monster of each grade, badly hurt, fleeing from nothing but its
    // wounds: the turn's roll decides, up to intelligence squared in 100.
    struct Case {
        uint32_t mind;
        int32_t hitPoints;  // of 100
        bool woundNoted;
        int fleeRoll;
        bool flees;
    };
    // The limit is the square of the intelligence divided by 100, rounded down: 25 gives 6.25, so
    // a roll of 6 flees and 7 does not; 55 gives 30.25, 75 gives 56.25 and 90 gives 81. For 100
    // the limit is 100, so no roll is too high and there is no failing row.
    const Case cases[] = {
        {kMindIntel25, 1, false, 6, true},     {kMindIntel25, 1, false, 7, false},
        {kMindIntel55, 1, false, 30, true},    {kMindIntel55, 1, false, 31, false},
        {kMindIntel75, 1, false, 56, true},    {kMindIntel75, 1, false, 57, false},
        {kMindIntel90, 1, false, 81, true},    {kMindIntel90, 1, false, 82, false},
        {kMindIntel100, 1, false, 100, true},
        // Below a quarter of its hit points it flees; a noted wound makes it
        // flee already at its critical level (30 % for intelligence 25).
        {kMindIntel25, 24, false, 1, true},    {kMindIntel25, 25, false, 1, false},
        {kMindIntel25, 30, true, 1, true},     {kMindIntel25, 31, true, 1, false},
    };
    for (const Case& c : cases) {
        // Fearless types are left out, because they would not flee at any roll and would hide the
        // effect of the grade.
        const int32_t type = FindType([&](const MonsterType& r) {
            return (r.mind & kMindIntelMask) == c.mind && !(r.mind & kMindFearless);
        });
        ASSERT_GE(type, 0) << std::hex << c.mind;
        Monster* m = Put(type, 10, 4, kAttitudeAggravated);
        m->maxHitPoints = 100;
        m->hitPoints = c.hitPoints;
        m->woundNoted = c.woundNoted;
        // Bleeding is cleared and the target is a bare square, so the hit points, the noted wound
        // and the roll alone decide.
        m->bleeding = 0;
        m->tacticTarget = kTargetSquare;
        // The two wound limits differ in kind: without a noted wound 24 of 100 flees and 25 does
        // not, so the quarter itself is excluded, while with a noted wound 30 still flees and 31
        // does not, so the critical level is included.
        EXPECT_EQ(ShouldMonsterFlee(m, MonsterTurn{.fleeRoll = c.fleeRoll}), c.flees)
            << MonsterTypeName(type) << " at " << c.hitPoints << " hit points, roll " << c.fleeRoll;
        DeleteMonsterAt(10, 4);
    }
}

TEST_F(MonsterTurnTest, OnlyAClearThinkingRollWeighsAKnownTrapInTheFlight) {
    // Intelligence 55 sets the border for the think rolls below: a roll of 55 counts as clear
    // thinking and 56 no longer does.
    const int32_t type = FindType([](const MonsterType& r) { return (r.mind & kMindIntelMask) == kMindIntel55; });
    ASSERT_GE(type, 0);
    Monster* m = Put(type, 10, 4, kAttitudeAggravated);
    // The trap kind of a square follows from the square: the first of each kind in the room.
    const auto squareOf = [](int kind, int& x, int& y) {
        // On success x and y stay at the square found, which is how the caller gets it. The
        // monster's own square is passed over.
        for (x = 3; x <= 18; ++x)
            for (y = 2; y <= 7; ++y)
                if (TrapTypeAt(x, y) == kind && !(x == 10 && y == 4)) return true;
        return false;
    };
    struct Case {
        int kind;
        int clever;  // what the trap adds to the square's score for a clear-thinking monster
    };
    // A positive number makes the square more attractive for the flight, a negative one less:
    // teleport and alarm traps draw a clear-thinking monster, a pit puts it off.
    for (const Case& c : {Case{kTrapTeleport, 10}, Case{kTrapAlarm, 5}, Case{kTrapPit, -3}}) {
        int x = 0, y = 0;
        ASSERT_TRUE(squareOf(c.kind, x, y)) << c.kind;
        const MonsterTurn clear{.thinkRoll = 55}, muddled{.thinkRoll = 56};
        // The baseline is taken on the very square that gets the trap, so everything else in the
        // score cancels out and only the trap's share remains in the comparison.
        const int plain = FlightSquareScore(m, x, y, 2, 2, clear);
        EXPECT_EQ(plain, FlightSquareScore(m, x, y, 2, 2, muddled)) << "an unknown trap counts for nobody";
        PlaceFeature(x, y, kFeatureKnownTrap);
        EXPECT_EQ(FlightSquareScore(m, x, y, 2, 2, clear), plain + c.clever) << c.kind;
        EXPECT_EQ(FlightSquareScore(m, x, y, 2, 2, muddled), plain) << c.kind;
        // The square is cleared again so that the next kind is measured without this trap on the
        // map.
        PlaceFeature(x, y, kFeatureNone);
    }
}

TEST_F(MonsterTurnTest, TheFlightTimerOfACleverMonsterStaysPositive) {
    // Healing back to the critical level would take far longer than the
    // timer's field can count: it stops at the field's top.
    int32_t clever = -1;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && clever < 0; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        // The type must be able to regenerate, since the length of the flight comes from the time
        // its healing takes, and it must not be fearless, or it would not choose to flee.
        if ((r.mind & kMindIntel100) && !(r.mind & kMindFearless) && r.regenerationInterval > 0) clever = t;
    }
    ASSERT_GE(clever, 0);
    Monster* m = Put(clever, 10, 4, kAttitudeAggravated);
    // The critical level at intelligence 100 is 60 %, so from 1 hit point it would have to heal
    // about 1,200,000,000 points.
    m->maxHitPoints = 2000000000;
    m->hitPoints = 1;
    m->tacticTarget = kTargetSquare;
    m->goal = kGoalAttack;
    m->goalTarget = kTargetSquare;
    // A goal timer of -1 has no end, so the goal does not run out while the tactic is being
    // chosen.
    m->goalTimer = -1;
    m->replan = 0;
    m->targetX = 10;
    m->targetY = 4;
    for (int seed = 0; seed < 50; ++seed) {
        SeedRandomState(seed);
        m->tactic = kTacticAttack;
        // A roll of 1 is within the limit for every grade that can flee, so the flee roll does not
        // stand in the way.
        ChooseMonsterTactic(m, MonsterTurn{.fleeRoll = 1});
        // Other tactics set timers by other rules, so only the seeds that end in flight are
        // checked.
        if (m->tactic != kTacticFlee) continue;
        EXPECT_GT(m->tacticTimer, 0) << "a flight without end would be -1";
    }
}

TEST_F(MonsterTurnTest, AHurtMonsterFleesAndLeavesTheFixedMapByItsEdge) {
    Player.Birthday = 120;
    Player.pcms = 2000;  // lawful
    // Column 21 becomes the edge of the map. With the hero at column 15 and the goblin at 19,
    // running away from him leads it to the edge within a few steps.
    for (int y = 1; y <= 8; ++y) PlaceTile(21, y, kTileMapEdge);
    Player.pcx = 15;
    Player.pcy = 4;
    SeeEverything();
    Monster* m = Put(kGoblin, 19, 4, kAttitudeAggravated);
    m->hitPoints = 1;
    m->tactic = kTacticFlee;
    m->tacticTarget = kTargetPlayer;
    m->tacticTimer = 30;
    // The flight is set up by hand with 30 turns to run, more than the loop needs, so the test
    // does not depend on the monster choosing to flee.
    m->replan = 0;
    const int32_t id = m->id;
    // Turn gives false once the monster cannot take another turn, which ends the loop as soon as
    // it has left the map.
    for (int turn = 0; turn < 10 && Turn(id); ++turn) {
    }
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_TRUE(Said("leaves this place")) << Messages();
    // The monster's departure raises the lawful hero's value by 100, from 2000 to 2100.
    EXPECT_EQ(Player.pcms, 2100);

    // One with a personal name stays.
    Monster* named = Put(kGoblin, 19, 4, kAttitudeAggravated);
    // The flag is the only difference in the monster itself from the first half; position, wound
    // and tactic are the same, so it reaches the same edge but is not taken off the map.
    named->flags |= kMonsterNamed;
    named->hitPoints = 1;
    named->tactic = kTacticFlee;
    named->tacticTarget = kTargetPlayer;
    named->tacticTimer = 30;
    Turns(named->id, 10);
    EXPECT_NE(FindMonsterById(named->id), nullptr);
}

TEST_F(MonsterTurnTest, AnOgreBreaksALockedDoor) {
    // Row 0 lies outside the rows that are written, so the wall is closed and the locked door
    // placed next is its only way through.
    WallWithGap(6, 0);
    PlaceTile(6, 2, kTileLockedDoor);
    SeeEverything();
    Monster* m = Put(kOgre, 9, 2, kAttitudeAggravated);
    const int32_t id = m->id;
    // Breaking the door takes a matter of chance, so the ogre gets up to 40 turns; the loop ends
    // with the first turn that changes the tile.
    for (int turn = 0; turn < 40 && TileAt(6, 2) == kTileLockedDoor; ++turn) Turn(id);
    EXPECT_EQ(TileAt(6, 2), kTileCorridor) << "the door outside any room becomes floor";
    EXPECT_TRUE(Said("smashes the door to pieces") || Said("bursts to pieces")) << Messages();

    // A goblin opens doors but cannot break a locked one.
    ResetMonsterList();
    PlaceTile(6, 2, kTileLockedDoor);
    Monster* g = Put(kGoblin, 7, 2, kAttitudeAggravated);
    // One turn record serves all 20 tries on the locked door, so viewChanged would show it if even
    // one of them had set it. The same record then goes from false to true when the closed door
    // opens.
    MonsterTurn turn;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(MonsterOpensDoor(g, 6, 2, turn));
    EXPECT_FALSE(turn.viewChanged) << "a door that held changed nothing in view";
    PlaceTile(6, 2, kTileClosedDoor);
    EXPECT_TRUE(MonsterOpensDoor(g, 6, 2, turn));
    EXPECT_EQ(TileAt(6, 2), kTileOpenDoor);
    EXPECT_TRUE(turn.viewChanged) << "the door opened in the player's view";
}

TEST_F(MonsterTurnTest, TwoMonstersSwapPlacesWithOneMessage) {
    SeeEverything();
    bool swapped = false;
    // Whether the hunter swaps is left to chance, so up to 20 seeds are tried and the first swap
    // is examined.
    for (int seed = 0; seed < 20 && !swapped; ++seed) {
        ResetMonsterList();
        // The message buffer is closed and started afresh for each seed, so that the count of
        // messages below covers a single meeting.
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SeedRandomState(seed);
        Monster* hunter = Put(kGoblin, 8, 4, kAttitudeAggravated);
        hunter->tactic = kTacticAttack;
        hunter->tacticTarget = kTargetPlayer;
        hunter->goal = kGoalAttack;
        hunter->goalTarget = kTargetPlayer;
        Monster* idler = Put(kGoblin, 7, 4, kAttitudeStandard);
        // The idler wanders without a target while the hunter is after the hero. The difference in
        // tactic and target is what makes a swap possible; equal ones are tested at the end.
        idler->tactic = kTacticWander;
        idler->tacticTarget = kTargetNone;
        idler->goal = kGoalIdle;
        idler->goalTarget = kTargetNone;
        MonsterMeetsMonster(hunter, 7, 4);
        // If the hunter does not stand on the idler's square there was no swap, and then the idler
        // must still be there.
        if (MonsterMapAt(7, 4) != hunter) {
            EXPECT_EQ(MonsterMapAt(7, 4), idler) << "declined: both stay";
            continue;
        }
        swapped = true;
        EXPECT_EQ(MonsterMapAt(8, 4), idler);
        // The monster that was pushed aside pays for the swap with its next turn.
        EXPECT_EQ(idler->losesNextTurn, 1);
        // The hunter remembers column 8, the one it came from.
        EXPECT_EQ(hunter->previousX, 8);
        const std::string said = Messages();
        EXPECT_NE(said.find("squeezes past"), std::string::npos) << said;
        // The first and the last occurrence are at the same position, so the message was given
        // exactly once.
        EXPECT_EQ(said.find("squeezes past"), said.rfind("squeezes past")) << said;
        EXPECT_EQ(said.find("attacks"), std::string::npos) << said;
    }
    EXPECT_TRUE(swapped);

    // Two on the same errand neither swap nor fight.
    ResetMonsterList();
    Monster* a = Put(kGoblin, 8, 4, kAttitudeAggravated);
    Monster* b = Put(kGoblin, 7, 4, kAttitudeAggravated);
    // The same tactic with the same target makes it the same errand, and then neither monster
    // gives way.
    a->tactic = b->tactic = kTacticAttack;
    a->tacticTarget = b->tacticTarget = kTargetPlayer;
    MonsterMeetsMonster(a, 7, 4);
    EXPECT_EQ(MonsterMapAt(8, 4), a);
    EXPECT_EQ(MonsterMapAt(7, 4), b);
}

TEST_F(MonsterTurnTest, ASleepingMonsterLosesItsTurnsUntilItWakes) {
    SeeEverything();
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    // The counter needs its status bit as well: with the bit unset the update does not look at the
    // counter.
    m->sleepTimer = 3;
    m->statusMask |= kStatusSleep;
    const int32_t id = m->id;
    // The timer goes from 3 to 0 over these turns, and the third, in which the goblin wakes, is
    // lost too. It moves only in the fourth.
    for (int turn = 1; turn <= 3; ++turn) {
        Turn(id);
        EXPECT_EQ(m->x, 10) << "turn " << turn;
        EXPECT_EQ(m->y, 4) << "turn " << turn;
        EXPECT_EQ(m->energy, 0) << "the turn's energy is spent";
    }
    EXPECT_EQ(m->sleepTimer, 0);
    EXPECT_TRUE(Said("wakes up")) << Messages();
    Turn(id);
    EXPECT_TRUE(m->x != 10 || m->y != 4) << "awake, it closes in";
}

TEST_F(MonsterTurnTest, AWebbedMonsterBreaksFreeAboutOneTimeInSix) {
    int freed = 0;
    constexpr int kTries = 1200;
    for (int seed = 0; seed < kTries; ++seed) {
        SeedRandomState(seed);
        Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
        PlaceFeature(10, 4, kFeatureWeb);
        m->webTimer = 1;
        m->statusMask |= kStatusWeb;
        // UpdateMonsterStatus returns 0 when the monster may act and 1 when the turn is lost.
        // Breaking free has to clear three things together: the timer, the status bit and the web
        // on the square.
        if (UpdateMonsterStatus(m) == 0) {
            ++freed;
            EXPECT_EQ(m->webTimer, 0);
            EXPECT_FALSE(m->statusMask & kStatusWeb);
            EXPECT_EQ(FeatureAt(10, 4), kFeatureNone);
        }
        DeleteMonsterAt(10, 4);
    }
    // With 1200 tries one in six makes 200; the allowance of a twenty-fourth is 50, so the count
    // must lie between 150 and 250, both excluded.
    EXPECT_GT(freed, kTries / 6 - kTries / 24);
    EXPECT_LT(freed, kTries / 6 + kTries / 24);
}

TEST_F(MonsterTurnTest, APermanentParalysisNeverEnds) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    // A timer of -1 stands for no end. It must not be counted down, or it would change from turn
    // to turn.
    m->paralysisTimer = -1;
    m->statusMask |= kStatusParalysis;
    for (int turn = 0; turn < 20; ++turn) EXPECT_EQ(UpdateMonsterStatus(m), 1);
    EXPECT_EQ(m->paralysisTimer, -1);
}

TEST_F(MonsterTurnTest, WithoutStatusBitsTheCountersAreNotLookedAt) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    m->sleepTimer = 5;
    // The mask decides first: with no bit set the update returns 0 and leaves the sleep timer at
    // 5, neither counting it down nor costing the turn.
    m->statusMask = 0;
    EXPECT_EQ(UpdateMonsterStatus(m), 0);
    EXPECT_EQ(m->sleepTimer, 5);
}

TEST_F(MonsterTurnTest, ATamperedGameDoublesHitPointsWithoutOverflow) {
    Player.GameStatusFlags = 1;
    Player.pcmov = 1;  // no turn of regeneration
    struct Case {
        int32_t before, after;
    };
    // The third row starts at 1073741830, whose double, 2147483660, is 13 more than an int32_t can
    // hold, so the result has to stop at INT32_MAX. Zero stays zero.
    for (const Case& c : {Case{10, 20}, Case{0, 0}, Case{INT32_MAX / 2 + 7, INT32_MAX}}) {
        Monster* m = Put(kGoblin, 10, 4, kAttitudePeaceful);
        m->hitPoints = c.before;
        // Asleep, the monster loses its turn after the doubling, so nothing it might do itself
        // disturbs the hit points being compared.
        m->sleepTimer = 5;
        m->statusMask |= kStatusSleep;
        Turn(m->id);
        if (FindMonsterById(m->id) != nullptr) {
            EXPECT_EQ(m->hitPoints, c.after) << c.before;
            DeleteMonsterAt(m->x, m->y);
        }
    }
    Player.GameStatusFlags = 0;
}

TEST_F(MonsterTurnTest, AMimicAwayFromThePlayerSpendsItsTurnHiding) {
    int32_t mimic = -1;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && mimic < 0; ++t)
        if (MonsterTypeRow(t).specialDefenses & kDefenseMimic) mimic = t;
    ASSERT_GE(mimic, 0);
    // It stands more than one square away from the hero, who is close to (2, 2), so it has nobody
    // to strike.
    Monster* m = Put(mimic, 5, 2, kAttitudeAmbushing);
    Turn(m->id);
    EXPECT_EQ(m->attitude, kAttitudeAmbushing);
    EXPECT_EQ(m->x, 5);
    EXPECT_EQ(m->energy, 0);
    EXPECT_EQ(m->tactic, kTacticNotChosen) << "nothing after the mimic's step happened";

    // Next to the player it strikes.
    RemoveMonsterAt(5, 2);
    PutMonsterAt(3, 2, &m);
    Turn(m->id);
    // Striking ends the ambush: the attitude changes and the goal is now aimed at the hero.
    EXPECT_EQ(m->attitude, kAttitudeAggravated);
    EXPECT_EQ(m->goalTarget, kTargetPlayer);
}

TEST_F(MonsterTurnTest, APlanWhoseTargetDiedIsMadeAfresh) {
    Monster* hunter = Put(kGoblin, 10, 4, kAttitudeAggravated);
    Monster* prey = Put(kJackal, 14, 4, kAttitudeAggravated);
    hunter->tactic = kTacticAttack;
    // The plan holds the prey's id and not a pointer, so a target that has died can be noticed
    // when the id is looked up.
    hunter->tacticTarget = prey->id;
    hunter->tacticTimer = -1;
    // With an endless timer and no replanning due, the death of the prey is the only thing that
    // can end this plan.
    hunter->replan = 0;
    const MonsterTurn turn;
    EXPECT_TRUE(KeepsCurrentTactic(hunter, turn));
    DeleteMonsterAt(14, 4);
    EXPECT_FALSE(KeepsCurrentTactic(hunter, turn));
    Turn(hunter->id);
    EXPECT_EQ(hunter->tacticTarget, kTargetPlayer) << "an aggravated one turns on the player";
}

TEST_F(MonsterTurnTest, AStunnedMonsterMeleesOnlyNowAndThen) {
    SeeEverything();
    int attacks = 0;
    constexpr int kTurns = 400;
    for (int i = 0; i < kTurns; ++i) {
        // Each of the 400 runs starts with an empty list, an empty message buffer and a hero with
        // 50 hit points, so no run is affected by what happened in an earlier one.
        ResetMonsterList();
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SeedRandomState(i);
        Player.PlayerHitPoints = 50;
        Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
        m->stunTimer = 10;
        m->statusMask |= kStatusStun;
        m->tactic = kTacticAttack;
        m->tacticTarget = kTargetPlayer;
        // Tactic and goal are both set on the hero without an end, so the goblin has no plan to
        // choose and only the stun decides whether it strikes.
        m->tacticTimer = -1;
        m->goal = kGoalAttack;
        m->goalTarget = kTargetPlayer;
        m->goalTimer = -1;
        m->replan = 0;
        Turn(m->id);
        // A hit, a miss, a harmless blow and one caught by the shield all count, since the test
        // asks whether it attacked and not how that ended.
        if (Said("hits you") || Said("misses you") || Said("cannot hurt you") || Said("with your shield")) ++attacks;
    }
    // 1 in 8 strikes straight; a stumble into the player now and then adds to it.
    EXPECT_GT(attacks, kTurns / 16);
    // One in eight of 400 is 50; the limits allow 26 to 132, which leaves space for the stumbles.
    EXPECT_LT(attacks, kTurns / 3);
}

TEST_F(MonsterTurnTest, HostileNeighboursKeepThePlayerOnTheStairsOnlyOverland) {
    struct Case {
        int32_t targetType;
        int32_t attitude;
        int expected;
    };
    // On a wilderness level both aggravated attitudes count and a peaceful neighbour does not. On
    // an ordinary level even an aggravated one has no effect.
    const Case cases[] = {{kLevelTypeWilderness, kAttitudeAggravated, 1},
                          {kLevelTypeWilderness, kAttitudeSlightlyAggravated, 1},
                          {kLevelTypeWilderness, kAttitudePeaceful, 0},
                          {kLevelTypeOrdinary, kAttitudeAggravated, 0}};
    for (const Case& c : cases) {
        LevelRecordAt(kWildernessLevel, kWildernessBranch).linfo = c.targetType;
        Put(kGoblin, 3, 3, c.attitude);
        EXPECT_EQ(HostileMonsterAdjacent(kWildernessLevel, kWildernessBranch), c.expected) << c.attitude;
        DeleteMonsterAt(3, 3);
    }
    // A peaceful one that hunts him counts too.
    LevelRecordAt(kWildernessLevel, kWildernessBranch).linfo = kLevelTypeWilderness;
    // The attitude alone would not count; it is the goal of attacking the hero that makes this
    // neighbour hostile.
    Monster* m = Put(kGoblin, 1, 1, kAttitudeStandard);
    m->goal = kGoalAttack;
    m->goalTarget = kTargetPlayer;
    EXPECT_EQ(HostileMonsterAdjacent(kWildernessLevel, kWildernessBranch), 1);
}

TEST_F(MonsterTurnTest, AnAltarBreakersStrikeTellsTheDoomedHeroWhyHeDied) {
    for (bool doomed : {false, true}) {
        ResetMonsterList();
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SeeEverything();
        Player.PlayerHitPoints = 50;
        Player.IntrinsicBits = doomed ? uint32_t{kDoomed} : 0u;
        // A known text is set first, so the check can tell whether the strike wrote a cause of
        // death.
        SetDeathCause("%s", "nothing yet");
        // The altar exists in two places, as the level's flag and as the feature on the square,
        // and the strike has to remove both.
        SetLevelFlag(kLevelHasAltar);
        PlaceFeature(10, 4, kFeatureAltar);
        Monster* breaker = Put(kMonsterMoloch, 9, 4, kAttitudeAggravated);
        MonsterTurn turn;
        // The altar stands on the square it moves to, so the move itself becomes the strike.
        MoveMonster(breaker, 10, 4, turn);
        SCOPED_TRACE(doomed ? "doomed" : "not doomed");
        EXPECT_EQ(FeatureAt(10, 4), kFeatureNone);
        EXPECT_FALSE(TestLevelFlag(kLevelHasAltar));
        EXPECT_TRUE(Said("smash the altar")) << Messages();
        if (doomed) {
            // The doomed hero falls from 50 to below zero, while the other one keeps all 50 and
            // only a message tells of his dodging.
            EXPECT_LT(Player.PlayerHitPoints, 0);
            EXPECT_NE(std::string(DeathCause()).find("doomed"), std::string::npos) << DeathCause();
        } else {
            EXPECT_EQ(Player.PlayerHitPoints, 50);
            EXPECT_STREQ(DeathCause(), "nothing yet");
            EXPECT_TRUE(Said("dodges")) << Messages();
        }
    }
    Player.IntrinsicBits = 0;
}

// A monster that dies in its own turn ends it there: nothing after its death
// reads the freed record (the sanitizer build would see it).
TEST_F(MonsterTurnTest, AMonsterDyingInItsTurnEndsIt) {
    SeeEverything();
    for (int cause = 0; cause < 2; ++cause) {
        Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
        // This flag credits the hero with the poison death; bleeding has a flag of its own, set
        // below. Without them the count of kills at the end would not be reached.
        m->flags |= kMonsterHarmedByPlayer;
        if (cause == 0) {
            m->poisonInterval = 1;
            // 1000 points are far more than a goblin has, so the first effect is fatal.
            m->poisonDamage = 1000;
            m->statusMask |= kStatusPoison;
        } else {
            m->bleeding = 1000;
            m->flags |= kMonsterBleedByPlayer;
            m->statusMask |= kStatusBleeding;
        }
        // The id is saved now because the record is gone after the turn.
        const int32_t id = m->id;
        m->energy = 1000;
        // A result other than 0 tells the caller that the monster is gone and m must not be used
        // again.
        EXPECT_NE(ExecuteMonsterTurn(m), 0);
        EXPECT_EQ(FindMonsterById(id), nullptr);
        EXPECT_FALSE(MonsterAt(10, 4));
    }
    EXPECT_EQ(PlayerKillsOfType(kGoblin), 2) << "both deaths were the hero's doing";
}

}  // namespace
}  // namespace varn::test
