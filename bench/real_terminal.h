// The real ncurses backend on a pseudo-terminal of its own: what the game
// sends is read off the other side and counted, and keys are typed into it
// as a player would type them. A helper thread answers with ENTER a prompt
// that stands still (a (more) or a question the measured path did not
// expect), so a benchmark cannot hang on a screen nobody reads.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "core/curses_layer.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "shell/save_file.h"
#include "tests/support/pseudo_terminal.h"

namespace varn::bench {

// The terminal type tmux gives its panes on this machine: the figures are
// those of a game played in tmux. VARN_BENCH_TERM names another one to
// measure (older tmux and screen give "screen").
inline constexpr const char* kBenchTerminalType = "tmux-256color";

inline const char* BenchTerminalType() {
    const char* chosen = std::getenv("VARN_BENCH_TERM");
    return chosen != nullptr && chosen[0] != '\0' ? chosen : kBenchTerminalType;
}

class RealTerminal {
public:
    RealTerminal(int rows, int cols) {
        if (!test::OpenPseudoTerminal(rows, cols, master_, slave_)) return;
        output_ = fdopen(dup(slave_), "w");
        input_ = fdopen(dup(slave_), "r");
        if (output_ == nullptr || input_ == nullptr) return;
        setenv("TERM", BenchTerminalType(), 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        UseCursesTerminal();
        UseCursesTerminalOn(output_, input_);
        reader_ = std::thread([this] { ReadOutput(); });
        ok_ = true;
    }
    ~RealTerminal() {
        StopAnswering();
        UseCursesTerminalOn(nullptr, nullptr);
        if (output_ != nullptr) std::fclose(output_);
        if (input_ != nullptr) std::fclose(input_);
        if (slave_ >= 0) close(slave_);
        // Closing the terminal's side ends the reader's read.
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) close(master_);
    }
    RealTerminal(const RealTerminal&) = delete;
    RealTerminal& operator=(const RealTerminal&) = delete;

    bool ok() const { return ok_; }

    // Bytes the game has sent so far; Settle first gives the reader time to
    // take what is still on its way.
    int64_t BytesSent() const { return bytes_.load(); }
    void Settle() {
        StopAnswering();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    void Type(const std::string& keys) const {
        if (write(master_, keys.data(), keys.size()) < 0) return;
    }
    int KeysWaiting() const {
        int n = 0;
        ioctl(slave_, FIONREAD, &n);
        return n;
    }

    // From now on a prompt that waits for a key nobody typed is answered
    // with ENTER: the game's thread sleeps, no key waits, and it has not
    // finished a pass (Passed) since.
    void AnswerStalledPrompts() {
        StopAnswering();
        answering_ = true;
        watchdog_ = std::thread([this] { Watch(); });
    }
    void StopAnswering() {
        answering_ = false;
        if (watchdog_.joinable()) watchdog_.join();
    }
    void Passed() { passes_.fetch_add(1, std::memory_order_relaxed); }
    int64_t PromptsAnswered() const { return answered_.load(); }

private:
    void ReadOutput() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            bytes_.fetch_add(n);
        }
    }
    bool GameThreadSleeps() const {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(gameThread_));
        std::FILE* file = std::fopen(path, "r");
        if (file == nullptr) return false;
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        const char* close = read ? std::strrchr(line, ')') : nullptr;
        return close != nullptr && close[1] == ' ' && close[2] == 'S';
    }
    void Watch() {
        int64_t lastPasses = passes_.load();
        int stalled = 0;
        while (answering_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const int64_t passes = passes_.load(std::memory_order_relaxed);
            if (passes != lastPasses || KeysWaiting() > 0 || !GameThreadSleeps()) {
                lastPasses = passes;
                stalled = 0;
            } else if (++stalled >= 3) {
                // Most prompts take ENTER; a screen that wants a letter (the
                // skills a new level improves) gets the first one every
                // other time.
                Type(answered_.load() % 2 == 0 ? "\r" : "a");
                answered_.fetch_add(1);
                stalled = 0;
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::FILE* output_ = nullptr;
    std::FILE* input_ = nullptr;
    bool ok_ = false;
    std::thread reader_;
    std::thread watchdog_;
    pid_t gameThread_ = gettid();
    std::atomic<int64_t> bytes_{0};
    std::atomic<int64_t> passes_{0};
    std::atomic<int64_t> answered_{0};
    std::atomic<bool> answering_{false};
};

// The game's data tree under a fresh VARN_HOME, made as start-up makes it.
// The benchmark library calls a benchmark function several times, so the
// tree is made and removed per call, and the working directory is left where
// it was: a directory removed while current makes getcwd fail for every later
// directory save.
class BenchHome {
public:
    BenchHome() {
        char pattern[] = "/tmp/varn-bench-home-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        home_ = pattern;
        setenv("VARN_HOME", home_.c_str(), 1);
        InitializeDirectories();
        InitializeSaveFileHandler();
    }
    ~BenchHome() {
        if (home_.empty()) return;
        DoneSaveFileHandler();  // removes the level files, back to the start directory
        unsetenv("VARN_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
    bool ok() const { return !home_.empty(); }

private:
    std::string home_;
};

}  // namespace varn::bench
