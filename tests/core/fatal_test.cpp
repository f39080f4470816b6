// The error routines: the order of their steps, their texts, the error report
// varn.err, and the clean-up of the process lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/checksum_io.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monsters.h"
#include "core/format.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "shell/highscore.h"
#include "core/message_history.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary data directory and a string that collects the console output.
// An error routine can then run to its end through ExitStatusOf, and the test looks afterwards at
// the text, the report file and the global flags. Those flags are globals that outlive a test, so
// SetUp puts them back before each one.
class FatalErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFatalState();
        ResetProcessControlState();
        ResetSystemState();
        ResetPrinterState();
        ClearPlayerRecord();
        SetConsoleOutput(&console_);
        // The starting state is outside play with start-up unfinished. A test that needs a running
        // game sets GameRunning itself.
        GameRunning = 0;
        StartupIncomplete = 1;
        SaveInProgress = 0;
        HighscoreLockHeld = 0;
        SetDirectoryPath(DataDirectory, dir_.str().c_str());
        // No test here makes this directory. Only its path matters, for the text of the highscore
        // lock reminder.
        SetDirectoryPath(HighscoreDirectory, (dir_.str() + "/scores").c_str());
    }
    // FatalError closes the screen itself, but ReportGameError returns with it open, so an open
    // screen here is normal and is closed before the world is reset.
    void TearDown() override {
        if (IsScreenActive()) test::CloseVirtualScreen();
        // The real program never comes back from an error: what it left
        // (a save under way, the squares it marked) goes with the world.
        test::ResetGameWorld();
    }
    std::string Report() { return test::ReadWholeFile(dir_.path() / "varn.err"); }

    test::TempDirectory dir_;
    std::string console_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FatalErrorTest, OutsidePlayPrintsTheErrorAndWritesTheReport) {
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("Trying to delete a NULL item in '%s'.", "DeleteItem"); }), 1);
    EXPECT_TRUE(Has(console_, "Fatal error:\n\"Trying to delete a NULL item in 'DeleteItem'.\"\n")) << console_;
    EXPECT_FALSE(Has(console_, "Original fatal error"));
    EXPECT_TRUE(Has(console_, "* the exact and detailed error message,"));
    EXPECT_TRUE(Has(console_, "Trying to dump '" + dir_.str() + "/varn.err'...successful. :-)")) << console_;
    EXPECT_FALSE(Has(console_, "VARN_HS.LCK"));

    const std::string report = Report();
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means the report begins with this heading.
    EXPECT_EQ(report.rfind("\nBasic VARN Bug Report Data\n--------------------------\n\nVersion: Version 0.9.9 Gamma 16", 0),
              0u)
        << report;
    // With no game running there is no earlier error to tell apart, so the "Error 1" line is left
    // out and the message stands under "Error 2" alone.
    EXPECT_FALSE(Has(report, "Error 1:"));
    EXPECT_TRUE(Has(report, "Error 2: Trying to delete a NULL item in 'DeleteItem'.\n"));
    EXPECT_TRUE(Has(report, "\n\nPartial Game State Dump\n-----------------------\npcx: "));
}

TEST_F(FatalErrorTest, DuringPlayTheGameIsSavedAndBothReportLinesHoldTheMessage) {
    // The emergency save works with both directories, so they must exist before the error is
    // raised.
    fs::create_directories(dir_.path() / "tmpdat");
    fs::create_directories(dir_.path() / "savedg");
    SetDirectoryPath(TemporaryDirectory, (dir_.str() + "/tmpdat").c_str());
    SetDirectoryPath(SaveDirectory, (dir_.str() + "/savedg").c_str());
    InitializeMapper();
    ClearLevel();
    // The player's name becomes the file name: "Broken" is saved as Broken.svg.
    SetPlayerName("Broken");
    Player.mdl = 1;
    GameRunning = 1;
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("Broken %d.", 3); }), 1);
    const std::string report = Report();
    EXPECT_TRUE(Has(report, "Error 1: Broken 3.\nError 2: Broken 3.\n")) << report;
    // The save succeeds, so no second error arises inside it and the heading for an original error
    // is not printed. A SaveCount of 1 shows that the save ran exactly once.
    EXPECT_FALSE(Has(console_, "Original fatal error"));
    EXPECT_TRUE(fs::exists(dir_.path() / "savedg" / "Broken.svg"));
    EXPECT_EQ(Player.SaveCount, 1);
}

TEST_F(FatalErrorTest, ErrorInsideTheEmergencySaveShowsTheOriginalFirst) {
    // The state a nested call finds: the first error copied, the save under way.
    GameRunning = 1;
    // With a save already under way, the new message must not replace the one in FirstErrorText,
    // or the cause of the whole trouble would be lost from the console and the report.
    SaveInProgress = 1;
    FormatInto(FirstErrorText, sizeof FirstErrorText, "%s", "First problem.");
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("Could not save line data."); }), 1);
    const size_t original = console_.find("Original fatal error:\n\"First problem.\"\n");
    // Starting behind the first match proves the order of the two texts. If the first was not
    // found, npos + 1 wraps to 0 and the whole output is searched.
    const size_t second = console_.find("Fatal error:\n\"Could not save line data.\"\n", original + 1);
    EXPECT_NE(original, std::string::npos) << console_;
    EXPECT_NE(second, std::string::npos) << console_;
    // The stored text is empty again after the error, yet the report holds it, so it has to be
    // used before it is cleared.
    EXPECT_STREQ(FirstErrorText, "");
    // The report keeps both errors.
    EXPECT_TRUE(Has(Report(), "Error 1: First problem.\nError 2: Could not save line data.\n")) << Report();
}

