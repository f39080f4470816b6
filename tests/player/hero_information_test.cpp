// The hero information screen and the biography through the virtual terminal,
// and the character sheet, status summary and life summary as log text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/logging.h"
#include "core/virtual_terminal.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "player/hero_information.h"
#include "player/player.h"
#include "player/tactics.h"
#include "player_fixture.h"
#include "support/game_world.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

// Draws the hero's screens on a virtual terminal and writes his summaries into the log, then
// compares rows, colours and lines with the text expected of them. Each test starts from the same
// hero, the dwarf fighter Bo with attributes of 10 from the base fixture, and from an empty log,
// and changes just the Player fields it is about before it draws or writes. Screen tests read back
// through ScreenRow and VirtualColourAt, log tests through Logged and Logs. A test that writes to
// the log repeatedly has to clear it in between, or old lines would answer for new ones.
class HeroInformationTest : public PlayerTest {
protected:
    void SetUp() override {
        test::ResetGameWorld();
        PlayerTest::SetUp();
        test::OpenVirtualScreen(25, 80);
        SetConfigValue("Colored_Menus", "true", 1);
        // Copies the two letters without a terminator, so the name ends after them only if the
        // next byte of the field is already zero.
        std::memcpy(Player.PlayerName, "Bo", 2);
        Player.pcr = kDwarf;
        Player.pcc = kFighter;
        Player.BodyHeight = 180;
        ClearLog(1);
    }
    void TearDown() override {
        ClearLog(1);
        DoneConfiguration();
        test::CloseVirtualScreen();
        PlayerTest::TearDown();
        test::ResetGameWorld();
    }
    // Copies each line into a string of its own, so the result stays valid when the log is cleared
    // or written again.
    static std::vector<std::string> Logged() {
        std::vector<std::string> out;
        for (int i = 0; i < LogLineCount; ++i) out.emplace_back(LogLine(i));
        return out;
    }
    // Looks at one line at a time, so a text that the log breaks over two lines is not found;
    // search for a piece that stays together.
    static bool Logs(const std::string& text) {
        for (const std::string& line : Logged())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HeroInformationTest, AttributeRowsTakeTheirColumnsAndColours) {
    Player.MaxAttributes[kStrength] = 14;          // current 10 below its potential
    // The modifier counts from the current value, not from the potential: 10 + 3 gives the total
    // of 13 expected below, beside a potential of 14.
    Player.TemporaryAttributeModifiers[kStrength] = 3;
    Player.TemporaryAttributeModifiers[kLearning] = -2;  // total below the current value
    DrawPlayerInformation();
    const std::string strength = test::ScreenRow(2);
    EXPECT_EQ(strength.substr(1, 8), "Strength");
    EXPECT_EQ(strength.substr(14, 3), " 10");
    EXPECT_EQ(strength.substr(19, 3), " 14");
    EXPECT_EQ(strength.substr(24, 2), "+3");
    EXPECT_EQ(strength.substr(34, 3), " 13");
    const std::string willpower = test::ScreenRow(4);
    EXPECT_EQ(willpower.substr(24, 10), std::string(10, ' ')) << "no modifiers, no signs: " << willpower;
    // The total stands right-aligned in columns 34 to 36, so column 36 holds its last digit even
    // when there is just one, as for Learning with 10 - 2 = 8. Strength's total of 13 is still
    // under its potential of 14 and yet takes the colour for above, which shows that the
    // comparison is with the current 10.
    const struct {
        const char* what;
        int row;
        int column;
        int colour;
    } colours[] = {
        {"a name below its potential", 2, 1, kInfoValueColour},
        {"a name at its potential", 3, 1, kInfoLabelColour},
        {"a total above the current value", 2, 36, kInfoAboveColour},
        {"a total below the current value", 3, 36, kInfoBelowColour},
        {"a total at the potential", 4, 36, kInfoLabelColour},
    };
    // VirtualColourAt takes the column first, the cases list the row first.
    for (const auto& c : colours) EXPECT_EQ(VirtualColourAt(c.column, c.row), c.colour) << c.what;
    EXPECT_EQ(test::ScreenRow(12).substr(0, 5), "Load:");
    EXPECT_NE(test::ScreenRow(13).find("burdened from"), std::string::npos);
    // Bare hands: the right hand strikes, the left does not; then the kick.
    EXPECT_EQ(test::ScreenRow(14).rfind(" Right hand: to hit ", 0), 0u) << test::ScreenRow(14);
    EXPECT_NE(test::ScreenRow(14).find(", damage 1d3"), std::string::npos) << test::ScreenRow(14);
    EXPECT_EQ(test::ScreenRow(15), "Kick");
    // Searching with rfind from position 0 can match only at the start of the row, so this checks
    // a prefix and leaves the number after it open.
    EXPECT_EQ(test::ScreenRow(16).rfind(" to hit ", 0), 0u) << test::ScreenRow(16);
    EXPECT_EQ(test::ScreenRow(16).find('\x02'), std::string::npos) << "no colour switches on the screen";
}

// Inches are cut off, not rounded: 180 cm are 70.9 inches and give 70, that is 5' 10", and 152 cm
// are 59.8 inches and give 4' 11", not 5'. At 183 cm, 72 whole inches, no inches are left over and
// their part is dropped.
TEST_F(HeroInformationTest, HeightsInBothMeasures) {
    const struct {
        int centimetres;
        bool metric;
        const char* text;
    } cases[] = {
        {180, false, "5' 10\""}, {183, false, "6'"}, {152, false, "4' 11\""}, {180, true, "180 cm"},
    };
    for (const auto& c : cases) EXPECT_EQ(HeightText(c.centimetres, c.metric), c.text) << c.centimetres;
}

TEST_F(HeroInformationTest, BiographyShowsTheFactsAtTheirThirdsAndAgeingOnlyWhenThereWasAny) {
    Player.BaseAge = 40;
    DrawBiography();
    const std::string name = test::ScreenRow(2);
    EXPECT_EQ(name.substr(0, 8), "Name: Bo");
    EXPECT_EQ(name.substr(26, 18), "Race: Dwarf (male)");
    // Takes the rest of the row, so nothing may follow the class.
    EXPECT_EQ(name.substr(52), "Class: Fighter");
    EXPECT_NE(test::ScreenRow(4).find("Height: 5' 10\""), std::string::npos) << test::ScreenRow(4);
    // The category name is looked up instead of written out, so the test does not depend on where
    // a dwarf's age limits lie.
    EXPECT_EQ(test::ScreenRow(5), std::string("Age: 40 years (") + AgeCategoryName(AgeCategory()) + ")");
    // Added years count in the age shown, 40 + 12 = 52, and are then named separately.
    Player.AddedYears = 12;
    DrawBiography();
    EXPECT_EQ(test::ScreenRow(5), std::string("Age: 52 years (") + AgeCategoryName(AgeCategory()) +
                                      "), 12 years of them by unnatural ageing");
}

TEST_F(HeroInformationTest, StatusSummaryKeepsItsFieldsOnTheirLines) {
    Player.pcl = 3;
    Player.ExperiencePoints = 1234;
    Player.PlayerHitPoints = 20;
    Player.TacticSetting = kTacticNormal;
    WriteStatusSummary();
    const std::vector<std::string> lines = Logged();
    // An assertion that stops the test, because the lines are indexed below and a short log would
    // be read past its end.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], "Bo   St:10 Le:10 Wi:10 Dx:10 To:10 Ch:10 Ap:10 Ma:10 Pe:10 N=");
    EXPECT_EQ(lines[5].rfind("DV/PV: 10/0   HP: 20(", 0), 0u) << lines[5];
    EXPECT_NE(lines[5].find("  Lvl: 3 Exp: 1234   Au: 0"), std::string::npos) << lines[5];
    EXPECT_EQ(lines.back(), "");
}

TEST_F(HeroInformationTest, CharacterSheetPutsThreeFactsToALine) {
    WriteCharacterSheet();
    const std::vector<std::string> lines = Logged();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::string(76, '-'));
    EXPECT_EQ(lines[4].substr(0, 8), "Name: Bo");
    EXPECT_EQ(lines[4].substr(26, 5), "Race:");
    EXPECT_EQ(lines[4].substr(52, 6), "Class:");
    // The rule of 76 dashes sets the width of the sheet, and no line may run past it.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
}

