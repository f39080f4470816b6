// Every test runs with ExitProgram throwing, so that a path that ends the program
// is checked in-process instead of killing the test binary.
#include <gtest/gtest.h>

#include "shell/exit.h"

namespace {
class VarnTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { varn::SetExitThrows(true); }
};
const auto* const varnEnv = ::testing::AddGlobalTestEnvironment(new VarnTestEnvironment);
}  // namespace
