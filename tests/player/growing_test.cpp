// Growing: level advancement with its rolls and attribute training, the skill
// increases of a level-up, and the corruption points with their gain order,
// losses, depth bands and save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <string>

#include "core/checksum_io.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/message_history.h"
#include "core/print.h"
#include "core/record_codec.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_table.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/skill_training.h"
#include "player/skills.h"
#include "player/upkeep.h"
#include "support/ends_program.h"
#include "support/file_error_test.h"
#include "support/hero_on_level.h"
#include "support/virtual_screen.h"
#include "support/message_log.h"

namespace varn {
namespace {

class GrowingTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        StandInSmallRoom();
        Player.pcl = 1;
        Player.Birthday = 7 * 30;  // Falcon: no sign rule of increases or corruption
        Player.MaxHitPointsBonus = 30;
        Player.MaxPowerPointsBonus = 10;
        Player.AttributeTrainingCountdown = 500;
        // Level L + 2 needs 1000 (L + 1) points.
        for (int k = 0; k < kLevelRollCount; ++k) Player.ExperienceThresholds[k] = 1000u * static_cast<uint32_t>(k + 1);
        SetHitPoints(MaxHitPoints());
        SetPowerPoints(MaxPowerPoints());
        ResetCorruptionOrder();
        SkipMorePromptsFromNoMessages();
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneMessageBuffer();
        ResetUpkeepState();
        HeroOnLevelTest::TearDown();
    }
    static std::string Messages() { return test::SaidSoFar(); }
    static void FreshMessages() { test::ForgetMessages(); }
    static void ExpectOrderIsAPermutation() {
        bool seen[kCorruptionCount] = {};
        for (int i = 0; i < kCorruptionCount; ++i) {
            const int k = CorruptionGainOrder[i];
            ASSERT_TRUE(k >= 0 && k < kCorruptionCount) << i;
            EXPECT_FALSE(seen[k]) << k << " stands twice";
            seen[k] = true;
        }
        EXPECT_EQ(CorruptionGainOrder[18], 18);
        EXPECT_EQ(CorruptionGainOrder[19], 19);
    }
};

// One gain of experience past three thresholds: three levels, each with its
// message and rolls, and the wounds the hero had stay the same wounds.
TEST_F(GrowingTest, ThreeThresholdsGiveThreeLevelsAndKeepTheDeficits) {
    SetHitPoints(MaxHitPoints() - 7);
    SetPowerPoints(MaxPowerPoints() - 3);
    Player.ExperiencePoints = 3500;
    AdvanceExperienceLevels();
    EXPECT_EQ(Player.pcl, 4);
    for (int level = 2; level <= 4; ++level) {
        EXPECT_NE(Messages().find("You have reached level " + std::to_string(level) + "."), std::string::npos)
            << level;
        EXPECT_GE(Player.HitPointRolls[level - 2], 1) << level;
        EXPECT_GE(Player.PowerPointRolls[level - 2], 1) << level;
    }
    EXPECT_EQ(Player.HitPointRolls[3], 0) << "level 5 is not reached";
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints() - 7);
    EXPECT_EQ(Player.PlayerPowerPoints, MaxPowerPoints() - 3);
    // Without a skill that can advance, every attribute trains instead of the screen.
    for (int i = 0; i < kAttributeCount; ++i) EXPECT_GT(Player.AttributeTraining[i], 0) << i;

    // No further threshold: nothing more.
    AdvanceExperienceLevels();
    EXPECT_EQ(Player.pcl, 4);
}

// Level 50 is the end, however much experience comes; beyond it the
// experience of a level opens the skill increase screen and starts again.
TEST_F(GrowingTest, LevelFiftyIsTheEnd) {
    Player.pcl = 48;
    Player.ExperiencePoints = 4000000000u;
    AdvanceExperienceLevels();
    EXPECT_EQ(Player.pcl, 50);
    AdvanceExperienceLevels();
    EXPECT_EQ(Player.pcl, 50);

    LearnSkill(kSkillAlertness, 40);
    SkillSlots[SkillSlot(kSkillAlertness)].reserve = 500;
    const uint32_t span = Player.ExperienceThresholds[48] - Player.ExperienceThresholds[47];
    Player.ExperienceAfterMax = span + 1;
    QueueKeys("AAAAAAAAAA ");
    AdvanceExperienceLevels();
    EXPECT_EQ(Player.ExperienceAfterMax, 0u);
    EXPECT_GT(SkillValue(kSkillAlertness), 40);
}

