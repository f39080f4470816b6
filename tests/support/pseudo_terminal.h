// A pseudo-terminal of a given size, for tests and benchmarks that run the
// real ncurses backend without a terminal of their own.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace varn::test {

// Opens both sides; false (with whatever was opened left in the arguments,
// -1 otherwise) when the system has none to give.
inline bool OpenPseudoTerminal(int rows, int cols, int& master, int& slave) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    slave = -1;
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
    const char* name = ptsname(master);
    if (name == nullptr) return false;
    slave = open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) return false;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(slave, TIOCSWINSZ, &size);
    return true;
}

}  // namespace varn::test
