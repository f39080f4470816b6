// Base fixture for tests of files kept in the data directory: each test gets a
// fresh temporary directory as the data directory, start-up counts as still
// running (as it is when these files are read), and everything is put back after.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>

#include "core/exit.h"
#include "core/print.h"
#include "shell/startup.h"
#include "core/system.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn::test {

// Blank runs become one space: the console printer wraps lines where it likes.
inline std::string CollapseBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out.push_back(blank ? ' ' : c);
    }
    return out;
}

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDataPath_ = DirectoryPath(DataDirectory);
        SetDirectoryPath(DataDirectory, dir_.str().c_str());
        savedStartupIncomplete_ = StartupIncomplete;
        StartupIncomplete = 1;
        stackDepth_ = DirectoryStackDepth();
    }
    void TearDown() override {
        StartupIncomplete = savedStartupIncomplete_;
        SetDirectoryPath(DataDirectory, savedDataPath_.c_str());
        SetConsoleOutput(nullptr);
        CloseVirtualScreen();
    }

    // Runs the action, which must end the program with status 1 and leave the
    // directory stack as it found it, and returns the console text with blank
    // runs collapsed.
    std::string AbortText(const std::function<void()>& action) {
        std::string console;
        SetConsoleOutput(&console);
        int status = -1;
        try {
            action();
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        SetConsoleOutput(nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(DirectoryStackDepth(), stackDepth_);
        return CollapseBlanks(console);
    }

    TempDirectory dir_;
    std::string savedDataPath_;
    int32_t savedStartupIncomplete_ = 0;
    int stackDepth_ = 0;
};

}  // namespace varn::test