// The periodic check turns the training counters into attribute changes: a
// debt of 600 may cost a point and is cleared in any case; 600 in hand at the
// potential never raises the attribute, only now and then the potential; an
// attribute at 99 never changes.
TEST_F(GrowingTest, AttributeTrainingAtThePeriodicCheck) {
    struct Case {
        const char* what;
        int32_t training;
        int value, potential;
    };
    const Case cases[] = {
        {"a debt of 600", -600, 14, 18},
        {"600 at the potential", 600, 14, 14},
        {"a great debt at 99", -50000, 99, 99},
        {"a great gain at 99", 50000, 99, 99},
    };
    for (const Case& c : cases) {
        int lowered = 0, raised = 0, potentials = 0;
        for (int trial = 0; trial < 200; ++trial) {
            Player.CurrentAttributes[kStrength] = c.value;
            Player.MaxAttributes[kStrength] = c.potential;
            Player.AttributeTraining[kStrength] = c.training;
            Player.AttributeTrainingCountdown = 1;
            AdvanceExperienceLevels();
            const int now = Player.CurrentAttributes[kStrength];
            lowered += now < c.value;
            raised += now > c.value;
            potentials += Player.MaxAttributes[kStrength] > c.potential;
            EXPECT_LE(Player.MaxAttributes[kStrength], c.potential + 1) << c.what;
            EXPECT_GE(Player.AttributeTrainingCountdown, 1000) << c.what;
            if (c.training < 0) {
                EXPECT_EQ(Player.AttributeTraining[kStrength], 0) << c.what;
            }
        }
        if (c.value == 99) {
            EXPECT_EQ(lowered + raised + potentials, 0) << c.what;
        } else if (c.training < 0) {
            EXPECT_GT(lowered, 0) << c.what;
            EXPECT_EQ(raised, 0) << c.what;
        } else {
            EXPECT_EQ(raised, 0) << c.what;
            EXPECT_GT(potentials, 0) << c.what;
            EXPECT_LT(potentials, 200) << c.what;
        }
    }
    EXPECT_NE(Messages().find("You feel weaker."), std::string::npos);
}

// The number of increases a level-up gives, by Learning, class and level.
TEST_F(GrowingTest, SkillIncreasesPerLevel) {
    struct Case {
        int learning, cls, level, increases;
    };
    const Case cases[] = {
        {10, kFighter, 5, 3}, {14, kFighter, 5, 3}, {15, kFighter, 5, 4}, {30, kFighter, 5, 7},
        {10, kBard, 5, 5},    {10, kBard, 6, 6},    {3, kFighter, 5, 3},
    };
    for (const Case& c : cases) {
        Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = c.learning;
        Player.pcc = c.cls;
        Player.pcl = c.level;
        EXPECT_EQ(SkillIncreasesPerLevel(), c.increases) << c.learning << " " << c.cls << " " << c.level;
    }
}

// The increase screen spends every increase, never lifts a skill past 100,
// pays from the training points first and leaves the bonus as a debt.
TEST_F(GrowingTest, TheIncreaseScreenSpendsItsIncreases) {
    LearnSkill(kSkillAlertness, 90);
    SkillSlots[SkillSlot(kSkillAlertness)].value = 90;
    SkillSlots[SkillSlot(kSkillAlertness)].reserve = 1000;
    SkillSlots[SkillSlot(kSkillAlertness)].training = 0;
    ASSERT_GT(SkillRating(SkillSlot(kSkillAlertness)), 0);
    QueueKeys("AAA ");
    SkillIncreaseScreen();
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_GT(SkillValue(kSkillAlertness), 90);
    EXPECT_LE(SkillValue(kSkillAlertness), 100) << "a skill at 90 gains at most 10";
    EXPECT_LE(SkillSlots[SkillSlot(kSkillAlertness)].training, 0) << "the bonus was spent: a debt or nothing";
    EXPECT_LT(SkillSlots[SkillSlot(kSkillAlertness)].reserve, 1000);
}

