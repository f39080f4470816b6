/*
 * Checks the text printers by what they leave behind: tests print to an in-memory screen and read
 * back its rows, colours, message history and the screen as it stood when a key was asked for.
 * Keys are queued before the call that will wait for them, and an empty queue afterwards shows
 * that the wait consumed them. The console printer and the saved screen record work without that
 * screen; their output goes to a string and their input comes from a temporary file. Screen size,
 * colour, highlight and printer settings are globals shared by the tests, so fixtures and tests
 * set them up and put them back.
 */
#include "core/print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "player/player.h"
#include "core/virtual_terminal.h"
#include "support/ends_program.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::CloseVirtualScreen;
using test::OpenVirtualScreen;
using test::RowColours;
using test::ScreenRow;

// Runs the test in a fresh temporary directory, since error paths write report files.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/varn_print_XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "/tmp";
        char cwd[PATH_MAX];
        previous_ = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        if (chdir(path_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path_;
    }
    // Goes back before deleting, so that the process does not stay in a directory that no longer
    // exists. The error_code overload reports file system errors without throwing, which matters
    // inside a destructor.
    ~TemporaryDirectory() {
        if (chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous_;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
    std::string previous_;
};

// Reads the top rows of the screen. ScreenRow gives a row without its trailing blanks, so an
// untouched row compares equal to "".
std::vector<std::string> Rows(int count) {
    std::vector<std::string> rows;
    for (int y = 0; y < count; ++y) rows.push_back(ScreenRow(y));
    return rows;
}

// ---- PrintFormatted ----

class PrintFormattedTest : public ::testing::Test {
protected:
    // Ten rows of twenty columns: narrow enough that short literals reach the wrap, which comes
    // after column 18.
    void SetUp() override { OpenVirtualScreen(10, 20); }
    void TearDown() override { CloseVirtualScreen(); }
};

// The two x rows differ in one mark. In "xxxxxxxxxx aaaa bbbb" the first two words take 15 columns
// and "bbbb" would end at 20, one more than the 19 in use, so it alone wraps. With "aaaa_bbbb" the
// pair counts as one nine-column word, 10 + 1 + 9 = 20, and moves down whole. A pair of 0x01 bytes
// around the words has the same effect.
TEST_F(PrintFormattedTest, WrapsAtWordsAndKeepsHardBlanksTogether) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // 19 is ScreenWidth - 1, the longest word that leaves the last column free; 20 fills the row
    // completely.
    const std::string width19(19, 'w');
    const std::string width20(20, 'v');
    const std::vector<Case> cases = {
        // The last column stays free: "dddd" ends at column 18, "eeee" must wrap.
        {"aaaa bbbb cccc dddd eeee", {"aaaa bbbb cccc dddd", "eeee", ""}},
        // A word of ScreenWidth - 1 characters fits alone on a line.
        {"wwwwwwwwwwwwwwwwwww x", {width19, "x", ""}},
        {"a wwwwwwwwwwwwwwwwwww", {"a", width19, ""}},
        {"xxxxxxxxxx aaaa bbbb", {"xxxxxxxxxx aaaa", "bbbb", ""}},
        {"xxxxxxxxxx aaaa_bbbb", {"xxxxxxxxxx", "aaaa bbbb", ""}},
        {"xxxxxxxxxx \x01" "aaaa bbbb\x01", {"xxxxxxxxxx", "aaaa bbbb", ""}},
        {"a\tb", {"a         b", "", ""}},
        {"ab\ncd\n\nef", {"ab", "cd", "", "ef"}},
        {"  lead   blanks  ", {"lead blanks", "", ""}},
        {"cr\r\f\vlf", {"cr lf", "", ""}},
        // A word that filled the row already wrapped: the newline adds no empty row.
        {"vvvvvvvvvvvvvvvvvvvv\nx", {width20, "x", ""}},
    };
    for (const Case& c : cases) {
        WindowClear(0);
        // The text goes in as an argument, so these cases also show that marks are translated
        // after formatting and not just in the format string.
        PrintFormatted("%s", c.text);
        // A case compares as many rows as it lists. The "" at the end of most lists is therefore a
        // check that nothing spilled into the next row.
        std::vector<std::string> rows = Rows(static_cast<int>(c.rows.size()));
        EXPECT_EQ(rows, c.rows) << "text: " << c.text;
    }
}

// A tilde becomes a comma if another word follows and vanishes before a full stop, a closing
// bracket or the end of the text. Blanks between the tilde and what decides the matter do not
// count: "a sword~  )" loses the tilde and keeps one blank.
TEST_F(PrintFormattedTest, TildeFollowsTheCommaRule) {
    struct Case {
        const char* text;
        const char* row;
    };
    const std::vector<Case> cases = {
        {"one~ two~ three.", "one, two, three."},
        {"a sword~.", "a sword."},
        {"a sword~  )", "a sword )"},
        {"the end~", "the end"},
        {"the end~   ", "the end"},
    };
    for (const Case& c : cases) {
        WindowClear(0);
        PrintFormatted("%s", c.text);
        EXPECT_EQ(ScreenRow(0), c.row) << c.text;
    }
}

// The text holds an underscore, a tilde and a double blank, which the other tests show being
// translated or collapsed. The mode is a switch around the call, so it is cleared before the
// check.
TEST_F(PrintFormattedTest, VerbatimPrintsStoredTextsAsTheyAre) {
    SetVerbatimPrint();
    PrintFormatted("a_b~c  d#");
    ClearVerbatimPrint();
    EXPECT_EQ(ScreenRow(0), "a_b~c  d#");
}

// RowColours gives one hex digit per column. For "[Z] x yz" the digits 7e666224 read: the bracket
// in the default 7, Z in e, "] x" in 6, then the blank and y in 2 because the switch stands before
// that blank, and z in 4. The low half of the byte after 0x03 is the digit that shows up.
TEST_F(PrintFormattedTest, ColourBytesSwitchColoursInsideAndBetweenWords) {
    SetColourMode(1);
    // A colour byte right after a word glues the next piece to it; a blank after it does not.
    PrintFormatted("[\x03\xCEZ\x03\xC6] x\x03\xC2 y\x03\xC4z");
    EXPECT_EQ(ScreenRow(0), "[Z] x yz");
    EXPECT_EQ(RowColours(0, 0, 8), "7e666224");
}

TEST_F(PrintFormattedTest, ColourBytesAreIgnoredWhileColourIsOff) {
    // The literal is split because a hex escape takes in as many hex digits as follow; "\xCEb"
    // would be one escape. With colour off the two bytes are still consumed and take no column.
    PrintFormatted("a\x03\xCE" "b");
    EXPECT_EQ(ScreenRow(0), "ab");
    EXPECT_EQ(RowColours(0, 0, 2), "77");

    // 0x02 switches colour on for the text and off again, which selects colour 7.
    WindowClear(0);
    PrintFormatted("\x02\x03\xC4red\x02 x");
    EXPECT_EQ(ScreenRow(0), "red x");
    EXPECT_EQ(RowColours(0, 0, 5), "44477");
    EXPECT_EQ(ColourEnabled, 0);
}

// 0x03 needs a byte after it, and here the text ends first. Under test the fatal exit arrives as a
// ProgramExit exception.
TEST_F(PrintFormattedTest, AColourByteWithoutItsColourIsFatal) {
    TemporaryDirectory directory;
    EXPECT_THROW(PrintFormatted("broken\x03"), ProgramExit);
}

// Rows 0 and 1 end in a wrap and a newline, and both wipe what was left of the row, including
// column 19. Row 2 is never left, so the 19 x's after "f" stay.
TEST_F(PrintFormattedTest, ClearOnWrapWipesTheRestOfEachLine) {
    for (int y = 0; y < 3; ++y) {
        MoveCursor(0, y);
        WindowPutString(std::string(20, 'x').c_str(), 0);
    }
    MoveCursor(0, 0);
    SetClearLineOnWrap(1);
    PrintFormatted("aaaa bbbb cccc dddd eeee\nf");
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"aaaa bbbb cccc dddd", "eeee", "f" + std::string(19, 'x')}));
}

