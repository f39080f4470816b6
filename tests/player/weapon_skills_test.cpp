// Weapon skills: thresholds by class, race and star sign, training marks and
// the opponent's allowance, the bonus tables, the attack energy, the screen
// and the log, and the save record with its damaged forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "core/record_codec.h"
#include "core/virtual_terminal.h"
#include "items/item_fixture.h"
#include "monsters/monsters.h"
#include "player/calendar.h"
#include "player/weapon_skills.h"
#include "support/byte_file.h"
#include "support/ends_program.h"

namespace varn::test {
namespace {

// Exercises the global table that holds a level, training marks and sixteen thresholds for each
// weapon skill. Tests bring the table to its starting state, adjust its thresholds for the hero or
// raise and train skills, then read the result through bonuses, attack cost, screen, log and save
// record. Marks lead to a level once they reach the threshold of the next one, and the thresholds
// depend on the Player's class, race and birthday, so those must be set before the adjustment. The
// record tests further down edit saved bytes to see which values are taken back and which end the
// program.
class WeaponSkillTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        InitializeWeaponSkills();
        Player.Birthday = 7 * 30;  // Falcon: no sign rule
    }
    void TearDown() override {
        // The table is global, so levels and thresholds changed by a test are put back before the
        // next one runs.
        InitializeWeaponSkills();
        DoneConfiguration();
        ItemTest::TearDown();
    }
    // A reference into the live table, so it shows what adjustment or restoring has just written.
    static int32_t& Threshold(int skill, int j) { return WeaponSkills[skill].thresholds[j]; }
    // What the message rows showed: the history and the rows now.
    static std::string Messages() {
        // A message may still stand on the rows or may have moved to the history, so both are
        // joined and a search finds it in either place.
        std::string all;
        for (int i = 0; i < MessageHistoryCount(); ++i) all += MessageHistoryLine(i) + "\n";
        return all + ScreenRow(0) + "\n" + ScreenRow(1);
    }
};

TEST_F(WeaponSkillTest, DefaultThresholdsFollowTheirSeries) {
    // After 15 and 25 each threshold is the sum of the two before it: 15 + 25 = 40, 25 + 40 = 65,
    // up to 4935 + 7985 = 12920. Entry 0 stands outside the series.
    const int32_t expected[kWeaponSkillThresholds] = {0,   15,  25,   40,   65,   105,  170,  275,
                                                      445, 720, 1165, 1885, 3050, 4935, 7985, 12920};
    for (int j = 0; j < kWeaponSkillThresholds; ++j) {
        EXPECT_EQ(WeaponSkillThreshold(j), expected[j]) << j;
        for (int s = 0; s < kWeaponSkillCount; ++s) ASSERT_EQ(Threshold(s, j), expected[j]) << s << " " << j;
    }
}

