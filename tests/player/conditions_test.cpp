/*
 * Sets the hero's fields by hand, calls the rule under test and compares what it leaves behind,
 * from timers, poison and resistances to hunger, burden, age and the clock. Nearly all of it goes
 * through the shared Player, so a value must be written there before the call that reads it. The
 * tables write a row's starting value anew in each pass, which keeps a row from depending on the
 * one before. The overland tests at the end stand on a dungeon fixture instead, because the time a
 * step takes depends on the map tile under the hero.
 */
#include "player/conditions.h"
#include "items/item_types.h"
#include "player/derived.h"
#include "player_fixture.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"

namespace varn {
namespace {

using ConditionTest = PlayerTest;

// A negative timer means a permanent condition, and the stun, slowness and illness functions share
// that rule: -1 swallows further turns, and a negative n overwrites a running count. Paralysis
// stands apart, since it adds to -1 as to any number, so -1 and 3 give 2 and the condition then
// runs out.
TEST_F(ConditionTest, TimersFollowTheSharedPermanentRule) {
    struct Case { void (*add)(int); int timer; int before; int n; int after; };
    const Case cases[] = {
        {AddStunTimer, kTimerStunned, -1, 10, -1},      // permanent stays permanent
        {AddStunTimer, kTimerStunned, 12, -1, -1},      // a negative n makes it permanent
        {AddStunTimer, kTimerStunned, 5, 0, 5},
        {AddSlowTimer, kTimerSlowed, 5, 3, 8},
        {AddSlowTimer, kTimerSlowed, -1, 3, -1},
        {AddSlowTimer, kTimerSlowed, 5, -2, -2},
        {AddIllnessTimer, kTimerIll, 9, 0, 0},           // 0 cures a running illness
        {AddIllnessTimer, kTimerIll, -1, 0, -1},         // but not a permanent one
        {AddIllnessTimer, kTimerIll, 9, 4, 13},
        {AddParalysis, kTimerParalysed, -1, 3, 2},       // paralysis adds whatever it holds
    };
    for (const auto& c : cases) {
        // Written directly, not through the add function, since adding could not bring a permanent
        // -1 back to an ordinary count for the next row.
        Player.ConditionTimers[c.timer] = c.before;
        c.add(c.n);
        EXPECT_EQ(Player.ConditionTimers[c.timer], c.after) << "timer " << c.timer << " before " << c.before;
    }
}

// An illness lowers the maxima of the points as it begins; points above them
// do not wait for the turn's end to be cut.
TEST_F(ConditionTest, AnIllnessThatBeginsKeepsThePointsWithinTheirFallenMaxima) {
    // Starting at the full healthy maximum puts the points above the lowered one. The ASSERT_LT
    // below makes sure that the maximum really fell; without a fall the last check would hold even
    // if nothing were cut.
    Player.PlayerHitPoints = MaxHitPoints();
    const int healthy = MaxHitPoints();
    AddIllnessTimer(20);
    ASSERT_LT(MaxHitPoints(), healthy);
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
}

// A second dose does not simply add up: 10 turns and strength 3, poisoned again with 20 and 2,
// become 9 and 4, not 5 in strength. The longer interval of the new dose does not slow the poison
// down. A dose with interval 1 takes it straight to 1, not one step down to 8.
TEST_F(ConditionTest, SecondPoisonShortensTheIntervalAndRaisesTheStrength) {
    AddPoison(10, 3);
    EXPECT_EQ(Player.PoisonInterval, 10);
    EXPECT_EQ(Player.PoisonStrength, 3);
    AddPoison(20, 2);
    EXPECT_EQ(Player.PoisonInterval, 9);
    EXPECT_EQ(Player.PoisonStrength, 4);
    AddPoison(1, 1);
    EXPECT_EQ(Player.PoisonInterval, 1);
}

TEST_F(ConditionTest, ClassGrantsMatchOnlyTheExactBitAndDoNotAddResistanceValue) {
    Player.pcc = kElementalist;
    Player.pcl = 12;
    EXPECT_TRUE(HasProperty(kResistShock));
    // Asking for two bits at once must fail here, although the class grants one of them.
    EXPECT_FALSE(HasProperty(kResistShock | kResistFire));
    // The class grant answers the yes-or-no question but is worth nothing in the resistance value;
    // only the intrinsic granted next brings the 6.
    EXPECT_EQ(ShockResistanceValue(), 0);
    GrantIntrinsic(kResistShock);
    EXPECT_EQ(ShockResistanceValue(), 6);
    Player.pcc = kMindcrafter;
    EXPECT_TRUE(HasIntrinsic(kTeleportControl));
}

// The player's bits are counted by index (bit 9 has the value 512) and the
// items' protection bits by value; a worn item gives the player the property
// of the same bit, so the two lists must agree bit for bit.
TEST(PropertyBits, ThePlayersBitsAreTheItemsProtectionBits) {
    struct Pair {
        const char* name;
        uint32_t player;
        uint32_t item;
        int index;
    };
    const Pair pairs[] = {
        {"fire resistance", kResistFire, kProtFire, 0},
        {"poison resistance", kResistPoison, kProtPoison, 1},
        {"cold resistance", kResistCold, kProtCold, 2},
        {"acid resistance", kResistAcid, kProtAcid, 3},
        {"luck", kLucky, kProtLuck, 4},
        {"fate", kFated, kProtFate, 5},
        {"bad luck", kCursed, kProtBadLuck, 6},
        {"sleep resistance", kResistSleep, kProtSleep, 7},
        {"petrification resistance", kResistPetrification, kProtPetrification, 8},
        {"doom", kDoomed, kProtDoom, 9},
        {"teleportitis", kTeleportitis, kProtTeleportitis, 10},
        {"invisibility", kInvisibility, kProtInvisibility, 11},
        {"teleport control", kTeleportControl, kProtTeleportControl, 12},
        {"death ray resistance", kResistDeathRay, kProtDeathRay, 14},
        {"paralysis resistance", kResistParalysis, kProtParalysis, 15},
        {"shock resistance", kResistShock, kProtElectricity, 16},
        {"see invisible", kSeeInvisible, kProtSeeInvisible, 17},
        {"fire immunity", kImmuneFire, kProtFireImmunity, 18},
        {"acid immunity", kImmuneAcid, kProtAcidImmunity, 19},
        {"cold immunity", kImmuneCold, kProtColdImmunity, 20},
        {"shock immunity", kImmuneShock, kProtElectricityImmunity, 21},
        {"water breathing", kWaterBreathing, kProtWaterBreathing, 22},
        {"bane of the undead", kBaneOfUndead, kProtSlayUndead, 23},
    };
    // Each row is checked twice, so a bit moved in both lists alike still fails against its index.
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.player, p.item) << p.name;
        EXPECT_EQ(p.player, 1u << p.index) << p.name;
    }
    // Self-knowledge speaks of bits 0 to 22.
    EXPECT_EQ(kPropertiesShown, (1u << 23) - 1);
}