// The prompt is 25 characters long and would not fit the fixture's 20 columns, hence the wider
// screen. On ten rows a page takes eight lines before the prompt, so "9" and "10" open the next
// page at the top.
TEST_F(PrintFormattedTest, AutoPageWaitsForSpaceAndStartsAFreshPage) {
    CloseVirtualScreen();
    OpenVirtualScreen(10, 40);
    SetAutoPage(1);
    QueueKeys("q\\S");  // q does not answer the prompt
    PrintFormatted("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    // A snapshot holds the screen at the moment a key was asked for; the last one still shows the
    // full page, which is gone by the time the call returns.
    const std::string seen = VirtualKeySnapshots().back();
    EXPECT_NE(seen.find("1\n2\n3\n4\n5\n6\n7\n8"), std::string::npos);
    EXPECT_NE(seen.find("[Press SPACE to continue]"), std::string::npos);
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"9", "10", ""}));
    EXPECT_EQ(PendingKeyCount(), 0u);
}

// The left margin is half the free width, rounded down: (80 - 11) / 2 gives 34 for "Hello world"
// and (80 - 4) / 2 gives 38 for "abcd". Counting the two colour bytes would have moved "abcd" to
// 37.
TEST(PrintCentering, CentredTextAndTitleLine) {
    OpenVirtualScreen(25, 80);
    MoveCursor(0, 5);
    PrintCentered(1, "%s", "Hello world");
    EXPECT_EQ(ScreenRow(5), std::string(34, ' ') + "Hello world");
    EXPECT_EQ(CursorRow(), 6);

    // Colour bytes take no column when centring.
    SetColourMode(1);
    MoveCursor(0, 7);
    PrintCenteredLineF("\x03\xCE%s", "abcd");
    EXPECT_EQ(ScreenRow(7), std::string(38, ' ') + "abcd");
    EXPECT_EQ(RowColours(38, 7, 4), "eeee");
    SetColourMode(0);

    // The title line keeps column 0, clears the rest, and colours brackets and text.
    MoveCursor(0, 23);
    WindowPutString(std::string(80, 'x').c_str(), 0);
    // The title gains a full stop and brackets, ten characters in all, so it starts at (80 - 10) /
    // 2 = 35. It is drawn in colour although colour mode is off, and the mode is off again
    // afterwards.
    ShowTitleLine("Loading");
    EXPECT_EQ(ScreenRow(23), "x" + std::string(34, ' ') + "[Loading.]");
    EXPECT_EQ(RowColours(35, 23, 10), "6eeeeeeee6");
    EXPECT_EQ(ColourEnabled, 0);

    // An empty title draws no brackets; it wipes the old title and still leaves column 0 alone.
    ShowTitleLine("");
    EXPECT_EQ(ScreenRow(23), "x");
    CloseVirtualScreen();
}

