// The text log: word wrapping at 76 columns with its indent, kept blanks and
// hard blanks, the capacity, the log files (names and contents) and the
// text-page viewer that shows it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/core_services.h"
#include "core/file_names.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/system.h"
#include "core/text_pages.h"
#include "core/virtual_terminal.h"
#include "player/player.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Copies the global log into strings, so a result can still be compared after the log has been
// cleared and filled again.
std::vector<std::string> LoggedLines() {
    std::vector<std::string> out;
    for (int i = 0; i < LogLineCount; ++i) out.emplace_back(LogLine(i));
    return out;
}

// The log, its indent and its highlight marks are global, so they are reset before and after each
// test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearLog(1);
        SetLogIndent(0);
    }
    void TearDown() override {
        ClearLog(1);
        SetLogIndent(0);
    }
    // Formats one text into a fresh log and returns its lines.
    std::vector<std::string> Wrapped(const std::string& text, int indent = 0) {
        ClearLog(1);
        SetLogIndent(indent);
        // Passed through "%s" so that a percent sign in the text would not be taken for a format.
        LogFormat("%s", text.c_str());
        return LoggedLines();
    }
};

TEST_F(LogTest, WordsWrapAtTheWidthAndContinuationLinesAreIndented) {
    std::string words;
    // Each word has 5 characters and a blank follows it. The line end added below matters, because
    // a pending line does not enter the log without one.
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i % 10) + " ";
    words += "\n";
    // Without an indent 12 words fit, 12 * 6 - 1 = 71 columns, which gives 5 lines. With 15
    // columns of indent the first line still takes 12 words and later ones 10, 15 + 59 = 74
    // columns, which gives 6 lines.
    for (int indent : {0, 15}) {
        SCOPED_TRACE(indent);
        const std::vector<std::string> lines = Wrapped(words, indent);
        ASSERT_GE(lines.size(), 5u);
        // Counts characters without the indent. The 59 blanks between 60 words lose one at each of
        // the lines.size() - 1 breaks, hence 300 + 60 - lines.size(): 355 for 5 lines.
        size_t total = 0;
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::string& line = lines[k];
            EXPECT_LE(line.size(), static_cast<size_t>(kLogWidth)) << line;
            // Only continuation lines carry the indent; the first line starts at column 0.
            const std::string lead(static_cast<size_t>(k == 0 ? 0 : indent), ' ');
            EXPECT_EQ(line.substr(0, lead.size()), lead) << line;
            EXPECT_NE(line[lead.size()], ' ') << "no more than the indent: " << line;
            EXPECT_NE(line.back(), ' ') << line;
            total += line.size() - lead.size();
        }
        // Nothing was lost: 60 words of 5 characters and the blanks between them.
        EXPECT_EQ(total, 60u * 5 + 60 - lines.size());
        // Each line but the last was full: the next word would not have fitted.
        for (size_t k = 0; k + 1 < lines.size(); ++k) EXPECT_GT(lines[k].size() + 1 + 5, 76u) << lines[k];
    }
}

