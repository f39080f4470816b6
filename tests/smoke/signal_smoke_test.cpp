// Signals sent to the built program in a real terminal: whatever the signal,
// the terminal comes back cooked and off the alternate screen. The signals
// that ask the game to end take the path of a termination request (lock and
// level files removed, status 1); a crash signal prints its report and ends
// with its default action.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <ostream>
#include <string>

#include "smoke/tmux_session.h"

#ifndef VARN_BINARY
#error "VARN_BINARY must name the built program"
#endif

namespace {

using namespace varn::smoke;

struct SignalCase {
    const char* name;
    int number;
    bool crash;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << "SIG" << c.name; }

class SignalSmokeTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalSmokeTest, TheTerminalIsRestoredAndTheGameEndsCleanly) {
    if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
    const SignalCase& c = GetParam();

    const TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const std::string& home = directory.path;
    TmuxSession tmux(home + "/tmux.socket");
    // The inner shell writes its process id and becomes the game, so the
    // signal reaches the game itself.
    ASSERT_TRUE(tmux.Start("cd " + home + " && VARN_HOME=" + home + " sh -c \"echo \\$\\$ > varn.pid; exec " VARN_BINARY
                           "\"" + kReportAfterTheGame));

    // Through the notices to the start menu, where the lock is held.
    std::string lastAnswered;
    std::string screen = WaitFor(tmux, [&](const std::string& s) {
        if (Has(s, "create a new hero")) return true;
        if (s != lastAnswered && Has(s, "[Press ENTER to continue]")) {
            lastAnswered = s;
            tmux.Send("Enter");
        } else if (s != lastAnswered && Has(s, "[Press SPACE to continue]")) {
            lastAnswered = s;
            tmux.Send("Space");
        }
        return false;
    });
    ASSERT_TRUE(Has(screen, "create a new hero")) << screen;
    const std::string data = home + "/varn_dat";
    ASSERT_TRUE(fs::exists(data + "/varn.prc"));
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "1\n");
    // A level file as a game in play keeps them.
    std::FILE* level = std::fopen((data + "/tmpdat/vntl05_0").c_str(), "w");
    ASSERT_NE(level, nullptr);
    std::fclose(level);

    const std::string pid = RunCapturing("cat " + home + "/varn.pid");
    ASSERT_GT(std::atoi(pid.c_str()), 1) << pid;
    ASSERT_EQ(kill(static_cast<pid_t>(std::atoi(pid.c_str())), c.number), 0);

    lastAnswered.clear();
    screen = WaitFor(tmux, [&](const std::string& s) {
        if (Has(s, "STTY:")) return true;
        // The crash report pauses twice.
        if (s != lastAnswered && Has(s, "[Press ENTER to continue]")) {
            lastAnswered = s;
            tmux.Send("Enter");
        }
        return false;
    });
    ASSERT_TRUE(Has(screen, "STTY:")) << screen;
    EXPECT_TRUE(Has(screen, "STTY: icanon echo\n")) << screen;
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "0\n");
    if (c.crash) {
        EXPECT_TRUE(Has(screen, ("VARN_EXIT=" + std::to_string(128 + c.number) + "\n").c_str())) << screen;
        // A crash touches no file: the state of the game may be half changed.
        EXPECT_TRUE(fs::exists(data + "/varn.prc"));
    } else {
        EXPECT_TRUE(Has(screen, ("VARN ended on signal " + std::to_string(c.number) + ".").c_str())) << screen;
        EXPECT_TRUE(Has(screen, "VARN_EXIT=1\n")) << screen;
        EXPECT_FALSE(fs::exists(data + "/varn.prc"));
        EXPECT_TRUE(fs::is_empty(data + "/tmpdat")) << "no level file is left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalSmokeTest,
                         ::testing::Values(SignalCase{"USR1", SIGUSR1, false}, SignalCase{"USR2", SIGUSR2, false},
                                           SignalCase{"PIPE", SIGPIPE, false}, SignalCase{"TERM", SIGTERM, false},
                                           SignalCase{"XCPU", SIGXCPU, false},
                                           SignalCase{"RealTime", SIGRTMIN + 1, false},
                                           SignalCase{"SYS", SIGSYS, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