// ---- Message rows ----

class MessageRowsTest : public ::testing::Test {
protected:
    void SetUp() override { OpenVirtualScreen(25, 40); }
    void TearDown() override { CloseVirtualScreen(); }
    // The newest `count` lines of the history, oldest first.
    static std::vector<std::string> LastHistory(int count) {
        std::vector<std::string> lines;
        // Starts at 0 when the history holds fewer lines than asked for. Looking at the newest
        // lines alone keeps the checks independent of what was logged before.
        for (int i = std::max(0, MessageHistoryCount() - count); i < MessageHistoryCount(); ++i) {
            lines.push_back(MessageHistoryLine(i));
        }
        return lines;
    }
};

// Ten-character words: three fill row 0 of a 40-column screen, three more row 1
// (up to column 32, leaving the marker's room), the seventh brings (more).
const char* const TenLetterWords = "aaaaaaaaa1 aaaaaaaaa2 aaaaaaaaa3 aaaaaaaaa4 aaaaaaaaa5 "
                                   "aaaaaaaaa6 aaaaaaaaa7";

// A row enters the history when the prompt clears it off the screen, so after the prompt the first
// two rows are there and the seventh word is not. It follows when ClearMessages takes the row
// away.
TEST_F(MessageRowsTest, RowsFillToTheMorePromptAndHandLinesToTheHistory) {
    QueueKeys("x\\S");  // x does not answer (more)
    PrintMessage("%s", TenLetterWords);
    const std::string seen = VirtualKeySnapshots().front();
    // Finds the second line break and cuts there, which leaves the two message rows of the
    // snapshot.
    EXPECT_EQ(seen.substr(0, seen.find('\n', seen.find('\n') + 1)),
              "aaaaaaaaa1 aaaaaaaaa2 aaaaaaaaa3\naaaaaaaaa4 aaaaaaaaa5 aaaaaaaaa6 (more)");
    EXPECT_EQ(ScreenRow(0), "aaaaaaaaa7");
    EXPECT_EQ(ScreenRow(1), "");
    // The next message would continue behind the ten characters of the last word, on row 0.
    EXPECT_EQ(MessageColumn, 10);
    EXPECT_EQ(MessageRow, 0);
    EXPECT_EQ(IsMessagePending(), 1);
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(LastHistory(2), (std::vector<std::string>{"aaaaaaaaa1 aaaaaaaaa2 aaaaaaaaa3",
                                                        "aaaaaaaaa4 aaaaaaaaa5 aaaaaaaaa6"}));
    ClearMessages();
    EXPECT_EQ(LastHistory(1), std::vector<std::string>{"aaaaaaaaa7"});
    EXPECT_EQ(IsMessagePending(), 0);
    EXPECT_EQ(ScreenRow(0), "");
}