TEST_F(LogTest, SpecialCharactersAndLineEnds) {
    // 80 characters, wider than the 76 columns of a line, so it cannot fit anywhere.
    const std::string longWord(80, 'x');
    // The byte \x01 switches keeping on and off. A C++ hex escape swallows as many hex digits as
    // follow it, so in new cases \x01 must not stand directly before a digit or a letter from a to
    // f.
    const struct {
        const char* what;
        std::string text;
        int indent;
        std::vector<std::string> lines;
    } cases[] = {
        {"a word longer than a line stands alone, unsplit", "before " + longWord + " after\n", 0,
         {"before", longWord, "after"}},
        {"# is a blank that never breaks", "a#b#c d\n", 0, {"a b c d"}},
        {"~ is a comma, dropped before a comma or a full stop", "one~ two~, three~.\n", 0, {"one, two, three."}},
        {"kept blanks stay as they are", "\x01 1*   42 \x01Name.\n", 0, {" 1*   42 Name."}},
        {"a TAB is eight kept blanks", "\x01\tx\x01\n", 0, {"        x"}},
        {"blank runs outside keeping separate words by one blank", "a    b\t c\n", 0, {"a b c"}},
        {"a line end alone adds no line", "\n", 0, {}},
        {"the pending line waits for its line end", "no end yet", 0, {}},
        {"two line ends give one line", "text\n\n", 0, {"text"}},
        {"an indent alone after a wrap adds no line", longWord + " " + longWord + " \n", 15,
         {longWord, std::string(15, ' ') + longWord}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wrapped clears the log each time, so text still pending from a case without a line end
        // must not leak into the next one.
        EXPECT_EQ(Wrapped(c.text, c.indent), c.lines);
    }
    // A kept run is one word: it moves to the next line whole rather than break.
    const std::string filler(70, 'f');
    // 70 + 1 + 9 = 80 columns exceed 76, so the run moves down whole, and its two inner blanks
    // stay.
    const std::vector<std::string> lines = Wrapped(filler + " \x01kept  run\x01\n");
    EXPECT_EQ(lines, (std::vector<std::string>{filler, "kept  run"}));
}

TEST_F(LogTest, AFullLogDropsFurtherLinesAfterAMessage) {
    test::OpenVirtualScreen();
    // Fills the log to the last free line; no message is due yet.
    for (int i = 0; i < kLogCapacity; ++i) LogText("line");
    EXPECT_EQ(LogLineCount, kLogCapacity);
    // The message waits for a key, so the key has to be queued before the call that overflows the
    // log.
    QueueKeys(" ");
    LogText("one too many");
    EXPECT_EQ(LogLineCount, kLogCapacity);
    EXPECT_NE(VirtualLastKeySnapshot().find("The logging buffer is full."), std::string::npos)
        << VirtualLastKeySnapshot();
    // This fixture does not manage the screen, so the test closes what it opened.
    test::CloseVirtualScreen();
}

TEST_F(LogTest, HighlightMarksAndTheirLifetime) {
    LogText("a");
    MarkHighlightStart();
    LogText("b");
    LogText("c");
    MarkHighlightEnd();
    // The start mark is the index of the next line to be logged, 1 for "b". The end mark is the
    // index of the last line logged, 2 for "c", so both ends are included.
    EXPECT_EQ(LogHighlightStart, 1);
    EXPECT_EQ(LogHighlightEnd, 2);
    ClearLog(0);  // ends the text: the marks stay for the viewer that follows
    EXPECT_EQ(LogLineCount, 0);
    EXPECT_EQ(LogHighlightStart, 1);
    ClearLog(1);  // a new text has none
    EXPECT_EQ(LogHighlightStart, -1);
    EXPECT_EQ(LogHighlightEnd, -1);
}

TEST(SaveBaseNameTest, NamesNeverLeaveTheirDirectory) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"Bo.Ring", "Bo"},          {"Maximilian", "Maximili"}, {"Anna Lena", "Anna_Len"},
        {"../../etc", "unnamed"},   {"a/b", "a_b"},             {"..", "unnamed"},
        {"", "unnamed"},            {"\xc3\xa9lise", "__lise"}, {"x-y_z", "x-y_z"},
        {"/etc/passwd", "_etc_pas"}, {"twentythreecharacterss.x", "twentyth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(SaveBaseName(c.name), c.base);
    }
}

// Points the start directory at a temporary one, so that log files land there. dir_ is a member
// and is destroyed after TearDown, when the system state no longer refers to it.
class LogFileTest : public LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        ResetSystemState();
        SetDirectoryPath(StartDirectory, dir_.str().c_str());
        ClearPlayerRecord();
    }
    void TearDown() override {
        ClearPlayerRecord();
        ResetSystemState();
        LogTest::TearDown();
    }
    test::TempDirectory dir_;
};

