// The process lock, the game counter, the version marker and the debug marker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <filesystem>
#include <string>

#include "player/player.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/ends_program.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Runs the start-up steps that keep state on disk (lock, game counter, version marker, debug
// marker) against a real directory, then checks the files they leave, the global variables they
// set and the text they print. The fixture gives each test its own temporary directory and catches
// console output in a string. The code under test keeps its state in globals, so that state is
// reset before and after each test. The lock tests also use such a reset to let one process play a
// second copy of the game: memory is forgotten while the files stay.
class ProcessControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemState();
        ResetFatalState();
        ResetProcessControlState();
        ResetPrinterState();
        ClearPlayerRecord();
        SetConsoleOutput(&console_);
        GameRunning = 0;
        StartupIncomplete = 1;
        SetDirectoryPath(StartDirectory, dir_.str().c_str());
        fs::create_directory(dir_.path() / "data");
        SetDirectoryPath(DataDirectory, (dir_.str() + "/data").c_str());
    }
    void TearDown() override {
        // Detached first: the console pointer refers to a member string that is destroyed soon
        // after this returns.
        SetConsoleOutput(nullptr);
        ResetSystemState();
        ResetFatalState();
        ResetProcessControlState();
    }
    fs::path Data(const char* name) { return dir_.path() / "data" / name; }

    test::TempDirectory dir_;
    std::string console_;
};

TEST_F(ProcessControlTest, LockIsExclusiveAndOnlyItsOwnerRemovesIt) {
    InitializeProcessControl();
    char pid[16];
    // The lock holds the process id padded to eight digits and nothing else, so id 1234 is stored
    // as 00001234 with no line end.
    std::snprintf(pid, sizeof pid, "%08d", static_cast<int>(getpid()));
    EXPECT_EQ(test::ReadWholeFile(Data("varn.prc")), pid);
    EXPECT_EQ(ProcessLockOwned, 1);
    EXPECT_EQ(fs::current_path(), dir_.path());

    // A second copy with the same data directory.
    ResetProcessControlState();
    EXPECT_EQ(test::ExitStatusOf([] { InitializeProcessControl(); }), 1);
    EXPECT_EQ(ProcessLockForeign, 1);
    EXPECT_NE(console_.find("varn.prc"), std::string::npos) << console_;
    EXPECT_NE(console_.find("/*"), std::string::npos);  // the framed abort, not a bug report
    EXPECT_FALSE(fs::exists(dir_.path() / "varn.err"));
    EXPECT_TRUE(fs::exists(Data("varn.prc")));
    // This copy was refused, so its shut-down must leave the other copy's lock in place.
    DoneProcessControl();
    EXPECT_TRUE(fs::exists(Data("varn.prc")));
    EXPECT_EQ(DirectoryStackDepth(), 0);

    // The first copy ends normally.
    ResetProcessControlState();
    // Set by hand, since the reset also dropped the ownership that the first start had recorded.
    ProcessLockOwned = 1;
    DoneProcessControl();
    EXPECT_FALSE(fs::exists(Data("varn.prc")));
    DoneProcessControl();  // a second call is harmless
}

// The lock names its owner, so the refusal can tell a lock left by a game
// that ended without removing it from one held by a game still running.
TEST_F(ProcessControlTest, LockLeftByACrashKeepsRefusingAndSaysWhetherItsGameRuns) {
    // A child that ends at once yields a process id known to have ended. It leaves through _exit
    // so that it neither runs the parent's exit handlers nor flushes its copied output buffers.
    // Waiting for it matters too: an ended child that is not reaped still counts as an existing
    // process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    char ended[16];
    char running[16];
    std::snprintf(ended, sizeof ended, "%08d", static_cast<int>(child));
    std::snprintf(running, sizeof running, "%08d", static_cast<int>(getpid()));
    // The message gives the id without the padding of the file: 00001234 is reported as process
    // 1234.
    const std::string leftBehind = "was left behind by a game that is not running (process " +
                                   std::to_string(child) + " has ended without removing it)";
    const struct {
        const char* text;
        bool notRunning;
    } cases[] = {
        {ended, true},
        {running, false},
        {"", false},         // being written this moment
        {"garbage", false},  // no process id at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::WriteWholeFile(Data("varn.prc"), c.text);
        // Tried twice because a refusal must not remove or rewrite the lock: the second start has
        // to be refused with the same words.
        for (int k = 0; k < 2; ++k) {
            console_.clear();
            ResetFatalState();
            ResetProcessControlState();
            EXPECT_EQ(test::ExitStatusOf([] { InitializeProcessControl(); }), 1);
            // The framed message is wrapped: its words are compared with single blanks.
            std::string flat;
            // Each run of white space becomes one blank and leading white space is dropped, so a
            // phrase broken across lines is still found. The cast is needed because isspace is
            // undefined for negative char values.
            for (char ch : console_)
                if (!std::isspace(static_cast<unsigned char>(ch)) || (!flat.empty() && flat.back() != ' '))
                    flat += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
            EXPECT_EQ(flat.find(leftBehind) != std::string::npos, c.notRunning) << console_;
            EXPECT_EQ(flat.find("VARN seems to be running already") != std::string::npos, !c.notRunning)
                << console_;
            EXPECT_EQ(test::ReadWholeFile(Data("varn.prc")), c.text);
        }
    }
    fs::remove(Data("varn.prc"));
    ResetProcessControlState();
    InitializeProcessControl();
    EXPECT_EQ(ProcessLockForeign, 0);
}