// Nothing that can advance: the screen closes at once, increases unspent; the
// only key it reads is the SPACE after its closing word. (A screen that waited
// for a letter would spend its escapes and end the program.)
TEST_F(GrowingTest, TheIncreaseScreenClosesAtOnceWhenNothingCanAdvance) {
    LearnSkill(kSkillAlertness, 100);
    SkillSlots[SkillSlot(kSkillAlertness)].value = 100;
    SkillSlots[SkillSlot(kSkillAlertness)].reserve = 1000;
    ASSERT_EQ(AllSkillsMaxed(), 1);
    QueueKeys(" ");
    const bool ended = test::EndsProgram([] { SkillIncreaseScreen(); });
    EXPECT_FALSE(ended);
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(SkillValue(kSkillAlertness), 100);
    EXPECT_EQ(SkillSlots[SkillSlot(kSkillAlertness)].reserve, 875) << "the reserve keeps seven eighths";
}

// A skill that needs material the hero does not carry cannot be picked: its
// letter spends no increase.
TEST_F(GrowingTest, ASkillWithoutItsMaterialSpendsNoIncrease) {
    LearnSkill(kSkillAlertness, 40);
    SkillSlots[SkillSlot(kSkillAlertness)].reserve = 1000;
    LearnSkill(kSkillCooking, 20);
    SkillSlots[SkillSlot(kSkillCooking)].value = 20;
    SkillSlots[SkillSlot(kSkillCooking)].reserve = 1000;
    ASSERT_EQ(CanAdvanceSkill(kSkillCooking), 0) << "cooking needs its material";
    ASSERT_EQ(SkillIncreasesPerLevel(), 3);
    int alertness = -1, cooking = -1;
    for (int n = 0; n < CountLearnedSkills(); ++n) {
        if (NthLearnedSkill(n) == kSkillAlertness) alertness = n;
        if (NthLearnedSkill(n) == kSkillCooking) cooking = n;
    }
    ASSERT_GE(alertness, 0);
    ASSERT_GE(cooking, 0);
    const std::string a(1, static_cast<char>('A' + alertness));
    const std::string c(1, static_cast<char>('A' + cooking));
    QueueKeys(c + c + a + a + a + " ");
    SkillIncreaseScreen();
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(SkillValue(kSkillCooking), 20);
    const std::vector<std::string>& screens = VirtualKeySnapshots();
    ASSERT_GE(screens.size(), 6u);
    const size_t first = screens.size() - 6;
    for (size_t k = first; k < first + 3; ++k)
        EXPECT_NE(screens[k].find("(1 of 3)"), std::string::npos) << "key " << k - first << ":\n" << screens[k];
    EXPECT_NE(screens[first + 4].find("(3 of 3)"), std::string::npos) << screens[first + 4];
}

// Points from each source by the hero's alignment, class and level.
TEST_F(GrowingTest, CorruptionPointsByAlignmentAndClass) {
    struct Case {
        const char* what;
        int32_t alignment;
        int cls, level, n;
        int32_t points;
    };
    const Case cases[] = {
        {"neutral", 0, kFighter, 10, 100, 100},
        {"lawful", 2000, kFighter, 10, 100, 90},
        {"very lawful", 6000, kFighter, 10, 100, 70},
        {"lawful, at least one", 2000, kFighter, 10, 1, 1},
        {"very chaotic", -6000, kFighter, 10, 100, 130},
        {"a monk of level 50", 0, kMonk, 50, 100, 90},
        {"a farmer of level 50", 0, kFarmer, 50, 100, 70},
        {"a monk of level 49", 0, kMonk, 49, 100, 100},
        {"purified below nothing", 0, kFighter, 10, -500, 0},
        {"not above the limit", 0, kFighter, 10, 1000000, 19999},
    };
    for (const Case& c : cases) {
        Player.pcs = 0;
        Player.pcp = 0;
        ResetCorruptionOrder();
        Player.pcms = c.alignment;
        Player.pcc = c.cls;
        Player.pcl = c.level;
        Player.MaxHitPointsBonus = 500;
        SetHitPoints(MaxHitPoints());
        AddCorruptionPoints(c.n);
        EXPECT_EQ(Player.pcs, c.points) << c.what;
    }
}

