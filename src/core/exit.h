// The single way out of the program. Every path that ends the game (normal end,
// fatal error, abort, informational option, signal) leaves through ExitProgram.
#pragma once

#include <cstdint>
#include <string>

namespace varn {

// Thrown by ExitProgram instead of exiting when tests have asked for it, so that
// fatal errors, aborts and informational options can be checked in-process.
// The message is the text of the error that ended the program, empty for an
// ordinary end.
struct ProgramExit {
    int status;
    std::string message;
};

// Ends the process with the given status (or throws ProgramExit in test mode).
[[noreturn]] void ExitProgram(int status, const char* message = "");

// Test mode: ExitProgram throws ProgramExit instead of ending the process.
void SetExitThrows(bool on);
bool ExitThrows();

}  // namespace varn