TEST_F(LogFileTest, FilesAreNamedAfterTheCharacterAndWrittenWithoutTrailingBlanks) {
    const struct {
        const char* name;
        LogFileKind kind;
        const char* file;
    } cases[] = {
        {"Bo.Ring", LogFileKind::ShortLog, "Bo.slg"},
        {"Maximilian", LogFileKind::VerboseLog, "Maximili.vlg"},
        {"Anna Lena", LogFileKind::Screenshot, "Anna_Len.ssh"},
        {"Ugh", LogFileKind::FullLog, "Ugh.flg"},
        {"Ugh", LogFileKind::HighscoreDocument, "hiscore.doc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Zeroing the whole field first supplies the terminator that memcpy leaves out, and
        // removes the tail of a longer earlier name: "Ugh" must not end in letters of "Anna Lena".
        std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
        std::memcpy(Player.PlayerName, c.name, std::strlen(c.name));
        EXPECT_STREQ(LogFileName(c.kind), c.file);
        ClearLog(1);
        LogText("trailing   ");
        LogText("    ");
        LogText("  kept inside  ");
        // From the second case on the directory already exists; create_directory then returns
        // false without an error.
        fs::create_directory(dir_.path() / "elsewhere");
        // Working from another directory shows that the file goes to the start directory, not to
        // the current one.
        fs::current_path(dir_.path() / "elsewhere");
        ASSERT_TRUE(WriteLogFile(c.kind));
        EXPECT_EQ(fs::current_path(), dir_.path() / "elsewhere") << "the directory is restored";
        EXPECT_EQ(DirectoryStackDepth(), 0);
        // Blanks at the end of a line are dropped and leading ones kept. The line of four blanks
        // becomes an empty line but is not left out.
        EXPECT_EQ(test::ReadWholeFile(dir_.path() / c.file), "trailing\n\n  kept inside\n");
        // Back to the start directory before the next case, which looks up its paths and changes
        // directory again.
        fs::current_path(dir_.path());
    }
    // Nothing else appeared: no temporary file, no file outside the start directory.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        if (entry.is_regular_file()) ++files;
    // One file for each of the five cases. The high score document has a fixed name, so it does
    // not depend on the character. The directory "elsewhere" is not a regular file and is not
    // counted.
    EXPECT_EQ(files, 5);
}

TEST_F(LogFileTest, AFileThatCannotBeCreatedIsAGameErrorNotAnEnd) {
    test::OpenVirtualScreen();
    // Copies two letters without a terminator, relying on the player record that SetUp has
    // cleared.
    std::memcpy(Player.PlayerName, "Bo", 2);
    fs::create_directory(dir_.path() / "Bo.slg");  // a directory in the way
    LogText("text");
    // The error message waits for keys, so they are queued before the write.
    QueueKeys("  ");
    EXPECT_FALSE(WriteLogFile(LogFileKind::ShortLog));
    EXPECT_NE(VirtualLastKeySnapshot().find("Could not open the log file 'Bo.slg'."), std::string::npos)
        << VirtualLastKeySnapshot();
    // The directory stack has to be balanced on the failing path too.
    EXPECT_EQ(DirectoryStackDepth(), 0);
    test::CloseVirtualScreen();
}

class TextPagesTest : public test::VirtualScreenTest {
protected:
    void TearDown() override {
        // -1 means that no start line is set. The value is global and would otherwise decide where
        // the next test's text opens.
        SetTextPagesStart(-1);
        DoneConfiguration();
        test::VirtualScreenTest::TearDown();
    }
    // Numbers the lines from 0, so the text of a line is also its index in the list.
    static std::vector<std::string> Numbered(int n) {
        std::vector<std::string> lines;
        for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }
    // The first text line on screen (row 2), after the keys up to the last one.
    static std::string FirstShown(const std::vector<std::string>& snapshots, size_t k) {
        const std::string& screen = snapshots.at(k);
        size_t row = 0;
        size_t at = 0;
        // Steps over two line ends to reach row 2. A screen with fewer rows leaves at as npos, and
        // substr then throws, which fails the test.
        while (row < 2 && at != std::string::npos) {
            at = screen.find('\n', at);
            if (at != std::string::npos) ++at;
            ++row;
        }
        return screen.substr(at, screen.find('\n', at) - at);
    }
};

TEST_F(TextPagesTest, PagingKeysMoveThroughTheTextAndStopAtItsEnds) {
    // 25 rows: a page holds 19 lines; 50 lines end their last page at line 31.
    QueueKeys("+*/--++++Z");
    ShowTextPages("Title", Numbered(50), 0, '#', -1, -1, 1);
    const auto& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 10u);
    // Each snapshot shows the screen before its key. A page step is 19 - 1 = 18 lines and a line
    // step is 1: + goes to 18, * to 19, / back to 18 and - to 0, where a second - has no effect.
    // Then + gives 18, and the next would give 36 but stops at 50 - 19 = 31.
    const char* expected[] = {"line 0",  "line 18", "line 19", "line 18", "line 0",
                              "line 0",  "line 18", "line 31", "line 31", "line 31"};
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(FirstShown(shots, k), expected[k]) << "before key " << k;
    EXPECT_NE(shots[0].find("## Title ##"), std::string::npos);
    EXPECT_NE(shots[0].find("[Z] leave"), std::string::npos);
    // The viewer leaves no start line set behind it.
    EXPECT_EQ(TextPagesStart(), -1);
}

TEST_F(TextPagesTest, AShortTextHasNoMoreMarksAndOpensWhereAsked) {
    QueueKeys("+*Z");
    ShowTextPages("Short", Numbered(3), 0, '#', -1, -1, 1);
    for (const std::string& shot : VirtualKeySnapshots()) {
        EXPECT_EQ(shot.find("(more)"), std::string::npos) << shot;
        EXPECT_EQ(FirstShown({shot}, 0), "line 0");
    }
    // From the end, and from a start line given beforehand (kept inside the text).
    const struct {
        int start;
        int fromTop;
        const char* first;
    } opens[] = {{-1, 0, "line 21"}, {30, 1, "line 21"}, {5, 1, "line 5"}, {-1, 1, "line 0"}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.start);
        ClearKeyQueue();
        // Set again for each case, because showing the text uses the start line up, as the last
        // check in the loop confirms.
        SetTextPagesStart(o.start);
        QueueKeys("Z");
        ShowTextPages("Long", Numbered(40), 0, '#', -1, -1, o.fromTop);
        EXPECT_EQ(FirstShown({VirtualLastKeySnapshot()}, 0), o.first);
        EXPECT_EQ(TextPagesStart(), -1);
    }
}

TEST_F(TextPagesTest, ControlBytesInALineAreShownNotObeyed) {
    std::vector<std::string> lines = {"plain", "\x03\xc4red?"};
    QueueKeys("Z");
    ShowTextPages("Colours", lines, 0, '-', -1, -1, 1);
    const std::string shot = VirtualLastKeySnapshot();
    // The control byte 3 appears as a question mark, while the byte \xc4 above the ASCII range
    // passes through unchanged.
    EXPECT_NE(shot.find("?\xc4red?"), std::string::npos) << shot;
}

}  // namespace
}  // namespace varn