// 17,000 points give seventeen corruptions in the order, with the extreme
// message and the key hint of the first; purification takes the latest ones
// back and shuffles only what is not yet gained.
TEST_F(GrowingTest, CorruptionsComeAndGoInTheirOrder) {
    InitializeChaosPowers();
    ExpectOrderIsAPermutation();
    Player.MaxHitPointsBonus = 500;
    SetHitPoints(MaxHitPoints());
    AddCorruptionPoints(17000);
    EXPECT_EQ(CorruptionCount(), 17);
    EXPECT_EQ(std::popcount(static_cast<uint32_t>(Player.pcp)), 17);
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(HasCorruption(CorruptionGainOrder[i])) << i;
    const std::string said = Messages();
    EXPECT_NE(said.find("extreme corruption"), std::string::npos) << said;
    EXPECT_NE(said.find("review your state of corruption"), std::string::npos) << said;
    EXPECT_EQ(test::CountOf(said, "review your state of corruption"), 1) << "only before the first";

    int32_t before[kCorruptionCount];
    std::copy(std::begin(CorruptionGainOrder), std::end(CorruptionGainOrder), before);
    FreshMessages();
    AddCorruptionPoints(-2500);
    EXPECT_EQ(CorruptionCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(CorruptionGainOrder[i], before[i]) << "a gained place does not move: " << i;
        EXPECT_TRUE(HasCorruption(before[i])) << i;
    }
    for (int i = 14; i < 17; ++i) EXPECT_FALSE(HasCorruption(before[i])) << "lost: " << i;
    EXPECT_NE(Messages().find("cleansed"), std::string::npos);
    ExpectOrderIsAPermutation();

    // From nineteen to eighteen no place is open to shuffle, and none is drawn.
    Player.pcs = 19500;
    AddCorruptionPoints(-1000);
    EXPECT_EQ(CorruptionCount(), 18);
    ExpectOrderIsAPermutation();
    ReshuffleCorruptionOrder();
    ExpectOrderIsAPermutation();
}

// The corruption screen: the corruptions of the order the points give, then
// one gained outside the order, each with its letter and description.
TEST_F(GrowingTest, TheCorruptionScreenListsTheOrderThenTheRest) {
    InitializeChaosPowers();
    const int first = CorruptionGainOrder[0];
    const int second = CorruptionGainOrder[1];
    const int direct = CorruptionGainOrder[5];
    Player.pcs = 2000;
    Player.pcp = (1 << first) | (1 << second) | (1 << direct);
    QueueKeys(" ");
    ShowCorruptions();
    const std::vector<std::string> rows = test::ScreenRows(VirtualLastKeySnapshot(), 25);
    EXPECT_NE(rows[0].find(" Effects of corruption "), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].find('-'), 0u) << rows[0];
    EXPECT_EQ(rows[2], std::string("A - ") + CorruptionDescription(first));
    EXPECT_EQ(rows[3], std::string("B - ") + CorruptionDescription(second));
    EXPECT_EQ(rows[4], std::string("C - ") + CorruptionDescription(direct));
    EXPECT_EQ(rows[5], "");
    // Every description fits its line on the narrowest screen.
    for (int k = 0; k < kCorruptionCount; ++k)
        EXPECT_LE(std::strlen(CorruptionDescription(k)), static_cast<size_t>(kCorruptionDescriptionWidth)) << k;
    EXPECT_LE(4 + kCorruptionDescriptionWidth, kMinScreenWidth - 1);
}

// Very thin halves the stored weight and its loss doubles it back.
TEST_F(GrowingTest, VeryThinHalvesTheWeight) {
    Player.BodyWeight = 80;
    GainCorruption(kCorruptionVeryThin);
    EXPECT_EQ(Player.BodyWeight, 40);
    GainCorruption(kCorruptionVeryThin);
    EXPECT_EQ(Player.BodyWeight, 40) << "a corruption held is not gained twice";
    LoseCorruption(kCorruptionVeryThin);
    EXPECT_EQ(Player.BodyWeight, 80);
}

