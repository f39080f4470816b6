// Running code that may end the program (fatal error, abort, informational
// option) and seeing how it ended: tests run with ExitProgram throwing.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/exit.h"

namespace varn::test {

// The end of the program f brought about, or nothing when f returned.
template <class F>
std::optional<ProgramExit> ExitOf(F&& f) {
    try {
        f();
    } catch (const ProgramExit& exit) {
        return exit;
    }
    return std::nullopt;
}

// Runs f and reports whether it ended the program.
template <class F>
bool EndsProgram(F&& f) {
    return ExitOf(f).has_value();
}

// Runs f, which must end the program, and gives its exit status; -1 and a
// test failure when f returned.
template <class F>
int ExitStatusOf(F&& f) {
    const std::optional<ProgramExit> exit = ExitOf(f);
    if (exit) return exit->status;
    ADD_FAILURE() << "the program did not end";
    return -1;
}

// Runs f and checks that it ended the program with an error whose message
// contains `expected`.
template <class F>
::testing::AssertionResult EndsProgramWith(F&& f, std::string_view expected) {
    const std::optional<ProgramExit> exit = ExitOf(f);
    if (!exit) return ::testing::AssertionFailure() << "the program did not end";
    if (exit->message.find(expected) == std::string::npos)
        return ::testing::AssertionFailure() << "it ended with \"" << exit->message << "\", not \"" << expected << "\"";
    return ::testing::AssertionSuccess() << exit->message;
}

}  // namespace varn::test
