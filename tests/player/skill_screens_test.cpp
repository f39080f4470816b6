// The skill screens through the virtual terminal (line layout, quick marks,
// paging, choosing), and the order of the paired draws of the starting skills.
#include <gtest/gtest.h>

#include <string>

#include "player/player.h"
#include "player/skills.h"
#include "player_fixture.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "core/logging.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

// Gives each test an open virtual terminal of 25 rows and 80 columns and a Thief as the player.
// The page size of 18 lines and the 79-column title checked below depend on these dimensions. The
// base fixture is set up first and torn down last, with the screen living in between.
class SkillScreenTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        DoneConfiguration();
        test::OpenVirtualScreen(25, 80);
        Player.pcc = kThief;
    }
    void TearDown() override {
        test::CloseVirtualScreen();
        DoneConfiguration();
        PlayerTest::TearDown();
    }
};

TEST_F(SkillScreenTest, ListLinesKeepTheirColumns) {
    GiveSkill(kSkillDodge, 40);
    GiveSkill(kSkillCooking, 5);
    GiveSkill(kSkillPickLocks, 100);
    SetSkillQuickMark(kSkillCooking, 3);
    // Keys are queued before the call because ShowSkills reads them while it runs; Z leaves the
    // list without a choice.
    QueueKeys("Z");
    EXPECT_EQ(ShowSkills("%s", ""), kFreeSkillSlot);
    const std::string title = test::ScreenRow(0);
    EXPECT_NE(title.find("- Skills -"), std::string::npos) << title;
    EXPECT_EQ(title.size(), 79u);
    // The widest name is "Pick locks" (10): dots end at column 24, the value
    // stands at 25-27, the word at 31 and the dice at 46.
    const std::string dodge = test::ScreenRow(3);
    // The lead-in is 14 characters, then come ten dots and a space: 25 in all, so the value starts
    // at column 25.
    EXPECT_EQ(dodge.substr(0, 25), "    A - Dodge " + std::string(10, '.') + " ");
    EXPECT_EQ(dodge.substr(25, 3), " 40");
    // The word is padded to 15 characters, which puts the dice at 31 + 15 = 46.
    EXPECT_EQ(dodge.substr(31, 15), FormatText("%-15s", FormatText("(%s)", SkillLevelWord(40))));
    EXPECT_EQ(dodge.substr(46), FormatText("[+%s]", SkillAdvancementScheme(kSkillDodge)));
    const std::string cooking = test::ScreenRow(4);
    // The quick mark fills the first four columns, which are blank on other lines. Cooking is B
    // although it sorts before Dodge, since letters follow the order in which the skills were
    // learned.
    EXPECT_EQ(cooking.substr(0, 17), "{3} B - Cooking .");
    EXPECT_EQ(cooking.substr(25, 3), "  5");
    EXPECT_NE(cooking.find("] (mr)"), std::string::npos) << "cooking needs material: " << cooking;
    EXPECT_EQ(test::ScreenRow(5).substr(0, 20), "    C - Pick locks .");
    EXPECT_NE(test::ScreenRow(23).find("[Z] leave"), std::string::npos);
    EXPECT_EQ(test::ScreenRow(6), "") << "no marker: everything fits";
}

TEST_F(SkillScreenTest, QuickMarksAreSetByDigitAndLetterAndClearedByW) {
    GiveSkill(kSkillDodge, 40);
    GiveSkill(kSkillStealth, 30);
    QueueKeys("7b");  // mark 7 on Stealth
    QueueKeys("7a");  // the mark moves to Dodge
    QueueKeys("2b");
    // A space leaves the list too, like Z.
    QueueKeys(" ");
    ShowSkills("%s", "");
    EXPECT_EQ(SkillOfQuickMark(7), kSkillDodge);
    EXPECT_EQ(SkillOfQuickMark(2), kSkillStealth);
    // Listed by digit, not in the order of setting: 7 was given first.
    EXPECT_STREQ(QuickMarksInUse(), "27");

    // W clears every mark at once and keeps the list open, so Z is still needed to leave.
    QueueKeys("WZ");
    ShowSkills("%s", "");
    EXPECT_STREQ(QuickMarksInUse(), "");
}

