// The built program in a real terminal: tmux runs it at 80x25 and the test reads
// the screen as a person would, answering the prompts it sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

#include "smoke/tmux_session.h"

#ifndef VARN_BINARY
#error "VARN_BINARY must name the built program"
#endif

namespace {

using namespace varn::smoke;

// How long the screen may take to show a cursor move or a landed missile: a
// loaded machine or a sanitizer build can be slow, and passing tests never wait it out.
constexpr auto kScreenSettles = std::chrono::seconds(10);

// After the title screen: every prompt is answered, and a start menu that
// waits for a choice is told to quit. Returns the screen at the program's end.
std::string AnswerUntilTheProgramEnds(TmuxSession& tmux) {
    int quietPolls = 0;
    return WaitFor(tmux, [&tmux, &quietPolls](const std::string& s) {
        if (Has(s, "VARN_EXIT=")) return true;
        if (Has(s, "[Press SPACE to continue]")) {
            tmux.Send("Space");
        } else if (Has(s, "[Press ENTER to continue]")) {
            tmux.Send("Enter");
        } else if (++quietPolls % 10 == 0) {
            tmux.Send("q");
        }
        return false;
    });
}

// Each game in tmux has a scratch home of its own and a tmux server whose
// socket lies in it; without tmux the test is skipped.
class TmuxSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_FALSE(home.empty());
    }
    // The shell line that runs the game in the home and reports how it ended.
    std::string GameInHome() const {
        return "cd " + home + " && VARN_HOME=" + home + " " VARN_BINARY + kReportAfterTheGame;
    }
    const TemporaryDirectory directory;
    const std::string home = directory.path;
    TmuxSession tmux{home + "/tmux.socket"};
};

TEST_F(TmuxSmokeTest, TitleScreenAppearsAndTheProgramEndsAfterSpace) {
    // The shell line after the game keeps the pane open so its end can be read.
    ASSERT_TRUE(tmux.Start(GameInHome()));

    // The prerelease notice waits for ENTER on the console first.
    std::string screen = WaitFor(tmux, [](const std::string& s) {
        return Has(s, "[Press ENTER to continue]") || Has(s, "Varnmarch  Version");
    });
    ASSERT_TRUE(Has(screen, "Varnmarch -- Version 0.9.9")) << screen;
    if (Has(screen, "[Press ENTER to continue]")) tmux.Send("Enter");

    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "[Press SPACE to continue]"); });
    EXPECT_TRUE(Has(screen, "Varnmarch  Version 0.9.9")) << screen;
    EXPECT_TRUE(Has(screen, "Gamma 16")) << screen;
    EXPECT_TRUE(Has(screen, "The Chronicles of the Varn March")) << screen;
    EXPECT_TRUE(Has(screen, "[Press SPACE to continue]")) << screen;

    // A fresh data directory greets this release once more.
    tmux.Send("Space");
    screen = AnswerUntilTheProgramEnds(tmux);
    const bool nothingChosen = Has(screen, "VARN_EXIT=1") && Has(screen, "No game was chosen");
    const bool quit = Has(screen, "VARN_EXIT=2") && Has(screen, "Farewell!");
    EXPECT_TRUE(nothingChosen || quit) << screen;
}

// The terminal is made too small and large again while the title screen
// waits: the notice stands inside the small terminal, and the title screen
// comes back whole.
TEST_F(TmuxSmokeTest, AResizedTerminalShowsTheNoticeAndThenTheScreenAgain) {
    ASSERT_TRUE(tmux.Start(GameInHome()));
    std::string screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "[Press ENTER to continue]")) tmux.Send("Enter");
        return Has(s, "[Press SPACE to continue]");
    });
    ASSERT_TRUE(Has(screen, "Gamma 16")) << screen;
    const std::string title = screen;

    tmux.Resize(60, 20);
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "too small"); });
    ASSERT_TRUE(Has(screen, "too small")) << screen;
    EXPECT_FALSE(Has(screen, "Gamma 16")) << screen;
    tmux.Send("Space");  // waits with the notice: no key goes through

    tmux.Resize(80, 25);
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "Gamma 16"); });
    EXPECT_EQ(screen, title);
    tmux.Send("Space");
    screen = AnswerUntilTheProgramEnds(tmux);
    EXPECT_TRUE(Has(screen, "VARN_EXIT=")) << screen;
}

