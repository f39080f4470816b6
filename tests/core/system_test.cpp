// Directories, the directory stack, the save-directory scan and the signal paths.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "dungeon/level_map.h"
#include "player/player.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Drives the system layer in a temporary directory and judges it by the files on disk, the current
// directory and the text collected in console_. Fatal paths end the program, so they run inside
// test::ExitStatusOf, which hands the exit status back and lets the test read the console. SetUp
// resets the state these paths share, and a test that ends the program twice calls ResetFatalState
// in between. The crash test needs a real death by signal and therefore uses a child process.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied before unsetenv, which may make the pointer from getenv invalid. The
        // flag is kept apart from it, since a variable set to nothing differs from one that is not
        // set.
        if (const char* home = std::getenv("VARN_HOME")) oldHome_ = home;
        hadHome_ = std::getenv("VARN_HOME") != nullptr;
        unsetenv("VARN_HOME");
        // The resets come first, so that the console and the settings below are laid on top of
        // them.
        ResetSystemState();
        ResetFatalState();
        ResetProcessControlState();
        ResetPrinterState();
        SetConsoleOutput(&console_);
        HighscoreDirectoryFile = (dir_.path() / "VARN_DS.CFG").string();
        // These values describe a program that is still starting, with no game to save. The test
        // of a signal during play turns both flags round.
        GameRunning = 0;
        StartupIncomplete = 1;
        SaveInProgress = 0;
        FileOperationInProgress = 0;
    }
    void TearDown() override {
        // A save the test let fail ends inside the file operation, and what
        // the game marked on the map is never drawn: the world goes back.
        test::ResetGameWorld();
        // The environment belongs to the whole process, so later tests would otherwise see what
        // this one set.
        if (hadHome_)
            setenv("VARN_HOME", oldHome_.c_str(), 1);
        else
            unsetenv("VARN_HOME");
    }
    // Long messages wrap on the console; compare with every run of white space as one blank.
    static std::string Collapse(const std::string& text) {
        std::string out;
        for (char c : text) {
            const bool blank = c == ' ' || c == '\n';
            // Drops a blank that follows another: "to \n go" becomes "to go". A single blank at
            // the very start is kept.
            if (blank && !out.empty() && out.back() == ' ') continue;
            out.push_back(blank ? ' ' : c);
        }
        return out;
    }
    // Both sides are collapsed, so the expected text can be written on one line wherever the
    // console broke it.
    bool ConsoleHas(const std::string& part) { return Collapse(console_).find(Collapse(part)) != std::string::npos; }

    test::TempDirectory dir_;
    std::string console_;
    std::string oldHome_;
    bool hadHome_ = false;
};

// With VARN_HOME unset the home directory is the start directory. The last check makes sure that
// creating the others leaves the current directory as it was.
TEST_F(SystemTest, FreshStartCreatesTheDataDirectoriesInTheStartDirectory) {
    InitializeDirectories();
    const std::string start = dir_.str();
    EXPECT_EQ(DirectoryPath(StartDirectory), start);
    EXPECT_EQ(DirectoryPath(HomeDirectory), start);
    EXPECT_EQ(DirectoryPath(DataDirectory), start + "/varn_dat");
    EXPECT_EQ(DirectoryPath(TemporaryDirectory), start + "/varn_dat/tmpdat");
    EXPECT_EQ(DirectoryPath(SaveDirectory), start + "/varn_dat/savedg");
    EXPECT_EQ(DirectoryPath(HighscoreDirectory), start + "/varn_dat");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "varn_dat" / "tmpdat"));
    EXPECT_TRUE(fs::is_directory(dir_.path() / "varn_dat" / "savedg"));
    EXPECT_EQ(fs::current_path(), dir_.path());
}

TEST_F(SystemTest, PathsUseForwardSlashesWithoutATrailingOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A backslash at the end goes too, as in the third case. The path "/" becomes empty because
    // its only slash is also its last.
    const Case cases[] = {{"a\\b\\c", "a/b/c"}, {"/x/y/", "/x/y"}, {"c:\\games\\", "c:/games"}, {"/", ""}, {"", ""}};
    for (const Case& c : cases) {
        SetDirectoryPath(HomeDirectory, c.in);
        EXPECT_STREQ(DirectoryPath(HomeDirectory), c.out) << c.in;
    }
    fs::create_directory(dir_.path() / "home");
    // The slash at the end is deliberate: were it kept, the data directory would read
    // home//varn_dat.
    setenv("VARN_HOME", (dir_.str() + "/home/").c_str(), 1);
    InitializeDirectories();
    EXPECT_EQ(DirectoryPath(DataDirectory), dir_.str() + "/home/varn_dat");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "home" / "varn_dat" / "savedg"));
}