// With no file the count starts at one. The file holds four bytes, lowest first, so 00 01 00 00 is
// 256 and the next game is 257; read in the opposite order it would give 65537. The explicit
// length of 4 keeps the zero bytes, which would otherwise end the string.
TEST_F(ProcessControlTest, GameCounterCountsFromOne) {
    CountGame();
    EXPECT_EQ(Player.GameNumber, 1);
    CountGame();
    EXPECT_EQ(Player.GameNumber, 2);
    EXPECT_EQ(test::ReadWholeFile(Data("varn.cnt")), std::string("\x02\x00\x00\x00", 4));
    test::WriteWholeFile(Data("varn.cnt"), std::string("\x00\x01\x00\x00", 4));
    CountGame();
    EXPECT_EQ(Player.GameNumber, 257);
    EXPECT_EQ(fs::current_path(), dir_.path());
}

// A missing counter means no games yet, but one of two bytes instead of four ends the program
// rather than restarting the count.
TEST_F(ProcessControlTest, DamagedGameCounterIsFatal) {
    test::WriteWholeFile(Data("varn.cnt"), "ab");
    EXPECT_EQ(test::ExitStatusOf([] { CountGame(); }), 1);
    EXPECT_NE(console_.find("Could not read in the last game counter."), std::string::npos) << console_;
}

TEST_F(ProcessControlTest, VersionMarker) {
    const std::string release("\x00\x09\x09\x10", 4);
    struct Case {
        const char* what;
        bool present;
        std::string content;
        bool differs;
    };
    // Only the first four bytes decide: a shorter file differs even when its bytes match so far,
    // and bytes after the fourth are ignored.
    const Case cases[] = {
        {"missing", false, "", true},
        {"three bytes", true, std::string("\x00\x09\x09", 3), true},
        {"older gamma", true, std::string("\x00\x09\x09\x0F", 4), true},
        {"this release", true, release, false},
        {"longer", true, release + "x", false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's marker, so that the missing case really has none; removing an
        // absent file is no error.
        fs::remove(Data("varn.ver"));
        if (c.present) test::WriteWholeFile(Data("varn.ver"), c.content);
        EXPECT_EQ(LocalVersionDiffers(), c.differs) << c.what;
        EXPECT_EQ(DirectoryStackDepth(), 0);
    }
}

TEST_F(ProcessControlTest, FirstStartNoticeOncePerRelease) {
    test::OpenVirtualScreen();
    // A marker one byte short counts as another release, so the notice appears and the full marker
    // is written. The second call then finds a match and leaves its key in the queue.
    test::WriteWholeFile(Data("varn.ver"), std::string("\x00\x09\x09", 3));
    QueueKeyCodes({' '});
    CheckLocalVersion();
    EXPECT_EQ(test::ReadWholeFile(Data("varn.ver")), std::string("\x00\x09\x09\x10", 4));
    EXPECT_EQ(PendingKeyCount(), 0u);  // the notice waited for the key

    QueueKeyCodes({'q'});
    CheckLocalVersion();
    EXPECT_EQ(PendingKeyCount(), 1u);  // nothing shown, nothing read
    // The key queue outlives the test, so the unread key is dropped here.
    ClearKeyQueue();
    test::CloseVirtualScreen();
}

TEST_F(ProcessControlTest, DebugMarkerIsDeletedIfPresent) {
    // This marker lies in the start directory, not in the data directory beside the other files.
    test::WriteWholeFile(dir_.path() / "VARN.DBG", "x");
    InitializeDebugMode();
    EXPECT_FALSE(fs::exists(dir_.path() / "VARN.DBG"));
    InitializeDebugMode();  // missing: no error
    DoneDebugMode();
}

}  // namespace
}  // namespace varn