TEST_F(FatalErrorTest, InstructionsAndReportComeOnlyOnce) {
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("one"); }), 1);
    // The fatal state is deliberately not reset between the two calls, since it is what holds back
    // the second report. Only the captured text is emptied, so that the checks below see the
    // second call alone.
    console_.clear();
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("two"); }), 1);
    EXPECT_TRUE(Has(console_, "\"two\""));
    EXPECT_FALSE(Has(console_, "Trying to dump"));
    EXPECT_TRUE(Has(Report(), "Error 2: one"));  // not rewritten
}

TEST_F(FatalErrorTest, HighscoreLockReminder) {
    HighscoreLockHeld = 1;
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("x"); }), 1);
    EXPECT_TRUE(Has(console_, "Please make sure that you remove the file 'VARN_HS.LCK' in the directory")) << console_;
    EXPECT_TRUE(Has(console_, "'" + dir_.str() + "/scores' before you start your next game!\n\n")) << console_;
}

TEST_F(FatalErrorTest, UnwritableReportIsReportedAndStillEndsWithOne) {
    fs::create_directory(dir_.path() / "varn.err");  // cannot be opened as a file, not even by root
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("x"); }), 1);
    EXPECT_TRUE(Has(console_, "varn.err'...failed :-(")) << console_;
    // A failed report gives 1 to a direct caller, where a written one gives 0.
    EXPECT_EQ(WriteBugReport("a", "b"), 1);
}

TEST_F(FatalErrorTest, TheScreenIsClosedOnceBeforeAnyConsoleOutput) {
    test::OpenVirtualScreen();
    SetConsoleOutput(&console_);
    // Without this check, the test for a closed screen below would also pass if the screen had
    // never opened.
    ASSERT_TRUE(IsScreenActive());
    EXPECT_EQ(test::ExitStatusOf([] { FatalError("x"); }), 1);
    EXPECT_FALSE(IsScreenActive());
    EXPECT_EQ(ScreenClosedByError, 1);
    EXPECT_TRUE(Has(console_, "Fatal error:"));
}

TEST_F(FatalErrorTest, OwnProcessLockGoesEvenDuringStartUpButAForeignOneStays) {
    struct Case {
        int startupIncomplete;
        bool foreign;
        bool lockRemains;
    };
    // The lock remains exactly when it is foreign; whether start-up is complete makes no
    // difference.
    const Case cases[] = {{1, false, false}, {0, false, false}, {1, true, true}, {0, true, true}};
    for (const Case& c : cases) {
        ResetFatalState();
        ResetProcessControlState();
        // A foreign lock outlives its case, so the file left by the third case must go before the
        // fourth begins.
        fs::remove(dir_.path() / "varn.prc");
        StartupIncomplete = c.startupIncomplete;
        if (c.foreign) {
            // A foreign lock is imitated by a file written by hand and the flag set directly,
            // without InitializeProcessControl, which would make a lock of our own.
            test::WriteWholeFile(dir_.path() / "varn.prc", "00000042");
            ProcessLockForeign = 1;
        } else {
            InitializeProcessControl();
            ASSERT_TRUE(fs::exists(dir_.path() / "varn.prc"));
        }
        EXPECT_EQ(test::ExitStatusOf([] { FatalError("x"); }), 1);
        EXPECT_EQ(fs::exists(dir_.path() / "varn.prc"), c.lockRemains)
            << "startup incomplete " << c.startupIncomplete << ", foreign " << c.foreign;
        EXPECT_EQ(DirectoryStackDepth(), 0);
    }
}