TEST_F(SystemTest, HighscoreDirectoryFile) {
    // Only the first line counts, and its last slash is removed as for other paths.
    test::WriteWholeFile(HighscoreDirectoryFile, "/shared/scores/\nignored\n");
    InitializeDirectories();
    EXPECT_STREQ(DirectoryPath(HighscoreDirectory), "/shared/scores");
    EXPECT_FALSE(fs::exists("/shared/scores"));  // never created by the game

    // Stands for a second start within the test, so the file's name is set again after the reset.
    // An empty first line is an error and not the same as a file that is absent.
    ResetSystemState();
    HighscoreDirectoryFile = (dir_.path() / "VARN_DS.CFG").string();
    test::WriteWholeFile(HighscoreDirectoryFile, "\n");
    EXPECT_EQ(test::ExitStatusOf([] { InitializeDirectories(); }), 1);
    EXPECT_TRUE(ConsoleHas("Invalid path in '" + HighscoreDirectoryFile + "'.")) << console_;
}

TEST_F(SystemTest, StartingInsideTheTemporaryDirectoryIsFatal) {
    fs::create_directories(dir_.path() / "varn_dat" / "tmpdat");
    // Without this the home would be the start directory, and the data would go below tmpdat
    // instead of meeting it.
    setenv("VARN_HOME", dir_.str().c_str(), 1);
    fs::current_path(dir_.path() / "varn_dat" / "tmpdat");
    EXPECT_EQ(test::ExitStatusOf([] { InitializeDirectories(); }), 1);
    EXPECT_TRUE(ConsoleHas("VARN must be started from a directoy other than '" + dir_.str() + "/varn_dat/tmpdat'."))
        << console_;
}

TEST_F(SystemTest, UncreatableDataDirectoryIsFatal) {
    // A plain file where a directory is expected makes the creation fail for any user, which
    // missing permissions would not do for root.
    test::WriteWholeFile(dir_.path() / "notadir", "x");
    setenv("VARN_HOME", (dir_.str() + "/notadir").c_str(), 1);
    EXPECT_EQ(test::ExitStatusOf([] { InitializeDirectories(); }), 1);
    EXPECT_TRUE(ConsoleHas("Couldn't create data file directory '" + dir_.str() + "/notadir/varn_dat' [IS]."))
        << console_;
}

TEST_F(SystemTest, DirectoryStackHoldsSixAndRestoresInOrder) {
    InitializeDirectories();
    // Two levels are saved, first the start and then savedg, so the restores have to come back to
    // savedg before the start.
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    SaveCurrentDirectory();
    ChangeToDirectory(TemporaryDirectory);
    EXPECT_EQ(fs::current_path(), dir_.path() / "varn_dat" / "tmpdat");
    RestoreCurrentDirectory();
    EXPECT_EQ(fs::current_path(), dir_.path() / "varn_dat" / "savedg");
    RestoreCurrentDirectory();
    EXPECT_EQ(fs::current_path(), dir_.path());

    for (int k = 0; k < 6; ++k) SaveCurrentDirectory();
    EXPECT_EQ(DirectoryStackDepth(), 6);
    // The seventh save is fatal. It leaves the six entries alone, as the six restores after it
    // show, and only the restore after those finds the stack empty.
    EXPECT_EQ(test::ExitStatusOf([] { SaveCurrentDirectory(); }), 1);
    EXPECT_TRUE(ConsoleHas("Directory stack overflow in 'SaveCurrentDirectory'."));
    for (int k = 0; k < 6; ++k) RestoreCurrentDirectory();
    ResetFatalState();
    EXPECT_EQ(test::ExitStatusOf([] { RestoreCurrentDirectory(); }), 1);
    EXPECT_TRUE(ConsoleHas("Directory stack empty in 'RestoreCurrentDirectory'."));
}