// Separate messages share a row with one blank between them until ClearMessages. An underscore
// prints as a blank in "a_b" but stays an underscore between two 0x01 bytes, where "c_d" is
// already held together.
TEST_F(MessageRowsTest, MessagesRunOnAndTranslateTheirMarks) {
    PrintMessage("Hello.");
    PrintYouMessage("feel %s.", "better");
    EXPECT_EQ(ScreenRow(0), "Hello. You feel better.");
    ClearMessages();
    PrintQuotedMessage("Hi~ there~.");
    PrintMessage("a_b \x01" "c_d\x01");
    EXPECT_EQ(ScreenRow(0), "\"Hi, there.\" a b c_d");
    ClearMessages();
    PrintMessage("first\nsecond");
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"first", "second"}));
    // The newline hands "first" over at once; "second" is still on screen and not yet in the
    // history.
    EXPECT_EQ(LastHistory(1), std::vector<std::string>{"first"});
}

// Messages have two rows. The first newline moves to row 1, the second finds no further row and
// has to prompt, after which "three" starts again on row 0.
TEST_F(MessageRowsTest, ANewlineOnTheSecondRowAsksForMore) {
    QueueKeys("\\S");
    PrintMessage("one\ntwo\nthree");
    EXPECT_NE(VirtualLastKeySnapshot().find("two (more)"), std::string::npos);
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"three", ""}));
}

// Enter answers the prompt and also sets SkipMorePrompts. The second message overflows the rows
// just like the first, so a snapshot count still at 1 proves that its prompt was passed over.
TEST_F(MessageRowsTest, EnterAtMoreLetsFurtherPromptsPassUntilReset) {
    QueueKeys("\\Cm");
    PrintMessage("%s", TenLetterWords);
    EXPECT_EQ(SkipMorePrompts, 1);
    PrintMessage("%s", TenLetterWords);  // no key queued: it must not wait
    EXPECT_EQ(VirtualKeySnapshots().size(), 1u);
    ResetSkipMore();
    EXPECT_EQ(SkipMorePrompts, 0);
}

// While skipping is forbidden, Enter answers the prompt without setting SkipMorePrompts. The
// seventh word is then still pending, which gives MorePrompt something to wait for. With
// FastMoreFlag set, q is enough to answer. Player is global, so the flag is put back.
TEST_F(MessageRowsTest, LockedSkippingAndFastMore) {
    ForbidMoreSkipping();
    QueueKeys("\\Cm");
    PrintMessage("%s", TenLetterWords);
    EXPECT_EQ(SkipMorePrompts, 0);
    AllowMoreSkipping();

    Player.FastMoreFlag = 1;
    QueueKeys("q");
    MorePrompt();
    EXPECT_EQ(IsMessagePending(), 0);
    EXPECT_EQ(PendingKeyCount(), 0u);
    Player.FastMoreFlag = 0;
}

TEST_F(MessageRowsTest, MorePromptAfterTheCursorLeftTheRows) {
    // 20 + 1 + 13 = 34 columns. The marker follows the remembered end of the message, not the
    // cursor, which the test moves to column 5 of row 10.
    const std::string row = std::string(20, 'm') + " " + std::string(13, 'n');
    PrintMessage("%s", row.c_str());
    MoveCursor(5, 10);  // another routine drew elsewhere
    QueueKeys("\\S");
    MorePrompt();
    // Column 34 of row 0 leaves no room for the marker there: it goes to row 1.
    EXPECT_NE(VirtualLastKeySnapshot().find(row + "\n(more)"), std::string::npos);
    EXPECT_EQ(IsMessagePending(), 0);
}

