/*
 * Checks that FormatString returns long results whole, that FormatInto cuts its text to leave room
 * for the terminator, and that ExitProgram throws a ProgramExit carrying the status.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/exit.h"
#include "core/format.h"

namespace varn {

TEST(Format, LongTextsAreComplete) {
    std::string big(1000, 'x');
    EXPECT_EQ(FormatString("<%s>", big.c_str()).size(), 1002u);
}

TEST(Format, BoundedBufferCutsInsteadOfOverflowing) {
    char buf[8];
    size_t n = FormatInto(buf, sizeof buf, "%s", "0123456789");
    EXPECT_EQ(n, 7u);
    EXPECT_STREQ(buf, "0123456");
}

TEST(Exit, ThrowsInTestMode) {
    try {
        ExitProgram(3);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
}

}  // namespace varn