// Where the hero's '@' stands on a captured screen: row * 1000 + column, or -1.
int HeroPosition(const std::string& screen) {
    int row = 0;
    size_t start = 0;
    while (start <= screen.size()) {
        const size_t end = screen.find('\n', start);
        const std::string line = screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t column = line.find('@');
        if (column != std::string::npos) return row * 1000 + static_cast<int>(column);
        if (end == std::string::npos) break;
        start = end + 1;
        ++row;
    }
    return -1;
}

// The road of a new player through the notices and the creation screens,
// typed as a person types it, onto the overland map; and one step there.
class TmuxHeroTest : public TmuxSmokeTest {
protected:
    // Waits for a text, then types the keys.
    void Answer(TmuxSession& session, const char* text, const std::string& keys) {
        screen = WaitFor(session, [text](const std::string& s) { return Has(s, text); });
        ASSERT_TRUE(Has(screen, text)) << "waiting for \"" << text << "\":\n" << screen;
        session.Send(keys);
    }
    // The game started by `command` (the game in its home, unless another is given).
    // The profession is the key of the creation menu ("a" the fighter).
    void CreateHero(const std::string& name, const std::string& command = "", const std::string& profession = "a") {
        ASSERT_TRUE(tmux.Start(command.empty() ? GameInHome() : command));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "[Press ENTER to continue]", "Enter"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Gamma 16", "Space"));
        // The first start of a release shows its notice before the start menu.
        std::string lastAnswered;
        screen = WaitFor(tmux, [&](const std::string& s) {
            if (Has(s, "create a new hero")) return true;
            if (Has(s, "[Press SPACE to continue]") && s != lastAnswered) {
                lastAnswered = s;
                tmux.Send("Space");
            }
            return false;
        });
        ASSERT_TRUE(Has(screen, "create a new hero")) << screen;
        tmux.Send("g");
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "You were born on day", "Space"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "How shall your hero come into the world?", "s"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Is your hero a man or a woman?", "m"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Which people was your hero born to?", "a"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Which profession has your hero learned?", profession));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Your hero is a MALE HUMAN.", "Space"));
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "What is the name of your hero?", name + " Enter"));
        screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "OsCh") && HeroPosition(s) >= 0; });
        ASSERT_TRUE(Has(screen, "OsCh")) << screen;
        EXPECT_TRUE(Has(screen, name.c_str())) << screen;
    }
    // One step, in the first of the eight directions that is open; the
    // screen after it in `screen`.
    bool TakeAStep() {
        const int before = HeroPosition(screen);
        for (const char* key : {"4", "2", "1", "3", "7", "8", "9", "6"}) {
            tmux.Send(key);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (std::chrono::steady_clock::now() < deadline) {
                screen = tmux.Screen();
                if (HeroPosition(screen) >= 0 && HeroPosition(screen) != before) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return false;
    }
    std::string screen;
};

// The whole road a new player takes: through the notices and the creation
// screens with the keyboard, onto the overland map, one step, and a quit that
// leaves a usable terminal and no level file behind.
TEST_F(TmuxHeroTest, APersonCreatesAHeroTakesAStepAndQuits) {
    ASSERT_NO_FATAL_FAILURE(CreateHero("Smoke"));
    EXPECT_TRUE(TakeAStep()) << screen;

    tmux.Send("Q");
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Do you really want to leave the game?", "y"));
    // The end of the game: the questions of the look back, the summary, and
    // the note that a quitter does not enter the hall of fame.
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "see the last messages before your shameful death", "n"));
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "study your possessions", "n"));
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "raise a monument", "n"));
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Smoke, human Fighter, quit the game.", "Escape"));
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Quitters are not recorded", "Space"));
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "STTY:"); });
    EXPECT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
    EXPECT_TRUE(Has(screen, "STTY: icanon echo\n")) << screen;
    EXPECT_TRUE(fs::is_empty(home + "/varn_dat/tmpdat")) << "no level file is left behind";
    EXPECT_FALSE(fs::exists(home + "/varn_dat/varn.prc"));
}

