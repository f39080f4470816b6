// A fixture for running the whole program in-process on the virtual terminal:
// every test gets a fresh directory that is also the current directory and
// VARN_HOME, the console captured, console input from /dev/null, and every
// start-up global put back before and after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "player/player.h"
#include "shell/command_loop.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/random.h"
#include "shell/process_control.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/wilderness_encounters.h"
#include "monsters/monster_list.h"
#include "support/game_world.h"

namespace varn::test {

// The seed start-up takes in place of the clock's.
constexpr int32_t kProgramRunSeed = 2718;
// The day start-up takes in place of the clock's: Sunday, 27 December 2026.
inline constexpr CalendarDate kProgramRunDate{0, 27, 360, 12, 2026};

// "varn" and the arguments, as main receives them; they live as long as this.
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& arguments) : words_{"varn"} {
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        for (std::string& word : words_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/varn_startup_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        oldCwd_ = std::filesystem::current_path();
        if (const char* home = std::getenv("VARN_HOME")) oldHome_ = home;
        hadHome_ = std::getenv("VARN_HOME") != nullptr;
        oldHighscoreFile_ = HighscoreDirectoryFile;
        EnterHome();
    }

    void TearDown() override {
        LeaveHome();
        HighscoreDirectoryFile = oldHighscoreFile_;
        std::filesystem::current_path(oldCwd_);
        if (hadHome_) {
            setenv("VARN_HOME", oldHome_.c_str(), 1);
        } else {
            unsetenv("VARN_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Everything a run leaves in the globals is put back as a fresh program
    // finds it, while the home directory keeps what the run left there (a
    // saved game, the markers): the next run starts as the player's next
    // start of the program would.
    void RestartInTheSameHome() {
        LeaveHome();
        console_.clear();
        EnterHome();
    }

    // The home directory as the current directory and VARN_HOME, the
    // program's globals and an empty world at their start values, the
    // console captured.
    void EnterHome() {
        ResetGameWorld();
        std::filesystem::current_path(dir_);
        setenv("VARN_HOME", dir_.c_str(), 1);
        ResetSystemState();
        // The same game on every run: start-up's seed from the clock is fixed,
        // and so is the day, which gives a new hero his birthday and sign.
        SetFixedClockSeed(kProgramRunSeed);
        SetFixedDate(kProgramRunDate);
        ResetRandomIndices();
        HighscoreDirectoryFile = (dir_ / "VARN_DS.CFG").string();
        ResetFatalState();
        ResetProcessControlState();
        ResetStartupState();
        ResetCommandLoopState();
        ClearPlayerRecord();
        CommandLineName[0] = '\0';
        ResetPrinterState();
        input_ = std::fopen("/dev/null", "r");
        SetConsoleInput(input_);
        SetConsoleOutput(&console_);
    }

    void LeaveHome() {
        if (IsScreenActive()) CloseScreen();
        ClearKeyQueue();
        // A run that ended on a fatal error or a failed check kept its keys bound.
        DoneKeymap();
        UseCursesTerminal();
        SetConsoleOutput(nullptr);
        SetConsoleInput(nullptr);
        if (input_ != nullptr) std::fclose(input_);
        input_ = nullptr;
        ResetPrinterState();
        ResetStartupState();
        ResetCommandLoopState();
        ClearPlayerRecord();
        CommandLineName[0] = '\0';
        ResetFatalState();
        ResetProcessControlState();
        ResetSystemState();
        ClearFixedClockSeed();
        ClearFixedDate();
        DeleteAllMonsters();
        ResetGameWorld();
    }

    // Runs the whole program on the virtual terminal with these keys queued;
    // returns its exit status.
    int RunProgram(const std::vector<std::string>& arguments, const std::string& keys = "",
                   int rows = 25, int cols = 80) {
        UseVirtualTerminal(rows, cols);
        QueueKeys(keys);
        CommandLine line(arguments);
        try {
            return VarnMain(line.argc(), line.argv());
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
    }

    std::filesystem::path dir_;
    std::filesystem::path oldCwd_;
    std::string oldHome_;
    bool hadHome_ = false;
    std::string oldHighscoreFile_;
    std::FILE* input_ = nullptr;
    std::string console_;
};

// A walk played by a fixed script: nobody is met on the road, so the script
// meets what it was written for.
class ScriptedWalkTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        EncountersSuspended = 1;
    }
    void TearDown() override {
        EncountersSuspended = 0;
        ProgramRunTest::TearDown();
    }
};

}  // namespace varn::test
