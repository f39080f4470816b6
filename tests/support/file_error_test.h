// A fixture for tests of damaged files: the error paths run as they do before
// a game is under way (no emergency save), in a temporary directory that takes
// the error report, with the console captured and an empty console input for
// the ENTER an abort waits for.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/startup.h"
#include "support/byte_file.h"
#include "support/ends_program.h"
#include "support/temp_directory.h"

namespace varn::test {

class FileErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChecksumState();
        ResetFatalState();
        SetConsoleOutput(&console_);
        input_ = std::tmpfile();
        SetConsoleInput(input_);
        GameRunning = 0;
        StartupIncomplete = 1;
    }
    void TearDown() override {
        SetConsoleOutput(nullptr);
        SetConsoleInput(nullptr);
        if (input_ != nullptr) std::fclose(input_);
        ResetChecksumState();
        ResetFatalState();
    }
    TempDirectory dir_;
    std::string console_;
    std::FILE* input_ = nullptr;
};

}  // namespace varn::test