// Damage is divided by R + 1 in whole numbers, so 13 against R = 6 takes one point and the rest is
// dropped. Both hits work on the same 10 points: the first leaves 10, the second 9.
TEST_F(ConditionTest, FireEqualToProtectionDoesNothing) {
    Player.PlayerHitPoints = 10;
    ElementDamageToPlayer(0, Element::Fire);
    EXPECT_EQ(Player.PlayerHitPoints, 10);
    GrantIntrinsic(kResistFire);  // R = 6: 13 / 7 = 1
    ElementDamageToPlayer(13, Element::Fire);
    EXPECT_EQ(Player.PlayerHitPoints, 9);
}

// The states count up from the fullest, 1, to starvation, 7. Each limit is tried from both sides:
// 2500 still belongs to state 2 and 2501 to state 1. Toughness has to be fixed first because the
// lowest limit moves with it.
TEST_F(ConditionTest, SatiationStatesInTableOrder) {
    Player.CurrentAttributes[kToughness] = 10;  // starvation limit -80
    struct { int pcst, state; } cases[] = {
        {-81, 7}, {-80, 6}, {2501, 1}, {2500, 2}, {1501, 2}, {1500, 3}, {49, 6}, {50, 5},
        {99, 5}, {100, 4}, {199, 4}, {200, 3},
    };
    for (const auto& c : cases) {
        Player.pcst = c.pcst;
        EXPECT_EQ(SatiationState(), c.state) << c.pcst;
    }
}

