// Start-up: the command line with its informational options, the random-number
// test files, and whole runs of the program through the virtual terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "monsters/monster_list.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/program_run.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The console printer wraps at word boundaries: texts are compared with every run
// of blanks and line ends taken as one blank.
std::string Flat(const std::string& text) {
    std::string flat;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (flat.empty() || flat.back() == ' ')) continue;
        flat += blank ? ' ' : c;
    }
    return flat;
}

bool Contains(const std::string& text, const std::string& part) {
    return Flat(text).find(Flat(part)) != std::string::npos;
}

// Every test runs in a fresh directory that is also VARN_HOME, with the console
// captured and its pauses answered at once.
class StartupTest : public test::ProgramRunTest {
protected:
    static constexpr int Started = -1;
    static constexpr int Informational = -2;

    // Runs the parser on the arguments (after the program name): Started or
    // Informational for its two results, else the status it exited with.
    int Parse(const std::vector<std::string>& arguments) {
        test::CommandLine line(arguments);
        try {
            return ParseCommandLine(line.argc(), line.argv()) ? Started : Informational;
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
    }

};

TEST_F(StartupTest, PrereleaseNoticeComesFirstAndNoArgumentsStartTheGame) {
    EXPECT_EQ(Parse({}), Started);
    // Two printer calls, joined by the printer's own blank between words.
    EXPECT_EQ(console_.find("Varnmarch -- Version 0.9.9 Gamma 16\n"), 1u) << console_;
    EXPECT_TRUE(Contains(console_, "This version is prerelease ."));
    EXPECT_TRUE(Contains(console_, "unsupported versions suitable for crash-prone alpha-testing"));
    EXPECT_EQ(ScreenHeight, 25);
    EXPECT_EQ(ScreenWidth, 80);
}

struct InformationalCase {
    std::vector<std::string> arguments;
    std::vector<std::string> expected;  // texts that must stand in the output, in order
};

TEST_F(StartupTest, InformationalOptionsPrintTheirTextsAndDoNotStartTheGame) {
    const std::vector<InformationalCase> cases = {
        {{"-v"},
         {"Varnmarch Version 0.9.9\n\n", "Gamma test release 16.\n\n",
          "Unsupported prerelease version.\n", "Build: Jan 17 2000 00:38:44\n\n"}},
        {{"-V"}, {"Gamma test release 16."}},
        {{"-D"},
         {"Number of monsters: 416\n", "Number of base items: 691\n", "Number of spells: 47\n",
          "Number of specifically designed levels: 88\n", "Number of one-shot room events: 12\n",
          "Number of permanent room features: 29\n\n"}},
        {{"-o"}, {"VARN uses the following compile time options:", "PROC_ON ALL_MONSTERS_MOVE"}},
        {{"-b"}, {"licence of the game program"}},
        {{"-G"}, {"licence of the source text"}},
        {{"-h"},
         {"Syntax: varn [-b] [-c <file>] [-d] [-D] [-g] [-h] [-k]", "Semantics:",
          "-b: display the license for the game binary",
          "-c <file>: use configuration file <file>", "-l: load the saved game <name>",
          "-S: dump complete highscore to 'hiscore.doc'",
          "-T<maxnum>: save RNG series test in 'rngstest.txt'",
          "-v: display the current version"}},
        {{"--HELP"}, {"Semantics:\n"}},
        // Several informational options print one after the other.
        {{"-v", "-D"}, {"Gamma test release 16.", "Number of monsters: 416"}},
    };
    for (const InformationalCase& c : cases) {
        console_.clear();
        ResetStartupState();
        EXPECT_EQ(Parse(c.arguments), Informational) << c.arguments[0];
        const std::string output = Flat(console_);
        size_t at = 0;
        for (const std::string& text : c.expected) {
            const size_t found = output.find(Flat(text), at);
            EXPECT_NE(found, std::string::npos) << c.arguments[0] << ": missing " << text << "\n"
                                                << console_;
            if (found != std::string::npos) at = found + Flat(text).size();
        }
    }
}

TEST_F(StartupTest, UsageIndentsItsLines) {
    ASSERT_EQ(Parse({"-h"}), Informational);
    // Each option line starts with eight blanks; the last is followed by an empty line.
    EXPECT_NE(console_.find("\n        -b: display the license for the game binary\n"),
              std::string::npos)
        << console_;
    EXPECT_NE(console_.find("\n        -v: display the current version\n\n"), std::string::npos);
    // The option list is longer than a line; its continuation is indented by 13.
    EXPECT_NE(console_.find("\n             "), std::string::npos) << console_;
    EXPECT_NE(console_.find("[-T<maxnum>] [-v]"), std::string::npos) << console_;
}

TEST_F(StartupTest, OptionsThatSetUpTheGameActInOrder) {
    EXPECT_EQ(Parse({"-M", "-k", "-n", "-l", "Borin"}), Started);
    EXPECT_EQ(MonochromeMode, 1);
    EXPECT_EQ(Player.UseStandardKeymap, 1);
    EXPECT_EQ(UseConfigurationFile, 0);
    EXPECT_STREQ(CommandLineName, "Borin");

    ResetStartupState();
    EXPECT_EQ(Parse({"-c", "my.cfg"}), Started);
    EXPECT_EQ(ConfigurationFileName, "my.cfg");
    EXPECT_EQ(UseConfigurationFile, 1);
}

struct ErrorCase {
    std::vector<std::string> arguments;
    const char* message;
};

TEST_F(StartupTest, BadCommandLinesEndWithStatusOneAndSayWhy) {
    const std::vector<ErrorCase> cases = {
        {{"-x"}, "Unknown option: '-x' (try 'varn -h')."},
        // Case matters for -d, -D, -s, -S, -t and -T only; "-dd" is no option at all.
        {{"-dd"}, "Unknown option: '-dd' (try 'varn -h')."},
        {{"-c"}, "Missing configuration file name."},
        {{"-c", "a.cfg", "-n"}, "Unable to use both '-c' and '-n' parameters."},
        {{"-n", "-c", "a.cfg"}, "Unable to use both '-c' and '-n' parameters."},
        {{"-l"}, "Missing file name for the saved game to be loaded."},
    };
    for (const ErrorCase& c : cases) {
        console_.clear();
        ResetStartupState();
        ResetFatalState();
        EXPECT_EQ(Parse(c.arguments), 1) << c.message;
        EXPECT_TRUE(Contains(console_, c.message)) << console_;
    }
}

TEST_F(StartupTest, VersionIsPrintedBeforeALaterBadArgumentEndsTheProgram) {
    EXPECT_EQ(Parse({"-v", "nonsense"}), 1);
    const std::string output = Flat(console_);
    const size_t version = output.find("Gamma test release 16.");
    const size_t error = output.find("Unknown option: 'nonsense' (try 'varn -h').");
    ASSERT_NE(version, std::string::npos) << console_;
    ASSERT_NE(error, std::string::npos) << console_;
    EXPECT_LT(version, error);
}

TEST_F(StartupTest, DirectoryListingCreatesAndNamesTheGameDirectories) {
    ASSERT_EQ(Parse({"-d"}), Informational);
    const std::string home = fs::canonical(dir_).string();
    const std::string data = home + "/varn_dat";
    EXPECT_TRUE(fs::is_directory(data + "/tmpdat"));
    EXPECT_TRUE(fs::is_directory(data + "/savedg"));
    const std::string expected = "\nDirectories used during the game:\n" + std::string(33, '-') +
                                 "\nStarting directory : " + home + "\nHome directory     : " +
                                 home + "\nData directory     : " + data +
                                 "\nHighscore directory: " + data +
                                 "\nSavefile directory : " + data + "/savedg" +
                                 "\nTemporary directory: " + data + "/tmpdat\n\n";
    EXPECT_NE(console_.find(expected), std::string::npos) << console_;
    EXPECT_EQ(fs::current_path(), fs::path(home));
}

TEST_F(StartupTest, KeymapReferenceIsWrittenIntoTheStartDirectory) {
    ASSERT_EQ(Parse({"-k", "-r"}), Informational);
    EXPECT_TRUE(Contains(console_, "Creating 'keyref.kbd'... done.")) << console_;
    const std::string reference = ReadFile(dir_ / "keyref.kbd");
    EXPECT_EQ(reference.rfind("Keymap reference for VARN Version 0.9.9:\n", 0), 0u) << reference;
}

// The distribution file of -t9: ten entries "%6ld: %-8ld" with separators, a line
// end after every fourth, the last line without one; the counts add up.
TEST_F(StartupTest, DistributionTestWritesFourEntriesPerLine) {
    ASSERT_EQ(Parse({"-t9"}), Informational);
    EXPECT_TRUE(Contains(console_,
                         "Testing the RNG... [highest number: 9] [be patient -- 25000000 numbers "
                         "are generated.] done. Results written to 'rngtest.txt'."))
        << console_;
    const std::string text = ReadFile(dir_ / "rngtest.txt");
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_NE(text.back(), '\n');

    long total = 0;
    int entries = 0;
    for (size_t row = 0; row < lines.size(); ++row) {
        const int perLine = row < 2 ? 4 : 2;
        const std::string& line = lines[row];
        const size_t entryWidth = 6 + 2 + 8;
        for (int k = 0; k < perLine; ++k) {
            const size_t at = static_cast<size_t>(k) * (entryWidth + 5);
            ASSERT_GE(line.size(), at + entryWidth) << line;
            EXPECT_EQ(std::stol(line.substr(at, 6)), entries);
            EXPECT_EQ(line.substr(at + 6, 2), ": ");
            total += std::stol(line.substr(at + 8, 8));
            ++entries;
            const bool last = row == 2 && k == perLine - 1;
            if (k < perLine - 1 || last) {
                EXPECT_EQ(line.substr(at + entryWidth, 5), "  |  ") << line;
            }
        }
    }
    EXPECT_EQ(entries, 10);
    EXPECT_EQ(total, 25000000);
}

TEST_F(StartupTest, SeriesTestWritesAMillionNumbersInRange) {
    ASSERT_EQ(Parse({"-T5"}), Informational);
    EXPECT_TRUE(Contains(console_, "[highest number: 5] done. Results written to 'rngstest.txt'."))
        << console_;
    const std::string text = ReadFile(dir_ / "rngstest.txt");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::stringstream stream(text);
    long count = 0;
    bool inRange = true;
    for (long value; stream >> value; ++count) inRange = inRange && value >= 0 && value <= 5;
    EXPECT_EQ(count, 1000000);
    EXPECT_TRUE(inRange);
    EXPECT_EQ(text.size(), 2u * 1000000u);  // one digit and one blank each
}

// A maximum whose counters or file would pass 100,000,000 bytes is refused
// before anything is allocated or written; the series test never comes near
// it, since it always writes a million numbers.
TEST_F(StartupTest, AHugeHighestNumberIsRefusedWhereItsTestWouldNotFit) {
    const struct {
        const char* argument;
        bool refused;
        const char* file;
    } cases[] = {
        {"-t99999999999999999999", true, "rngtest.txt"},  // capped at 2147483646 first
        {"-t4545454", true, "rngtest.txt"},               // 22 bytes an entry: just past the limit
        {"-T99999999999999999999", false, "rngstest.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        console_.clear();
        ResetStartupState();
        ResetFatalState();
        std::error_code ignored;
        fs::remove(dir_ / c.file, ignored);
        if (c.refused) {
            EXPECT_EQ(Parse({c.argument}), 1);
            EXPECT_TRUE(Contains(console_, "is too large for the random-number test: its table or file would "
                                           "take more than 100000000 bytes."))
                << console_;
            EXPECT_FALSE(fs::exists(dir_ / c.file));
        } else {
            EXPECT_EQ(Parse({c.argument}), Informational);
            EXPECT_TRUE(Contains(console_, "[highest number: 2147483646] done.")) << console_;
            EXPECT_LE(fs::file_size(dir_ / c.file), 11000000u);
        }
    }
}

TEST_F(StartupTest, MissingOrTinyHighestNumberMeansTheDefault) {
    // A letter, nothing, 1 and negative numbers all fall back to 250001.
    for (const char* option : {"-Tx", "-T", "-T1", "-T-7"}) {
        console_.clear();
        ASSERT_EQ(Parse({option}), Informational) << option;
        EXPECT_TRUE(Contains(console_, "[highest number: 250001]")) << option << "\n" << console_;
    }
}

TEST_F(StartupTest, WholeRunShowsTheTitleAndEndsCleanlyWhenNoGameIsChosen) {
    // SPACE for the prompt after the initialisers and for the first-start notice,
    // then "q" in case a start menu asks.
    const int status = RunProgram({}, "\\S\\Sq");
    const std::vector<std::string>& snapshots = VirtualKeySnapshots();
    ASSERT_FALSE(snapshots.empty());
    // The first key read is the press-space prompt after the initialisers.
    const std::string& title = snapshots.front();
    EXPECT_NE(title.find("Varnmarch  Version 0.9.9"), std::string::npos) << title;
    EXPECT_NE(title.find("Gamma 16"), std::string::npos) << title;
    EXPECT_NE(title.find("The Chronicles of the Varn March"), std::string::npos) << title;
    EXPECT_NE(title.find("._____"), std::string::npos) << "the frame's rule is drawn: " << title;
    EXPECT_EQ(title.find("Initializing"), std::string::npos) << "the title line is blanked first";

    EXPECT_FALSE(IsScreenActive());
    EXPECT_EQ(StartupIncomplete, 0);
    // Nothing chosen or quit in the start menu; each has its farewell line.
    ASSERT_TRUE(status == 1 || status == 2) << status << "\n" << console_ << "\n"
                                            << VirtualLastKeySnapshot();
    const char* farewell = status == 1 ? "No game was chosen" : "Farewell!";
    EXPECT_TRUE(Contains(console_, farewell)) << console_;
    // The initialisers left their files; process control let go of its lock.
    EXPECT_TRUE(fs::is_directory(dir_ / "varn_dat" / "tmpdat"));
    EXPECT_TRUE(fs::exists(dir_ / "varn_dat" / "varn.cfg"));
    EXPECT_FALSE(fs::exists(dir_ / "varn_dat" / "varn.prc"));
    EXPECT_EQ(fs::current_path(), fs::canonical(dir_));
}

TEST_F(StartupTest, TitleBannerIsFramedInBrownWithAYellowBandAndWhiteText) {
    UseVirtualTerminal(25, 80);
    OpenScreen();
    InitializeColors();
    ShowTitleScreen();
    int versionRow = -1;
    int greetingRow = -1;
    for (int y = 0; y < 25; ++y) {
        if (VirtualRowText(y).find("Varnmarch  Version 0.9.9") != std::string::npos) versionRow = y;
        if (VirtualRowText(y).find("Have a good game") != std::string::npos) greetingRow = y;
    }
    ASSERT_GE(versionRow, 0) << VirtualScreenText();
    ASSERT_GT(greetingRow, versionRow);
    const std::string row = VirtualRowText(versionRow);
    const int text = static_cast<int>(row.find("Varnmarch"));
    const int band = static_cast<int>(row.find('+'));
    const int frame = static_cast<int>(row.find('*'));
    EXPECT_EQ(VirtualColourAt(text, versionRow), 15);
    EXPECT_EQ(VirtualColourAt(band, versionRow), 14);
    EXPECT_EQ(VirtualColourAt(frame, versionRow), 6);
    const int greeting = static_cast<int>(VirtualRowText(greetingRow).find("Have"));
    EXPECT_EQ(VirtualColourAt(greeting, greetingRow), 5);
    EXPECT_FALSE(VirtualCursorVisible());
    CloseScreen();
}

// A step that fails ends the program with status 1 and leaves its own line on the
// title screen, so the player sees where start-up stopped.
TEST_F(StartupTest, AStepThatFailsLeavesItsTitleLineAndStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* dataFile;  // written into varn_dat first, nullptr for none
        const char* contents;
        const char* titleLine;
        int32_t startupIncomplete;
        bool lockRemains;
    };
    const Case cases[] = {
        {"missing -c file", {"-c", "nowhere.cfg"}, nullptr, nullptr,
         "[Analyzing environment configuration.]", 1, false},
        // Another copy's lock stops the sixth step and stays where it is.
        {"foreign lock", {}, "varn.prc", "locked\n", "[Initializing process control.]", 1, true},
        // A broken keymap stops the eighth step; this run's own lock goes with it.
        {"bad keymap", {}, ".varn.kbd", "SRC:x\n", "[Initializing the keymap.]", 1, false},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove_all(dir_ / "varn_dat", ignored);
        fs::create_directories(dir_ / "varn_dat");
        if (c.dataFile != nullptr) std::ofstream(dir_ / "varn_dat" / c.dataFile) << c.contents;
        ResetStartupState();
        ResetFatalState();
        ResetProcessControlState();
        ResetSystemState();
        HighscoreDirectoryFile = (dir_ / "VARN_DS.CFG").string();
        console_.clear();

        EXPECT_EQ(RunProgram(c.arguments), 1) << c.name;
        EXPECT_NE(VirtualRowText(23).find(c.titleLine), std::string::npos)
            << c.name << "\n" << VirtualScreenText();
        EXPECT_EQ(StartupIncomplete, c.startupIncomplete) << c.name;
        EXPECT_FALSE(IsScreenActive()) << c.name;
        EXPECT_EQ(fs::exists(dir_ / "varn_dat" / "varn.prc"), c.lockRemains) << c.name;
    }
}

// A terminal below 77x25 at the start is the player's to enlarge: the notice
// names both sizes and waits; made large enough, the program goes on to its
// first screen; Q or Escape leaves with one line on standard error, status 1,
// and no error report.
TEST_F(StartupTest, ATooSmallScreenWaitsToBeEnlargedOrLeftWithOneLine) {
    const struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int rows, cols;
        bool enlarged;     // made 80x25 at the notice, else left with `keys`
        const char* keys;  // after the notice
        const char* firstScreen;  // what is read at the new size
    } cases[] = {
        {"game", {}, 20, 70, true, "\\S\\Sq", "Gamma 16"},
        {"highscore", {"-s"}, 24, 80, true, "Z", "Hall of Fame"},
        {"Q", {}, 24, 80, false, "Q", nullptr},
        {"q, highscore", {"-S"}, 25, 76, false, "q", nullptr},
        {"Escape", {}, 20, 70, false, "Z", nullptr},
        {"Escape, highscore", {"-s"}, 2, 12, false, "Z", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartInTheSameHome();
        std::error_code ignored;
        fs::remove(dir_ / "varn.err", ignored);
        bool asked = false;
        SetVirtualKeySource([&] {
            if (asked) return;
            asked = true;
            QueueKeys("ab");  // other keys change nothing
            if (c.enlarged) QueueResize(25, 80);
            QueueKeys(c.keys);
        });
        testing::internal::CaptureStderr();
        const int status = RunProgram(c.arguments, "", c.rows, c.cols);
        const std::string errors = testing::internal::GetCapturedStderr();
        SetVirtualKeySource({});

        const std::vector<std::string>& shots = VirtualKeySnapshots();
        ASSERT_GE(shots.size(), 3u) << VirtualLastKeySnapshot();
        const std::string notice = Flat(shots[0] + " " + shots[1]);
        if (c.rows > 3) {
            EXPECT_TRUE(Contains(notice, FormatString("it has %d x %d, the game needs at least 77 x 25", c.cols,
                                                     c.rows)))
                << notice;
            EXPECT_TRUE(Contains(notice, "Press Q or Escape to leave instead.")) << notice;
        }
        EXPECT_FALSE(IsScreenActive());
        EXPECT_FALSE(fs::exists(dir_ / "varn.err"));
        EXPECT_FALSE(Contains(console_, "Fatal")) << console_;
        if (c.enlarged) {
            // Two keys and the resize were read at the notice.
            ASSERT_GE(shots.size(), 4u);
            EXPECT_NE(shots[3].find(c.firstScreen), std::string::npos) << shots[3];
            EXPECT_EQ(errors, "");
            EXPECT_NE(status, VirtualKeysExhaustedStatus);
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(shots.size(), 3u) << "two keys, then the Q or Escape that leaves";
        EXPECT_EQ(errors, "VARN requires at least a 25x77 screen to run on.\n");
        EXPECT_FALSE(fs::exists(dir_ / "varn_dat" / "varn.prc"));
    }
}

// Another copy of the game started at the same moment in a fresh home makes
// a directory between this one's look and its making: the directory is taken
// as it is, and the program lock the other copy holds says that it runs.
std::string otherCopysDirectory;
void MadeByTheOtherCopy(const char* path) {
    if (path != otherCopysDirectory) return;
    fs::create_directory(path);
    if (fs::path(path).filename() == "varn_dat")
        std::ofstream(fs::path(path) / "varn.prc") << FormatString("%08d", static_cast<int>(getpid()));
}

TEST_F(StartupTest, ADirectoryAnotherCopyMadeMeanwhileIsTakenAndItsLockSaysThatItRuns) {
    for (const char* made : {"varn_dat", "varn_dat/tmpdat", "varn_dat/savedg"}) {
        SCOPED_TRACE(made);
        RestartInTheSameHome();
        std::error_code ignored;
        fs::remove_all(dir_ / "varn_dat", ignored);
        fs::remove(dir_ / "varn.err", ignored);
        otherCopysDirectory = (dir_ / made).string();
        DirectoryMakingHook = MadeByTheOtherCopy;
        const int status = RunProgram({}, "\\S\\Sq");
        DirectoryMakingHook = nullptr;
        // The lock is made with the data directory; past the others the game goes on.
        EXPECT_TRUE(status == 1 || status == 2) << status;
        EXPECT_FALSE(Contains(console_, "Couldn't create")) << console_;
        EXPECT_TRUE(fs::is_directory(dir_ / "varn_dat" / "tmpdat"));
        EXPECT_TRUE(fs::is_directory(dir_ / "varn_dat" / "savedg"));
        if (std::string(made) == "varn_dat") {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(Contains(console_, "VARN seems to be running already")) << console_;
            EXPECT_TRUE(fs::exists(dir_ / "varn_dat" / "varn.prc")) << "the other copy's lock stays";
        }
        EXPECT_FALSE(fs::exists(dir_ / "varn.err"));
    }
}

TEST_F(StartupTest, FarewellLinesFollowTheQuitCode) {
    // A named character without a saved game is quoted.
    EXPECT_EQ(RunProgram({"-l", "Borin"}, "\\S\\S"), 1);
    EXPECT_TRUE(Contains(console_, "There is no saved game for \"Borin\".")) << console_;
}

TEST_F(StartupTest, ANewHeroStandsOnTheOverlandMap) {
    // Past the title and the first-start notice, a chosen hero is created; the
    // first command is read with the overland map and the status rows drawn.
    // After the quit: no last messages, no look at the possessions, no
    // monument, the summary left, and the note that quitters are not recorded.
    const int status = RunProgram({}, "\\S\\Sg\\Ssmcf\\SThalion\\CmQynnnZ\\S");
    std::string map;
    for (const std::string& snapshot : VirtualKeySnapshots()) {
        if (snapshot.find("OsCh") != std::string::npos) {
            map = snapshot;
            break;
        }
    }
    ASSERT_FALSE(map.empty()) << VirtualLastKeySnapshot();
    EXPECT_NE(map.find('@'), std::string::npos) << map;
    EXPECT_NE(map.find("Thalion"), std::string::npos) << map;
    EXPECT_EQ(status, 0) << console_;
    EXPECT_FALSE(IsScreenActive());
    EXPECT_TRUE(fs::is_empty(dir_ / "varn_dat" / "tmpdat")) << "no level file is left behind";
    DeleteAllMonsters();
}

}  // namespace
}  // namespace varn