TEST_F(SystemTest, ChangingToAMissingDirectoryIsFatal) {
    // InitializeDirectories is left out here, so nothing creates the directory.
    SetDirectoryPath(SaveDirectory, (dir_.str() + "/gone").c_str());
    EXPECT_FALSE(DirectoryExists(SaveDirectory));
    EXPECT_EQ(test::ExitStatusOf([] { ChangeToDirectory(SaveDirectory); }), 1);
    EXPECT_TRUE(ConsoleHas("Couldn't switch to directory '" + dir_.str() + "/gone' (4 was called for)."));
}

TEST_F(SystemTest, SaveDirectoryScanMatchesTheLastExtensionExactly) {
    InitializeDirectories();
    // Upper case does not match, old.svg.bak ends in another extension, and svg has no dot. A file
    // called just .svg does count, although std::filesystem would give it no extension.
    for (const char* name : {"hero.svg", "old.svg.bak", "LOUD.SVG", "svg", "two.dots.svg", ".svg", "note.txt"})
        test::WriteWholeFile(dir_.path() / "varn_dat" / "savedg" / name, "");
    // Opening the scan moves into the save directory and closing it moves back, so the two belong
    // together; the depth of 0 at the end shows that no saved directory is left over.
    OpenSaveDirectoryScan();
    EXPECT_EQ(fs::current_path(), dir_.path() / "varn_dat" / "savedg");
    std::set<std::string> found;
    for (std::string name = NextFileWithExtension(".svg"); !name.empty(); name = NextFileWithExtension(".svg"))
        found.insert(name);
    // An empty name marks the end, and asking again after it still gives an empty name.
    EXPECT_STREQ(NextFileWithExtension(".svg"), "");
    CloseSaveDirectoryScan();
    EXPECT_EQ(found, (std::set<std::string>{"hero.svg", "two.dots.svg", ".svg"}));
    EXPECT_EQ(fs::current_path(), dir_.path());
    EXPECT_EQ(DirectoryStackDepth(), 0);
}

TEST_F(SystemTest, TerminationSignalSetsOnlyAFlagUntilTheLoopActs) {
    std::vector<int> handled = TerminationSignals();
    handled.insert(handled.end(), CrashSignals().begin(), CrashSignals().end());
    // The loop below makes no demand on SIGQUIT; it is listed so that its old action is saved and
    // put back as well.
    handled.push_back(SIGQUIT);
    std::vector<struct sigaction> old(handled.size());
    // With a null new action sigaction only reads, so this has to run before the handlers are
    // installed.
    for (size_t k = 0; k < handled.size(); ++k) sigaction(handled[k], nullptr, &old[k]);
    InstallSignalHandlers();
    // Every signal that would end the process is caught by one of the two.
    for (int s = 1; s < NSIG; ++s) {
        // SIGKILL and SIGSTOP cannot be caught, and the other exceptions but SIGQUIT do not end a
        // process by default. The numbers from 32 up to SIGRTMIN are kept by the C library for
        // itself.
        const bool ends = s != SIGKILL && s != SIGSTOP && s != SIGQUIT && s != SIGCHLD && s != SIGCONT &&
                          s != SIGURG && s != SIGWINCH && s != SIGTSTP && s != SIGTTIN && s != SIGTTOU &&
                          (s < 32 || (s >= SIGRTMIN && s <= SIGRTMAX));
        if (ends) {
            EXPECT_NE(std::find(handled.begin(), handled.end(), s), handled.end()) << "signal " << s;
        }
    }
    for (int s : TerminationSignals()) {
        // Cleared each time, so that the value seen is from this signal. raise() returns only
        // after the handler has run, so the flag can be read at once.
        TerminationSignal = 0;
        raise(s);
        EXPECT_EQ(TerminationSignal, s);
        EXPECT_TRUE(TerminationRequested());
    }
    // Signal actions hold for the whole process, so they go back before the rest of this test and
    // before other tests.
    for (size_t k = 0; k < handled.size(); ++k) sigaction(handled[k], &old[k], nullptr);

    // Acting on it: the lock of this process goes and the program ends.
    InitializeDirectories();
    InitializeProcessControl();
    // The lock has to be there first, or its absence after the end would prove nothing.
    ASSERT_TRUE(fs::exists(dir_.path() / "varn_dat" / "varn.prc"));
    TerminationSignal = SIGHUP;
    EXPECT_EQ(test::ExitStatusOf([] { HandleTerminationRequest(); }), 1);
    EXPECT_FALSE(fs::exists(dir_.path() / "varn_dat" / "varn.prc"));
    EXPECT_FALSE(TerminationRequested());
    HandleTerminationRequest();  // nothing pending: returns
}

