/*
 * Takes the program from its arguments to its exit status. ParseCommandLine either answers an
 * informational option on the spot, printing text, writing a test or listing scores, or leaves
 * settings behind and lets VarnMain carry on. VarnMain then brings up directories, screen and the
 * game's subsystems in a fixed order, lets StartGame choose a game, plays it unless QuitCode is
 * set, and takes everything down again. QuitCode and GameRestored are the shared flags that steer
 * this path. The terminal has to be open before its size is checked, and closed before plain
 * console text is printed again.
 */
#include "shell/startup.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/core_services.h"
#include "core/resets.h"
#include "core/version.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/recipes.h"
#include "magic/spells.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/corruptions.h"
#include "player/creation.h"
#include "player/end_of_game.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/weapon_skills.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "shell/highscore.h"
#include "core/keymap.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "core/system.h"
#include "world/chat.h"
#include "world/religion.h"

namespace varn {

// Zero lets VarnMain play and write the summary. Any other value skips both but still runs the
// whole teardown, and it becomes the exit status; 1 and 2 also choose the farewell text.
int32_t QuitCode = 0;
// While this is zero after StartGame, VarnMain builds a fresh level before play. A nonzero value
// skips BuildLevel and keeps the level that is already there.
int32_t GameRestored = 0;
int32_t GameRunning = 0;
// Stays 1 until the keymap has been initialized in VarnMain, and drops to 0 just before the
// highscore file is set up. Resetting the flags puts it back to 1.
int32_t StartupIncomplete = 1;

namespace {

// Upper limit for both height and width. A terminal of 50 rows and 200 columns is used as 50 by
// 127.
constexpr int MaxScreenSide = 127;
const char* const ScreenTooSmallText = "VARN requires at least a 25x77 screen to run on.";
// Stands in for a maximum of 1 or less, which includes the 0 that RngMaxnumOf returns when no
// number was given.
constexpr int32_t DefaultRngMaxnum = 250001;
constexpr long RngSeriesCount = 1000000;
constexpr long RngDistributionCount = 25000000;
// The counters of the distribution test and either test file stay below this
// many bytes: a larger maximum would take gigabytes of memory and disk.
constexpr int64_t RngTestSizeLimit = 100000000;
// Counts of the distribution test never pass eight digits (25,000,000 draws).
constexpr int64_t RngCountWidth = 8;


const char* const ProgramLicence =
    "Varnmarch -- licence of the game program\n"
    "\n"
    "You may run this program as often as you like, on as many machines as you\n"
    "like, and give unchanged copies of it to anybody, free of charge. You may not\n"
    "sell it or bundle it with anything that is sold without the authors' written\n"
    "consent.\n"
    "\n"
    "The program comes without any warranty: it is a game, and a prerelease at that.\n"
    "The authors are not liable for any damage or loss that its use may cause,\n"
    "including lost characters and lost sleep.";

const char* const SourceLicence =
    "Varnmarch -- licence of the source text\n"
    "\n"
    "The source text of the game may be read, studied, changed and built by anybody\n"
    "for personal use. Changed versions may be passed on only together with their\n"
    "source text, under this same licence, and must say clearly that they were\n"
    "changed and by whom; they may not carry the name Varnmarch without the\n"
    "authors' consent.\n"
    "\n"
    "The source text comes without any warranty; the authors are not liable for\n"
    "any damage or loss that its use may cause.";

const char* const RightsLine1 = "Varnmarch is copyright (c) by its authors. All rights reserved.\n";
const char* const RightsLine2 =
    "It may be played and shared freely under the licences shown by 'varn -b' and 'varn -g'.\n";

// For options whose two cases mean the same. The pairs -t/-T, -d/-D and -s/-S differ in meaning
// and must be compared with case.
bool SameIgnoringCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// The number after the two letters of -t and -T; 0 when none follows. Kept below
// the largest 32-bit value so that maxnum + 1 stays representable.
int32_t RngMaxnumOf(const char* argument) {
    // The number is attached to the option: "-t500" leaves "500" here. Text after the digits is
    // ignored, so "-t12x" gives 12, while "-tabc" has no digits at all and gives 0.
    const char* digits = argument + 2;
    if (*digits == '\0') return 0;
    char* end = nullptr;
    long value = std::strtol(digits, &end, 10);
    if (end == digits) return 0;
    // Clipping comes before the narrowing cast, which could otherwise turn a large value into an
    // unrelated one. Where long has 64 bits, "-T9999999999" becomes 2147483646.
    if (value > INT32_MAX - 1) value = INT32_MAX - 1;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

// Counts by repeated division, starting at one so that 0 through 9 have one digit; 250001 takes
// five divisions and gives 6. A negative number would also give 1, but the maximum passed in is at
// least 2.
int64_t DecimalDigits(int64_t n) {
    int64_t digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// The most bytes a test needs with this maximum: the counters and
// the lines "%6ld: %-8ld" with their separators for the distribution, the
// numbers with their blanks for the series.
int64_t RngTestSize(RngTest test, int32_t maxnum) {
    // The width of the largest number serves for all of them, so the result is an upper bound. A
    // series up to 250001 comes to 1,000,000 * 7 = 7,000,000 bytes, and even ten digits give only
    // 11,000,000, so the size limit can stop the distribution test alone.
    const int64_t digits = DecimalDigits(maxnum);
    if (test == RngTest::Series) return RngSeriesCount * (digits + 1);
    // Widened before adding one, because 0 and the maximum both get a counter.
    const int64_t entries = static_cast<int64_t>(maxnum) + 1;
    const int64_t table = entries * static_cast<int64_t>(sizeof(uint32_t));
    // The 2 is the colon and blank, the 5 the longer of the two separators. For 250001 this is
    // 250,002 * 21 = 5,250,042 bytes against 1,000,008 for the counters, so the file decides. The
    // largest maximum that stays within the limit is 4,545,453, at 22 bytes an entry.
    const int64_t file = entries * (std::max<int64_t>(6, digits) + 2 + RngCountWidth + 5);
    return std::max(table, file);
}

void PrintPrereleaseNotice() {
    // The notice and its request to press ENTER leave as one screen.
    HoldConsoleOutput(true);
    ConsolePrintF("\nVarnmarch -- %s", VersionText);
    ConsolePrintF("Gamma %d\n", static_cast<int>(GammaNumber));
    ConsolePrintF("%s", RightsLine1);
    ConsolePrintF("%s", RightsLine2);
    ConsolePrintF("This version is prerelease %s.\n\n", "");
    ConsolePrintF(
        "Please note that prereleases are unsupported versions suitable for crash-prone "
        "alpha-testing. Make sure that you upgrade to the next prerelease or full version once "
        "it gets released.\n\n\n");
    ConsolePause();
    HoldConsoleOutput(false);
    ConsolePrintF("\n");
}

void PrintVersion() {
    ConsolePrintF("Varnmarch %s\n\n", VersionText);
    ConsolePrintF("Gamma test release %d.\n\n", static_cast<int>(GammaNumber));
    ConsolePrintF("Unsupported prerelease version.\n");
    ConsolePrintF("Build: %s %s\n\n", BuildDateText, BuildTimeText);
}

void PrintTableSizes() {
    ConsolePrintF("Number of monsters: %d\n", static_cast<int>(NUM_MONSTER_TYPES));
    ConsolePrintF("Number of base items: %d\n", static_cast<int>(NUM_ITEM_TYPES));
    ConsolePrintF("Number of spells: %d\n", kSpellCount);
    ConsolePrintF("Number of specifically designed levels: %d\n", kLevelTypeCount);
    ConsolePrintF("Number of one-shot room events: %d\n", kRoomEventCount);
    ConsolePrintF("Number of permanent room features: %d\n", kRoomFeatureCount);
    ConsolePrintF("\n");
}

// Needs no open screen. The directories must be set up before DirectoryPath is asked for them, and
// the start directory is restored at the end because later options on the same command line still
// run in this process.
void PrintDirectories() {
    InitializeDirectories();
    ConsolePrintF("\nDirectories used during the game:\n");
    // The rule is as long as the heading above it, 33 characters.
    ConsolePrintF("%s\n", std::string(33, '-').c_str());
    struct Row {
        const char* label;
        // Position in the directory table, whose order differs from the order shown here.
        int index;
    };
    // Start, home, data, highscore, save, temporary.
    const Row rows[] = {{"Starting directory :", 5}, {"Home directory     :", 3},
                        {"Data directory     :", 2}, {"Highscore directory:", 0},
                        {"Savefile directory :", 4}, {"Temporary directory:", 1}};
    for (const Row& row : rows) {
        ConsolePrintF("%c%s%c %s\n", KeepTogetherByte, row.label, KeepTogetherByte,
                      DirectoryPath(row.index));
    }
    ConsolePrintF("\n");
    ChangeToStartDirectory();
}

// Modification time of the highscore dump in the current directory, -1 when absent.
long long DumpFileTime() {
    // The name is relative, so the answer depends on the current directory at the moment of the
    // call. The -1 for a missing file is below any present-day clock time and thus fails the
    // caller's comparison.
    struct stat info {};
    if (stat("hiscore.doc", &info) != 0) return -1;
    return static_cast<long long>(info.st_mtime);
}

// Brings up only what the highscore needs, in an order that matters: the screen is opened before
// its size is read, and the configuration is loaded before the highscore. All of it is taken down
// again, so further options can follow.
void ShowHighscoreFromCommandLine(bool dump) {
    InitializeDirectories();
    OpenScreen();
    CheckScreenSize();
    InitializeDebugMode();
    InitializeLogging();
    InitializeConfiguration();
    InitializeHighscore();
    // Taken just before the dump so that an older hiscore.doc is not mistaken for a new one. Both
    // times are whole seconds, hence the later test with >=: a dump finished within the same
    // second still counts.
    const long long before = static_cast<long long>(std::time(nullptr));
    if (dump) {
        DumpHighscore();
    } else {
        PrintHighscore();
    }
    DoneHighscore();
    DoneConfiguration();
    DoneColors();
    DoneDebugMode();
    DoneLogging();
    CloseScreen();
    ChangeToStartDirectory();
    // Only a dump that really left its file behind is reported as written.
    if (dump && DumpFileTime() >= before) {
        ConsolePrintF("The highscore list was written to 'hiscore.doc'.\n");
    }
}

// Works without opening the screen. The keymap has to be initialized before it can be written out,
// and is released before the closing "done." continues the line begun here.
void WriteKeyReferenceFromCommandLine() {
    ConsolePrintF("Creating 'keyref.kbd'...");
    InitializeDebugMode();
    InitializeDirectories();
    InitializeKeymap();
    WriteKeymapReference("keyref.kbd");
    DoneKeymap();
    ChangeToStartDirectory();
    DoneDebugMode();
    ConsolePrintF("done.\n\n");
}

void PrintCompileOptions() {
    ConsolePrintF("\n");
    SetConsoleIndent(3);
    ConsolePrintF("VARN uses the following compile time options:\n%s", "PROC_ON ALL_MONSTERS_MOVE ");
    SetConsoleIndent(0);
    ConsolePrintF("\n");
}

void PrintUsage() {
    ConsolePrintF("Syntax: varn [-b] [-c <file>] ");
    // Thirteen is the length of "Syntax: varn ", so wrapped options line up under the first one.
    // The indent must go back to 0 afterwards, or it would carry over to the following output.
    SetConsoleIndent(13);
    ConsolePrintF(
        "[-d] [-D] [-g] [-h] [-k] [-l <name>] [-m] [-n] [-o] [-r] [-s] [-S][-t<maxnum>] "
        "[-T<maxnum>] [-v]");
    SetConsoleIndent(0);
    ConsolePrintF("\n");
    ConsolePrintF("Semantics:\n");
    const char* const lines[] = {
        "-b: display the license for the game binary",
        "-c <file>: use configuration file <file>",
        "-d: display the directories being used",
        "-D: display meta-game data",
        "-g: display the license for the source code",
        "-h: display this help text",
        "-k: use the standard keymap",
        "-l: load the saved game <name>",
        "-m: use monochrome display",
        "-n: do not use the configuration file",
        "-o: display used compiler options",
        "-r: create keymap reference file 'keyref.kbd'",
        "-s: display the complete highscore",
        "-S: dump complete highscore to 'hiscore.doc'",
        "-t<maxnum>: save RNG test in 'rngtest.txt'",
        "-T<maxnum>: save RNG series test in 'rngstest.txt'",
        "-v: display the current version",
    };
    for (const char* line : lines) ConsolePrintF("########%s\n", line);
    ConsolePrintF("\n");
}

// TestRng puts its progress text on the line begun here. It ends the program itself on failure, so
// the message naming the results is reached only after the file was finished.
void RunRngTestFromCommandLine(RngTest test, const char* argument) {
    ConsolePrintF("Testing the RNG...");
    TestRng(test, RngMaxnumOf(argument));
    if (test == RngTest::Distribution) {
        ConsolePrintF("done.\nResults written to 'rngtest.txt'.\n");
    } else {
        ConsolePrintF("done.\nResults written to 'rngstest.txt'.\n");
    }
}

// Centres `text` in a field of `width` blanks.
std::string CentredIn(const std::string& text, size_t width) {
    // Text that is too long is cut to the width, which keeps the frame's right edge in place. An
    // odd blank goes to the right: 32 characters in a field of 43 get 5 blanks before and 6 after.
    if (text.size() >= width) return text.substr(0, width);
    const size_t left = (width - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(width - text.size() - left, ' ');
}

// Makes the two-byte sequence that switches colour inside a printed string. These bytes take no
// column, so padding is worked out on the bare text before they are added.
std::string ColourCode(int colour) {
    return std::string{ColourSelectByte, static_cast<char>(ColourByteBase + colour)};
}

// Called after the screen is closed. A QuitCode of 0 prints nothing, and for 1 the name decides
// whether no game was chosen or a named one was not found.
void ShowFarewell() {
    if (QuitCode == 2) {
        ConsolePrintF("Farewell! The March will still be there when you come back.\n");
    } else if (QuitCode == 1) {
        const char* name = GetPlayerName();
        if (name == nullptr || name[0] == '\0') {
            ConsolePrintF("No game was chosen, so there was nothing to play this time.\n");
        } else {
            ConsolePrintF("There is no saved game for \"%s\".\n", name);
        }
    }
}

}  // namespace

void CheckScreenSize() {
    SeedRandom();
    // The random numbers and signal handlers are set up here because both users of the screen, the
    // game and the highscore display, pass through this function.
    InstallSignalHandlers();
    // A small terminal is the player's to enlarge, not a fault of the game:
    // the game waits for the least size it needs, and leaving then is an
    // ordinary end.
    ScreenHeight = kMinimumScreenRows;
    ScreenWidth = kMinimumScreenColumns;
    if (!WaitForTerminalToFit()) {
        // The screen is closed first so that the message lands on the ordinary terminal and stays
        // readable after the exit.
        CloseScreen();
        std::fprintf(stderr, "%s\n", ScreenTooSmallText);
        ExitProgram(1, ScreenTooSmallText);
    }
    // From here the real size replaces the minimum that was set for the wait.
    ScreenHeight = std::min(ScreenLines(), MaxScreenSide);
    ScreenWidth = std::min(ScreenColumns(), MaxScreenSide);
    InitializeColors();
}

void ShowTitleScreen() {
    SetCursorVisible(0);
    ClearScreen();
    SetColourMode(1);
    const std::string brown = ColourCode(6);
    const std::string yellow = ColourCode(14);
    const std::string white = ColourCode(15);
    constexpr size_t inner = 43;  // width of the text band inside the frame
    // Four wider than the band, for "* " and " *" on either side. With its two corner characters
    // the outer rule is 49 columns, the same as a band line: 2 + 1 + 43 + 1 + 2.
    const std::string outerRule(inner + 4, '_');
    const std::string innerRule(inner, '_');
    auto bandLine = [&](const std::string& text) {
        return brown + "* " + yellow + "+" + white + CentredIn(text, inner) + yellow + "+" + brown +
               " *";
    };
    const std::string versionLine = FormatString("Varnmarch  %s", VersionText);
    const std::string gammaLine = FormatString("Gamma %2d", static_cast<int>(GammaNumber));

    // The frame's rules are underscores, which the printer otherwise draws as blanks.
    SetVerbatimPrint();
    PrintCentered(1, "%s", "");
    PrintCentered(1, "%s", (brown + "." + outerRule + ".").c_str());
    PrintCentered(1, "%s", (brown + "* " + yellow + "." + innerRule + "." + brown + " *").c_str());
    PrintCentered(1, "%s", bandLine("").c_str());
    PrintCentered(1, "%s", bandLine("The Chronicles of the Varn March").c_str());
    PrintCentered(1, "%s", bandLine(versionLine).c_str());
    PrintCentered(1, "%s", bandLine(gammaLine).c_str());
    PrintCentered(1, "%s", bandLine("").c_str());
    PrintCentered(1, "%s", (brown + "* " + yellow + "`" + innerRule + "'" + brown + " *").c_str());
    PrintCentered(1, "%s", (brown + "`" + outerRule + "'").c_str());
    // Verbatim printing ends with the frame, so the lines below get the printer's usual treatment
    // of underscores again.
    ClearVerbatimPrint();
    PrintCentered(1, "%s", "");
    PrintCentered(1, "%s", (brown + "Varnmarch is copyright (c) by its authors.").c_str());
    PrintCentered(1, "%s", (yellow + "Free to play and to share: see 'varn -b' and 'varn -g'.").c_str());
    PrintCentered(1, "%s", "");
    PrintCentered(1, "%s", (white + "A roguelike adventure in a text terminal.").c_str());
    PrintCentered(1, "%s",
                  (yellow + "This build runs on Linux and other Unix-like systems.").c_str());
    PrintCentered(1, "%s",
                  (brown + "Please report problems on the game's issue tracker.").c_str());
    PrintCentered(1, "%s", "");
    PrintCentered(1, "%s",
                  (ColourCode(5) + "Have a good game, and may your torch never go out!").c_str());
    RefreshScreen();
    SetColourMode(0);
}

// Returns true when the game should start. Options act at once, from left to right: "-v -h" prints
// both texts and returns false, and a setting such as -n affects -s only when it stands before it.
// One informational option is enough to prevent the start, whatever else is given.
bool ParseCommandLine(int argc, char** argv) {
    ScreenHeight = 25;
    ScreenWidth = 80;
    PrintPrereleaseNotice();
    if (argc <= 1) return true;

    bool start = true;
    bool configurationFileSeen = false;
    bool noConfigurationSeen = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasNext = i + 1 < argc;
        if (SameIgnoringCase(arg, "-c")) {
            // This check has to end the program, since argv[++i] would otherwise pick up the null
            // pointer that closes argv. The argument after -c is taken as the file name whatever
            // it looks like.
            if (!hasNext) AbortExternalProblem("Missing configuration file name.");
            if (noConfigurationSeen) AbortExternalProblem("Unable to use both '-c' and '-n' parameters.");
            ConfigurationFileName = argv[++i];
            configurationFileSeen = true;
        } else if (SameIgnoringCase(arg, "-b")) {
            ConsolePrintF("%s\n", ProgramLicence);
            start = false;
        } else if (SameIgnoringCase(arg, "-g")) {
            ConsolePrintF("%s\n", SourceLicence);
            // Matched by prefix because the number belongs to the same argument. In "-t 500" the
            // test runs with the default maximum, and "500" is then rejected as an unknown option.
            start = false;
        } else if (std::strncmp(arg, "-t", 2) == 0) {
            RunRngTestFromCommandLine(RngTest::Distribution, arg);
            start = false;
        } else if (std::strncmp(arg, "-T", 2) == 0) {
            RunRngTestFromCommandLine(RngTest::Series, arg);
            start = false;
        } else if (SameIgnoringCase(arg, "-l")) {
            if (!hasNext) AbortExternalProblem("Missing file name for the saved game to be loaded.");
            SetNameFromCommandLine(argv[++i]);
        } else if (SameIgnoringCase(arg, "-m")) {
            MonochromeMode = 1;
        } else if (std::strcmp(arg, "-D") == 0) {
            PrintTableSizes();
            start = false;
        } else if (std::strcmp(arg, "-d") == 0) {
            PrintDirectories();
            start = false;
        } else if (SameIgnoringCase(arg, "-n")) {
            // The counterpart of the check under -c; each looks for the other option seen earlier,
            // so the conflict is caught in either order.
            if (configurationFileSeen) {
                AbortExternalProblem("Unable to use both '-c' and '-n' parameters.");
            }
            UseConfigurationFile = 0;
            noConfigurationSeen = true;
        } else if (std::strcmp(arg, "-s") == 0) {
            ShowHighscoreFromCommandLine(false);
            start = false;
        } else if (std::strcmp(arg, "-S") == 0) {
            ShowHighscoreFromCommandLine(true);
            start = false;
        } else if (SameIgnoringCase(arg, "-v")) {
            PrintVersion();
            start = false;
        } else if (SameIgnoringCase(arg, "-r")) {
            WriteKeyReferenceFromCommandLine();
            start = false;
        } else if (SameIgnoringCase(arg, "-k")) {
            Player.UseStandardKeymap = 1;
        } else if (SameIgnoringCase(arg, "-o")) {
            PrintCompileOptions();
            start = false;
        } else if (SameIgnoringCase(arg, "-h") || SameIgnoringCase(arg, "--help")) {
            PrintUsage();
            start = false;
        } else {
            AbortExternalProblem("Unknown option: '%s' (try 'varn -h').", arg);
        }
    }
    return start;
}

// Writes either a series of a million numbers or a table of how often each number from 0 to maxnum
// came up. The maximum is brought into range and the size checked before anything is allocated or
// opened.
void TestRng(RngTest test, int32_t maxnum) {
    if (maxnum <= 1) maxnum = DefaultRngMaxnum;
    if (maxnum > INT32_MAX - 1) maxnum = INT32_MAX - 1;
    if (RngTestSize(test, maxnum) > RngTestSizeLimit)
        AbortExternalProblem("The highest number %ld is too large for the random-number test: its table or file "
                             "would take more than %ld bytes.",
                             static_cast<long>(maxnum), static_cast<long>(RngTestSizeLimit));
    ConsolePrintF(" [highest number: %ld] ", static_cast<long>(maxnum));
    // Random takes the number of possible values, one more than the highest. The cap above keeps
    // this sum within int.
    const int range = static_cast<int>(maxnum) + 1;

    if (test == RngTest::Series) {
        SeedRandom();
        NewFile out;
        if (!BeginNewFile(out, "rngstest.txt", FileKeep::Temporary)) FatalError("Could not open 'rngstest.txt'.");
        for (long n = 0; n < RngSeriesCount; ++n) {
            std::fprintf(out.file, "%ld ", static_cast<long>(Random(range)));
        }
        if (FinishNewFile(out) != NewFileResult::Written) FatalError("Could not close 'rngstest.txt'.");
        return;
    }

    // The counters must start at zero, which calloc provides. With the default maximum, an even
    // spread of 25,000,000 draws over 250,002 counters leaves about 100 in each.
    auto* counts = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(range), sizeof(uint32_t)));
    if (counts == nullptr) FatalError("Not enough memory for the RNG test.");
    SeedRandom();
    ConsolePrintF("[be patient -- %ld numbers are generated.]", RngDistributionCount);
    for (long n = 0; n < RngDistributionCount; ++n) {
        const int value = Random(range);
        // Keeps a value outside the table from writing past it; such a draw would simply not be
        // counted.
        if (value >= 0 && value < range) ++counts[value];
    }
    NewFile out;
    if (!BeginNewFile(out, "rngtest.txt", FileKeep::Temporary)) {
        std::free(counts);
        FatalError("Could not open 'rngtest.txt'.");
    }
    for (long i = 0; i <= static_cast<long>(maxnum); ++i) {
        // Four entries to a line: the entry for 3 ends the first, the one for 7 the second. The
        // last line stays open unless maxnum + 1 is a multiple of four.
        const char* separator = ((i + 1) % 4 == 0) ? "\n" : "  |  ";
        std::fprintf(out.file, "%6ld: %-8ld%s", i, static_cast<long>(counts[i]), separator);
    }
    // Freed before the file is finished, so that neither outcome of that step has to deal with the
    // table.
    std::free(counts);
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Could not close 'rngtest.txt'.");
}

bool GameIsRunning() { return GameRunning != 0; }
void SetQuitCode(int32_t code) { QuitCode = code; }
bool GameWasRestored() { return GameRestored != 0; }
int32_t CurrentQuitCode() { return QuitCode; }

// Runs one whole session and returns the exit status: 0 for a purely informational command line or
// a game played, otherwise QuitCode.
int VarnMain(int argc, char** argv) {
    GameRunning = 0;
    // Comes before the command line is parsed, because options such as -S and -t already write
    // files there.
    SetUserId(GetUserId());
    if (!ParseCommandLine(argc, argv)) return 0;

    InitializeDirectories();
    OpenScreen();
    CheckScreenSize();
    ShowTitleScreen();

    ShowTitleLine("Initializing debug-mode");
    InitializeDebugMode();
    ShowTitleLine("Analyzing environment configuration");
    InitializeConfiguration();
    ShowTitleLine("Initializing message buffer");
    InitializeMessageBuffer();
    ShowTitleLine("Initializing logging");
    InitializeLogging();
    ShowTitleLine("Initializing chat texts");
    InitializeChatTexts();
    ShowTitleLine("Initializing process control");
    InitializeProcessControl();
    ShowTitleLine("Initializing save file handler");
    InitializeSaveFileHandler();
    ShowTitleLine("Initializing the keymap");
    InitializeKeymap();
    // From this point on the start-up counts as complete, although the game's own tables are still
    // to be set up.
    StartupIncomplete = 0;
    ShowTitleLine("Setting up highscore file");
    InitializeHighscore();
    ShowTitleLine("Initializing spell system");
    InitializeSpellSystem();
    ShowTitleLine("Initializing mapper");
    InitializeMapper();
    ShowTitleLine("Initializing monster list");
    InitializeMonsterList();
    ShowTitleLine("Initializing monster memory");
    InitializeMonsterMemory();
    ShowTitleLine("Initializing item list");
    InitializeItemList();
    ShowTitleLine("Initializing inventory structure");
    InitializeInventory();
    ShowTitleLine("Initializing chaos powers");
    InitializeChaosPowers();
    ShowTitleLine("Initializing religion data");
    InitializeReligion();
    ShowTitleLine("Initializing weapon skills");
    InitializeWeaponSkills();
    ShowTitleLine("Initializing monster inventories");
    InitializeMonsterInventories();

    ShowTitleLine("");
    SetColourMode(1);
    SetColor(6);
    PressSpacePrompt();
    SetColourMode(0);

    CheckLocalVersion();
    StartGame();
    // StartGame may set QuitCode when there is nothing to play. Only the play itself is skipped
    // then, since the subsystems above are already up and need their teardown.
    if (QuitCode == 0) {
        PrepareSpellList();
        if (GameRestored == 0) BuildLevel();
        PlayGame();
    }

    DoneWeaponSkills();
    EndGameScreen();
    DoneKeymap();
    DoneMonsterList();
    DoneMonsterMemory();
    DoneMonsterInventories();
    DoneItemList();
    DoneMapper();
    DoneSpellSystem();
    DoneMessageBuffer();
    DoneHighscore();
    DoneSaveFileHandler();
    DoneProcessControl();
    DoneChatTexts();
    DoneReligion();
    // Placed after the highscore and save file handlers are done but while configuration, screen
    // and inventory still exist; moving it further down would run it without them.
    if (QuitCode == 0) WriteGameSummary();
    DoneConfiguration();
    DoneColors();
    CloseScreen();
    DoneRecipes();
    DoneInventory();
    ChangeToStartDirectory();
    DoneLogging();
    DoneDebugMode();
    ChangeToStartDirectory();

    // Waits until the screen is closed so that the text remains on the terminal.
    ShowFarewell();
    return QuitCode;
}

// Restores the values the four flags have at program start, and leaves the settings made by
// command-line options alone.
void ResetStartupFlags() {
    QuitCode = 0;
    GameRestored = 0;
    GameRunning = 0;
    StartupIncomplete = 1;
}

namespace {
// Enters only the flags for the shell stage; options given on the command line are not part of
// this reset.
const ResetRegistration kStartupReset{ResetStage::kShell, "start-up", ResetStartupFlags};
}  // namespace

// The fuller reset: besides the flags it undoes what ParseCommandLine and CheckScreenSize leave
// behind, so a following parse starts from the defaults. The name set by -l is not touched here.
void ResetStartupState() {
    ResetStartupFlags();
    ScreenHeight = 25;
    ScreenWidth = 80;
    ConfigurationFileName.clear();
    UseConfigurationFile = 1;
    MonochromeMode = 0;
    Player.UseStandardKeymap = 0;
}

}  // namespace varn