// The rows below the two message rows: the map and the status rows.
std::string BelowTheMessages(const std::string& screen) {
    size_t at = 0;
    for (int row = 0; row < 2 && at != std::string::npos; ++row) {
        at = screen.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? "" : screen.substr(at);
}

// The game again with `-l name`, in a session of its own; its first screen of
// play in `screen`, once the status rows name the place he was left in.
void StartAgainByName(TmuxSession& again, const std::string& home, const std::string& name, std::string& screen,
                      const char* place = "OsCh") {
    ASSERT_TRUE(again.Start("cd " + home + " && VARN_HOME=" + home + " " VARN_BINARY " -l " + name +
                            kReportAfterTheGame));
    std::string lastAnswered;
    screen = WaitFor(again, [&](const std::string& s) {
        if (Has(s, place) && HeroPosition(s) >= 0) return true;
        if (s != lastAnswered && Has(s, "[Press ENTER to continue]")) {
            lastAnswered = s;
            again.Send("Enter");
        } else if (s != lastAnswered && Has(s, "[Press SPACE to continue]")) {
            lastAnswered = s;
            again.Send("Space");
        }
        return false;
    });
    ASSERT_TRUE(Has(screen, place)) << screen;
}

// A hero saved with SAV comes back with `varn -l` on the screen he left, and
// the saved game is given up once he is back.
TEST_F(TmuxHeroTest, ASavedHeroComesBackWithDashLOnTheScreenHeLeft) {
    ASSERT_NO_FATAL_FAILURE(CreateHero("Keeper"));
    ASSERT_TRUE(TakeAStep()) << screen;
    const std::string left = screen;
    ASSERT_TRUE(Has(BelowTheMessages(left), "Keeper")) << left;
    tmux.Send("S");
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Do you really want to save the game?", "y"));
    // The farewell of his people, then the end of the program.
    screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "[Press SPACE to continue]")) tmux.Send("Space");
        return Has(s, "STTY:");
    });
    ASSERT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
    const std::string saved = home + "/varn_dat/savedg/Keeper.svg";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_TRUE(fs::is_empty(home + "/varn_dat/tmpdat"));

    TmuxSession again{home + "/tmux-again.socket"};
    ASSERT_NO_FATAL_FAILURE(StartAgainByName(again, home, "Keeper", screen));
    EXPECT_EQ(BelowTheMessages(screen), BelowTheMessages(left)) << "left:\n" << left << "\nback:\n" << screen;
    EXPECT_FALSE(fs::exists(saved)) << "a loaded game leaves no saved game";

    again.Send("S");
    ASSERT_NO_FATAL_FAILURE(Answer(again, "Do you really want to save the game?", "y"));
    screen = WaitFor(again, [&again](const std::string& s) {
        if (Has(s, "[Press SPACE to continue]")) again.Send("Space");
        return Has(s, "STTY:");
    });
    EXPECT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
    EXPECT_TRUE(fs::exists(saved));
}

// Too small a terminal at the start: the notice names the size it needs and
// the size it has, and once the terminal is made large enough the title
// screen follows.
TEST_F(TmuxSmokeTest, TooSmallATerminalShowsTheNoticeUntilItIsMadeLarger) {
    ASSERT_TRUE(tmux.Start(GameInHome(), 70, 20));
    std::string screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "[Press ENTER to continue]")) tmux.Send("Enter");
        return Has(s, "too small");
    });
    std::string flat = screen;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    ASSERT_TRUE(Has(flat, "it has 70 x 20, the game needs at least 77 x 25 (columns x rows)")) << screen;
    EXPECT_TRUE(Has(flat, "Press Q or Escape to leave instead.")) << screen;
    tmux.Send("Space");  // no key but Q and Escape goes through

    tmux.Resize(80, 25);
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "[Press SPACE to continue]"); });
    EXPECT_TRUE(Has(screen, "Gamma 16")) << screen;
    EXPECT_FALSE(Has(screen, "too small")) << screen;
    tmux.Send("Space");
    screen = AnswerUntilTheProgramEnds(tmux);
    EXPECT_TRUE(Has(screen, "Farewell!") || Has(screen, "No game was chosen")) << screen;
    EXPECT_FALSE(fs::exists(home + "/varn.err"));
}