// A weight exactly on a limit stays in the lighter state: with capacity 1000, 750 is state 0 and
// 751 state 1, as 6000 is 4 and 6001 is 5.
TEST(Burden, StatesFromWeightAndCapacity) {
    struct { int w, c, state; } cases[] = {
        {750, 1000, 0}, {751, 1000, 1}, {1000, 1000, 1}, {1001, 1000, 2}, {1501, 1000, 3},
        {1751, 1000, 4}, {6000, 1000, 4}, {6001, 1000, 5}, {0, 10, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BurdenStateFor(c.w, c.c), c.state) << c.w;
}

TEST_F(ConditionTest, AgeCategoriesAndDeathOfOldAge) {
    EXPECT_EQ(AgeCategoryFor(kTroll, 25, 60), 1);
    EXPECT_EQ(AgeCategoryFor(kTroll, 26, 60), 2);
    EXPECT_EQ(AgeCategoryFor(kTroll, 46, 60), 4);
    EXPECT_EQ(AgeCategoryFor(kTroll, 61, 60), 5);
    Player.pcr = kTroll;
    Player.BaseAge = 60;
    Player.MaximumAge = 60;
    Player.PlayerHitPoints = 5;
    // One added year on a base age of 60 makes 61, just past the maximum of 60, which ends the
    // game and takes the remaining 5 hit points.
    Player.AddedYears = 1;
    EXPECT_TRUE(CheckDeathOfOldAge());
    EXPECT_EQ(Player.GameEndCode, 5);
    EXPECT_EQ(Player.PlayerHitPoints, 0);
}

// The change at a category's edge must be undone exactly on the way back, or crossing it
// repeatedly would shift attributes for good. Toughness goes 30, 28, 30 and Learning 30, 31, 30.
TEST_F(ConditionTest, AgeingIntoAndBackOutOfACategoryCancels) {
    Player.pcr = kHuman;
    Player.BaseAge = 40;
    Player.MaximumAge = 100;
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = 30;
    AgePlayer(1);  // 41: middle-aged
    EXPECT_EQ(Player.CurrentAttributes[kToughness], 28);
    EXPECT_EQ(Player.CurrentAttributes[kLearning], 31);
    AgePlayer(-1);
    EXPECT_EQ(Player.CurrentAttributes[kToughness], 30);
    EXPECT_EQ(Player.CurrentAttributes[kLearning], 30);
}

// The parts are seconds, minutes, hours, day and year, with days numbered 0 to 359. One step from
// the last minute of the year carries through all of them.
TEST_F(ConditionTest, GameClockCarriesIntoDaysAndYears) {
    Player.GameClock[0] = 59;
    Player.GameClock[1] = 59;
    Player.GameClock[2] = 23;
    Player.GameClock[3] = 359;
    Player.Birthday = 200;
    AdvanceGameClock(0);  // 5d4 + 20 seconds on an ordinary level
    EXPECT_EQ(Player.GameClock[3], 0);
    EXPECT_EQ(Player.GameClock[4], 1);
    EXPECT_EQ(Player.GameClock[2], 0);
    // The roll is 25 to 40 seconds; added to 59 that is 84 to 99, and the carried minute leaves 24
    // to 39.
    EXPECT_GE(Player.GameClock[0], 24);
    EXPECT_LE(Player.GameClock[0], 39);
}

}  // namespace
}  // namespace varn

namespace varn::test {
namespace {

// Measures a single overland clock step on a chosen tile, so that two kinds of country can be
// compared to the second.
class OverlandClockTest : public DungeonTest {
protected:
    // Seconds one clock step takes after the hero stepped onto the tile (or
    // stood still on it), from the same roll every time.
    int64_t SecondsFor(int tile, bool moved) {
        CurrentLevelRecord().linfo = 24;
        PlaceTile(5, 5, tile);
        Player.pcx = 5;
        Player.pcy = 5;
        // A last position one column to the west makes this a step; the same position means that
        // the hero stood still.
        Player.LastPlayerX = moved ? 4 : 5;
        Player.LastPlayerY = 5;
        Player.Birthday = 100;
        // The helper runs several times in one test, so the clock must restart at day 1, midnight,
        // or earlier steps would be counted again.
        for (int32_t& part : Player.GameClock) part = 0;
        Player.GameClock[3] = 1;
        // The same seed before each call gives the same random share of the time, which cancels
        // out when two results are subtracted.
        ResetRandomIndices();
        SeedRandomState(777);
        AdvanceGameClock(0);
        // The day starts at 1, so one is taken off before days are turned into seconds.
        return Player.GameClock[0] + 60 * Player.GameClock[1] + 3600 * Player.GameClock[2] +
               86400LL * (Player.GameClock[3] - 1);
    }
};

TEST_F(OverlandClockTest, RoughCountryTakesItsOwnTimeInPlaceOfAnOrdinaryStep) {
    struct Case { int tile; bool moved; int64_t moreThanPlain; };
    const Case cases[] = {
        {kTilePlain, true, 0},          {kTileRoad, true, 0},
        {kTileMountains, true, 14400},  {kTileForest, true, 3600},
        {kTileHills, true, 1800},       {kTileOverlandSwamp, true, 7200},
        {kTileMountains, false, 0},     // standing on mountains is no march
    };
    // The baseline is a step onto plain ground, 3600 to 4140 seconds by the roll. The rows below
    // give only the surplus over it, so mountains cost exactly four hours more whatever was
    // rolled.
    const int64_t plain = SecondsFor(kTilePlain, true);
    EXPECT_GE(plain, 1800 + 1800);
    EXPECT_LE(plain, 2340 + 1800);
    for (const Case& c : cases)
        EXPECT_EQ(SecondsFor(c.tile, c.moved) - plain, c.moreThanPlain) << "tile " << c.tile << " moved " << c.moved;
}

}  // namespace
}  // namespace varn::test
