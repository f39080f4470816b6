#include "core/exit.h"

#include <cstdio>
#include <cstdlib>

namespace varn {

namespace {
bool exitThrows = false;
}

void SetExitThrows(bool on) { exitThrows = on; }
bool ExitThrows() { return exitThrows; }

void ExitProgram(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (exitThrows) throw ProgramExit{status};
    std::exit(status);
}

}  // namespace varn