TEST_F(FatalErrorTest, ReportDumpsStateAndStairLinks) {
    StairLinkTable& s = Player.Stairs;
    // A level of -1 marks a stair pair without a link, and the report leaves such pairs out.
    for (int l = 0; l < kDungeonLevels; ++l)
        for (int b = 0; b < kDungeonBranches; ++b)
            for (int k = 0; k < kStairPairs; ++k) s.DownLevel[l][b][k] = s.UpLevel[l][b][k] = -1;
    // An entry shows the pair, the direction, then the target level and branch: pair 0 down to
    // level 4, branch 0 is printed as "(0D { 4, 0})", and pair 1 up to level 12, branch 2 as "(1U
    // {12, 2})".
    s.DownLevel[3][0][0] = 4;
    s.DownBranch[3][0][0] = 0;
    s.UpLevel[3][0][1] = 12;
    s.UpBranch[3][0][1] = 2;
    s.UpLevel[3][2][0] = 2;
    s.UpBranch[3][2][0] = 0;
    // Level 3 is marked visited in branch 0 only, hence "3,0:V" but "3,2:U" in the expected line.
    Player.LevelVisited[3][0] = 1;
    Player.pcx = 17;
    Player.pcy = 5;
    Player.pcms = -250;
    Player.Piety[2] = 33;
    ASSERT_EQ(WriteBugReport("", "now"), 0);
    const std::string report = Report();
    EXPECT_TRUE(Has(report, "pcx: 17, pcy: 5, ")) << report;
    EXPECT_TRUE(Has(report, ", pcms: -250\npcpc: 0, pcpn: 0, pcpl: 33, "));
    EXPECT_TRUE(Has(report, FormatString("mt: 0, sc: 0, tuid: %ld\n", NextUniqueMonsterId())));
    const std::string links = report.substr(report.find("tuid:"));
    // One line per level 1-50 after the counters line.
    int lines = 0;
    for (char c : links) lines += c == '\n';
    EXPECT_EQ(lines, 1 + 50);
    // The three line breaks end the counters line and the empty lines of levels 1 and 2, so the
    // links of level 3 stand on the fourth line.
    EXPECT_TRUE(Has(links, "\n\n\n[L: 3,0:V] (0D { 4, 0}) (1U {12, 2}) [L: 3,2:U] (0U { 2, 0}) \n")) << links;
}

TEST_F(FatalErrorTest, AbortShowsTheFramedMessageAndWaitsForEnter) {
    std::FILE* input = std::tmpfile();
    std::fputs("\nleft over\n", input);
    // Going back to the start is also what C requires between writing to a stream and reading from
    // it.
    std::rewind(input);
    SetConsoleInput(input);
    EXPECT_EQ(test::ExitStatusOf([] { AbortExternalProblem("Invalid keycode shortcut (%s).", "QQQ"); }), 1);
    EXPECT_EQ(console_.rfind("/*\n * ", 0), 0u) << console_;
    EXPECT_TRUE(Has(console_, " * Problem description: Invalid keycode shortcut (QQQ).\n */\n")) << console_;
    EXPECT_FALSE(Has(console_, "Fatal error"));
    EXPECT_FALSE(fs::exists(dir_.path() / "varn.err"));
    // One request to press ENTER, the abort's own, not the pager's as well.
    EXPECT_TRUE(Has(console_, "\n */\n\n\nPlease press ENTER to end the program.\n")) << console_;
    EXPECT_FALSE(Has(console_, "[Press ENTER")) << console_;
    // One line of input was read before the end.
    char rest[32] = "";
    ASSERT_NE(std::fgets(rest, sizeof rest, input), nullptr);
    EXPECT_STREQ(rest, "left over\n");
    // The console must let go of the stream before it is closed, or a later read would use a
    // closed file.
    SetConsoleInput(nullptr);
    std::fclose(input);
}

TEST_F(FatalErrorTest, AbortMessageContinuationLinesStandUnderTheFirst) {
    EXPECT_EQ(test::ExitStatusOf([] {
                  AbortExternalProblem("%s", "A long description of a problem with the configuration file that does "
                                             "not fit on one line of the console at all.");
              }),
              1);
    const size_t start = console_.find("Problem description: ");
    ASSERT_NE(start, std::string::npos) << console_;
    const size_t lineEnd = console_.find('\n', start);
    // " * " takes 3 columns and "Problem description: " takes 21, so the text begins at column 24.
    // A continuation line has 24 blanks and its first letter at lineEnd + 25.
    EXPECT_EQ(console_.substr(lineEnd + 1, 24), std::string(24, ' ')) << console_;
    EXPECT_NE(console_[lineEnd + 25], ' ') << console_;
}

TEST_F(FatalErrorTest, ReportGameErrorShowsTheBracketedMessageAndReturns) {
    test::OpenVirtualScreen();
    InitializeMessageBuffer();
    const int before = MessageHistoryCount();
    // The blanks answer any wait for a key while messages are shown. An empty queue would answer
    // Escape for a while and then end the program.
    QueueKeyCodes({' ', ' ', ' ', ' ', ' ', ' '});
    ReportGameError(0, "Odd value %d.", 5);
    ASSERT_EQ(MessageHistoryCount(), before + 1);
    EXPECT_TRUE(Has(MessageHistoryLine(before), "[ERROR: Odd value 5.]")) << MessageHistoryLine(before);
    ReportGameError(1, "Again.");
    // A first argument of 0 added one line, and 1 adds two, the error and a request to report it:
    // 1 + 2 makes 3.
    ASSERT_EQ(MessageHistoryCount(), before + 3);
    EXPECT_TRUE(Has(MessageHistoryLine(before + 1), "[ERROR: Again.]"));
    EXPECT_TRUE(Has(MessageHistoryLine(before + 2), "report"));
    EXPECT_TRUE(IsScreenActive());
    DoneMessageBuffer();
}

}  // namespace
}  // namespace varn
