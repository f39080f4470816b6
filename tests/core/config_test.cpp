/*
 * Checks the configuration table from each way in: a file read at startup, single lines parsed
 * directly, values set by id, and lines typed at the virtual keyboard. All of them fill one
 * program-wide table, whose entries are looked up without regard to case and also feed the typed
 * switches and numbers and the player's uncursed word. The fixture therefore empties the table
 * around each of its tests and gives each a fresh data directory. Fatal errors are caught as text
 * through AbortText, while screens are read from the virtual terminal, either directly or from its
 * key snapshots. Keys must be queued before the call that reads them.
 */
#include "core/config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "player/player.h"
#include "core/exit.h"
#include "core/print.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/data_directory_test.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;
using Entries = std::vector<std::pair<std::string, std::string>>;

// These stand in the order of the template's setting lines, which is also the table's sorted
// order, as the first test compares the two directly. A new setting must go in at its sorted
// place, and the count of 17 here and in the template test must grow with it.
const char* const TemplateSettings[17][2] = {
    {"Auto_Lock_Nearest", "true"},  {"Auto_Open_Doors", "true"},      {"Auto_Select_Doors", "true"},
    {"Base_Delay_Factor", "10"},    {"Check_Item_In_Hand", "true"},   {"Colored_Menus", "true"},
    {"Colored_PC", "true"},         {"Fast_Missile_Readying", "true"}, {"Low_Hitpoint_Warning", "true"},
    {"Nice_Stuff", "true"},         {"Persistence", "20"},            {"Reload_Missiles", "true"},
    {"Reverse_Message_Order", "true"}, {"Sorted_Skills", "true"},     {"Starvation_Warning", "true"},
    {"Walk_Carefully", "true"},     {"Zap_Wands_In_Hand", "true"},
};

// Listed in the order in which the template's comments explain the ids, since the search below
// only moves forward. The size is fixed: with fewer than 40 names the rest would be null pointers,
// which the string joining below cannot take.
const char* const DocumentedIdList[40] = {
    "Allow_Default_Names", "Auto_Lock_Doors", "Auto_Lock_Nearest", "Auto_Open_Doors",
    "Auto_Select_Doors", "No_Book_Spellcasting", "Check_Item_In_Hand", "Colored_Menus",
    "Colored_PC", "Compact_Kill_List", "Display_Key_Code", "Fast_Missile_Readying", "Fast_More",
    "Fated_Gender", "Low_Hitpoint_Warning", "Metric_Measuring", "Nice_Stuff", "Quitters_Allowed",
    "Random_PC", "Reload_Missiles", "Reverse_Message_Order", "Sorted_Skills",
    "Starvation_Warning", "Verbose_Level_Messages", "Walk_Carefully", "Zap_Wands_In_Hand",
    "Auto_Pickup", "Base_Delay_Factor", "Class", "Class_Mask", "Message_Buffer_Size", "Name",
    "Persistence", "Race", "Race_Mask", "Recovery", "Sex", "Short_Log_Format", "Uncursed_String",
    "Verbose_Log_Format",
};

// A fresh data directory for each test and an empty table.
class ConfigTest : public test::DataDirectoryTest {
protected:
    // The base class goes first because it provides the data directory. An empty
    // ConfigurationFileName selects varn.cfg, and DoneConfiguration drops whatever entries an
    // earlier test left.
    void SetUp() override {
        DataDirectoryTest::SetUp();
        ConfigurationFileName.clear();
        UseConfigurationFile = 1;
        DoneConfiguration();
        Player.UncursedWord[0] = '\0';
    }
    void TearDown() override {
        // The globals are put back before the base class takes its turn, the reverse of SetUp.
        DoneConfiguration();
        ConfigurationFileName.clear();
        UseConfigurationFile = 1;
        Player.UncursedWord[0] = '\0';
        DataDirectoryTest::TearDown();
    }

    std::string DataFile(const char* name) const { return (dir_.path() / name).string(); }
};