TEST_F(HeroInformationTest, LifeSummaryTellsOnlyWhatHappened) {
    WriteLifeSummary();
    EXPECT_TRUE(Logs("He lived for 0 years, 0 days"));
    EXPECT_FALSE(Logs("companion"));
    EXPECT_FALSE(Logs("arena"));
    EXPECT_FALSE(Logs("thieves"));
    EXPECT_FALSE(Logs("virtue"));
    const struct {
        const char* what;
        // A plain function pointer takes lambdas without captures only, so a deed can change
        // nothing but global state such as Player.
        void (*deed)();
        const char* line;
    } deeds[] = {
        {"companions lost", [] { Player.CompanionsLost = 2; }, "He saw 2 companions die before his eyes."},
        {"a changed attribute", [] { Player.AttributeChanges[kDexterity] = -3; }, "His Dexterity changed by -3"},
        {"unnatural ageing", [] { Player.AddedYears = 1; }, "He aged 1 year unnaturally."},
        {"the arena", [] { Player.ArenaFightsWon = 20; }, "champion of the arena"},
        {"a guild member", [] { Player.ThievesGuildMember = 1; }, "a member of the thieves' guild"},
        {"the guild's head", [] { Player.ThievesGuildState = 3; }, "the head of the thieves' guild"},
        {"the puppy", [] { Player.PuppyQuest = 3; }, "joy back into a little girl's life"},
        {"the emperor", [] { PlayerKillsByType[kMonsterMinotaurEmperor] = 1; }, "emperor of the ancient minotaur race"},
        {"the wyrm", [] { Player.KarmaWyrmQuest = 2; }, "wyrm's enemy"},
        {"virtue", [] { Player.StairDeedFlag = 1; }, "He was true virtue."},
        {"a king's principles", [] { Player.LifeSummaryDeed = 1; }, "became famous for it"},
        {"the sage", [] { Player.SageSaved = 1; }, "saved the sage"},
    };
    // Deeds are not undone between rounds, so each line has to appear with all earlier deeds still
    // in force, and the checks after the loop build on the sum of them.
    for (const auto& d : deeds) {
        SCOPED_TRACE(d.what);
        d.deed();
        // Without this, a line left from an earlier round could satisfy the check.
        ClearLog(1);
        WriteLifeSummary();
        EXPECT_TRUE(Logs(d.line));
    }
    // A bad deed spoils virtue; a flagged kill turns fame into disfavour; a
    // dead puppy spoils the girl's joy.
    Player.BadDeedDone = 1;
    Player.FlaggedKills = 1;
    // PuppyQuest is still 3 from the loop; the counted death alone has to take the girl's line
    // away.
    CountDeath(kMonsterLapdog);
    ClearLog(1);
    WriteLifeSummary();
    EXPECT_FALSE(Logs("virtue"));
    EXPECT_TRUE(Logs("fell from favour"));
    EXPECT_FALSE(Logs("little girl"));
    // The membership flag and the guild state of 3 are both still set, and the head's line must
    // replace the member's instead of joining it.
    EXPECT_TRUE(Logs("the head of the thieves' guild"));
    EXPECT_FALSE(Logs("a member of"));
}

}  // namespace
}  // namespace varn