// The first threshold of a skill after the adjustment, by class, race and sign.
TEST_F(WeaponSkillTest, ThresholdsAdjustByClassRaceAndSign) {
    // Divisions are whole-number ones and drop the fraction at their own step, so the order can
    // show. A sling starts at 15 / 2 = 7 and the Wizard doubles that to 14; doubling first would
    // have given 15. Likewise the Dragon's tenth takes nothing from 7 but 1 from 12, which gives 7
    // and 11. The second threshold is checked because it often rounds differently from the first.
    const struct {
        int cls, race, sign, skill;
        int32_t first;   // threshold 1
        int32_t second;  // threshold 2
    } cases[] = {
        {kFighter, kHuman, kSignFalcon, kWeaponSkillSwords, 15, 25},
        {kFighter, kHuman, kSignFalcon, kWeaponSkillSlings, 7, 12},       // missiles halved
        {kWizard, kHuman, kSignFalcon, kWeaponSkillDaggers, 30, 50},      // doubled
        {kWizard, kHuman, kSignFalcon, kWeaponSkillSlings, 14, 24},       // halved, then doubled
        {kNecromancer, kHuman, kSignFalcon, kWeaponSkillShields, 30, 50},
        {kPriest, kHuman, kSignFalcon, kWeaponSkillMaces, 22, 37},        // t + t/2
        {kDruid, kHuman, kSignFalcon, kWeaponSkillBows, 10, 18},          // 7 + 3, 12 + 6
        {kFarmer, kHuman, kSignFalcon, kWeaponSkillPolearms, 12, 20},     // t - t/5
        {kFarmer, kHuman, kSignFalcon, kWeaponSkillSwords, 15, 25},
        {kFighter, kHurthling, kSignFalcon, kWeaponSkillSlings, 5, 8},    // 7 - 7/3
        {kFighter, kHurthling, kSignFalcon, kWeaponSkillThrownRocks, 5, 8},
        {kFighter, kHurthling, kSignFalcon, kWeaponSkillBows, 7, 12},
        {kFighter, kGnome, kSignFalcon, kWeaponSkillCrossbows, 6, 9},     // 7 - 7/4
        {kFighter, kHuman, kSignDragon, kWeaponSkillSwords, 14, 23},      // t - t/10 on every skill
        {kFighter, kHuman, kSignDragon, kWeaponSkillSlings, 7, 11},
        {kFighter, kHuman, kSignSword, kWeaponSkillSwords, 12, 20},       // t - t/5 on melee skills
        {kFighter, kHuman, kSignSword, kWeaponSkillShields, 15, 25},
        {kWizard, kHurthling, kSignSword, kWeaponSkillDaggers, 24, 40},   // sign first, then class
        {kWizard, kHurthling, kSignFalcon, kWeaponSkillSlings, 10, 16},   // 14 - 14/3, 24 - 24/3
    };
    for (const auto& c : cases) {
        // Back to the default thresholds, so that the adjustment of one row cannot carry over into
        // the next.
        InitializeWeaponSkills();
        Player.pcc = c.cls;
        Player.pcr = c.race;
        // A sign spans thirty days, so thirty times its number is a birthday that falls under it.
        Player.Birthday = static_cast<int16_t>(30 * c.sign);
        AdjustWeaponSkillThresholds();
        EXPECT_EQ(Threshold(c.skill, 1), c.first) << "class " << c.cls << " race " << c.race << " skill " << c.skill;
        EXPECT_EQ(Threshold(c.skill, 2), c.second) << "class " << c.cls << " race " << c.race << " skill " << c.skill;
        EXPECT_EQ(Threshold(c.skill, 0), 0);
    }
}

TEST_F(WeaponSkillTest, MarksRaiseOneLevelAtTheThreshold) {
    QueueKeys(std::string(8, ' '));  // for the (more) prompts between the messages
    const int s = kWeaponSkillSwords;
    // Level 1 needs 15 marks: fourteen leave the level at 0 with one to go, and the fifteenth
    // raises it and sets the marks back to 0.
    for (int k = 0; k < 14; ++k) TrainWeaponSkill(nullptr, s);
    EXPECT_EQ(WeaponSkillLevel(s), 0);
    EXPECT_EQ(WeaponSkillMarksNeeded(s), 1);
    TrainWeaponSkill(nullptr, s);
    EXPECT_EQ(WeaponSkillLevel(s), 1);
    EXPECT_EQ(WeaponSkills[s].marks, 0);
    EXPECT_NE(Messages().find("improved your skill in swords to level 1"), std::string::npos) << Messages();

    // Many marks at once raise one level only; the surplus is lost.
    TrainWeaponSkillBy(nullptr, s, 1000);
    // Level 2 needs 25 marks. The 1000 given would pay for several levels, yet they buy this one
    // and the other 975 are dropped.
    EXPECT_EQ(WeaponSkillLevel(s), 2);
    EXPECT_EQ(WeaponSkills[s].marks, 0);
    // Level 3 needs 40, so 39 stops one short. That makes the next two calls telling: a mark
    // wrongly added for 0 would raise the level, and one taken for -5 would lower the count.
    TrainWeaponSkillBy(nullptr, s, 39);
    EXPECT_EQ(WeaponSkills[s].marks, 39);
    TrainWeaponSkillBy(nullptr, s, 0);
    TrainWeaponSkillBy(nullptr, s, -5);
    EXPECT_EQ(WeaponSkills[s].marks, 39);

    // A master gets no marks; a skill of -1 nothing at all.
    RaiseWeaponSkill(s, 20);
    TrainWeaponSkill(nullptr, s);
    TrainWeaponSkillBy(nullptr, s, 5);
    // The 39 marks from before must be gone as well, not just the new ones refused.
    EXPECT_EQ(WeaponSkills[s].marks, 0);
    EXPECT_EQ(WeaponSkillMarksNeeded(s), 0);
    // There is nothing to compare after these calls; they have to return without using -1 as an
    // index into the table.
    TrainWeaponSkill(nullptr, kWeaponSkillNone);
    TrainWeaponSkillBy(nullptr, kWeaponSkillNone, 3);

    // The shields have their own words.
    for (int k = 0; k < 15; ++k) TrainWeaponSkill(nullptr, kWeaponSkillShields);
    EXPECT_EQ(WeaponSkillLevel(kWeaponSkillShields), 1);
    EXPECT_NE(Messages().find("a shield (level 1)"), std::string::npos) << Messages();
}

