// Every test runs with ExitProgram throwing, so that a path that ends the program
// is checked in-process instead of killing the test binary.
//
// The whole run also happens in a scratch directory of its own: a fatal error
// writes varn.err into the start directory (the current one before that is
// known), and the game creates varn_dat
// under the start directory, so a test that forgets its own temporary
// directory must not leave those in the checkout or the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/exit.h"

namespace {
namespace fs = std::filesystem;

class VarnTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        varn::SetExitThrows(true);
        // A player's own VARN_HOME must not receive the files of the tests.
        unsetenv("VARN_HOME");
        std::error_code error;
        previous_ = fs::current_path(error);
        char pattern[] = "/tmp/varn_run_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for the scratch directory of the test run";
            return;
        }
        scratch_ = fs::canonical(pattern, error);
        fs::current_path(scratch_, error);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!previous_.empty()) fs::current_path(previous_, ignored);
        if (!scratch_.empty()) {
            for (auto it = fs::recursive_directory_iterator(scratch_, ignored);
                 it != fs::recursive_directory_iterator(); it.increment(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(scratch_, ignored);
        }
    }

private:
    fs::path previous_;
    fs::path scratch_;
};
const auto* const varnEnv = ::testing::AddGlobalTestEnvironment(new VarnTestEnvironment);
}  // namespace