// How often the level corrupts, by its depth; the deep main dungeon gives
// three points at a time, and the later days of the year more again.
TEST_F(GrowingTest, CorruptionFromTheLevelByDepth) {
    struct Case {
        int depth, day;
        int32_t points;  // over 60 turns
    };
    const Case cases[] = {{5, 0, 0},   {9, 0, 0},    {10, 0, 3},   {19, 0, 3},    {25, 0, 4},
                          {35, 0, 6},  {40, 0, 12},  {44, 0, 12},  {45, 0, 90},   {60, 0, 90},
                          {45, 91, 120}, {15, 181, 9}, {15, 300, 12}, {5, 300, 0}};
    for (const Case& c : cases) {
        Player.pcs = 0;
        Player.pcp = 0;
        Player.pcms = 0;
        Player.GameClock[3] = c.day;
        Player.mdl = 1;
        Player.sdl = kBranchMain;
        Player.LevelTable[1][0].linfo = kLevelTypeOrdinary;
        Player.LevelTable[1][0].depth = c.depth;
        Player.LevelTable[1][0].LevelFlags = 0;
        for (Player.pcmov = 1; Player.pcmov <= 60; ++Player.pcmov) CorruptionUpkeep();
        EXPECT_EQ(Player.pcs, c.points) << "depth " << c.depth << ", day " << c.day;
    }
}

// The save record of the order: a round trip, and damage refused with the
// record's own message.
class ChaosRecordTest : public test::FileErrorTest {
protected:
    void TearDown() override {
        ResetCorruptionOrder();
        FileErrorTest::TearDown();
    }
    static std::FILE* FileOf(const std::vector<int32_t>& words) {
        std::FILE* file = std::tmpfile();
        for (int32_t w : words) {
            const uint32_t u = static_cast<uint32_t>(w);
            const unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                            static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
            std::fwrite(bytes, 1, 4, file);
        }
        std::rewind(file);
        return file;
    }
    static std::string Failure(const RecordStream& stream) {
        char text[300];
        FormatRecordError(stream, text, sizeof text);
        return text;
    }
};

TEST_F(ChaosRecordTest, TheOrderRoundTripsAndDamageIsRefused) {
    InitializeChaosPowers();
    int32_t saved[kCorruptionCount];
    std::copy(std::begin(CorruptionGainOrder), std::end(CorruptionGainOrder), saved);
    std::FILE* file = std::tmpfile();
    {
        RecordStream out{file};
        SaveChaosPowers(out);
        ASSERT_TRUE(RecordsOk(out));
    }
    ResetCorruptionOrder();
    std::rewind(file);
    {
        RecordStream in{file};
        RestoreChaosPowers(in);
        EXPECT_TRUE(RecordsOk(in)) << Failure(in);
    }
    std::fclose(file);
    EXPECT_TRUE(std::equal(std::begin(saved), std::end(saved), std::begin(CorruptionGainOrder)));

    std::vector<int32_t> natural = {kCorruptionCount};
    for (int k = 0; k < kCorruptionCount; ++k) natural.push_back(k);
    struct Case {
        const char* what;
        int index;  // into the words after the count
        int32_t value;
        const char* says;
    };
    const Case cases[] = {
        {"an entry twice", 3, 5, "not a permutation"},
        {"the end of the game moved", 2, 18, "not a permutation"},
        {"an entry out of range", 7, 20, "out of range"},
        {"a negative entry", 0, -1, "out of range"},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> words = natural;
        words[static_cast<size_t>(c.index) + 1] = c.value;
        std::FILE* damaged = FileOf(words);
        RecordStream in{damaged, RecordSource::SavedGame};
        RestoreChaosPowers(in);
        EXPECT_FALSE(RecordsOk(in)) << c.what;
        EXPECT_NE(Failure(in).find(c.says), std::string::npos) << c.what << ": " << Failure(in);
        EXPECT_NE(Failure(in).find("chaos power data"), std::string::npos) << c.what << ": " << Failure(in);
        std::fclose(damaged);
    }

    // More corruptions than the game knows end the game with the version's words.
    std::vector<int32_t> tooMany = {21};
    for (int k = 0; k < 21; ++k) tooMany.push_back(k % 20);
    std::FILE* many = FileOf(tooMany);
    RecordStream in{many, RecordSource::SavedGame};
    EXPECT_TRUE(test::EndsProgram([&] { RestoreChaosPowers(in); }));
    EXPECT_NE(console_.find("provides only 20 of the 21"), std::string::npos) << console_;
    std::fclose(many);
}

}  // namespace
}  // namespace varn
