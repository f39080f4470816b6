/*
 * Checks the hero's attributes and the hit points, power points and experience that are worked out
 * from them. Each test sets fields of the global Player, calls one or a few functions and compares
 * the fields or the returned values with numbers worked out by hand. The maxima are computed
 * afresh from attributes, rolls and bonuses, while the current points are stored, so several tests
 * check that the stored points follow a maximum that falls. Other tests look at limits, where
 * values must stop instead of passing a bound or overflowing.
 */
#include "player/attributes.h"

#include <functional>

#include "core/status_flags.h"
#include "player/conditions.h"
#include "player_fixture.h"
#include "core/exit.h"

namespace varn {
namespace {

using AttributeTest = PlayerTest;

TEST_F(AttributeTest, ChangeAttributeCutsAtTheBoundsAndRecordsTheCutChange) {
    Player.CurrentAttributes[kStrength] = 12;
    // The change that is recorded is the one that took effect: 12 can lose only 11 before it
    // reaches 1. The gain of 500 is then cut to 98, and -11 + 98 gives the 87 below.
    ChangeAttribute(kStrength, -50);
    EXPECT_EQ(Player.CurrentAttributes[kStrength], 1);
    EXPECT_EQ(Player.AttributeChanges[kStrength], -11);
    ChangeAttribute(kStrength, 500);
    EXPECT_EQ(Player.CurrentAttributes[kStrength], 99);
    // A gain beyond the old maximum takes the maximum up with it.
    EXPECT_EQ(Player.MaxAttributes[kStrength], 99);
    EXPECT_EQ(Player.AttributeChanges[kStrength], 87);
}

TEST_F(AttributeTest, FullHitPointsFollowAToughnessGainButPartialOnesStay) {
    Player.CurrentAttributes[kToughness] = 10;
    Player.PlayerHitPoints = MaxHitPoints();
    ChangeAttribute(kToughness, 6);
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    // Three points are well below the maximum, so the second gain raises the maximum only.
    Player.PlayerHitPoints = 3;
    ChangeAttribute(kToughness, 6);
    EXPECT_EQ(Player.PlayerHitPoints, 3);
}

// A maximum that falls below the points takes them down with it: a lost
// attribute or bonus at once, hunger when the turn keeps the points within
// their maxima (KeepPointsWithinMaxima, at the end of the upkeep).
TEST_F(AttributeTest, AFallingMaximumTakesThePointsDownWithIt) {
    struct Case {
        const char* what;
        // Holds the action that lowers the maximum, so that losses by quite different routes go
        // through the same checks.
        std::function<void()> lower;
    };
    const Case cases[] = {
        {"toughness lost", [] { ChangeAttribute(kToughness, -6); }},
        {"strength set lower", [] { SetAttribute(kStrength, 4); }},
        {"bonus lost", [] { AddMaxHitPointsBonus(-5); }},
        {"weak with hunger", [] {
             // Hunger weakens strength without any call to change it, so nothing adjusts the
             // points until KeepPointsWithinMaxima runs.
             Player.pcst = 10;
             KeepPointsWithinMaxima();
         }},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same values, because the one before has lowered some of
        // them.
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 16;
        Player.MaxHitPointsBonus = 10;
        Player.pcst = 1000;
        // Below the maximum, but above the one that follows.
        Player.PlayerHitPoints = MaxHitPoints() - 1;
        // Cleared here so that the check below shows the flag being set by the loss itself.
        StatusHitPointsDirty = 0;
        c.lower();
        EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints()) << c.what;
        EXPECT_EQ(StatusHitPointsDirty, 1) << c.what;
    }
    Player.pcst = 1000;
}

TEST_F(AttributeTest, EffectiveAttributeAppliesIllnessHungerAndCorruptionsWithinBounds) {
    struct Case { int attribute; int current; int temp; int ill; int pcst; int corruptions; int expected; };
    // Illness takes 2 from strength and 5 from dexterity, and severe hunger takes 4 from strength.
    // Corruptions are bits of one mask, and one bit can touch several attributes: bit 8 raises
    // perception from 10 to 16 and, together with illness, takes appearance from 20 to 13. A mask
    // of -1 sets every bit.
    const Case cases[] = {
        {kStrength, 10, 0, 0, 1000, 0, 10},
        {kStrength, 10, 3, 0, 1000, 0, 13},
        {kStrength, 10, 0, 1, 1000, 0, 8},
        {kStrength, 10, 0, 0, 10, 0, 6},                // weak with hunger
        {kStrength, 10, 0, 0, 1000, 1 << 17, 13},
        {kDexterity, 10, 0, 1, 1000, 0, 5},
        {kDexterity, 10, 0, 0, 1000, (1 << 5) | (1 << 12), 1},  // cannot fall below 1
        {kLearning, 95, 0, 0, 1000, 1 << 14, 99},       // cannot pass 99
        {kAppearance, 20, 0, 1, 1000, 1 << 8, 13},
        {kMana, 10, 0, 1, 1000, -1, 10},                // nothing touches Mana
        {kPerception, 10, 0, 0, 1000, 1 << 8, 16},
    };
    for (const auto& c : cases) {
        Player.CurrentAttributes[c.attribute] = c.current;
        Player.TemporaryAttributeModifiers[c.attribute] = c.temp;
        Player.ConditionTimers[kTimerIll] = c.ill;
        Player.pcst = c.pcst;
        Player.pcp = c.corruptions;
        EXPECT_EQ(EffectiveAttribute(c.attribute), c.expected) << AttributeName(c.attribute) << " " << c.current;
        // The next case may use another attribute and would not overwrite this modifier, whereas
        // the other fields are set anew each time.
        Player.TemporaryAttributeModifiers[c.attribute] = 0;
    }
    // The nine attributes have the indices 0 to 8, so 9 is the first one outside and gets a fixed
    // text.
    EXPECT_STREQ(AttributeName(9), "illegal attribute");
}

TEST_F(AttributeTest, ToughnessBonusPerLevelByBands) {
    // The bonus rises more slowly as toughness grows, and at 70 the race matters: 13 for a human,
    // 15 for a troll.
    struct { int to, race, tb; } cases[] = {
        {4, kHuman, -2}, {8, kHuman, 0}, {9, kHuman, 0}, {12, kHuman, 0}, {14, kHuman, 1},
        {20, kHuman, 4}, {30, kHuman, 7}, {40, kHuman, 9}, {50, kHuman, 11}, {70, kHuman, 13},
        {70, kTroll, 15},
    };
    for (const auto& c : cases) EXPECT_EQ(ToughnessHitPointBonus(c.to, c.race), c.tb) << c.to;
}

TEST_F(AttributeTest, MaxHitPointsFromRollsBonusAndDivisor) {
    // All attributes 10: (10 + 10) / 2 + 10 / 2 = 15 before levels.
    EXPECT_EQ(MaxHitPoints(), 15);
    // Level 4 counts three rolls, one for each level after the first.
    Player.pcl = 4;
    Player.HitPointRolls[0] = 5;
    Player.HitPointRolls[1] = 0;  // counts as at least 1
    Player.HitPointRolls[2] = 8;
    Player.MaxHitPointsBonus = 2;
    EXPECT_EQ(MaxHitPoints(), 15 + 2 + 5 + 1 + 8);
    Player.HitPointDivisor = 2;
    // The sum is 31, and the integer division rounds it down to 15.
    EXPECT_EQ(MaxHitPoints(), (15 + 2 + 5 + 1 + 8) / 2);
}

TEST_F(AttributeTest, MaxPowerPointsAddsAttributeBonusPerLevel) {
    Player.CurrentAttributes[kMana] = 20;       // a = 2
    // Integer division cuts toward zero, so -5 / 8 gives 0 and not -1.
    Player.CurrentAttributes[kWillpower] = 4;   // d = (4 - 9) / 8 = 0
    Player.pcl = 3;
    Player.PowerPointRolls[0] = 3;
    Player.PowerPointRolls[1] = -9;             // never below 0 per level
    Player.MaxPowerPointsBonus = 4;
    // The first roll gives 3 + 2 = 5 and the second -9 + 2, which counts as 0. With the bonus of 4
    // that makes 9.
    EXPECT_EQ(MaxPowerPoints(), 4 + 5 + 0);
    Player.CurrentAttributes[kMana] = 1;        // b = (1 - 9) / 4 = -2
    // The first roll now gives 3 - 2 = 1, and the second still counts as 0.
    EXPECT_EQ(MaxPowerPoints(), 4 + 1 + 0);
}

TEST_F(AttributeTest, LearningShareCarriesPerMille) {
    Player.CurrentAttributes[kLearning] = 15;
    // Learning 15 adds 15 per mille, so each gain of 10 carries 150 thousandths. Ten of them make
    // 1500: one whole point on top of the 100, and 500 left in the remainder.
    for (int i = 0; i < 10; ++i) AddExperience(10);
    EXPECT_EQ(Player.ExperiencePoints, 101u);
    EXPECT_EQ(ExperienceRemainder, 500);
}

TEST_F(AttributeTest, ExperienceAndBonusPointsStopAtTheCap) {
    Player.ExperiencePoints = 999999990u;
    AddExperience(1000000);
    EXPECT_EQ(Player.ExperiencePoints, kMaxExperience);
    // The amount does not fit in 32 bits; cut to that size it would be 705032704 and the cap would
    // not be reached.
    SetExperience(5000000000LL);
    EXPECT_EQ(Player.ExperiencePoints, kMaxExperience);
    Player.BonusPoints = 999999999u;
    // The sum, 3147483646, is too large for a signed 32-bit number, so the addition must not be
    // done in one.
    AddScoreBonusPoints(2147483647);
    EXPECT_EQ(Player.BonusPoints, kMaxExperience);
    // At level 50 further gains are counted in ExperienceAfterMax.
    Player.pcl = 50;
    Player.ExperiencePoints = 0;
    AddExperience(100);
    EXPECT_EQ(Player.ExperienceAfterMax, 101u);  // the Learning share counts here too
}

TEST_F(AttributeTest, HurtPlayerIgnoresZeroAndNegativeAmounts) {
    Player.PlayerHitPoints = 10;
    HurtPlayer(0);
    HurtPlayer(-5);
    EXPECT_EQ(Player.PlayerHitPoints, 10);
    HurtPlayer(4);
    EXPECT_EQ(Player.PlayerHitPoints, 6);
    // The damage is kept as a negative number.
    EXPECT_EQ(Player.LastDamage, -4);
}

TEST_F(AttributeTest, PowerPointsStayWithinZeroAndMaximum) {
    // The bonus alone makes the maximum 10 here, so lowering it by 4 later must pull the points
    // down to 6.
    Player.MaxPowerPointsBonus = 10;
    Player.PlayerPowerPoints = 5;
    AddPowerPoints(-20);
    EXPECT_EQ(Player.PlayerPowerPoints, 0);
    AddPowerPoints(50);
    EXPECT_EQ(Player.PlayerPowerPoints, 10);
    AddMaxPowerPointsBonus(-4);
    EXPECT_EQ(Player.PlayerPowerPoints, 6);
}

TEST_F(AttributeTest, RollAttributeStaysWithinTheRaceRange) {
    // The result is random, so 200 rolls are checked against both ends of the troll's strength
    // range.
    for (int n = 0; n < 200; ++n) {
        const int st = RollAttribute(kTroll, kStrength);
        EXPECT_GE(st, 18);
        EXPECT_LE(st, 27);
    }
}

}  // namespace
}  // namespace varn