// Clearing the screen must not lose the text or ask for a key: the line goes to the history, no
// snapshot is taken, and the next message starts at column 0 instead of running on.
TEST_F(MessageRowsTest, ClearScreenHandsThePendingMessageOverWithoutWaiting) {
    PrintMessage("Pending words.");
    ClearScreen();
    EXPECT_EQ(IsMessagePending(), 0);
    EXPECT_EQ(LastHistory(1), std::vector<std::string>{"Pending words."});
    EXPECT_EQ(VirtualKeySnapshots().size(), 0u);
    PrintMessage("Next.");
    EXPECT_EQ(ScreenRow(0), "Next.");
}

// Keys that are no answer are passed over: "xqy" reads three keys and returns 1. The default
// stands between the format and its arguments in the call, and its letter is the capital one in
// the brackets.
TEST_F(MessageRowsTest, YesNoQuestionsTakeTheDefaultOnEnterAndBlank) {
    struct Case {
        int defaultYes;
        const char* keys;
        int answer;
    };
    const std::vector<Case> cases = {
        {1, "\\Cm", 1}, {1, "\\S", 1}, {1, "n", 0}, {1, "N", 0}, {0, "\\Cm", 0},
        {0, "\\S", 0},  {0, "y", 1},   {0, "Y", 1}, {0, "xqy", 1},
    };
    for (const Case& c : cases) {
        // Keys left over from a failed case would otherwise answer the next question.
        ClearKeyQueue();
        QueueKeys(c.keys);
        // A skip left on by an earlier Enter must not answer the question: it still waits for its
        // key and turns the skip off.
        SkipMorePrompts = 1;
        EXPECT_EQ(AskYesNo("%s", c.defaultYes, "quit"), c.answer) << c.keys << " default " << c.defaultYes;
        EXPECT_EQ(VirtualLastKeySnapshot().substr(0, 26),
                  c.defaultYes ? "Do you want to quit? [Y/n]" : "Do you want to quit? [y/N]");
        EXPECT_EQ(IsMessagePending(), 0);
        EXPECT_EQ(SkipMorePrompts, 0);
        EXPECT_EQ(ScreenRow(0), "");
        EXPECT_EQ(PendingKeyCount(), 0u);
    }
    QueueKeys("y");
    EXPECT_EQ(AskReallyYesNo("%s", 0, "go"), 1);
    EXPECT_EQ(VirtualLastKeySnapshot().substr(0, 31), "Do you really want to go? [y/N]");
}

// With the cursor at the origin the call returns without reading, so the queued key is still
// there. Otherwise the prompt takes 25 columns from column 52 of the bottom row, and the row is
// wiped once the wait ends.
TEST(PressSpace, PromptsAtTheBottomRightAndWaitsForSpaceOrEscape) {
    OpenVirtualScreen(25, 80);
    QueueKeys("q");
    PressSpacePrompt();  // cursor at (0, 0): nothing to wait for
    EXPECT_EQ(PendingKeyCount(), 1u);
    ClearKeyQueue();

    MoveCursor(10, 10);
    QueueKeys("qZ");
    PressSpacePrompt();
    const std::string seen = VirtualLastKeySnapshot();
    // The text after the last line break of the snapshot is the bottom row.
    EXPECT_EQ(seen.substr(seen.rfind('\n') + 1), std::string(52, ' ') + "[Press SPACE to continue]");
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(ScreenRow(24), "");
    CloseVirtualScreen();
}

// The background request has no effect until highlight mode is on. Toggling twice leaves the
// global mode as it was found.
TEST(Highlight, TheInverseBankOnlyInHighlightMode) {
    OpenVirtualScreen(25, 80);
    SetHighlightBackground(1);
    EXPECT_EQ(InverseColours, 0);
    ToggleHighlightMode();
    SetHighlightBackground(1);
    EXPECT_EQ(InverseColours, 1);
    SetHighlightBackground(0);
    EXPECT_EQ(InverseColours, 0);
    ToggleHighlightMode();
    EXPECT_EQ(HighlightMode, 0);
    CloseVirtualScreen();
}

