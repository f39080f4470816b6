// Timed conditions of monsters under the shared rule, and their countdown.
#include <functional>

#include "monsters/monster_conditions.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"

namespace varn::test {
namespace {

// Conditions are inflicted on a monster through calls that take a pointer or a square, and the
// timer field is then checked along with its bit in statusMask. The countdown tests hand a number
// of turns to UpdateMonsterTimers, which returns true when poison or bleeding has killed the
// monster. Most tests take their subject from LivingType: the first type that is not lifeless and
// does not regenerate, so that neither immunity nor healing upsets the numbers. It falls back on
// type 0 when no row qualifies.
int32_t LivingType() {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        if (!(r.kind & kKindLifelessMask) && r.regenerationInterval <= 0 &&
            !(r.specialAttacks & kAttackFastRegeneration))
            return t;
    }
    return 0;
}

TEST_F(MonsterTest, InflictingFollowsTheSharedTimerRule) {
    struct Case {
        const char* what;
        std::function<void(Monster*, int32_t)> inflict;
        // A pointer to member lets one loop set and read a different timer for each case.
        int32_t Monster::*timer;
        uint32_t bit;
        int32_t before, turns, after;
    };
    // Turns add to a running timer (3 + 4 = 7), but 0 sets it to 0 and -1 makes it permanent. A
    // timer already at -1 ignores further turns, and INT32_MAX - 1 plus 100 stops at INT32_MAX
    // instead of wrapping to a negative, which would read as permanent.
    const std::vector<Case> cases = {
        {"sleep adds", PutMonsterToSleep, &Monster::sleepTimer, kStatusSleep, 3, 4, 7},
        {"sleep 0 ends it", PutMonsterToSleep, &Monster::sleepTimer, kStatusSleep, 3, 0, 0},
        {"sleep made permanent", PutMonsterToSleep, &Monster::sleepTimer, kStatusSleep, 3, -1, -1},
        {"permanent sleep stays", PutMonsterToSleep, &Monster::sleepTimer, kStatusSleep, -1, 9, -1},
        {"confusion 0 ends it", ConfuseMonster, &Monster::confusionTimer, kStatusConfusion, 5, 0, 0},
        {"stun adds", StunMonster, &Monster::stunTimer, kStatusStun, 2, 2, 4},
        {"paralysis adds", ParalyseMonster, &Monster::paralysisTimer, kStatusParalysis, 1, 5, 6},
        {"invisibility adds", SetMonsterInvisible, &Monster::invisibleTimer, kStatusInvisible, 2, 3, 5},
        {"invisibility permanent", SetMonsterInvisible, &Monster::invisibleTimer, kStatusInvisible, 2, -1, -1},
        {"no overflow", StunMonster, &Monster::stunTimer, kStatusStun, INT32_MAX - 1, 100, INT32_MAX},
    };
    const int32_t type = LivingType();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster* m = Place(type, 5, 5);
        // Written past the inflicting call, so the status bit is not set here and has to come from
        // the call below.
        m->*c.timer = c.before;
        c.inflict(m, c.turns);
        EXPECT_EQ(m->*c.timer, c.after);
        // The bit is expected even where 0 turns brought the timer to 0. A permanent start is left
        // out, since its bit was not set along with the timer.
        if (c.before >= 0) {
            EXPECT_NE(m->statusMask & c.bit, 0u);
        }
        DeleteMonsterAt(5, 5);
    }
}

TEST_F(MonsterTest, SlowingAndBlindingBySquare) {
    Monster* m = Place(LivingType(), 6, 6);
    // Slowing for 0 turns leaves the timer at 0 and still sets the bit.
    SlowMonsterAt(6, 6, 0);
    EXPECT_EQ(m->slowTimer, 0);
    EXPECT_NE(m->statusMask & kStatusSlow, 0u);
    SlowMonsterAt(6, 6, 4);
    EXPECT_EQ(MonsterSlownessAt(6, 6), 4);
    m->slowTimer = -1;
    SlowMonsterAt(6, 6, 5);
    EXPECT_EQ(m->slowTimer, -1);
    BlindMonsterAt(6, 6, 3);
    EXPECT_TRUE(IsMonsterBlindAt(6, 6));
    BlessMonsterAt(6, 6, 10);
    EXPECT_TRUE(IsMonsterBlessedAt(6, 6));
    EXPECT_FALSE(IsMonsterBlessedAt(7, 7));
    // A bless query about an empty square answers false, while blessing one, or asking there about
    // blindness or confusion, ends the program.
    EXPECT_TRUE(EndsProgram([] { BlessMonsterAt(7, 7, 1); }));
    EXPECT_TRUE(EndsProgram([] { IsMonsterBlindAt(7, 7); }));
    EXPECT_TRUE(EndsProgram([] { IsMonsterConfusedAt(7, 7); }));
}

