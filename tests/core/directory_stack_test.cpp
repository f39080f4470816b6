// The directory stack when the current directory has been removed underneath
// the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/checksum_io.h"
#include "player/player.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/save_file.h"
#include "core/system.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

class DirectoryStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemState();
        ResetFatalState();
        ResetPrinterState();
        SetConsoleOutput(&console_);
        SaveInProgress = 0;
        FileOperationInProgress = 0;
    }
    void TearDown() override {
        SetConsoleOutput(nullptr);
        ResetSystemState();
        ResetFatalState();
        SaveInProgress = 0;
        FileOperationInProgress = 0;
    }
    // Enters a directory and removes it, so getcwd fails from now on.
    void StandInRemovedDirectory() {
        const fs::path gone = dir_.path() / "gone";
        fs::create_directory(gone);
        ASSERT_EQ(chdir(gone.c_str()), 0);
        ASSERT_EQ(rmdir(gone.c_str()), 0);
    }
    std::string console_;
    test::TempDirectory dir_;  // declared last: leaves the removed directory first
};

// Both the stack itself and a level file, whose save is the first thing in
// play to push the current directory, end with the cause named, and nothing
// empty is left on the stack for a later restore to trip over.
TEST_F(DirectoryStackTest, RemovedCurrentDirectoryIsNamedWhenSaved) {
    SetDirectoryPath(TemporaryDirectory, dir_.str().c_str());
    StandInRemovedDirectory();
    const struct {
        const char* what;
        void (*call)();
    } cases[] = {
        {"SaveCurrentDirectory", [] { SaveCurrentDirectory(); }},
        {"SaveTemporaryLevel", [] { SaveTemporaryLevel(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFatalState();
        console_.clear();
        int status = -1;
        try {
            c.call();
        } catch (const ProgramExit& e) {
            status = e.status;
        }
        EXPECT_EQ(status, 1);
        EXPECT_NE(console_.find("The current directory cannot be determined"), std::string::npos) << console_;
        EXPECT_EQ(console_.find("''"), std::string::npos) << console_;
        EXPECT_EQ(DirectoryStackDepth(), 0);
    }
}

// Started from a removed directory, the game stops before it makes its data
// directory at the root of the file system.
TEST_F(DirectoryStackTest, RemovedStartDirectoryEndsBeforeAnyDirectoryIsMade) {
    const char* home = std::getenv("VARN_HOME");
    const std::string savedHome = home != nullptr ? home : "";
    unsetenv("VARN_HOME");
    StandInRemovedDirectory();
    int status = -1;
    try {
        InitializeDirectories();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    if (!savedHome.empty()) setenv("VARN_HOME", savedHome.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(console_.find("The directory VARN was started from cannot be"), std::string::npos) << console_;
    EXPECT_FALSE(fs::exists("/varn_dat"));
}

}  // namespace
}  // namespace varn