TEST(Screenshot, CopiesEveryRowIntoTheLog) {
    OpenVirtualScreen(25, 80);
    MoveCursor(3, 4);
    WindowPutString("seen", 0);
    MoveCursor(1, 1);
    ClearLog(1);
    WriteScreenshot();
    ASSERT_EQ(LogLineCount, 3 + 25 + 1);
    EXPECT_EQ(std::string(LogLine(0)), std::string(78, '-'));
    EXPECT_EQ(std::string(LogLine(1)), std::string(33, ' ') + "Screenshot");
    EXPECT_EQ(std::string(LogLine(3 + 4)), "   seen" + std::string(73, ' '));
    EXPECT_EQ(std::string(LogLine(28)), std::string(78, '-'));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    ClearLog(0);
    CloseVirtualScreen();
}

// ---- Screen record ----

class ScreenRecordTest : public ::testing::Test {
protected:
    // The input is an empty file, so a pause meets the end of the file instead of waiting for a
    // person.
    void SetUp() override {
        file_ = std::tmpfile();
        input_ = std::tmpfile();
        SetConsoleOutput(&console_);
        SetConsoleInput(input_);
    }
    // The printer lets go of the input before it is closed, so it never holds a closed stream. The
    // sizes and the mode are globals that these tests overwrite.
    void TearDown() override {
        SetConsoleOutput(nullptr);
        SetConsoleInput(nullptr);
        std::fclose(input_);
        if (file_ != nullptr) std::fclose(file_);
        ScreenHeight = 25;
        ScreenWidth = 80;
        HighlightMode = 0;
    }
    // The rewind puts the next read at the start of the record; C also demands a repositioning
    // call between writing and reading the same stream.
    void WriteRaw(const std::vector<unsigned char>& bytes) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    std::FILE* file_ = nullptr;
    std::FILE* input_ = nullptr;
    std::string console_;
};

// The record is height, width and highlight mode, four bytes each. Restoring on a screen of 50 by
// 100 takes over the saved 25 by 80.
TEST_F(ScreenRecordTest, ThreeLittleEndianWordsAndASmallerSavedScreenWins) {
    ScreenHeight = 25;
    ScreenWidth = 80;
    HighlightMode = 1;
    SaveScreenState(file_);
    ASSERT_EQ(std::ftell(file_), 12);
    std::rewind(file_);
    unsigned char bytes[12] = {};
    ASSERT_EQ(std::fread(bytes, 1, 12, file_), 12u);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 12),
              (std::vector<unsigned char>{25, 0, 0, 0, 80, 0, 0, 0, 1, 0, 0, 0}));

    std::rewind(file_);
    ScreenHeight = 50;
    ScreenWidth = 100;
    HighlightMode = 0;
    RestoreScreenState(file_);
    EXPECT_EQ(ScreenHeight, 25);
    EXPECT_EQ(ScreenWidth, 80);
    EXPECT_EQ(HighlightMode, 1);
}

// The record stores the height first, while the size message names the width first. The last case
// has six bytes: a whole height and half a width, so the message names the width.
TEST_F(ScreenRecordTest, BadRecordsStopTheRestore) {
    TemporaryDirectory directory;
    struct Case {
        std::vector<unsigned char> bytes;
        const char* what;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{50, 0, 0, 0, 80, 0, 0, 0, 0, 0, 0, 0}, "saved on a taller screen",
         "This saved game requires at least a 80 x 50 size screen!"},
        {{25, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}, "saved on a wider screen",
         "This saved game requires at least a 100 x 25 size screen!"},
        {{5, 0, 0, 0, 80, 0, 0, 0, 0, 0, 0, 0}, "impossible height",
         "The screen data of the saved game is damaged: height is out of range (5)."},
        {{25, 0, 0, 0, 80, 0, 0, 0, 9, 0, 0, 0}, "impossible highlight mode",
         "The screen data of the saved game is damaged: highlight is out of range (9)."},
        {{25, 0, 0, 0, 80, 0}, "cut short", "Could not restore screen data: the file ends in width."},
    };
    for (const Case& c : cases) {
        // A new file for each case: the six-byte record must not be followed by bytes of the
        // longer one before it.
        std::fclose(file_);
        file_ = std::tmpfile();
        WriteRaw(c.bytes);
        ScreenHeight = 25;
        ScreenWidth = 80;
        EXPECT_TRUE(test::EndsProgramWith([&] { RestoreScreenState(file_); }, c.message)) << c.what;
        // A refused record must leave the current screen size as it was.
        EXPECT_EQ(ScreenHeight, 25) << c.what;
        EXPECT_EQ(ScreenWidth, 80) << c.what;
    }
}

