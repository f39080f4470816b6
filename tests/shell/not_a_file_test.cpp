// Every file the game reads may turn out to be something else under its name:
// a named pipe, which a plain open would wait at until something wrote to it,
// or a directory. Each is refused as no file, or passed over, without waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/config.h"
#include "core/exit.h"
#include "core/keymap.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "player/creation.h"
#include "player/player.h"
#include "shell/highscore.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "support/ends_program.h"
#include "support/data_directory_test.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs `read` while a watchdog gives it two seconds. A read still held then
// (in the open of the pipe, waiting for a writer) is reported through
// `waited`, and the watchdog opens the pipe for writing, which ends the wait,
// so that the test fails instead of hanging.
std::optional<ProgramExit> ReadWithATimeBound(const fs::path& pipe, const std::function<void()>& read, bool& waited) {
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        while (!done) {
            // Succeeds only while a reader holds the pipe open, or waits in its open.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(5ms);
        }
    });
    std::optional<ProgramExit> exit = test::ExitOf(read);
    done = true;
    watchdog.join();
    waited = released;
    return exit;
}

class NotAFileTest : public test::ProgramRunTest {
protected:
    void SetUp() override {
        test::ProgramRunTest::SetUp();
        InitializeDirectories();
    }
    void TearDown() override {
        NoSavedGames = 0;
        test::ProgramRunTest::TearDown();
    }
    fs::path Data() const { return dir_ / "varn_dat"; }
};

TEST_F(NotAFileTest, APipeOrADirectoryInPlaceOfAFileTheGameReadsIsRefusedWithoutWaiting) {
    const fs::path data = Data();
    const struct Case {
        const char* name;
        fs::path file;
        std::function<void()> read;
        std::string ending;  // what the program ends with; empty: it goes on
    } cases[] = {
        {"configuration", data / "varn.cfg", [] { InitializeConfiguration(); },
         "The configuration file '" + (data / "varn.cfg").string() + "' is not a file."},
        {"keymap", data / ".varn.kbd", [] { InitializeKeymap(); },
         "The keymap file '" + (data / ".varn.kbd").string() + "' is not a file."},
        {"highscore list", data / "HISCORE", [] { InitializeHighscore(); },
         "The highscore list '" + (data / "HISCORE").string() + "' is not a file."},
        {"game counter", data / "varn.cnt", [] { CountGame(); },
         "The game counter '" + (data / "varn.cnt").string() + "' is not a file."},
        {"version marker", data / "varn.ver", [] { CheckLocalVersion(); },
         "The version marker '" + (data / "varn.ver").string() + "' is not a file."},
        {"highscore directory file", dir_ / "VARN_DS.CFG", [] { InitializeDirectories(); },
         "The highscore directory file '" + (dir_ / "VARN_DS.CFG").string() + "' is not a file."},
        // The lock's owner cannot be read: the lock is taken for another copy's.
        {"process lock", data / "varn.prc", [] { InitializeProcessControl(); }, "VARN seems to be running already"},
        // The name is taken; loading says what holds it.
        {"saved game", data / "savedg" / "Bob.svg",
         [] {
             SetPlayerName("Bob");
             EXPECT_TRUE(SaveFileExists());
             LoadGame();
         },
         "The saved game '" + (data / "savedg" / "Bob.svg").string() + "' is not a file."},
        // The menu leaves out what is no saved game.
        {"list of saved games", data / "savedg" / "Bob.svg",
         [] {
             ListSavedGames();
             EXPECT_EQ(NoSavedGames, 1);
         },
         ""},
        {"level file", data / "tmpdat" / "vntl01_0",
         [] {
             Player.mdl = 1;
             Player.sdl = 0;
             LoadTemporaryLevel();
         },
         "Couldn't open temporary level file 'vntl01_0'"},
    };
    for (const Case& c : cases) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (pipe ? ", a pipe" : ", a directory"));
            RestartInTheSameHome();
            // A read that went on with what it found may ask for a key: it gets none.
            UseVirtualTerminal(25, 80);
            InitializeDirectories();
            if (pipe) {
                ASSERT_EQ(::mkfifo(c.file.c_str(), 0600), 0) << c.file;
            } else {
                ASSERT_TRUE(fs::create_directory(c.file)) << c.file;
            }
            bool waited = false;
            const std::optional<ProgramExit> exit = ReadWithATimeBound(c.file, c.read, waited);
            EXPECT_FALSE(waited) << "the read waited at the pipe";
            if (c.ending.empty()) {
                EXPECT_FALSE(exit.has_value()) << exit->message;
            } else if (!exit.has_value()) {
                ADD_FAILURE() << "the program went on";
            } else {
                EXPECT_EQ(exit->status, 1);
                EXPECT_NE(exit->message.find(c.ending), std::string::npos) << exit->message;
            }
            EXPECT_EQ(DirectoryStackDepth(), 0);
            struct stat seen {};
            EXPECT_TRUE(::lstat(c.file.c_str(), &seen) == 0 && (pipe ? S_ISFIFO(seen.st_mode) : S_ISDIR(seen.st_mode)))
                << "it stays as it was";
            fs::remove(c.file);
            std::error_code ignored;
            fs::remove(dir_ / "varn.err", ignored);
        }
    }
}

// The level files of earlier runs are deleted at every start: a temporary
// directory that is a link to another folder is refused before anything in
// that folder is touched.
TEST_F(NotAFileTest, ALinkedTemporaryDirectoryIsRefusedAndWhatItPointsToStays) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    test::WriteWholeFile(elsewhere / "vntl01_0", "someone else's file");
    fs::remove_all(Data() / "tmpdat");
    fs::create_directory_symlink(elsewhere, Data() / "tmpdat");
    RestartInTheSameHome();
    EXPECT_EQ(RunProgram({}, "\\S\\Sq"), 1);
    const std::string said = test::CollapseBlanks(console_);
    EXPECT_NE(said.find("The temporary directory '" + (Data() / "tmpdat").string() +
                        "' is a symbolic link, not a directory."),
              std::string::npos)
        << said;
    EXPECT_TRUE(fs::exists(elsewhere / "vntl01_0"));
    EXPECT_FALSE(fs::exists(dir_ / "varn.err")) << "the player's set-up, not an error of the game";
}

}  // namespace
}  // namespace varn
