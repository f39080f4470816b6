/*
 * Checks the command table and the keymap built from it: how the keymap file is written, read and
 * rejected, how typed keys become commands, and how bindings turn back into text. The table tests
 * read static rows, while the KeymapTest cases share global state (bindings, configuration, the
 * Player record and the virtual screen's key queue) which the fixture empties around each test. A
 * typical case writes a keymap file or sets Player.UseStandardKeymap, calls InitializeKeymap, then
 * looks up sequences or queues keys for ReadBoundCommand. Fatal errors are caught through
 * AbortText, which returns the message text for comparison.
 */
#include "core/keymap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/exit.h"
#include "core/print.h"
#include "player/player.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/data_directory_test.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// Stream extraction skips runs of blanks, so no empty part comes out: "2 \D" gives "2" and "\D",
// and an empty text gives an empty list.
std::vector<std::string> SplitBlanks(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> parts;
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}

// A fresh data directory for each test, with the keymap and configuration empty.
class KeymapTest : public test::DataDirectoryTest {
protected:
    // UseStandardKeymap lives in the global Player record and outlasts a test, so it is reset at
    // both ends. Left at 1, it would make InitializeKeymap ignore the files the next test writes.
    void SetUp() override {
        DataDirectoryTest::SetUp();
        Player.UseStandardKeymap = 0;
        DoneKeymap();
        DoneConfiguration();
    }
    // Undoes SetUp in reverse: keymap and configuration go first, the base fixture with its
    // directory last.
    void TearDown() override {
        DoneKeymap();
        DoneConfiguration();
        Player.UseStandardKeymap = 0;
        DataDirectoryTest::TearDown();
    }

    // Returns a string by value, so a c_str() taken directly from the call is good only within the
    // same expression.
    std::string KeymapPath() const { return (dir_.path() / KeymapFileName).string(); }
    void WriteKeymap(const std::string& content) { WriteWholeFile(KeymapPath(), content); }
};

TEST(CommandTableTest, HoldsEveryCommandOnceWithValidCodesAndKeys) {
    std::set<std::string> codes;
    std::set<int32_t> numbers;
    // One set spans the whole table, so a key that two different commands claim is caught as well
    // as one repeated within a row.
    std::set<std::string> keys;
    for (int i = 0; i < CommandCount; ++i) {
        const CommandEntry& e = CommandTable[i];
        // An assertion that stops the test, because the loop below indexes three characters of the
        // code.
        ASSERT_EQ(std::strlen(e.code), 3u) << "entry " << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e.code[k])) ||
                        std::isdigit(static_cast<unsigned char>(e.code[k])))
                << e.code;
        // insert().second is false when the value was already there, which is how the three sets
        // detect duplicates.
        EXPECT_TRUE(codes.insert(e.code).second) << "duplicate code " << e.code;
        EXPECT_TRUE(numbers.insert(e.number).second) << "duplicate number " << e.number;
        // Together with the uniqueness check this makes the numbers a permutation of 0 to
        // CommandCount - 1: as many distinct values as there are slots leaves no gap.
        EXPECT_GE(e.number, 0);
        EXPECT_LT(e.number, CommandCount);
        EXPECT_NE(std::strlen(e.description), 0u) << e.code;
        // Single blanks only: the keymap file is written from these texts.
        EXPECT_EQ(std::string(e.keys).find("  "), std::string::npos) << e.code;
        for (const std::string& k : SplitBlanks(e.keys))
            EXPECT_TRUE(keys.insert(k).second) << "key " << k << " bound twice, at " << e.code;
        // Compares addresses: both lookups must return the table's own row and not a copy or
        // another row with equal contents.
        EXPECT_EQ(FindCommandByCode(e.code), &e);
        EXPECT_EQ(CommandEntryForNumber(e.number), &e);
    }
    // The table holds one row past CommandCount, and its empty code marks the end.
    EXPECT_EQ(CommandTable[CommandCount].code[0], '\0');
    // Pins the table size. A new command needs this figure raised, and the lookup of 109 in the
    // next test moves with it.
    EXPECT_EQ(numbers.size(), 109u);
}