TEST_F(WeaponSkillTest, TheOpponentsAllowanceLimitsMeleeAndShieldMarks) {
    // The braces zero the remaining fields of the monster, so its training budget is the one thing
    // set on purpose.
    Monster m{};
    m.trainingBudget = 3;
    // Five marks are asked for and three are left in the budget, so three are given and the budget
    // falls to 0, never below. The next three calls then find nothing to draw on.
    TrainWeaponSkillBy(&m, kWeaponSkillAxes, 5);
    EXPECT_EQ(WeaponSkills[kWeaponSkillAxes].marks, 3) << "cut to the allowance";
    EXPECT_EQ(m.trainingBudget, 0);
    TrainWeaponSkill(&m, kWeaponSkillAxes);
    TrainWeaponSkill(&m, kWeaponSkillShields);
    TrainWeaponSkillBy(&m, kWeaponSkillShields, 2);
    EXPECT_EQ(WeaponSkills[kWeaponSkillAxes].marks, 3);
    EXPECT_EQ(WeaponSkills[kWeaponSkillShields].marks, 0);
    // Missile skills pay no heed to it.
    TrainWeaponSkill(&m, kWeaponSkillBows);
    TrainWeaponSkillBy(&m, kWeaponSkillBows, 2);
    // One mark and then two, all granted although the budget is 0.
    EXPECT_EQ(WeaponSkills[kWeaponSkillBows].marks, 3);

    m.trainingBudget = 2;
    TrainWeaponSkill(&m, kWeaponSkillDaggers);
    // A single mark costs the budget one, just as a mark given in bulk does.
    EXPECT_EQ(m.trainingBudget, 1);
    // The melee forms train only the melee skills.
    TrainMeleeWeaponSkill(&m, kWeaponSkillShields);
    // Without an opponent there is no budget to stop this call, so the sling's marks stay at 0
    // because of the kind of skill alone.
    TrainMeleeWeaponSkillBy(nullptr, kWeaponSkillSlings, 4);
    // The refused shield mark must not have been charged: the skill is checked before the budget
    // is touched.
    EXPECT_EQ(m.trainingBudget, 1);
    EXPECT_EQ(WeaponSkills[kWeaponSkillSlings].marks, 0);
    TrainMeleeWeaponSkillBy(&m, kWeaponSkillDaggers, 4);
    // One dagger mark from before plus the single one the budget still allowed, out of four asked
    // for.
    EXPECT_EQ(WeaponSkills[kWeaponSkillDaggers].marks, 2);
}

TEST_F(WeaponSkillTest, BonusesByGroupAndLevel) {
    // Groups have their own tables: missile skills add range and no defence, shields add defence
    // alone, and melee skills never add range. Levels 3 and 4 of the staves lie on both sides of
    // the step from Basic to Skilled.
    const struct {
        int skill, level, toHit, damage, defence, range;
        const char* title;
    } cases[] = {
        {kWeaponSkillUnarmed, 0, 0, 0, 0, 0, "Unskilled"},
        {kWeaponSkillUnarmed, 15, 12, 12, 12, 0, "Grand Master"},
        {kWeaponSkillDaggers, 9, 9, 5, 2, 0, "Expert"},
        {kWeaponSkillSwords, 11, 10, 7, 4, 0, "Master"},
        {kWeaponSkillAxes, 15, 18, 16, 4, 0, "Grand Master"},
        {kWeaponSkillWhips, 7, 8, 4, 7, 0, "Skilled"},
        {kWeaponSkillPolearms, 14, 18, 11, 20, 0, "Master"},
        {kWeaponSkillTwoHanded, 13, 16, 21, 5, 0, "Master"},
        {kWeaponSkillStaves, 4, 4, 1, 5, 0, "Skilled"},
        {kWeaponSkillStaves, 3, 3, 0, 3, 0, "Basic"},
        {kWeaponSkillBows, 7, 14, 10, 0, 2, "Skilled"},
        {kWeaponSkillBoomerangs, 15, 30, 22, 0, 5, "Grand Master"},
        {kWeaponSkillShields, 6, 0, 0, 12, 0, "Skilled"},
    };
    for (const auto& c : cases) {
        // Without this, the level of an earlier row with the same skill, such as 15 for unarmed,
        // would still be there.
        InitializeWeaponSkills();
        RaiseWeaponSkill(c.skill, c.level);
        EXPECT_EQ(WeaponSkillToHit(c.skill), c.toHit) << c.skill << " at " << c.level;
        EXPECT_EQ(WeaponSkillDamage(c.skill), c.damage) << c.skill << " at " << c.level;
        EXPECT_EQ(WeaponSkillDefense(c.skill), c.defence) << c.skill << " at " << c.level;
        EXPECT_EQ(WeaponSkillRangeBonus(c.skill), c.range) << c.skill << " at " << c.level;
        EXPECT_STREQ(WeaponSkillLevelName(c.skill), c.title);
        // Mastery means level 15 and not the title: levels 11, 13 and 14 are already called Master
        // but do not count.
        EXPECT_EQ(WeaponSkillMastered(c.skill), c.level == 15);
    }
    // Below the table, just past its end and far beyond it: all three read as level 0 with no
    // bonus and an empty name. Types without a skill yield -1, as the torch does below, so such a
    // value can reach these functions.
    for (int none : {-1, kWeaponSkillCount, 1000}) {
        EXPECT_EQ(WeaponSkillLevel(none), 0);
        EXPECT_EQ(WeaponSkillToHit(none) + WeaponSkillDamage(none) + WeaponSkillDefense(none), 0);
        EXPECT_FALSE(WeaponSkillMastered(none));
        EXPECT_STREQ(WeaponSkillName(none), "");
    }
}

