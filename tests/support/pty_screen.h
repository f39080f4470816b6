// The real ncurses backend on a pseudo-terminal of its own, for tests that
// check what it leaves on the screen against the virtual terminal. What the
// game sends is read off and counted; no key is ever typed. On leaving,
// the virtual terminal is selected again.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/curses_layer.h"
#include "core/virtual_terminal.h"
#include "support/pseudo_terminal.h"

namespace varn::test {

class PtyScreen {
public:
    PtyScreen(int rows, int cols) {
        const char* type = TerminalTypeWithEntry();
        if (type == nullptr) return;
        if (!OpenPseudoTerminal(rows, cols, master_, slave_)) return;
        output_ = fdopen(dup(slave_), "w");
        input_ = fdopen(dup(slave_), "r");
        if (output_ == nullptr || input_ == nullptr) return;
        if (const char* old = getenv("TERM")) oldTerm_ = old;
        setenv("TERM", type, 1);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n <= 0) return;
                std::lock_guard<std::mutex> lock(sentMutex_);
                sent_.append(buffer, static_cast<size_t>(n));
                bytes_.fetch_add(n);
            }
        });
        UseCursesTerminal();
        UseCursesTerminalOn(output_, input_);
        ok_ = true;
    }
    ~PtyScreen() {
        if (ok_) {
            if (IsScreenActive()) CloseScreen();
            UseCursesTerminalOn(nullptr, nullptr);
            UseVirtualTerminal(25, 80);
            if (oldTerm_.empty()) unsetenv("TERM");
            else setenv("TERM", oldTerm_.c_str(), 1);
        }
        if (output_ != nullptr) std::fclose(output_);
        if (input_ != nullptr) std::fclose(input_);
        if (slave_ >= 0) close(slave_);
        if (reader_.joinable()) reader_.join();  // the closed side ends its read
        if (master_ >= 0) close(master_);
    }
    PtyScreen(const PtyScreen&) = delete;
    PtyScreen& operator=(const PtyScreen&) = delete;

    // False without a pseudo-terminal or a terminal description to run on.
    bool ok() const { return ok_; }

    // The terminal takes a new size and tells the program, as a terminal
    // window does when it is dragged; curses sees it at its next update.
    void Resize(int rows, int cols) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        ioctl(slave_, TIOCSWINSZ, &size);
        raise(SIGWINCH);
    }

    // The bytes the game has sent so far, once nothing more has come for a
    // while (what was written reaches this side a little later).
    int64_t BytesSent() const {
        int64_t seen = bytes_.load();
        for (int quiet = 0, waited = 0; quiet < 5 && waited < 200; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int64_t now = bytes_.load();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
        return seen;
    }

    // What the game has sent so far, byte for byte (BytesSent first waits
    // for what is on its way).
    std::string Sent() const {
        std::lock_guard<std::mutex> lock(sentMutex_);
        return sent_;
    }

private:
    static const char* TerminalTypeWithEntry() {
        for (const char* dir : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
            if (std::filesystem::exists(std::string(dir) + "/x/xterm-256color")) return "xterm-256color";
        }
        return nullptr;
    }

    int master_ = -1;
    int slave_ = -1;
    std::FILE* output_ = nullptr;
    std::FILE* input_ = nullptr;
    std::string oldTerm_;
    bool ok_ = false;
    std::thread reader_;
    std::atomic<int64_t> bytes_{0};
    mutable std::mutex sentMutex_;
    std::string sent_;
};

// Every cell of the screen as (character, colour): what a player sees.
using ScreenCellList = std::vector<std::pair<int, int>>;
inline ScreenCellList ScreenCells() {
    const int cx = CursorColumn(), cy = CursorRow();
    ScreenCellList cells;
    for (int y = 0; y < ScreenLines(); ++y)
        for (int x = 0; x < ScreenColumns(); ++x) cells.emplace_back(ScreenCharAt(x, y), ScreenLookAt(x, y));
    MoveCursor(cx, cy);
    return cells;
}

// The cells that differ, "column,row: 'c'/colour against 'c'/colour", a line each.
inline std::string CellDifferences(const ScreenCellList& got, const ScreenCellList& wanted) {
    std::string out;
    const int cols = ScreenColumns();
    for (size_t i = 0; i < std::min(got.size(), wanted.size()); ++i)
        if (got[i] != wanted[i])
            out += std::to_string(static_cast<int>(i) % cols) + "," + std::to_string(static_cast<int>(i) / cols) +
                   ": '" + static_cast<char>(got[i].first) + "'/" + std::to_string(got[i].second) + " against '" +
                   static_cast<char>(wanted[i].first) + "'/" + std::to_string(wanted[i].second) + "\n";
    if (got.size() != wanted.size()) out += "sizes differ\n";
    return out;
}

}  // namespace varn::test