TEST_F(SkillScreenTest, PagingAndChoosing) {
    for (int id = 0; id < kSkillCount; ++id) GiveSkill(id, 10 + id);
    ASSERT_EQ(SkillLinesPerPage(), 18);  // 25 rows - 7
    struct Case {
        const char* keys;
        int index;  // of the learned skill chosen, -1 for leaving
    };
    // A letter counts from the top of the page shown. "+b" moves to 18 and adds 1, giving 19. A
    // second "+" would reach 36, but the last full page starts at 41 - 18 = 23, so "++a" and
    // "+++a" both give 23.
    const Case cases[] = {
        {"a", 0},      {"r", 17},      {"+b", 19},  {"++a", 23},  {"+++a", 23},
        {"++-a", 6},   {"-a", 0},      {"Z", -1},   {"+ ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearKeyQueue();
        QueueKeys(c.keys);
        const int chosen = ShowSkills("Use which skill, %s?", "hero");
        // The table holds positions among the learned skills, while ShowSkills returns a skill id,
        // so the position is translated first.
        EXPECT_EQ(chosen, c.index < 0 ? kFreeSkillSlot : NthLearnedSkill(c.index));
        // No key is left over, so the list closed on the last key of the case and not before it.
        EXPECT_EQ(PendingKeyCount(), 0u);
    }
    ClearKeyQueue();
    QueueKeys("+Z");
    ShowSkills("Use which skill?");
    // The page is taken from the last snapshot because ShowSkills has already returned. After "+"
    // it covers positions 18 to 35, leaving 18 skills above and 5 below, so both markers must
    // show.
    const std::string page = VirtualKeySnapshots().back();
    EXPECT_NE(page.find("Use which skill?"), std::string::npos);
    EXPECT_NE(page.find("(more skills above)"), std::string::npos);
    EXPECT_NE(page.find("(more skills below)"), std::string::npos);
    EXPECT_NE(page.find(FormatText("A - %s", SkillName(NthLearnedSkill(18)))), std::string::npos) << page;
}

TEST_F(SkillScreenTest, AdvancingLineShowsTheReachableMaximum) {
    GiveSkill(kSkillDodge, 40);
    GiveSkill(kSkillAlchemy, 60);
    SetSkillQuickMark(kSkillDodge, 1);
    // Training and reserve both count towards the maximum: 40 + 25 + 50 would be 115, and the line
    // shows it held at 100.
    AddSkillTraining(kSkillDodge, 25);
    AddSkillReserve(kSkillDodge, 50);
    ShowSkillLine(5, 0, kSkillDodge, 1);
    ShowSkillLine(6, 1, kSkillAlchemy, 1);
    const std::string dodge = test::ScreenRow(5);
    EXPECT_EQ(dodge.substr(0, 8), "    A - ") << "no quick mark while advancing";
    EXPECT_NE(dodge.find(FormatText(" 40  [Max.: 100, +%s]", SkillAdvancementScheme(kSkillDodge))), std::string::npos)
        << dodge;
    // The word stands at column 60 with or without the maximum before it, as the Alchemy line
    // confirms.
    EXPECT_EQ(dodge.substr(60), FormatText("(%s)", SkillLevelWord(40)));
    const std::string alchemy = test::ScreenRow(6);
    EXPECT_EQ(alchemy.find("Max."), std::string::npos) << "nothing to spend: " << alchemy;
    EXPECT_EQ(alchemy.substr(60), FormatText("(%s)", SkillLevelWord(60)));
}

TEST_F(SkillScreenTest, TheListCommandTakesNoTime) {
    GiveSkill(kSkillDodge, 40);
    // Set beforehand, so the 0 checked below must come from the command.
    Player.ActionTookTime = 1;
    QueueKeys("Z");
    ShowSkillsCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(SkillScreenTest, TheLogSectionListsLearnedSkillsInSlotOrderInFixedColumns) {
    GiveSkill(kSkillPickLocks, 100);
    GiveSkill(kSkillCooking, 5);  // needs training material, and none is carried
    GiveSkill(kSkillDodge, 40);
    ClearLog(1);
    LogSkillList();
    // Three heading lines and a blank, one line for each of the three skills, and a closing blank.
    ASSERT_EQ(LogLineCount, 4 + 3 + 1);
    EXPECT_EQ(std::string(LogLine(0)), std::string(76, '-'));
    // 35 spaces centre the six letters in the 76 columns of the rule: (76 - 6) / 2.
    EXPECT_EQ(std::string(LogLine(1)), std::string(35, ' ') + "Skills");
    EXPECT_EQ(std::string(LogLine(2)), std::string(76, '-'));
    EXPECT_EQ(std::string(LogLine(3)), "");
    EXPECT_EQ(std::string(LogLine(7)), "");
    // The widest name is "Pick locks" (10): the value stands at 21-23, the
    // word at 28 and the dice at 43, whatever the name's own length.
    struct Case { int line; int id; const char* head; const char* value; };
    const Case cases[] = {
        {4, kSkillPickLocks, "  Pick locks ........", "100"},
        {5, kSkillCooking, "  Cooking ...........", "  5"},
        {6, kSkillDodge, "  Dodge .............", " 40"},
    };
    for (const Case& c : cases) {
        const std::string line = LogLine(c.line);
        SCOPED_TRACE(line);
        EXPECT_EQ(line.substr(0, 21), c.head);
        EXPECT_EQ(line.substr(21, 3), c.value);
        EXPECT_EQ(line.substr(24, 4), "    ");
        EXPECT_EQ(line.substr(28, 1), "(");
        EXPECT_EQ(line.find(FormatText("(%s)", SkillLevelWord(SkillValue(c.id)))), 28u);
        // The word field is 15 wide here too: 28 + 15 = 43.
        EXPECT_EQ(line.find("[+"), 43u);
        EXPECT_EQ(line.find(" (mr)") != std::string::npos, c.id == kSkillCooking);
    }
    ClearLog(0);
}

// The starting skills add two draws in one value; the left draw comes first.
TEST_F(PlayerTest, PairedStartingSkillDrawsGoLeftToRight) {
    Player.pcr = kHighElf;  // neither race nor class learns Climbing again
    Player.pcc = kFighter;
    Player.CurrentAttributes[kDexterity] = 17;  // a range other than the first draw's 10
    // Read after the attribute is set, so that this range matches the one the starting skills draw
    // from.
    const int dx = EffectiveAttribute(kDexterity);
    int orderMatters = 0;
    for (int32_t seed : {1, 2, 3, 99, 12345}) {
        // The same state is restored before each of the three runs. The expected sum therefore
        // holds only while the Climbing pair is the first thing SetupRaceClassSkills draws.
        ResetRandomIndices();
        SeedRandomState(seed);
        // Drawn in a statement of its own, because C++ does not fix which operand of + is
        // evaluated first.
        const int first = Random(10);
        const int expected = first + Random(dx) + 20;
        ResetRandomIndices();
        SeedRandomState(seed);
        const int swappedFirst = Random(dx);
        // The sum is compared first, so this adds 1 for each seed where swapping the draws changes
        // the value.
        orderMatters += swappedFirst + Random(10) + 20 != expected;
        // Without this, Climbing from the previous seed would be raised instead of learned afresh.
        EmptySkillSlots();
        ResetRandomIndices();
        SeedRandomState(seed);
        SetupRaceClassSkills();
        EXPECT_EQ(SkillValue(kSkillClimbing), expected) << seed;
    }
    EXPECT_GT(orderMatters, 0) << "the seeds must tell the two orders apart";
}

}  // namespace
}  // namespace varn