// Position and number are independent: row 0 is ACT, yet its number is 76. Rows inserted or
// reordered in the table shift the positions listed here.
TEST(CommandTableTest, RowsTheRulesNameByNumber) {
    struct Row {
        int position;
        const char* code;
        int32_t number;
        const char* keys;
    };
    const Row rows[] = {
        {0, "ACT", 76, "\\Ct"},   {10, "CSE", CMD_CSE, "ws"}, {22, "CHP", CMD_CHP, "\\\\"},
        {23, "DCI", 95, "@"},     {57, "MOS", 48, "2 \\D"},   {65, "HLP", CMD_HLP, "?"},
        {72, "QIT", 59, "Q"},     {75, "RED", CMD_RED, "\\Cr"}, {77, "SAV", 60, "S"},
        {79, "ST0", 102, "\\1"},  {97, "WAT", CMD_WAT, ". 5"}, {102, "WM5", 68, "w5"},
        {108, "ZAP", 27, "z"},
    };
    for (const Row& r : rows) {
        const CommandEntry& e = CommandTable[r.position];
        EXPECT_STREQ(e.code, r.code);
        EXPECT_EQ(e.number, r.number) << r.code;
        EXPECT_STREQ(e.keys, r.keys) << r.code;
    }
    // The C++ literal "\\\\" is two backslashes in memory, which is the keymap's spelling of the
    // single backslash key.
    EXPECT_EQ(std::strlen(CommandTable[22].keys), 2u);
    // Codes are found regardless of case, but must match in full: the two letters "SE" do not find
    // SEA.
    EXPECT_EQ(FindCommandByCode("sea"), FindCommandByCode("SEA"));
    EXPECT_EQ(FindCommandByCode("SRC"), nullptr);
    EXPECT_EQ(FindCommandByCode("SE"), nullptr);
    // Just outside both ends of the number range 0 to 108, where the lookup gives null.
    EXPECT_EQ(CommandEntryForNumber(109), nullptr);
    EXPECT_EQ(CommandEntryForNumber(-1), nullptr);
}

TEST_F(KeymapTest, MissingFileIsWrittenFromTheTableAndReadBack) {
    InitializeKeymap();
    std::string file = ReadWholeFile(KeymapPath());
    ASSERT_FALSE(file.empty());
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test.
    EXPECT_EQ(file.rfind("#", 0), 0u);
    EXPECT_NE(file.find("Keymap file for Varnmarch"), std::string::npos);
    EXPECT_NE(file.find("#  Current version of VARN: Version 0.9.9 Gamma 16\n#\n\n"), std::string::npos);
    // The layout of one entry: the description between comment lines, then code, colon and keys,
    // then an empty line.
    EXPECT_NE(file.find("#\n#  Wait\n#\n\nWAT:. 5\n\n"), std::string::npos);
    EXPECT_NE(file.find("\nCHP:\\\\\n"), std::string::npos);

    // Oldest first, the bindings are the table's keys in table order.
    std::vector<KeyBinding> bindings = KeyBindingsNewestFirst();
    // Later keys in a row are bound later, so the newest-first list has to be turned round before
    // it can match the table from front to back.
    std::reverse(bindings.begin(), bindings.end());
    std::vector<std::pair<int32_t, std::string>> expected, actual;
    for (int i = 0; i < CommandCount; ++i)
        for (const std::string& k : SplitBlanks(CommandTable[i].keys))
            expected.emplace_back(CommandTable[i].number, k);
    for (const KeyBinding& b : bindings) actual.emplace_back(b.command, b.keys);
    EXPECT_EQ(actual, expected);

    // WAT has the keys ". 5". The 5 is bound last and is therefore the newest, and that is the one
    // reported.
    EXPECT_STREQ(KeyTextForCommand(CMD_WAT), "5");
    EXPECT_EQ(CommandForSequence("\\D"), CMD_MOS);
    // Writing and reading the file must leave the directory stack balanced.
    EXPECT_EQ(DirectoryStackDepth(), stackDepth_);
}