// ---- Console printer ----

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrinterState();
        ScreenHeight = 25;
        ScreenWidth = 80;
        SetConsoleOutput(&output_);
        input_ = std::tmpfile();
        SetConsoleInput(input_);
    }
    void TearDown() override {
        SetConsoleOutput(nullptr);
        SetConsoleInput(nullptr);
        std::fclose(input_);
        ResetPrinterState();
        ScreenHeight = 25;
        ScreenWidth = 80;
    }
    std::string output_;
    std::FILE* input_ = nullptr;
};

// "aaaa bbbb cccc dddd" is 19 columns wide and fits a row of the 20-column screen, but here "dddd"
// already wraps. Colour bytes leave no trace in the output, and a tab counts as an ordinary blank.
TEST_F(ConsoleTest, WrapsOneColumnEarlierAndUsesHashAsHardBlank) {
    ScreenWidth = 20;
    ConsolePrintF("aaaa bbbb cccc dddd eeee\n");
    ConsolePrintF("x#y \x01" "p q\x01 \x02\x03\xCEz\n");
    ConsolePrintF("a\tb\n");
    // A run held together takes no blank before it, so it can follow a word directly.
    EXPECT_EQ(output_, "aaaa bbbb cccc\ndddd eeee\nx yp q z\na b\n");
}

// The indent is written after a line break, so the line on which printing starts has none.
TEST_F(ConsoleTest, IndentStartsEveryNewLine) {
    ScreenWidth = 20;
    SetConsoleIndent(4);
    ConsolePrintF("aaaa bbbb cccc dddd eeee");
    EXPECT_EQ(output_, "aaaa bbbb cccc\n    dddd eeee");
}

TEST_F(ConsoleTest, PagerPausesOnceTheLinesExceedTheScreenHeight) {
    std::fputs("\nignored\n", input_);
    std::rewind(input_);
    for (int i = 1; i <= 30; ++i) ConsolePrintF("line %d\n", i);
    const std::string prompt = "[Press ENTER to continue]\n";
    const size_t at = output_.find(prompt);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(output_.rfind(prompt), at);  // one pause for 30 lines
    std::string before = output_.substr(0, at);
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), 26);
    EXPECT_EQ(output_.substr(at + prompt.size(), 8), "line 27\n");
    // The pause took exactly one line of input.
    char rest[32] = {};
    ASSERT_NE(std::fgets(rest, sizeof rest, input_), nullptr);
    EXPECT_STREQ(rest, "ignored\n");
}

// A pause with no lines counted prints nothing. ClearConsole writes one line break per screen row,
// and these do not count either, so the pause after it stays silent.
TEST_F(ConsoleTest, PauseOnlyWhenLinesWereCountedAndClearConsoleResets) {
    ConsolePause();
    EXPECT_EQ(output_, "");
    ConsolePrintF("one\n");
    ResetConsolePager();
    ConsolePause();
    EXPECT_EQ(output_, "one\n");
    ConsolePrintF("two\n");
    ClearConsole();
    EXPECT_EQ(output_, "one\ntwo\n" + std::string(25, '\n'));
    ConsolePause();
    EXPECT_EQ(output_, "one\ntwo\n" + std::string(25, '\n'));
}

TEST_F(ConsoleTest, PauseWithoutAKeyboardGoesOnAtOnce) {
    SetConsoleInput(nullptr);
    // With no input set the pause turns to standard input, and on a terminal the test would wait
    // for a person.
    if (isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal here";
    ConsolePrintF("x\n");
    ConsolePause();
    EXPECT_EQ(output_, "x\n[Press ENTER to continue]\n");
}

}  // namespace
}  // namespace varn