// Q at the notice leaves: one line on standard error, status 1, no error
// report, no lock left for the next start, and a terminal that still echoes
// and reads whole lines afterwards.
TEST_F(TmuxSmokeTest, QAtTheNoticeOfATooSmallTerminalLeavesWithOneLine) {
    ASSERT_TRUE(tmux.Start("cd " + home + " && VARN_HOME=" + home + " " VARN_BINARY " 2>" + home + "/errors" +
                               kReportAfterTheGame,
                           70, 20));
    std::string screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "[Press ENTER to continue]")) tmux.Send("Enter");
        return Has(s, "too small");
    });
    ASSERT_TRUE(Has(screen, "too small")) << screen;
    tmux.Send("Q");
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "STTY:"); });
    ASSERT_TRUE(Has(screen, "VARN_EXIT=1")) << screen;
    EXPECT_EQ(RunCapturing("cat " + home + "/errors"), "VARN requires at least a 25x77 screen to run on.\n");
    EXPECT_FALSE(fs::exists(home + "/varn.err"));
    EXPECT_FALSE(fs::exists(home + "/varn_dat/varn.prc"));
    EXPECT_TRUE(Has(screen, "STTY: icanon echo\n")) << screen;
}

// A terminal that curses cannot drive ends through the game's own fatal path
// (message, report, status 1), not inside the curses library.
TEST(TerminalSmokeTest, AnUnknownTerminalTypeIsAFatalErrorOfTheGame) {
    const TemporaryDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    const std::string& home = directory.path;
    const std::string output = RunCapturing("cd " + home + " && TERM=no-such-terminal-type VARN_HOME=" + home +
                                            " " VARN_BINARY " </dev/null 2>&1; echo VARN_EXIT=$?");
    EXPECT_TRUE(Has(output, "\"Could not install ncurses.\"")) << output;
    EXPECT_TRUE(Has(output, "VARN_EXIT=1")) << output;
    EXPECT_TRUE(fs::exists(home + "/varn.err"));
}

// A hang-up in the middle of play saves the game before the program ends, and
// the hero comes back from it where he stood.
TEST_F(TmuxHeroTest, AHangUpDuringPlaySavesTheGame) {
    // The inner shell writes its process id and becomes the game, so the
    // signal reaches the game itself.
    ASSERT_NO_FATAL_FAILURE(CreateHero("Hangup", "cd " + home + " && VARN_HOME=" + home +
                                                     " sh -c \"echo \\$\\$ > varn.pid; exec " VARN_BINARY "\"" +
                                                     kReportAfterTheGame));
    ASSERT_TRUE(TakeAStep()) << screen;
    const std::string left = screen;
    const std::string pid = RunCapturing("cat " + home + "/varn.pid");
    ASSERT_GT(std::atoi(pid.c_str()), 1) << pid;
    ASSERT_EQ(kill(static_cast<pid_t>(std::atoi(pid.c_str())), SIGHUP), 0);
    screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "STTY:"); });
    EXPECT_TRUE(Has(screen, "the game was saved.")) << screen;
    EXPECT_TRUE(Has(screen, "VARN_EXIT=1")) << screen;
    ASSERT_TRUE(fs::exists(home + "/varn_dat/savedg/Hangup.svg"));

    TmuxSession again{home + "/tmux-again.socket"};
    ASSERT_NO_FATAL_FAILURE(StartAgainByName(again, home, "Hangup", screen));
    EXPECT_EQ(BelowTheMessages(screen), BelowTheMessages(left)) << "left:\n" << left << "\nback:\n" << screen;
}

// The character at (column, row) of a captured screen; a blank off it.
char CharAt(const std::string& screen, int column, int row) {
    size_t start = 0;
    for (int r = 0; r < row; ++r) {
        start = screen.find('\n', start);
        if (start == std::string::npos) return ' ';
        ++start;
    }
    const size_t end = screen.find('\n', start);
    const size_t length = (end == std::string::npos ? screen.size() : end) - start;
    return column >= 0 && static_cast<size_t>(column) < length ? screen[start + column] : ' ';
}