// A running game is saved before the end, and the last line tells truthfully
// whether that save was written.
TEST_F(SystemTest, TerminationDuringPlaySavesTheGameAndSaysSo) {
    InitializeDirectories();
    InitializeMapper();
    ClearLevel();
    ClearPlayerRecord();
    SetPlayerName("Hangup");
    Player.mdl = 1;
    // Together with StartupIncomplete this tells the termination path that there is a game to
    // save.
    GameRunning = 1;
    StartupIncomplete = 0;
    TerminationSignal = SIGTERM;
    EXPECT_EQ(test::ExitStatusOf([] { HandleTerminationRequest(); }), 1);
    EXPECT_NE(console_.find("VARN ended on signal 15; the game was saved.\n"), std::string::npos) << console_;
    EXPECT_TRUE(fs::exists(dir_.path() / "varn_dat" / "savedg" / "Hangup.svg"));
    EXPECT_EQ(Player.SaveCount, 1);

    // A save that cannot be written is not reported as written.
    fs::remove_all(dir_.path() / "varn_dat" / "savedg");
    ResetFatalState();
    SaveInProgress = 0;
    console_.clear();
    TerminationSignal = SIGHUP;
    EXPECT_EQ(test::ExitStatusOf([] { HandleTerminationRequest(); }), 1);
    EXPECT_EQ(console_.find("the game was saved"), std::string::npos) << console_;
    ClearPlayerRecord();
}

TEST_F(SystemTest, CrashSignalReportsAndEndsWithTheDefaultAction) {
    // The report is read through a pipe from the child's standard output, since console_ in the
    // child is only a copy that the parent never sees.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        InstallSignalHandlers();
        raise(SIGFPE);
        _exit(0);  // not reached: the default action ends the child
    }
    // The parent has to close its own writing end, or read() would wait for ever instead of
    // returning 0 when the child is gone.
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading, so that a child with more output than the pipe holds cannot
    // block. Had the child reached _exit(0), WIFSIGNALED would be false.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGFPE);
    EXPECT_NE(output.find("*** CRITICAL INTERNAL ERROR:\n*** Signal " + std::to_string(SIGFPE) + " was raised.\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Now VARN will exit with the default action for the given signal."), std::string::npos);
    // The long paragraphs are broken at blanks to fit the console.
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LT(end - start, 80u) << output.substr(start, end - start);
}

TEST(SystemLayerTest, IdsDateAndBytes) {
    // Both user ids are the fixed 42 whoever runs the test, while the process id is the real one.
    EXPECT_EQ(GetUserId(), 42);
    EXPECT_EQ(GetEffectiveUserId(), 42);
    EXPECT_EQ(GetProcessId(), static_cast<int>(getpid()));
    EXPECT_TRUE(ProcessIsRunning(GetProcessId()));
    EXPECT_TRUE(ProcessIsRunning(1));  // another user's process is there too
    EXPECT_FALSE(ProcessIsRunning(0));
    // The start values lie outside the accepted ranges, so a field left unwritten fails. Months
    // count from 1 but days of the year from 0, up to 365 in a leap year.
    int weekday = -1, day = -1, dayOfYear = -1, month = -1, year = -1;
    GetDate(&weekday, &day, &dayOfYear, &month, &year);
    EXPECT_TRUE(weekday >= 0 && weekday <= 6 && day >= 1 && day <= 31 && dayOfYear >= 0 && dayOfYear <= 365 &&
                month >= 1 && month <= 12 && year >= 2024);
    char bytes[6] = "abcde";
    // The source comes first and the target second: a, b and c move one place on, and "abcde"
    // becomes "aabce". A simple copy from the front would read bytes it had just written and give
    // "aaaae".
    CopyBytes(bytes, bytes + 1, 3);  // overlapping copies are safe
    EXPECT_STREQ(bytes, "aabce");
    FillBytes(bytes, 'z', 2);
    EXPECT_STREQ(bytes, "zzbce");
}

}  // namespace
}  // namespace varn