TEST_F(KeymapTest, ExistingFileIsReadAndNeverRewritten) {
    // Mixes the tolerated variations: comments with and without indent, an empty line, a
    // lower-case code, extra blanks around keys, a CR before the line end and a last line without
    // any.
    const std::string custom =
        "# my keys\n"
        "\n"
        "   # indented comment\n"
        "QIT:Q\n"
        "  hlp:  ?   \\1  \n"
        "sea:s\r\n"
        "MOS:j";  // the last line has no line end
    WriteKeymap(custom);
    InitializeKeymap();
    EXPECT_EQ(ReadWholeFile(KeymapPath()), custom);
    // Five keys from four definitions, since HLP has two: Q, ?, \1, s and j.
    EXPECT_EQ(KeyBindingsNewestFirst().size(), 5u);
    EXPECT_EQ(CommandForSequence("Q"), CMD_QIT);
    EXPECT_EQ(CommandForSequence("?"), CMD_HLP);
    EXPECT_EQ(CommandForSequence("\\1"), CMD_HLP);
    EXPECT_EQ(CommandForSequence("s"), CMD_SEA);
    EXPECT_EQ(CommandForSequence("j"), CMD_MOS);
    // The table gives 2 to MOS, but a file replaces the table's bindings rather than adding to
    // them, so only j is left for MOS.
    EXPECT_EQ(CommandForSequence("2"), UnboundCommand);
    EXPECT_STREQ(KeyTextForCommand(CMD_HLP), "\\1");
}

TEST_F(KeymapTest, BadFilesEndWithTheirMessage) {
    struct Case {
        const char* file;
        const char* message;
    };
    // 4 characters of "QIT:" and 96 of x make 100, one over the limit. The string must stay alive
    // while the cases hold its c_str().
    const std::string longLine = "QIT:" + std::string(96, 'x');  // 100 characters
    const Case cases[] = {
        {"# keys\nSRC:s\n", "Invalid keycode shortcut (SRC) in line number 2."},
        {"QIT:Q\nHLP:?\nSEA:s\nCSE:s\n", "Duplicate keycode (s) for CSE in line number 4."},
        {"QIT:Q\nHLP:? Q\n", "Duplicate keycode (Q) for HLP in line number 2."},
        {"QIT:Q\nWAT:    \n", "Incomplete keymap definition in line number 2."},
        {"WAT:\n", "Keycode (WAT:) too short in line number 1."},
        {"QIT\n", "Keycode (QIT) too short in line number 1."},
        {"HLP:?\n", "You need to define at least the 'quit' or the 'save game' key binding."},
        {"QIT:Q\nSAV:S\n", "You need to define the 'online help' binding."},
        {longLine.c_str(), "longer than 99 characters in line number 1."},
    };
    for (const Case& c : cases) {
        WriteKeymap(c.file);
        std::string text = AbortText([] { InitializeKeymap(); });
        EXPECT_NE(text.find(c.message), std::string::npos) << c.file << "\n" << text;
        // A file that fails partway can leave earlier bindings behind, such as Q for QIT. Dropping
        // them starts the next case from an empty keymap.
        DoneKeymap();
    }
    // 99 characters are still a definition.
    WriteKeymap("HLP:?\nQIT:" + std::string(95, 'x') + "\n");
    // 4 + 95 = 99 characters, the longest line accepted, and its 95-character sequence must
    // survive uncut.
    InitializeKeymap();
    EXPECT_EQ(CommandForSequence(std::string(95, 'x').c_str()), CMD_QIT);
}