TEST_F(WeaponSkillTest, AttackEnergyFallsWithTheLevel) {
    // The cost falls by 20 a level up to level 4, by 25 up to level 8, by 30 up to level 12 and by
    // 35 after that: 1000 - 4 * 20 = 920, then 920 - 4 * 25 = 820.
    const int32_t energy[16] = {1000, 980, 960, 940, 920, 895, 870, 845, 820, 790, 760, 730, 700, 665, 630, 595};
    for (int level = 0; level <= 15; ++level) {
        InitializeWeaponSkills();
        RaiseWeaponSkill(TypeWeaponSkill(kItemSword), level);
        RaiseWeaponSkill(kWeaponSkillUnarmed, level);
        // The argument is an item type, not a skill. Here -1 means bare hands and uses the unarmed
        // skill, whereas -1 as a skill means none.
        EXPECT_EQ(WeaponSkillAttackCost(kItemSword), energy[level]) << level;
        EXPECT_EQ(WeaponSkillAttackCost(-1), energy[level]) << "bare hands at " << level;
    }
    // The fixed cost applies to types without a skill, so the torch must be one for the next check
    // to mean anything.
    ASSERT_EQ(TypeWeaponSkill(kItemTorch), -1);
    EXPECT_EQ(WeaponSkillAttackCost(kItemTorch), kAttackCostWithoutSkill);
}

TEST_F(WeaponSkillTest, TheScreenShowsEveryGroupAndNoMarksForAMaster) {
    RaiseWeaponSkill(kWeaponSkillSwords, 15);
    RaiseWeaponSkill(kWeaponSkillShields, 3);
    // Level 4 needs 65 marks, so ten given at level 3 leave the 55 that the last row of the screen
    // must show.
    TrainWeaponSkillBy(nullptr, kWeaponSkillShields, 10);
    Player.ActionTookTime = 1;
    // The screen waits for a key, so one is queued before it opens.
    QueueKeys("Z");
    ShowWeaponSkills();
    EXPECT_EQ(Player.ActionTookTime, 0);
    // The screen as it stood when the key was read, before the map came back.
    const std::vector<std::string> shown = ScreenRows(VirtualLastKeySnapshot(), 25);
    EXPECT_EQ(shown[0].find("Melee weapons"), 0u) << shown[0];
    EXPECT_NE(shown[0].find("Marks"), std::string::npos);
    // Two rows come before the first skill, and the melee skills follow in the order of their
    // numbers, so the number gives the row.
    const std::string swords = shown[2 + kWeaponSkillSwords];
    EXPECT_EQ(swords.find("Swords"), 0u) << swords;
    EXPECT_NE(swords.find(" 15   +18   +12   +6   Grand Master"), std::string::npos) << swords;
    const std::string axes = shown[2 + kWeaponSkillAxes];
    // An untrained skill shows the whole first threshold as still needed.
    EXPECT_NE(axes.find("Unskilled            15"), std::string::npos) << axes;
    EXPECT_EQ(shown[12].find("Missile weapons"), 0u) << shown[12];
    EXPECT_NE(shown[12].find("Rng"), std::string::npos);
    EXPECT_EQ(shown[22].find("Shields"), 0u) << shown[22];
    EXPECT_NE(shown[24].find("  3    +6              Basic                55"), std::string::npos) << shown[24];
}