TEST_F(ConfigTest, MissingFileIsWrittenFromTheTemplateAndReadBack) {
    InitializeConfiguration();
    EXPECT_EQ(ReadWholeFile(DataFile("varn.cfg")), ConfigurationTemplate);
    Entries expected;
    for (const auto& s : TemplateSettings) expected.emplace_back(s[0], s[1]);
    EXPECT_EQ(ConfigurationEntries(), expected);
    // Reading and writing the file must leave the directory stack as deep as it was.
    EXPECT_EQ(DirectoryStackDepth(), stackDepth_);
}

// The template has three parts: a block of lines starting with '#', one empty line, and the
// settings. The test finds the empty line and checks each side of it by its own rules.
TEST(ConfigTemplateTest, CommentsNameEveryDocumentedIdAndSettingsAreAligned) {
    std::istringstream in(ConfigurationTemplate);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "# Configuration file for VARN Version 0.9.9 Gamma 16");

    size_t blank = 0;
    // Afterwards blank is the index of the empty line, and so also the number of comment lines
    // before it.
    while (blank < lines.size() && !lines[blank].empty()) {
        EXPECT_EQ(lines[blank][0], '#') << lines[blank];
        ++blank;
    }
    ASSERT_LT(blank, lines.size());
    std::string comments;
    for (size_t i = 0; i < blank; ++i) comments += lines[i] + "\n";
    size_t last = 0;
    for (const char* id : DocumentedIdList) {
        // Each id stands in the comments as a word of its own, in the listed order.
        size_t at = comments.find(std::string(" ") + id + (std::strchr(id, '_') ? "" : " "), last);
        ASSERT_NE(at, std::string::npos) << id;
        // The next search starts from this match, so an id explained out of order is not found.
        last = at;
        EXPECT_TRUE(IsDocumentedConfigId(id)) << id;
    }
    EXPECT_NE(comments.find("default = false"), std::string::npos);
    EXPECT_NE(comments.find("[true, false]"), std::string::npos);

    // The 1 taken off is the empty line between the comments and the settings.
    ASSERT_EQ(lines.size() - blank - 1, 17u);
    for (size_t i = 0; i < 17; ++i) {
        const std::string& line = lines[blank + 1 + i];
        std::string id = TemplateSettings[i][0];
        // The '=' stands in column 22 counted from 0: Walk_Carefully has 14 letters and gets 8
        // spaces. An id longer than 22 would make the unsigned difference wrap to a huge count.
        EXPECT_EQ(line, id + std::string(22 - id.size(), ' ') + "= " + TemplateSettings[i][1]);
    }
}

