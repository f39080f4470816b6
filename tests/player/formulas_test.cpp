/*
 * Checks the hero's formulas for tactics, experience, alignment, speed, capacity, score counts and
 * calendar against figures worked out by hand. The fixture tests write fields of the one shared
 * Player, call a formula and compare its result or the fields it changed. Settings carry over from
 * one check to the next within a test, so moving or deleting an assignment can alter later
 * expectations. Several tables put their rows right beside the bounds where a result switches.
 */
#include "player/alignment.h"
#include "player/calendar.h"
#include "player/derived.h"
#include "player/experience.h"
#include "player/tactics.h"
#include "player_fixture.h"

namespace varn {
namespace {

using FormulaTest = PlayerTest;

TEST_F(FormulaTest, TacticModifiers) {
    struct Case { int tactic; int skill; int sign; int kind; int base; int change; };
    enum { Hit, Damage, Defence };
    // The last column is the amount to add to the base, not the modified value: a base of 20 with
    // change 13 ends at 33.
    const Case cases[] = {
        {3, 0, kSignFalcon, Hit, 40, 0},
        {3, 100, kSignFalcon, Damage, 40, 0},      // normal stays capped at 100 %
        {3, 100, kSignFalcon, Defence, 40, 0},
        {6, 0, kSignFalcon, Defence, 20, 13},      // 30 - 20 + 3
        {0, 0, kSignFalcon, Hit, -10, 8},          // -10 x 100 / 150 = -6: +4, +4 flat
        {4, 100, kSignFalcon, Hit, 100, -7},       // 85 + 20 capped at 95: -5 - 2
        {0, 0, kSignDragon, Damage, 10, 6},        // 3 + 3 = 6, +6/10 = 0
        {0, 0, kSignDragon, Hit, 40, 26},          // 60 - 40 + 4 = 24, +24/10
        {5, 0, kSignSword, Defence, 10, 5},        // 13 - 10 + 2 = 5, no Sword bonus below 10
        {5, 0, kSignSword, Hit, 10, -7},           // 7 - 10 - 4 = -7 unchanged by Sword
    };
    for (const auto& c : cases) {
        Player.TacticSetting = c.tactic;
        Player.Birthday = static_cast<int16_t>(c.sign * 30);
        // Slots are emptied for each row because a Tactics skill given by an earlier row would
        // otherwise leak into rows that expect skill 0.
        EmptySkillSlots();
        if (c.skill) GiveSkill(kSkillTactics, c.skill);
        int got = c.kind == Hit ? TacticToHitModifier(c.base)
                : c.kind == Damage ? TacticDamageModifier(c.base) : TacticDefenseModifier(c.base);
        EXPECT_EQ(got, c.change) << "tactic " << c.tactic << " base " << c.base;
    }
    Player.TacticSetting = 6;
    // Setting 6 is the upper end, so a shift upwards leaves it there instead of wrapping or
    // running on.
    ShiftTactic(1);
    EXPECT_EQ(Player.TacticSetting, 6);
    Player.TacticSetting = 9;
    EXPECT_THROW(TacticName(), ProgramExit);
}

TEST(ExperienceThresholds, FirstEntryFloorAndGrowthChain) {
    EXPECT_EQ(FirstExperienceThreshold(30, -30), 40u);
    EXPECT_EQ(FirstExperienceThreshold(300, 10), 210u);
    // The first three rows form a chain, each result being the next row's input: x 1.9, x 1.9,
    // then x 1.8 cut to 649. The k = 5 rows show growth slowing with size: 5000 gains 75 %, 5001
    // only 65 %, 1000001 gains 20 %. The last row gains a flat 1000000, where 20 % would be
    // 6000000.
    struct { int k; uint32_t p, next; } cases[] = {
        {1, 100, 190}, {2, 190, 361}, {3, 361, 649}, {5, 5000, 8750}, {5, 5001, 8251},
        {5, 10001, 15501}, {5, 100001, 135001}, {5, 1000001, 1200001}, {5, 30000000, 31000000},
    };
    for (const auto& c : cases) EXPECT_EQ(GrowExperienceThreshold(c.k, c.p), c.next) << c.p;
}

TEST_F(FormulaTest, ThresholdAdjustmentsByRaceSignAndOmen) {
    Player.pcr = kDwarf;  // no race adjustment
    Player.pcc = kThief;
    Player.BirthOmen = kNoOmen;
    Player.Birthday = 7 * 30;  // Falcon: adjustment 0 for a Thief
    // The table is a stored result, so it has to be recomputed after every change to race, omen or
    // birthday before an entry is read.
    ComputeExperienceTable();
    const uint32_t plain = Player.ExperienceThresholds[10];
    Player.pcr = kTroll;
    ComputeExperienceTable();
    // Troll base 150 instead of 60 changes the chain, so compare by recomputing.
    const uint32_t trollChain = Player.ExperienceThresholds[10];
    EXPECT_GT(trollChain, plain * 2);
    Player.pcr = kDwarf;
    Player.BirthOmen = 2;
    ComputeExperienceTable();
    EXPECT_EQ(Player.ExperienceThresholds[10], plain);  // omens 2 and 3 change nothing
    Player.BirthOmen = 0;
    ComputeExperienceTable();
    EXPECT_EQ(Player.ExperienceThresholds[10], plain - plain / 10);
    Player.Birthday = 8 * 30;  // Cup, also sign adjustment 20 for a Thief
    ComputeExperienceTable();
    uint32_t t[49];
    t[0] = FirstExperienceThreshold(25 + 60 + ExperienceAttributeTerm() + ExperienceSkillTerm(), 20);
    // The chain grows from unreduced values. The sign and omen cuts apply to the finished entry
    // only; feeding a reduced entry into the next step would compound them.
    for (int k = 1; k < 49; ++k) t[k] = GrowExperienceThreshold(k, t[k - 1]);
    uint32_t e = t[10];
    e -= e / 10;  // Cup
    // Two successive integer cuts, not one of 20 %: 1000 would become 900 and then 810, not 800.
    e -= e / 10;  // omen, of the reduced value
    EXPECT_EQ(Player.ExperienceThresholds[10], e);
}

TEST_F(FormulaTest, AlignmentCodesAndBands) {
    // Codes divide the scale more finely than bands. From 1251 to 1250 the code changes within
    // band 2, while from 1000 to 999 both change.
    struct { int score; const char* code; int band; } cases[] = {
        {6000, "L+", 2}, {4999, "L", 2}, {1251, "L", 2}, {1250, "LN", 2}, {1000, "LN", 2},
        {999, "NL", 1}, {750, "NL", 1}, {749, "N+", 1}, {126, "N+", 1}, {125, "N=", 1},
        {-125, "N=", 1}, {-126, "N-", 1}, {-750, "NC", 1}, {-999, "NC", 1}, {-1000, "CN", 0},
        {-1251, "C", 0}, {-4999, "C", 0}, {-5000, "C-", 0},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(AlignmentCodeOf(c.score), c.code) << c.score;
        EXPECT_EQ(AlignmentBandOf(c.score), c.band) << c.score;
    }
}

TEST_F(FormulaTest, AlignmentDeedsScaleResistAndJumpAcrossNeutral) {
    Player.pcms = 5800;
    ChangeAlignment(500);  // cap 960 at depth 4800: the full 500, clamped to 6000
    EXPECT_EQ(Player.pcms, 6000);
    Player.pcms = 1500;
    // A plain sum would give -1500. Crossing neutral stops at -749 instead, one short of the -750
    // that is coded NC.
    ChangeAlignment(-3000);
    EXPECT_EQ(Player.pcms, -749);
    EXPECT_EQ(Player.BadDeedDone, 1);
    Player.pcms = 0;
    Player.pcl = 26;
    ChangeAlignment(100);  // 25 x 100 / 50
    EXPECT_EQ(Player.pcms, 50);
}

TEST_F(FormulaTest, BandChangeMovesPiety) {
    // 1000 is the lowest score of band 2, so even a small bad deed crosses into band 1.
    Player.pcms = 1000;
    Player.Piety[2] = 30000;
    Player.Piety[1] = -5000;
    ChangeAlignment(-10);
    EXPECT_EQ(AlignmentBand(), 1);
    // Piety is indexed by band: the band being left loses half, and the debt in the band entered
    // shrinks but stays negative.
    EXPECT_EQ(Player.Piety[2], 15000);
    EXPECT_EQ(Player.Piety[1], -850);
}

TEST_F(FormulaTest, SpeedAndCapacity) {
    Player.BaseSpeed = 100;
    EXPECT_EQ(PlayerSpeed(), 100);
    Player.CurrentAttributes[kDexterity] = 23;  // +3
    EXPECT_EQ(PlayerSpeed(), 103);
    Player.ConditionTimers[kTimerSlowed] = 5;
    // Slowness halves the speed after the Dexterity bonus is added: 103 / 2, cut to 51.
    EXPECT_EQ(PlayerSpeed(), 51);
    Player.BaseSpeed = 5;
    // Dexterity and slowness still apply here: (5 + 3) / 2 = 4, which the floor lifts to 10.
    EXPECT_EQ(PlayerSpeed(), 10);  // never below 10
    EXPECT_EQ(StrengthCapacity(26), 3675);
    EXPECT_EQ(StrengthCapacity(10), 1000);
    EXPECT_EQ(StrengthCapacity(5), 800);
    Player.pcc = kMerchant;
    Player.pcl = 12;
    Player.CurrentAttributes[kStrength] = 10;
    // Twice the 1000 that Strength 10 gives on its own above.
    EXPECT_EQ(CarryingCapacity(), 2000);
}

TEST_F(FormulaTest, CountsForTheScore) {
    Player.kol[50][0] = 100;  // level 50 never counts
    Player.kol[1][3] = 4;
    Player.kol[49][1] = 2;
    EXPECT_EQ(TotalKills(), 6);
    Player.LevelVisited[0][1] = 1;
    Player.LevelVisited[50][0] = 1;
    Player.LevelVisited[7][2] = 1;
    EXPECT_EQ(CountVisitedLevels(), 2);
    Player.pcmil = 3;
    EXPECT_EQ(CountVisitedLevels(), 3);
}

TEST(Calendar, DaysSignsAndMoon) {
    EXPECT_STREQ(StarSignName(359), "Tree");
    // Signs last 30 days and days count from 0, so 359 is day 29 of sign 11, the last day of the
    // year.
    EXPECT_EQ(DayOfMonth(359), 29);
    // The shift wraps within a year of 360 days: 270 + 90 = 360 becomes 0, and 0 becomes 90, the
    // first day of sign 3.
    EXPECT_EQ(ShiftDayOfYear(270), 0);
    EXPECT_STREQ(StarSignName(ShiftDayOfYear(0)), "Unicorn");
    // A day outside the year yields a text holding the number; it does not end the program as a
    // bad tactic does.
    EXPECT_STREQ(StarSignName(400), "illegal star sign (400)");
    EXPECT_STREQ(MoonPhaseName(15), "silver night");
    EXPECT_STREQ(MoonPhaseName(30), "dark night");
    EXPECT_STREQ(MoonPhaseName(8), "second week");
}

TEST(Calendar, GreetingRulesFirstMatchWins) {
    // Dates read year, month, day, weekday. Both December rows share weekday 1 with 4 March, yet
    // get rules 2 and 3 rather than 5 because lower rules are tried first. 0 means no rule
    // matched.
    struct { RealDate d; int rule; } cases[] = {
        {{2024, 7, 2, 2}, 1}, {{2023, 12, 24, 1}, 2}, {{2029, 12, 31, 1}, 3},
        {{2026, 2, 13, 5}, 4}, {{2024, 3, 4, 1}, 5}, {{2024, 3, 5, 2}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GreetingRuleFor(c.d), c.rule) << c.d.month << "/" << c.d.day;
}

TEST_F(FormulaTest, StarSignEffectsAtCreation) {
    Player.Birthday = 2 * 30;  // Wand
    Player.pcms = -2000;        // chaotic: no power points or Mana
    Player.MaxPowerPointsBonus = 5;
    ApplyStarSignEffects();
    // The sign still moves alignment by 500. The result, -1500, is in the chaotic band as well, so
    // the hero counts as chaotic both before and after the move.
    EXPECT_EQ(Player.pcms, -1500);
    EXPECT_EQ(Player.CurrentAttributes[kCharisma], 12);
    EXPECT_EQ(Player.CurrentAttributes[kMana], 10);
    EXPECT_EQ(Player.MaxPowerPointsBonus, 5);
}

}  // namespace
}  // namespace varn