TEST_F(WeaponSkillTest, TheLogHoldsTheSameLines) {
    RaiseWeaponSkill(kWeaponSkillSwords, 15);
    // The log is emptied first so that the loop below gathers just what this call writes.
    ClearLog(1);
    LogWeaponSkills();
    std::string all;
    for (int i = 0; i < LogLineCount; ++i) all += std::string(LogLine(i)) + "\n";
    ClearLog(0);
    EXPECT_EQ(std::string(LogLine(0)), "");
    EXPECT_NE(all.find("Weapon skills"), std::string::npos);
    // The newline is the one added by the loop, so finding it right after the title and a space
    // proves that the marks column is blank.
    EXPECT_NE(all.find("Grand Master \n"), std::string::npos) << "no marks for a master:\n" << all;
    EXPECT_NE(all.find("Unskilled            15\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Shields"), std::string::npos);
}

// Reads and edits the saved table as bytes. It begins with a four-byte count of skills, followed
// by 72 bytes for each: level, marks and sixteen thresholds, four bytes apiece and lowest byte
// first (4 + 4 + 64 = 72). A change to the saved layout has to be followed in these helpers.
class WeaponSkillRecordTest : public WeaponSkillTest {
protected:
    // The bytes are read before the file is closed, because a tmpfile vanishes on closing.
    std::vector<uint8_t> Saved() {
        std::FILE* file = std::tmpfile();
        SaveWeaponSkills(file);
        std::vector<uint8_t> bytes = BytesOf(file);
        std::fclose(file);
        return bytes;
    }
    static int32_t At(const std::vector<uint8_t>& b, size_t at) {
        // The top byte is widened to unsigned before the shift, since a value of 128 or more moved
        // up by 24 would not fit a signed int. This is what lets negative numbers be read back.
        return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
    }
    static void Put(std::vector<uint8_t>& b, size_t at, int32_t v) {
        // Shifting the unsigned form gives the two's complement bytes of a negative value, so -1
        // is written as four bytes of 255.
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
    }
    // The 4 skips the count: skill 1 starts at 4 + 72 = 76 and skill 18 at 4 + 1296 = 1300.
    static size_t RecordAt(int skill) { return 4 + 72 * static_cast<size_t>(skill); }
};

TEST_F(WeaponSkillRecordTest, TheRecordRoundTrips) {
    Player.pcc = kWizard;
    AdjustWeaponSkillThresholds();
    RaiseWeaponSkill(kWeaponSkillDaggers, 4);
    // A Wizard needs 2 * 105 = 210 marks for level 5 with daggers, so the 17 stay as marks and can
    // be looked for in the record.
    TrainWeaponSkillBy(nullptr, kWeaponSkillDaggers, 17);
    RaiseWeaponSkill(kWeaponSkillShields, 15);
    const std::vector<uint8_t> bytes = Saved();
    ASSERT_EQ(bytes.size(), 4u + 19 * 72);
    EXPECT_EQ(At(bytes, 0), 19);
    EXPECT_EQ(At(bytes, RecordAt(1)), 4);
    EXPECT_EQ(At(bytes, RecordAt(1) + 4), 17);
    EXPECT_EQ(At(bytes, RecordAt(1) + 8 + 4), 30) << "threshold 1 of a Wizard";
    EXPECT_EQ(At(bytes, RecordAt(18)), 15);

    // A copy, not a reference: the next line wipes the table it is compared with.
    const WeaponSkillState kept = WeaponSkills[kWeaponSkillDaggers];
    InitializeWeaponSkills();
    std::FILE* file = TemporaryFileWith(bytes);
    RestoreWeaponSkills(file);
    std::fclose(file);
    EXPECT_EQ(WeaponSkillLevel(kWeaponSkillDaggers), 4);
    EXPECT_EQ(WeaponSkills[kWeaponSkillDaggers].marks, kept.marks);
    // Nothing adjusts the thresholds after the reset, so the doubled values can only have come
    // from the record.
    for (int j = 0; j < kWeaponSkillThresholds; ++j) EXPECT_EQ(Threshold(kWeaponSkillDaggers, j), kept.thresholds[j]);
    EXPECT_EQ(WeaponSkillLevel(kWeaponSkillShields), 15);
}