TEST(ConfigTemplateTest, DocumentedIdsAreWholeIdsIgnoringCase) {
    struct Case {
        const char* id;
        bool documented;
    };
    // Case does not matter but length does: beginnings, endings and two ids joined by '#' are all
    // unknown, and so is the empty id.
    const Case cases[] = {
        {"Class", true},        {"CLASS", true},  {"name", true},     {"Clas", false},
        {"lass", false},        {"Class_Mas", false}, {"Fast_Mor", false}, {"", false},
        {"Class#Name", false},  {"Colour_Menus", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDocumentedConfigId(c.id), c.documented) << c.id;
}

TEST_F(ConfigTest, ExistingFileIsReadAndLeftAlone) {
    // Each line tries one rule of the format: blank and space-only lines and indented comments are
    // skipped, spaces and tabs around id and value are dropped, a '#' after the '=' belongs to the
    // value, and a carriage return is not kept.
    const std::string file =
        "# settings\n"
        "\n"
        "    \n"
        "  # indented comment\n"
        "Name = Bob the Brave   \n"
        "Race=Dwarf\n"
        "Short_Log_Format\t=\tdb # not a comment\n"
        "Uncursed_String = plain\r\n"
        "Sex = female";  // the last line has no line end
    WriteWholeFile(DataFile("varn.cfg"), file);
    InitializeConfiguration();
    EXPECT_EQ(ReadWholeFile(DataFile("varn.cfg")), file);
    // The table returns its entries sorted by id, not in file order, so Sex comes before
    // Short_Log_Format here.
    Entries expected = {{"Name", "Bob the Brave"},
                        {"Race", "Dwarf"},
                        {"Sex", "female"},
                        {"Short_Log_Format", "db # not a comment"},
                        {"Uncursed_String", "plain"}};
    EXPECT_EQ(ConfigurationEntries(), expected);
    EXPECT_STREQ(Player.UncursedWord, "plain");
}

TEST_F(ConfigTest, OtherFileGivenByNameIsRead) {
    WriteWholeFile(DataFile("mine.cfg"), "Name = Ann\n");
    ConfigurationFileName = "mine.cfg";
    InitializeConfiguration();
    EXPECT_STREQ(GetConfigValue("name"), "Ann");
    // With another file named, varn.cfg is neither needed nor written from the template.
    EXPECT_TRUE(ReadWholeFile(DataFile("varn.cfg")).empty());
}

TEST_F(ConfigTest, MissingOtherFileEndsTheProgramAndWritesNothing) {
    ConfigurationFileName = "nofile.cfg";
    std::string text = AbortText([] { InitializeConfiguration(); });
    EXPECT_NE(text.find("Could not open the specified configuration file 'nofile.cfg'."),
              std::string::npos)
        << text;
    // Only the standard file is created when missing; a wrong name given by the user leaves no new
    // file behind.
    EXPECT_TRUE(ReadWholeFile(DataFile("varn.cfg")).empty());
    EXPECT_TRUE(ReadWholeFile(DataFile("nofile.cfg")).empty());
}

TEST_F(ConfigTest, NoFileMeansEveryOptionAbsent) {
    WriteWholeFile(DataFile("varn.cfg"), "Uncursed_String = plain\nFast_More = true\n");
    UseConfigurationFile = 0;
    // An old word is put in first to show that it is cleared when no Uncursed_String is set, and
    // not just left alone.
    FormatInto(Player.UncursedWord, sizeof Player.UncursedWord, "%s", "old");
    InitializeConfiguration();
    EXPECT_TRUE(ConfigurationEntries().empty());
    EXPECT_FALSE(IsConfigTrue("Fast_More"));
    EXPECT_STREQ(Player.UncursedWord, "");
}

TEST_F(ConfigTest, BadFileLinesEndWithTheirMessage) {
    struct Case {
        const char* fileName;  // nullptr: varn.cfg
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Name\n", "Missing '=' in line 1 of file 'varn.cfg'."},
        {nullptr, "# one\nName Bob = x\n", "Missing '=' in line 2 of file 'varn.cfg'."},
        {"my.cfg", "Race = Orc\n\nName", "Missing '=' in line 3 of file 'my.cfg'."},
        {nullptr, "Name =   \n", "Missing value for id 'Name' in line 1 of file 'varn.cfg'."},
        {nullptr, "Name = a\nNAME = b\n", "Duplicate definition for id 'NAME' [a/b]."},
        {nullptr, "Name = " + std::string(246, 'x') + "\n", "longer than 252 characters"},
    };
    for (const Case& c : cases) {
        ConfigurationFileName = c.fileName != nullptr ? c.fileName : "";
        WriteWholeFile(DataFile(c.fileName != nullptr ? c.fileName : "varn.cfg"), c.content);
        std::string text = AbortText([] { InitializeConfiguration(); });
        EXPECT_NE(text.find(c.message), std::string::npos) << c.content << "\n" << text;
        // Entries read before a bad line stay in the table, so without this the Name = a of one
        // case would make a later Name a duplicate.
        DoneConfiguration();
    }
    // 252 characters are still a line.
    ConfigurationFileName.clear();
    WriteWholeFile(DataFile("varn.cfg"), "Name = " + std::string(245, 'x') + "\n");
    InitializeConfiguration();
    EXPECT_EQ(std::strlen(GetConfigValue("Name")), 245u);
}

TEST_F(ConfigTest, LookupsIgnoreCaseAndBooleansAreTrueOnlyForTrue) {
    ParseConfigurationLine("FAST_MORE = TRUE", 0, 0);
    ParseConfigurationLine("Colored_PC = yes", 0, 0);
    ParseConfigurationLine("Nice_Stuff = 1", 0, 0);
    // The whole value must be the word true; a value that only begins with it does not count.
    ParseConfigurationLine("Walk_Carefully = true enough", 0, 0);
    EXPECT_TRUE(IsConfigTrue("Fast_More"));
    EXPECT_TRUE(IsConfigTrue("fast_more"));
    // The value keeps the case in which it was written, although the comparisons ignore it.
    EXPECT_STREQ(GetConfigValue("fAST_mORE"), "TRUE");
    EXPECT_TRUE(ConfigValueIs("Colored_PC", "YES"));
    EXPECT_FALSE(IsConfigTrue("Colored_PC"));
    EXPECT_FALSE(IsConfigTrue("Nice_Stuff"));
    EXPECT_FALSE(IsConfigTrue("Walk_Carefully"));
    EXPECT_FALSE(IsConfigTrue("Fated_Gender"));
    EXPECT_EQ(GetConfigValue("Fated_Gender"), nullptr);
    // An absent id matches nothing, not even the empty text, so absent and empty stay distinct.
    EXPECT_FALSE(ConfigValueIs("Fated_Gender", ""));
}

// The typed options are parsed whenever the table changes: a line read, a
// line typed with SEV replacing it, and the table emptied.
TEST_F(ConfigTest, TypedOptionsFollowEveryChangeOfTheTable) {
    ASSERT_FALSE(ConfigSwitchOn(ConfigSwitch::WalkCarefully));
    ParseConfigurationLine("walk_carefully = TRUE", 0, 0);
    // A number may be followed by other text: 120 turns gives 120. A value such as fast is set but
    // not numeric, and its number is 0.
    ParseConfigurationLine("Persistence = 120 turns", 0, 0);
    ParseConfigurationLine("Base_Delay_Factor = fast", 0, 0);
    EXPECT_TRUE(ConfigSwitchOn(ConfigSwitch::WalkCarefully));
    EXPECT_FALSE(ConfigSwitchOn(ConfigSwitch::FastMore));
    const ConfigNumberValue& persistence = ConfigNumberOf(ConfigNumber::Persistence);
    EXPECT_TRUE(persistence.set && persistence.numeric && !persistence.empty);
    EXPECT_EQ(persistence.number, 120);
    const ConfigNumberValue& delay = ConfigNumberOf(ConfigNumber::BaseDelayFactor);
    EXPECT_TRUE(delay.set && !delay.numeric);
    EXPECT_EQ(delay.number, 0);
    EXPECT_FALSE(ConfigNumberOf(ConfigNumber::Recovery).set);

    // The last two arguments of 1 let the line replace the entry already there, where 0 and 0
    // would make it a duplicate. Since yes is not true, the switch goes off.
    ParseConfigurationLine("Walk_Carefully = yes", 1, 1);
    EXPECT_FALSE(ConfigSwitchOn(ConfigSwitch::WalkCarefully));
    // SetConfigValue accepts the empty value that a file line may not have, and the number then
    // reports itself as empty.
    SetConfigValue("Persistence", "", 1);
    EXPECT_TRUE(ConfigNumberOf(ConfigNumber::Persistence).empty);

    DoneConfiguration();
    EXPECT_FALSE(ConfigNumberOf(ConfigNumber::Persistence).set);
    EXPECT_FALSE(ConfigNumberOf(ConfigNumber::BaseDelayFactor).set);

    // A file, also one that stops at a bad line: the options read before it count.
    for (const bool bad : {false, true}) {
        WriteWholeFile(DataFile("varn.cfg"),
                       std::string("Fast_More = true\nRecovery = 5\n") + (bad ? "Name\n" : ""));
        if (bad) {
            EXPECT_NE(AbortText([] { InitializeConfiguration(); }).find("Missing '='"), std::string::npos);
        } else {
            InitializeConfiguration();
        }
        EXPECT_TRUE(ConfigSwitchOn(ConfigSwitch::FastMore)) << bad;
        EXPECT_EQ(ConfigNumberOf(ConfigNumber::Recovery).number, 5) << bad;
        // The second round must start with nothing set; otherwise its checks could pass on the
        // values of the first.
        DoneConfiguration();
    }
}

TEST_F(ConfigTest, TableStaysSortedAndReplaceKeepsOneEntry) {
    for (const char* id : {"beta", "Delta", "gamma", "Alpha"}) SetConfigValue(id, "1", 0);
    // Sorting goes by character code, so capitals come before small letters and Delta stands ahead
    // of beta, even though lookups and duplicates ignore case.
    Entries sorted = {{"Alpha", "1"}, {"Delta", "1"}, {"beta", "1"}, {"gamma", "1"}};
    EXPECT_EQ(ConfigurationEntries(), sorted);

    const char* held = GetConfigValue("Alpha");
    // The replacement also takes over the new spelling of the id, so the entry is now listed as
    // DELTA.
    SetConfigValue("DELTA", "2", 1);
    Entries replaced = {{"Alpha", "1"}, {"DELTA", "2"}, {"beta", "1"}, {"gamma", "1"}};
    EXPECT_EQ(ConfigurationEntries(), replaced);
    // Texts handed out for other entries stay valid while the table changes.
    EXPECT_STREQ(held, "1");
    // The same address, not just the same text: replacing DELTA must not have moved the value
    // stored for Alpha.
    EXPECT_EQ(held, GetConfigValue("alpha"));

    std::string text = AbortText([] { SetConfigValue("ALPHA", "3", 0); });
    EXPECT_NE(text.find("Duplicate definition for id 'ALPHA' [1/3]."), std::string::npos) << text;
}

TEST_F(ConfigTest, SetVariableReplacesAndCopiesTheUncursedWord) {
    test::OpenVirtualScreen();
    InitializeConfiguration();
    // The \Cm at the end is the Enter key that closes the input line.
    QueueKeys("Uncursed_String = plain\\Cm");
    EnterConfigurationLine();
    EXPECT_STREQ(GetConfigValue("Uncursed_String"), "plain");
    EXPECT_STREQ(Player.UncursedWord, "plain");
    ASSERT_FALSE(VirtualKeySnapshots().empty());
    EXPECT_NE(VirtualKeySnapshots()[0].find("configuration line"), std::string::npos);
    // The other spelling still finds the entry made above. Spaces around the value go, the one
    // inside it stays.
    QueueKeys("uncursed_string=  not cursed  \\Cm");
    EnterConfigurationLine();
    EXPECT_STREQ(GetConfigValue("Uncursed_String"), "not cursed");
    EXPECT_STREQ(Player.UncursedWord, "not cursed");
    QueueKeys("Persistence = 30\\Cm");
    EnterConfigurationLine();
    EXPECT_STREQ(GetConfigValue("persistence"), "30");
    // The file stays as it was written.
    EXPECT_EQ(ReadWholeFile(DataFile("varn.cfg")), ConfigurationTemplate);
}

TEST_F(ConfigTest, SetVariableErrorsLeaveTheTableUnchanged) {
    test::OpenVirtualScreen();
    SetConfigValue("Name", "Bob", 0);
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"Name\\Cm", "[ERROR: Missing '='.]"},
                          Case{"Name =  \\Cm", "[ERROR: No value specified.]"}}) {
        // Keys left over from the previous case would otherwise be taken as the start of this
        // line.
        ClearKeyQueue();
        QueueKeys(c.typed);
        QueueKeyCodes({' '});  // answers the (more) after the error
        EnterConfigurationLine();
        bool shown = false;
        // The error can be gone from the screen by the last key, so all snapshots are searched.
        for (const std::string& screen : VirtualKeySnapshots())
            shown = shown || screen.find(c.message) != std::string::npos;
        EXPECT_TRUE(shown) << c.typed << "\n" << VirtualLastKeySnapshot();
        Entries unchanged = {{"Name", "Bob"}};
        EXPECT_EQ(ConfigurationEntries(), unchanged);
    }
}