TEST_F(MonsterTest, UndeadShrugOffMindAndPoisonButNotBlindnessSlownessOrBleeding) {
    Monster* m = Place(kMonsterSkeleton, 5, 5);
    PutMonsterToSleep(m, 5);
    ParalyseMonster(m, 5);
    StunMonster(m, 5);
    ConfuseMonster(m, 5);
    PoisonMonster(m, 4, 2);
    EXPECT_EQ(m->sleepTimer + m->paralysisTimer + m->stunTimer + m->confusionTimer + m->poisonInterval, 0);
    // An immune monster must not get the bit either, or it would carry a condition without a
    // timer.
    EXPECT_EQ(m->statusMask, 0u);
    BlindMonsterAt(5, 5, 2);
    SlowMonsterAt(5, 5, 2);
    BleedMonster(m, 3);
    EXPECT_EQ(m->blindTimer, 2);
    EXPECT_EQ(m->slowTimer, 2);
    EXPECT_EQ(m->bleeding, 3);
}

TEST_F(MonsterTest, EveryFurtherDoseOfPoisonShortensAndStrengthens) {
    Monster* m = Place(LivingType(), 5, 5);
    PoisonMonster(m, 4, 3);
    EXPECT_EQ(m->poisonInterval, 4);
    EXPECT_EQ(m->poisonDamage, 3);
    // The new dose's own numbers do not replace the old ones: the interval goes from 4 to 3, not
    // to 10, and the damage from 3 to 4.
    PoisonMonster(m, 10, 2);
    EXPECT_EQ(m->poisonInterval, 3);
    EXPECT_EQ(m->poisonDamage, 4);
    m->poisonInterval = 1;
    // The interval stops at 1, because 0 stands for no poison at all.
    PoisonMonster(m, 1, 1);
    EXPECT_EQ(m->poisonInterval, 1);
}

TEST_F(MonsterTest, CountdownEndsConditionsAndClearsTheirBits) {
    Monster* m = Place(LivingType(), 5, 5);
    PutMonsterToSleep(m, 2);
    BlindMonsterAt(5, 5, 1);
    SlowMonsterAt(5, 5, 3);
    m->speedModifier = 2;
    // Two turns take sleep from 2 to 0 and slowness from 3 to 1. Blindness had 1 turn left and
    // must stop at 0, since -1 would make it permanent.
    EXPECT_FALSE(UpdateMonsterTimers(m, 2));
    EXPECT_EQ(m->sleepTimer, 0);
    EXPECT_EQ(m->blindTimer, 0);
    EXPECT_EQ(m->slowTimer, 1);
    EXPECT_EQ(m->speedModifier, 0);
    EXPECT_EQ(m->statusMask, kStatusSlow);
    // Permanent conditions do not count down.
    m->confusionTimer = -1;
    // The timer was set by hand, so its bit has to be set by hand too.
    m->statusMask |= kStatusConfusion;
    UpdateMonsterTimers(m, 5);
    EXPECT_EQ(m->confusionTimer, -1);
}

TEST_F(MonsterTest, PoisonAndBleedingKillInTheCountdown) {
    Monster* m = Place(LivingType(), 5, 5);
    m->hitPoints = 3;
    // One turn at interval 1 deals the 3 damage that uses up all 3 hit points.
    m->poisonInterval = 1;
    m->poisonDamage = 3;
    m->statusMask = kStatusPoison;
    EXPECT_TRUE(UpdateMonsterTimers(m, 1));

    Monster* b = Place(LivingType(), 6, 5);
    b->hitPoints = 5;
    BleedMonster(b, 5);
    b->flags |= kMonsterBleedByPlayer;
    const int32_t before = PlayerKillsOfType(b->type);
    EXPECT_TRUE(UpdateMonsterTimers(b, 1));
    EXPECT_EQ(PlayerKillsOfType(b->type), before + 1);
}

TEST_F(MonsterTest, ADeadFollowerLeavesItsSlot) {
    Monster* pet = CreateMonster(LivingType());
    // The pet stands on no square: it is taken off the speed list and out of the monster count,
    // and is held by its follower slot.
    RemoveFromSpeedList(pet);
    DecrementMonsterCount();
    pet->hitPoints = 1;
    pet->poisonInterval = 1;
    pet->poisonDamage = 1;
    pet->statusMask = kStatusPoison;
    FollowerSlots[2] = pet;
    UpdateFollowerTimers(1);
    // The slot must be emptied with the death, or the next pass over the followers would reach a
    // dead monster.
    EXPECT_EQ(FollowerSlots[2], nullptr);
}

TEST_F(MonsterTest, ToughnessRollHasNoEmptyRanges) {
    Monster* m = Place(LivingType(), 5, 5);
    // With both levels at 0 the roll has its smallest input and must still fall between 10 and 14.
    m->level = 0;
    m->extraLevels = 0;
    for (int i = 0; i < 50; ++i) {
        const int r = MonsterToughnessRoll(m);
        EXPECT_GE(r, 10);
        EXPECT_LE(r, 14);
    }
}

}  // namespace
}  // namespace varn::test