// A threshold of 0 is one a game saves (threshold 0 of every skill, which no
// level consults); it is read back as it stands, wherever it is.
TEST_F(WeaponSkillRecordTest, AThresholdOfZeroIsReadBack) {
    std::vector<uint8_t> bytes = Saved();
    ASSERT_EQ(At(bytes, RecordAt(kWeaponSkillAxes) + 8), 0) << "threshold 0 as the game saves it";
    for (int j = 0; j < kWeaponSkillThresholds; ++j) Put(bytes, RecordAt(kWeaponSkillAxes) + 8 + 4 * j, 0);
    std::FILE* file = TemporaryFileWith(bytes);
    // Zero is accepted where a negative threshold is refused. The record has to load without
    // ending the program, and the zeros must then replace the default thresholds.
    EXPECT_FALSE(EndsProgram([&] { RestoreWeaponSkills(file); }));
    std::fclose(file);
    for (int j = 0; j < kWeaponSkillThresholds; ++j) EXPECT_EQ(Threshold(kWeaponSkillAxes, j), 0) << j;
}

TEST_F(WeaponSkillRecordTest, AShorterTableLeavesTheRestAtTheStart) {
    RaiseWeaponSkill(kWeaponSkillSwords, 5);
    std::vector<uint8_t> bytes = Saved();
    // The count is lowered to 5 and the file cut to match, leaving 4 + 5 * 72 = 364 bytes. Both
    // must change together, since a count of more records than the file holds ends the program.
    Put(bytes, 0, 5);
    bytes.resize(RecordAt(5));
    InitializeWeaponSkills();
    RaiseWeaponSkill(kWeaponSkillShields, 9);  // what was there before goes
    std::FILE* file = TemporaryFileWith(bytes);
    RestoreWeaponSkills(file);
    std::fclose(file);
    EXPECT_EQ(WeaponSkillLevel(kWeaponSkillSwords), 5);
    EXPECT_EQ(WeaponSkillLevel(kWeaponSkillShields), 0);
    // 40 is the default for entry 3: skills absent from the record get their starting thresholds
    // as well as level 0.
    EXPECT_EQ(Threshold(kWeaponSkillShields, 3), 40);
}

TEST_F(WeaponSkillRecordTest, DamagedOrForeignRecordsEndWithTheirMessage) {
    const std::vector<uint8_t> whole = Saved();
    // Returns a copy of the good record with one number replaced, so a row holds a single fault
    // and its message can be traced to it.
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = whole;
        Put(b, at, v);
        return b;
    };
    // A count above 19 is reported as a save with more skills than this game has, a negative one
    // as damage. Level 16 is one past the highest, and the offset 8 + 12 is threshold 3. Dropping
    // three bytes leaves one byte of the last threshold of skill 18. Some rows give just a part of
    // the message to look for.
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {with(0, 25), "VARN Version 0.9.9 does only use 19 weapon skills compared to the 25 weapon skills"},
        {with(0, 20), "compared to the 20 weapon skills contained in the save file for this character."},
        {with(0, -1), "The weapon skill limit of the saved game is damaged: -1 is out of range."},
        {with(RecordAt(3), 16), "The weapon skill data #3 of the saved game is damaged: level is out of range (16)."},
        {with(RecordAt(7), -2), "#7 of the saved game is damaged: level is out of range (-2)."},
        {with(RecordAt(0) + 4, -1), "The weapon skill data #0 of the saved game is damaged: marks is out of range (-1)."},
        {with(RecordAt(2) + 8 + 12, -40), "#2 of the saved game is damaged: thresholds is out of range (-40)."},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 3),
         "Could not restore weapon skill data #18: the file ends in thresholds."},
    };
    for (const auto& c : cases) {
        InitializeWeaponSkills();
        // A mark to recognise the old table by: axes at level 2 must still be there after the
        // failed restore, even when the fault lies in the last record and those before it were
        // readable.
        RaiseWeaponSkill(kWeaponSkillAxes, 2);
        std::FILE* file = TemporaryFileWith(c.bytes);
        EXPECT_TRUE(EndsProgramWith([&] { RestoreWeaponSkills(file); }, c.message));
        std::fclose(file);
        // The expected end of the program leaves its fatal state set, which is undone before the
        // next row provokes another.
        ResetFatalState();
        // Nothing of a damaged table is taken over.
        EXPECT_EQ(WeaponSkillLevel(kWeaponSkillAxes), 2) << c.message;
    }
}

}  // namespace
}  // namespace varn::test