// Where the terminal's cursor stands: the game leaves it on the hero while
// it waits for a command, and on the chosen square while a target is chosen.
struct Spot {
    int column = -1;
    int row = -1;
    bool operator==(const Spot&) const = default;
};
Spot CursorOf(TmuxSession& session) {
    Spot spot;
    const std::string text = session.Display("#{cursor_x},#{cursor_y}");
    if (std::sscanf(text.c_str(), "%d,%d", &spot.column, &spot.row) != 2) return Spot{};
    return spot;
}

// The key of the step by (dx, dy), each -1, 0 or 1.
std::string StepKey(int dx, int dy) {
    static const char* const keys[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    return keys[dy + 1][dx + 1];
}

int Sign(int v) { return (v > 0) - (v < 0); }

// A new hero who walks from the overland map, where nobody may shoot or
// drink, into the village, acts there and leaves the game.
class TmuxVillageTest : public TmuxHeroTest {
protected:
    // Steps with a key until the hero has moved; a (more) on the way is answered.
    bool Step(const std::string& key) {
        const int before = HeroPosition(screen);
        tmux.Send(key);
        screen = WaitFor(tmux, [this, before](const std::string& s) {
            if (Has(s, "(more)")) {
                tmux.Send("Space");
                return false;
            }
            return HeroPosition(s) >= 0 && HeroPosition(s) != before;
        });
        return HeroPosition(screen) != before;
    }
    // The village lies beside the road nine squares west and one north of
    // where a new hero starts.
    void EnterTheVillage() {
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(Step("4")) << screen;
        ASSERT_TRUE(Step("7")) << screen;
        ASSERT_TRUE(Has(screen, "You stand before the village.")) << screen;
        tmux.Send("\">\"");  // quoted for the shell that runs tmux
        screen = WaitFor(tmux, [this](const std::string& s) {
            if (Has(s, "(more)")) {
                tmux.Send("Space");
                return false;
            }
            return Has(s, "Vlge") && !Has(s, "(more)");
        });
        ASSERT_TRUE(Has(screen, "Vlge")) << screen;
    }
    // Waits until the game stands at its command prompt again, answering
    // every (more) and SPACE prompt on the way; the screens seen are kept.
    void Settle() {
        std::string lastAnswered;
        screen = WaitFor(tmux, [this, &lastAnswered](const std::string& s) {
            if (s != lastAnswered) seen.push_back(s);
            if (s != lastAnswered && (Has(s, "(more)") || Has(s, "[Press SPACE to continue]"))) {
                lastAnswered = s;
                tmux.Send("Space");
                return false;
            }
            return !Has(s, "[T] target") && !Has(s, "(more)") && !Has(s, "[Press SPACE to continue]") &&
                   HeroPosition(s) >= 0;
        });
    }
    // Leaves the game through the questions of its end.
    void LeaveTheGame() {
        Settle();
        tmux.Send("Q");
        ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Do you really want to leave the game?", "y"));
        std::string lastAnswered;
        screen = WaitFor(tmux, [&](const std::string& s) {
            if (Has(s, "STTY:")) return true;
            if (s == lastAnswered) return false;
            lastAnswered = s;
            if (Has(s, "see the last messages") || Has(s, "study your possessions") || Has(s, "raise a monument"))
                tmux.Send("n");
            else if (Has(s, "quit the game."))
                tmux.Send("Escape");
            else if (Has(s, "[Press SPACE to continue]") || Has(s, "(more)"))
                tmux.Send("Space");
            else
                lastAnswered.clear();
            return false;
        });
        EXPECT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
    }
    std::vector<std::string> seen;
};

// A new archer walks from the overland map, where nobody may shoot, into the
// village, fires at an empty square three squares away, and the screen shows
// the arrow lying there. An arrow may break where it lands, so he shoots
// again at a free square until one is seen lying.
TEST_F(TmuxVillageTest, ANewArcherFiresAtAnEmptySquareAndTheScreenShowsTheArrowLand) {
    ASSERT_NO_FATAL_FAILURE(CreateHero("Fletcher", "", "l"));
    EXPECT_TRUE(Has(screen, "Fletcher")) << screen;

    ASSERT_NO_FATAL_FAILURE(EnterTheVillage());

    bool landed = false;
    std::string shots;
    for (int attempt = 0; attempt < 4 && !landed; ++attempt) {
        Settle();
        const Spot hero = CursorOf(tmux);
        ASSERT_EQ(CharAt(screen, hero.column, hero.row), '@') << screen;
        // Three free floor squares in a straight line from the hero.
        Spot target;
        for (const auto& [dx, dy] : std::initializer_list<std::pair<int, int>>{
                 {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            bool free = true;
            for (int n = 1; n <= 3; ++n) free = free && CharAt(screen, hero.column + n * dx, hero.row + n * dy) == '.';
            if (free) {
                target = {hero.column + 3 * dx, hero.row + 3 * dy};
                break;
            }
        }
        ASSERT_GE(target.column, 0) << "no free line of three squares beside the hero:\n" << screen;

        tmux.Send("t");
        screen = WaitFor(tmux, [](const std::string& s) { return Has(s, "[T] target"); });
        ASSERT_TRUE(Has(screen, "[T] target")) << screen;
        // The cursor starts on the hero or on the nearest monster.
        for (int moves = 0; moves < 40 && !(CursorOf(tmux) == target); ++moves) {
            const Spot at = CursorOf(tmux);
            tmux.Send(StepKey(Sign(target.column - at.column), Sign(target.row - at.row)));
            const auto deadline = std::chrono::steady_clock::now() + kScreenSettles;
            while (CursorOf(tmux) == at && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(CursorOf(tmux) == target) << screen;
        tmux.Send("t");
        screen = WaitFor(tmux, [](const std::string& s) { return !Has(s, "[T] target") && Has(s, "The arrow"); });
        // The message comes just before the arrow is drawn where it lies.
        const auto deadline = std::chrono::steady_clock::now() + kScreenSettles;
        while (!landed && Has(screen, "hits nothing")) {
            landed = CharAt(screen, target.column, target.row) == '/';
            if (landed || std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            screen = tmux.Screen();
        }
        shots += screen;
    }
    EXPECT_TRUE(landed) << shots;

    LeaveTheGame();
}

// The two message rows at the top of a captured screen.
std::string MessageRowsOf(const std::string& screen) {
    return screen.substr(0, screen.size() - BelowTheMessages(screen).size());
}

// A new Elementalist walks into the village and drinks the first potion of
// his kit: the message rows tell of the drink, which is neither refused nor
// the menu's question.
TEST_F(TmuxVillageTest, ANewElementalistDrinksAKitPotionAndTheMessageRowsShowIt) {
    ASSERT_NO_FATAL_FAILURE(CreateHero("Brand", "", "s"));
    ASSERT_NO_FATAL_FAILURE(EnterTheVillage());
    Settle();
    const std::string before = MessageRowsOf(screen);

    tmux.Send("D");
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "What do you want to drink?", "A"));
    EXPECT_TRUE(Has(screen, "A - ")) << screen;
    seen.clear();
    Settle();

    bool told = false;
    std::string rows;
    for (const std::string& s : seen) {
        if (Has(s, "What do you want to drink?")) continue;
        const std::string top = MessageRowsOf(s);
        rows += top + "----\n";
        if (top == before || top.find_first_not_of(" \n") == std::string::npos) continue;
        EXPECT_FALSE(Has(top, "cannot drink")) << top;
        EXPECT_FALSE(Has(top, "no potions")) << top;
        EXPECT_FALSE(Has(top, "not available")) << top;
        told = true;
    }
    EXPECT_TRUE(told) << rows;

    LeaveTheGame();
}

// The rows of the spell menu, "A - name: memory, cost PP (effectivity)",
// each ended by a newline.
std::string SpellRowsOf(const std::string& screen) {
    std::string rows;
    size_t start = 0;
    while (start < screen.size()) {
        size_t end = screen.find('\n', start);
        if (end == std::string::npos) end = screen.size();
        const std::string line = screen.substr(start, end - start);
        if (line.size() > 4 && line[0] >= 'A' && line[0] <= 'Z' && line.compare(1, 3, " - ") == 0 &&
            Has(line, " PP ("))
            rows += line + "\n";
        start = end + 1;
    }
    return rows;
}

// A new Elementalist walks into the village, where spells may be cast, casts
// the first spell of his menu at a square without a monster, saves, and
// after `varn -l` his menu shows the memory and costs it showed before the save.
TEST_F(TmuxVillageTest, AnElementalistCastsSavesAndComesBackWithTheSameMemoryAndCosts) {
    ASSERT_NO_FATAL_FAILURE(CreateHero("Caster", "", "s"));
    ASSERT_NO_FATAL_FAILURE(EnterTheVillage());
    Settle();
    // The game leaves the cursor on the hero while it waits for a command.
    const Spot hero = CursorOf(tmux);
    ASSERT_EQ(CharAt(screen, hero.column, hero.row), '@') << screen;

    // Opens the spell menu of `session` and returns its rows; the menu stays open.
    const auto menuRows = [this](TmuxSession& session) {
        session.Send("Z");
        screen = WaitFor(session, [](const std::string& s) { return Has(s, "Choose a spell") && Has(s, "[Z] exit"); });
        return SpellRowsOf(screen);
    };
    const std::string first = menuRows(tmux);
    ASSERT_TRUE(Has(screen, "Choose a spell")) << screen;
    ASSERT_FALSE(first.empty()) << screen;

    // The first spell, Burning Hands, aimed at a neighbouring square no
    // monster stands on.
    tmux.Send("A");
    screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "Pay with part of your life")) {
            tmux.Send("y");
            return false;
        }
        return Has(s, "Which direction?");
    });
    ASSERT_TRUE(Has(screen, "Which direction?")) << screen;
    {
        std::string key;
        for (const auto& [dx, dy] : std::initializer_list<std::pair<int, int>>{
                 {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            const char c = CharAt(screen, hero.column + dx, hero.row + dy);
            if (!std::isalpha(static_cast<unsigned char>(c)) && c != '@') {
                key = StepKey(dx, dy);
                break;
            }
        }
        ASSERT_FALSE(key.empty()) << "monsters on every side:\n" << screen;
        tmux.Send(key);
    }
    Settle();
    ASSERT_FALSE(Has(screen, "Choose a spell")) << screen;

    const std::string cast = menuRows(tmux);
    ASSERT_FALSE(cast.empty()) << screen;
    // Casting costs memory of the spell cast.
    EXPECT_NE(cast, first) << "before:\n" << first << "after:\n" << cast;
    tmux.Send("Z");
    Settle();

    tmux.Send("S");
    ASSERT_NO_FATAL_FAILURE(Answer(tmux, "Do you really want to save the game?", "y"));
    screen = WaitFor(tmux, [this](const std::string& s) {
        if (Has(s, "[Press SPACE to continue]")) tmux.Send("Space");
        return Has(s, "STTY:");
    });
    ASSERT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
    ASSERT_TRUE(fs::exists(home + "/varn_dat/savedg/Caster.svg"));

    TmuxSession again{home + "/tmux-again.socket"};
    ASSERT_NO_FATAL_FAILURE(StartAgainByName(again, home, "Caster", screen, "Vlge"));
    const std::string back = menuRows(again);
    EXPECT_EQ(back, cast) << screen;

    // Leaves the menu and saves again, so no game is still running when the
    // home is removed.
    again.Send("Z");
    screen = WaitFor(again, [](const std::string& s) { return !Has(s, "Choose a spell") && HeroPosition(s) >= 0; });
    again.Send("S");
    ASSERT_NO_FATAL_FAILURE(Answer(again, "Do you really want to save the game?", "y"));
    screen = WaitFor(again, [&again](const std::string& s) {
        if (Has(s, "[Press SPACE to continue]")) again.Send("Space");
        return Has(s, "STTY:");
    });
    EXPECT_TRUE(Has(screen, "VARN_EXIT=0")) << screen;
}

}  // namespace
