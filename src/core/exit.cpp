/*
 * Drops unfinished files and flushes output, then exits or throws, as a flag decides.
 */
#include "core/exit.h"

#include <cstdio>
#include <cstdlib>

#include "core/file_writer.h"

namespace varn {

namespace {
bool exitThrows = false;
}

void SetExitThrows(bool on) { exitThrows = on; }
bool ExitThrows() { return exitThrows; }

void ExitProgram(int status, const char* message) {
    AbandonUnfinishedFiles();
    std::fflush(stdout);
    std::fflush(stderr);
    // A std::string must not be built from a null pointer.
    if (exitThrows) throw ProgramExit{status, message != nullptr ? message : ""};
    std::exit(status);
}

}  // namespace varn