// A directory where the keymap or the configuration file belongs opens for
// reading and reads as empty: it is named as what it is, not taken for a
// keymap without the quit key or a configuration without options.
TEST_F(KeymapTest, ADirectoryInPlaceOfTheKeymapOrTheConfigurationIsNoFile) {
    const struct {
        const char* name;
        const char* what;
        std::function<void()> read;
    } cases[] = {
        {KeymapFileName, "keymap file", [] { InitializeKeymap(); }},
        {DefaultConfigurationFileName, "configuration file", [] { InitializeConfiguration(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directory(dir_.path() / c.name);
        const std::string text = AbortText(c.read);
        const std::string message =
            std::string("The ") + c.what + " '" + (dir_.path() / c.name).string() + "' is not a file.";
        EXPECT_NE(text.find(message), std::string::npos) << text;
        // Guards the order of checks: an empty read must not get as far as the missing-quit-key
        // complaint.
        EXPECT_EQ(text.find("You need to define"), std::string::npos) << text;
        EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / c.name));
        // remove takes only an empty directory and throws otherwise, so this would also show if
        // something had been written inside.
        std::filesystem::remove(dir_.path() / c.name);
    }
}

TEST_F(KeymapTest, ProgramDefinitionsNameNoLine) {
    // The line number -1 stands for a definition that comes from no file: the message then ends
    // right after the code, without the "in line number" part.
    std::string text = AbortText([] { ParseKeymapLine("XYZ:a", -1); });
    EXPECT_NE(text.find("Invalid keycode shortcut (XYZ)."), std::string::npos) << text;
}

TEST_F(KeymapTest, StandardKeymapIgnoresTheFile) {
    // SRC is an invalid code that would end the program if the file were read, so returning from
    // InitializeKeymap already shows that it was ignored.
    WriteKeymap("SRC:s\n");
    Player.UseStandardKeymap = 1;
    InitializeKeymap();
    EXPECT_EQ(ReadWholeFile(KeymapPath()), "SRC:s\n");
    // With the keymap file, WAT reports 5. Here the full stop is the newer binding, so the two
    // ways of building the keymap differ in order within a row.
    EXPECT_STREQ(KeyTextForCommand(CMD_WAT), ".");
    EXPECT_EQ(CommandForSequence("5"), CMD_WAT);
    // The cursor key names of the table are left out here, and the \000 sequences below lead to
    // the move and walk commands instead.
    for (const char* cursor : {"\\U", "\\D", "\\L", "\\R"})
        EXPECT_EQ(CommandForSequence(cursor), UnboundCommand) << cursor;
    struct Extra {
        const char* keys;
        int32_t command;
    };
    for (const Extra& e : {Extra{"\\000\\072", CMD_MON}, Extra{"\\000\\080", CMD_MOS},
                           Extra{"\\000\\075", CMD_MOW}, Extra{"\\000\\077", CMD_MOE},
                           Extra{"w\\000\\072", CMD_WM8}, Extra{"w\\000\\080", CMD_WM2},
                           Extra{"w\\000\\075", CMD_WM4}, Extra{"w\\000\\077", CMD_WM6}})
        EXPECT_EQ(CommandForSequence(e.keys), e.command) << e.keys;
    // The sequence is spelled out as text, backslashes and digits included. It contains no zero
    // byte, so the C string functions see all 8 characters.
    EXPECT_EQ(std::strlen("\\000\\072"), 8u);
    EXPECT_STREQ(KeyTextForCommand(CMD_MON), "\\000\\072");
    // The newest text for MON is the 8-character sequence, so the search for a single key has to
    // go past it to the older 8.
    EXPECT_STREQ(SingleKeyForCommand(CMD_MON), "8");
}

TEST_F(KeymapTest, StandardKeymapWritesNoFile) {
    Player.UseStandardKeymap = 1;
    InitializeKeymap();
    // Unlike the missing-file case, the table is not written out, so there is no content to read
    // at the path.
    EXPECT_TRUE(ReadWholeFile(KeymapPath()).empty());
    EXPECT_EQ(CommandForSequence("w1"), CMD_WM1);
}

TEST_F(KeymapTest, ReadBoundCommandOverTypedKeys) {
    InitializeKeymap();
    test::OpenVirtualScreen();
    struct Case {
        const char* typed;
        int32_t command;
        const char* lastKeys;
    };
    // "w" begins longer bindings and so waits for a second key. "wq" then matches none and comes
    // back unbound, with both keys used up and recorded in LastKeys. Names such as \D and \Cm
    // count as one key.
    const Case cases[] = {
        {"w1", CMD_WM1, "w1"},     {"wq", UnboundCommand, "wq"}, {"ws", CMD_CSE, "ws"},
        {"s", CMD_SEA, "s"},       {"\\D", CMD_MOS, "\\D"},     {"\\\\", CMD_CHP, "\\\\"},
        {"\\Cm", UnboundCommand, "\\Cm"}, {"\\S", UnboundCommand, "\\S"}, {"@", CMD_DCI, "@"},
    };
    for (const Case& c : cases) {
        ClearKeyQueue();
        QueueKeys(c.typed);
        EXPECT_EQ(ReadBoundCommand(1), c.command) << c.typed;
        EXPECT_STREQ(LastKeys(), c.lastKeys) << c.typed;
        EXPECT_TRUE(LastKeysEqual(c.lastKeys));
        EXPECT_EQ(PendingKeyCount(), 0u) << c.typed;
    }
    // An unbound key ends the read at once, leaving the next key unread.
    ClearKeyQueue();
    // q alone resolves to CMD_QST, so the read stops there and x is the one key still pending.
    QueueKeys("qx");
    EXPECT_EQ(ReadBoundCommand(1), CMD_QST);
    EXPECT_EQ(PendingKeyCount(), 1u);
}

TEST_F(KeymapTest, NewestBindingThatBeginsWithTheKeysDecides) {
    test::OpenVirtualScreen();
    // "ab" is newer than "a": typing a waits for a second key.
    WriteKeymap("QIT:Q\nHLP:?\nSEA:a\nCSE:ab\n");
    InitializeKeymap();
    // After a the newest match "ab" is incomplete, so c is read too. No binding begins with "ac",
    // and the result is unbound: the read does not fall back to SEA for the a.
    QueueKeys("ac");
    EXPECT_EQ(ReadBoundCommand(1), UnboundCommand);
    EXPECT_STREQ(LastKeys(), "ac");
    QueueKeys("ab");
    EXPECT_EQ(ReadBoundCommand(1), CMD_CSE);
    // The first file's bindings must go before the second is read, since both define the same
    // keys.
    DoneKeymap();

    // "a" is newer than "ab": typing a gives SEA at once.
    WriteKeymap("QIT:Q\nHLP:?\nCSE:ab\nSEA:a\n");
    InitializeKeymap();
    ClearKeyQueue();
    QueueKeys("ab");
    // Only the order of the two lines changed, yet "ab" can no longer be reached: SEA is returned
    // at the a and the b stays queued.
    EXPECT_EQ(ReadBoundCommand(1), CMD_SEA);
    EXPECT_EQ(PendingKeyCount(), 1u);
}

TEST_F(KeymapTest, DisplayKeyCodeShowsPendingKeysUnlessSilent) {
    InitializeKeymap();
    test::OpenVirtualScreen();
    SetConfigValue("Display_Key_Code", "TRUE", 0);
    QueueKeys("w1");
    // The argument 0 allows the key display, 1 silences it. A snapshot is taken before each key is
    // delivered, so the w can first appear in the second one.
    EXPECT_EQ(ReadBoundCommand(0), CMD_WM1);
    ASSERT_EQ(VirtualKeySnapshots().size(), 2u);
    EXPECT_EQ(VirtualKeySnapshots()[0].find('w'), std::string::npos);
    EXPECT_EQ(VirtualKeySnapshots()[1].substr(0, 1), "w");

    ClearKeyQueue();
    // Takes the w shown by the first read off the screen, which would otherwise be found in the
    // silent read's snapshots.
    ClearMessages();
    QueueKeys("w1");
    EXPECT_EQ(ReadBoundCommand(1), CMD_WM1);
    ASSERT_EQ(VirtualKeySnapshots().size(), 2u);
    EXPECT_EQ(VirtualKeySnapshots()[1].find('w'), std::string::npos);
}

TEST_F(KeymapTest, KeyTextForCommandKeepsTenResults) {
    InitializeKeymap();
    const int32_t commands[10] = {CMD_QIT, CMD_SAV, CMD_HLP, CMD_WAT, CMD_CHP,
                                  CMD_WM1, CMD_MOS, CMD_ACT, CMD_DCI, CMD_ST6};
    const char* expected[10] = {"Q", "S", "?", "5", "\\\\", "w1", "\\D", "\\Ct", "@", "\\7"};
    const char* results[10];
    // The pointers are collected first and compared afterwards, so a result overwritten by a later
    // call would show up.
    for (int i = 0; i < 10; ++i) results[i] = KeyTextForCommand(commands[i]);
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(results[i], expected[i]) << i;
    // The eleventh result takes the place of the first.
    EXPECT_EQ(KeyTextForCommand(CMD_ZAP), results[0]);
    EXPECT_STREQ(results[1], "S");

    EXPECT_STREQ(KeyTextForCommand(UnboundCommand), "");
    // MOS has "2" and the newer "\D", and only the one-character text counts as a single key.
    // CHP's key is stored as two backslashes, so it has none.
    EXPECT_STREQ(SingleKeyForCommand(CMD_MOS), "2");
    EXPECT_STREQ(SingleKeyForCommand(CMD_WM1), "");
    EXPECT_STREQ(SingleKeyForCommand(CMD_CHP), "");
}

TEST(KeyDisplayTextTest, ShowsBlankAndBackslashAsTyped) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    // The text is decoded from left to right: in "\\S" the two backslashes pair up first and the S
    // stays a letter, giving "\S". After \C or \M the next character belongs to that key, so its S
    // is not turned into a blank.
    const Case cases[] = {
        {"\\S", " "},     {"\\\\", "\\"},       {"a", "a"},        {"x\\Sy", "x y"},
        {"\\\\S", "\\S"}, {"\\CS", "\\CS"},     {"\\MS", "\\MS"}, {"\\Cm", "\\Cm"},
        {"\\D\\S", "\\D "}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(KeyDisplayText(c.keys), c.shown) << c.keys;
}

TEST_F(KeymapTest, ReferenceFileListsBindingsInTableOrder) {
    Player.UseStandardKeymap = 1;
    InitializeKeymap();
    const std::string path = (dir_.path() / "keyref.kbd").string();
    WriteKeymapReference(path.c_str());
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Stops the test before the fixed line numbers below are used on a file that is too short.
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Keymap reference for VARN Version 0.9.9:");
    // The underline is as long as the title line, which has 40 characters.
    EXPECT_EQ(lines[1], std::string(40, '-'));
    EXPECT_EQ(lines[2], "");
    // The widest key text is "w\000\072" (9 characters).
    auto row = [](std::string keys, const char* description) {
        keys.resize(9, ' ');
        return " " + keys + "   " + description;
    };
    EXPECT_EQ(lines[3], row("\\Ct", "Activate trap at current position"));
    // Three heading lines, then exactly one line for each binding.
    EXPECT_EQ(lines.size() - 3, KeyBindingsNewestFirst().size());
    // Within a command, newest binding first; key texts as stored.
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(lines.size());
    EXPECT_LT(at(row(".", "Wait")), at(row("5", "Wait")));
    EXPECT_LT(at(row("5", "Wait")), end);
    EXPECT_LT(at(row("\\\\", "Display chaos powers")), end);
    EXPECT_LT(at(row("w\\000\\072", "Walk to the north")), at(row("w8", "Walk to the north")));
}

TEST_F(KeymapTest, ReferenceFileThatCannotBeCreatedEndsTheProgram) {
    Player.UseStandardKeymap = 1;
    InitializeKeymap();
    // The directory "missing" is not created, so opening a file inside it has to fail.
    const std::string path = (dir_.path() / "missing" / "keyref.kbd").string();
    std::string text = AbortText([&] { WriteKeymapReference(path.c_str()); });
    EXPECT_NE(text.find("Can't create keymap reference file"), std::string::npos) << text;
}

}  // namespace
}  // namespace varn