std::vector<std::string> Lines(const std::string& text) {
    // Empty rows inside the text are kept, so indexes match screen rows; a line end at the very
    // end adds no extra row.
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasRowStarting(const std::string& screen, const std::string& start) {
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // row's beginning.
    for (const std::string& row : Lines(screen))
        if (row.rfind(start, 0) == 0) return true;
    return false;
}

TEST_F(ConfigTest, ConfigurationScreenListsTheTable) {
    test::OpenVirtualScreen();
    // No key is queued for this first call, since the empty table gives only a message.
    ShowConfiguration();
    EXPECT_NE(VirtualScreenText().find("No configuration variables set."), std::string::npos);

    SetConfigValue("Colored_Menus", "true", 0);
    SetConfigValue("Clas", "Fightr", 0);
    SetConfigValue("Class", "Fighter", 0);
    QueueKeyCodes({' '});
    ShowConfiguration();
    // The game screen is back afterwards, so the page is read from the snapshot.
    const std::string page = VirtualLastKeySnapshot();
    const std::vector<std::string> rows = Lines(page);
    ASSERT_GT(rows.size(), 4u);
    EXPECT_NE(rows[0].find("Configuration"), std::string::npos) << page;
    // The title is 25 characters wide and centred on 80 columns, so (80 - 25) / 2 = 27 dashes come
    // before it.
    EXPECT_EQ(rows[0].find_first_not_of('-'), static_cast<size_t>((80 - 25) / 2)) << rows[0];
    EXPECT_EQ(rows[1], "");
    // Ids are padded to the longest one, here the 13 letters of Colored_Menus, so the '=' signs
    // line up. The misspelled Clas is listed like the others.
    EXPECT_EQ(rows[2], " Clas          = Fightr");
    EXPECT_EQ(rows[3], " Class         = Fighter");
    EXPECT_EQ(rows[4], " Colored_Menus = true");
}

TEST_F(ConfigTest, ConfigurationRowsShowUndocumentedIdsInRed) {
    test::OpenVirtualScreen();
    SetColourMode(1);
    SetVerbatimPrint();
    // The row goes through %s, so a percent sign in a user's value cannot act as a format.
    PrintFormatted("%s", ConfigurationScreenRow("Clas", "a_b", 6).c_str());
    PrintFormatted("%s", ConfigurationScreenRow("class", "x", 6).c_str());
    PrintFormatted("%s", ConfigurationScreenRow("Na\x03me", "\x03", 6).c_str());
    ClearVerbatimPrint();
    EXPECT_EQ(test::ScreenRow(0), " Clas   = a_b");
    // The leading space and the 6 columns of the id are red, colour 4; the space and the '=' are
    // colour 6, and the value is colour e. In the next row class is a documented id despite its
    // small letters, so its first 7 columns are e.
    EXPECT_EQ(test::RowColours(1, 0, 12), "444444466eee");
    EXPECT_EQ(test::RowColours(1, 1, 10), "eeeeeee66e");
    // Control bytes from the file are shown, never obeyed.
    EXPECT_EQ(test::ScreenRow(2), " Na?me  = ?");
}

TEST_F(ConfigTest, ConfigurationScreenPagesLongTables) {
    test::OpenVirtualScreen();
    // The two-digit numbers make the sorted order the same as the counting order, so the page
    // break can be checked by id.
    for (int i = 0; i < 30; ++i) SetConfigValue(FormatString("Id_%02d", i).c_str(), "v", 0);
    QueueKeyCodes({' ', ' '});
    ShowConfiguration();
    const auto& shots = VirtualKeySnapshots();
    // One snapshot for each page. The first holds 21 entries, Id_00 to Id_20, and the second the
    // other 9, again under the title.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(HasRowStarting(shots[0], " Id_00 = v"));
    EXPECT_TRUE(HasRowStarting(shots[0], " Id_20 = v"));
    EXPECT_FALSE(HasRowStarting(shots[0], " Id_21 = v"));
    EXPECT_TRUE(HasRowStarting(shots[1], " Id_21 = v"));
    EXPECT_TRUE(HasRowStarting(shots[1], " Id_29 = v"));
    EXPECT_NE(Lines(shots[1])[0].find("Configuration"), std::string::npos);
}

}  // namespace
}  // namespace varn
