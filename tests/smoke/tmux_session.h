// What the smoke tests share: a tmux server of their own that runs the built
// program, a scratch directory, and polling of the screen.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace varn::smoke {

namespace fs = std::filesystem;

// What a pane runs after the game: its exit status and whether it left the
// terminal cooked, then a pause that keeps the pane open to be read.
inline const std::string kReportAfterTheGame =
    "; echo VARN_EXIT=$?;"
    " echo STTY: $(stty -a | tr \" \" \"\\n\" | grep -x -e icanon -e -icanon -e echo -e -echo);"
    " sleep 60";

inline bool TmuxIsInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

inline std::string RunCapturing(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// A tmux server of its own, with its socket in the test's directory, so the test
// never touches the user's sessions and leaves nothing behind.
class TmuxSession {
public:
    explicit TmuxSession(const std::string& socketPath) : socket_(socketPath) {}
    ~TmuxSession() { Tmux("kill-server"); }

    bool Start(const std::string& shellCommand, int columns = 80, int rows = 25) {
        return Tmux("new-session -d -s game -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " '" +
                    shellCommand + "'") == 0;
    }
    std::string Screen() {
        return RunCapturing("tmux -S " + socket_ + " capture-pane -p -t game 2>/dev/null");
    }
    void Send(const std::string& key) { Tmux("send-keys -t game " + key); }
    // Gives the window, and so the program's terminal, a new size.
    void Resize(int columns, int rows) {
        Tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }
    // A tmux format of the pane, such as "#{alternate_on}".
    std::string Display(const std::string& format) {
        return RunCapturing("tmux -S " + socket_ + " display-message -p -t game '" + format + "' 2>/dev/null");
    }

private:
    int Tmux(const std::string& arguments) {
        return std::system(("tmux -S " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    std::string socket_;
};

// A fresh directory that is removed with everything in it.
struct TemporaryDirectory {
    TemporaryDirectory() {
        char pattern[] = "/tmp/varn_smoke_XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    std::string path;
};

// Polls the screen until `done` holds, up to 20 seconds; returns the last screen.
inline std::string WaitFor(TmuxSession& tmux, const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string screen;
    while (std::chrono::steady_clock::now() < deadline) {
        screen = tmux.Screen();
        if (done(screen)) return screen;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return screen;
}

inline bool Has(const std::string& screen, const char* text) { return screen.find(text) != std::string::npos; }

}  // namespace varn::smoke
