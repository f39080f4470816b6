#include "core/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dungeon/level_table.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/file_writer.h"
#include "shell/highscore.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"

namespace varn {

char FirstErrorText[2000] = "";
int32_t ScreenClosedByError = 0;
int32_t BugReportShown = 0;

namespace {

constexpr size_t MessageSize = 2000;

// How deep the error routines are nested. The emergency save and the clean-up
// may fail in turn; past this depth something in the error path itself keeps
// failing, and the program ends at once.
int errorDepth = 0;
constexpr int MaxErrorDepth = 3;

struct ErrorDepthGuard {
    ErrorDepthGuard() { ++errorDepth; }
    ~ErrorDepthGuard() { --errorDepth; }
    ErrorDepthGuard(const ErrorDepthGuard&) = delete;
    ErrorDepthGuard& operator=(const ErrorDepthGuard&) = delete;
};

// The report goes where the player started the game, wherever the error
// struck (a level file is read inside the data directory); before the
// directories are known, that is the current directory.
std::string BugReportDirectory() {
    const char* start = DirectoryPath(StartDirectory);
    return start[0] != 0 ? std::string(start) : std::string(GetWorkingDirectory());
}

const char* const Rule = "----------------------------------------------------------\n";

void EmergencySave(const char* message) {
    if (SaveInProgress || !GameRunning) return;
    FormatInto(FirstErrorText, sizeof FirstErrorText, "%s", message);
    SaveGame();
}

void CloseScreenForError() {
    if (IsScreenActive()) {
        SetCursorVisible(1);
        CloseScreen();
    }
}

// Level files are this run's only while the lock is ours; before the keymap is
// set up none exist yet. The lock itself goes whenever this process made it, so
// a failed start-up does not lock the player out of the next one.
void CleanUpAfterError() {
    if (!SaveInProgress && !StartupIncomplete && !ProcessLockForeign) DoneSaveFileHandler();
    DoneProcessControl();
}

void PrintQuoted(const char* text) {
    SetConsoleIndent(1);
    SetVerbatimPrint();
    ConsolePrintF("\"%s\"", text);
    ClearVerbatimPrint();
    SetConsoleIndent(0);
    ConsolePrintF("\n");
}

void ShowBugReportInstructions(const char* firstError, const char* message) {
    ConsolePrintF("When you report this problem (by e-mail to the problem-report address given in the manual) "
                  "please note the following things:\n");
    ConsolePrintF("* the version number of this game,\n");
    ConsolePrintF("* the exact and detailed error message,\n");
    ConsolePrintF("* the operating system you are using to play VARN,\n");
    ConsolePrintF("* what you did when the bug happened.\n\n");
    ConsolePrintF("If you leave out this data for no good reason you as well can save yourself (and me) some "
                  "time and simply avoid sending a bug report.\n\n");
    ConsolePrintF("Please do not send saved games, level files or other files of the game unless you are "
                  "asked for them.\n\n");
    ConsolePause();
    ConsolePrintF("%s", Rule);
    ConsolePrintF("To simplify this procedure VARN will now try to create a\n");
    ConsolePrintF("file called 'varn.err' in the current directory.  It will\n");
    ConsolePrintF("contain some of the information required in a bug report.\n\n");
    ConsolePrintF("Find the file and include it in emails you might submit.\n");
    ConsolePrintF("You also might want to include your full real life name just in case you report a yet "
                  "undiscovered bug and I consider to add you to the credits in the manual.\n\n");
    // One call, verbatim: the directory may hold characters the console
    // printer would otherwise treat as its own marks.
    const bool written = WriteBugReport(firstError, message) == 0;
    SetVerbatimPrint();
    ConsolePrintF("Trying to dump '%s%cvarn.err'...%s", BugReportDirectory().c_str(), '/',
                  written ? "successful. :-)\n\n" : "failed :-(\n\n");
    ClearVerbatimPrint();
    ConsolePrintF("%s", Rule);
    ConsolePause();
    ConsolePrintF("Before you send a report, a look at the game's home page (its address is in the manual) "
                  "may show whether the problem is already known.\n");
    ConsolePause();
    ConsolePrintF("\n");
}

int32_t KillsOnCurrentLevel() {
    const int l = Player.mdl, b = Player.sdl;
    if (l < 0 || l >= kDungeonLevels || b < 0 || b >= kDungeonBranches) return 0;
    return Player.kol[l][b];
}

void WriteStairLinks(std::FILE* file) {
    const StairLinkTable& s = Player.Stairs;
    for (int l = 1; l < kDungeonLevels; ++l) {
        for (int b = 0; b < kDungeonBranches; ++b) {
            bool linked = false;
            for (int k = 0; k < 2; ++k)
                if (s.DownLevel[l][b][k] != -1 || s.UpLevel[l][b][k] != -1) linked = true;
            if (!linked) continue;
            std::fprintf(file, "[L: %d,%d:%c] ", l, b, Player.LevelVisited[l][b] ? 'V' : 'U');
            for (int k = 0; k < 2; ++k) {
                if (s.DownLevel[l][b][k] != -1)
                    std::fprintf(file, "(%dD {%2d, %d}) ", k, static_cast<int>(s.DownLevel[l][b][k]),
                                 static_cast<int>(s.DownBranch[l][b][k]));
                if (s.UpLevel[l][b][k] != -1)
                    std::fprintf(file, "(%dU {%2d, %d}) ", k, static_cast<int>(s.UpLevel[l][b][k]),
                                 static_cast<int>(s.UpBranch[l][b][k]));
            }
        }
        std::fprintf(file, "\n");
    }
}

}  // namespace

int WriteBugReport(const char* firstError, const char* currentError) {
    NewFile out;
    if (!BeginNewFile(out, (BugReportDirectory() + "/varn.err").c_str(), FileKeep::Temporary)) return 1;
    std::FILE* file = out.file;
    const PlayerRecord& p = Player;
    const LevelRecord& r = CurrentLevelRecord();
    std::fprintf(file, "\nBasic VARN Bug Report Data\n");
    std::fprintf(file, "--------------------------\n\n");
    std::fprintf(file, "Version: %s Gamma %d (Linux)\n", VersionText, static_cast<int>(GammaNumber));
    if (firstError != nullptr && firstError[0] != 0) std::fprintf(file, "Error 1: %s\n", firstError);
    if (currentError != nullptr && currentError[0] != 0) std::fprintf(file, "Error 2: %s\n", currentError);
    std::fprintf(file, "\n\nPartial Game State Dump\n");
    std::fprintf(file, "-----------------------\n");
    std::fprintf(file, "pcx: %d, pcy: %d, pcl: %d, pcr: %d, pcc: %d, pcms: %ld\n", static_cast<int>(p.pcx),
                 static_cast<int>(p.pcy), static_cast<int>(p.pcl), static_cast<int>(p.pcr), static_cast<int>(p.pcc),
                 static_cast<long>(p.pcms));
    std::fprintf(file, "pcpc: %ld, pcpn: %ld, pcpl: %ld, pcmov: %ld, pcmovl: %ld\n", static_cast<long>(p.Piety[0]),
                 static_cast<long>(p.Piety[1]), static_cast<long>(p.Piety[2]), static_cast<long>(p.pcmov),
                 static_cast<long>(p.pcmovl));
    std::fprintf(file, "pcs: %ld, pcp: %ld, pcdv: %d, pcst: %ld, pcil: %ld, pcmil: %ld\n", static_cast<long>(p.pcs),
                 static_cast<long>(p.pcp), static_cast<int>(p.pcdv), static_cast<long>(p.pcst),
                 static_cast<long>(p.pcil), static_cast<long>(p.pcmil));
    std::fprintf(file, "mdl: %d, sdl: %d, linfo: %d, kol: %ld, ala: %ld, bp: %d\n", static_cast<int>(p.mdl),
                 static_cast<int>(p.sdl), static_cast<int>(r.linfo), static_cast<long>(KillsOnCurrentLevel()),
                 static_cast<long>(r.ala), static_cast<int>(r.bp));
    std::fprintf(file, "ftis: %d, st: %d, hv: %d, sp: %ld, sa: %d, sre: %d\n", static_cast<int>(r.ftis),
                 static_cast<int>(r.st), static_cast<int>(r.hv), static_cast<long>(r.sp), static_cast<int>(r.sa),
                 static_cast<int>(r.sre));
    std::fprintf(file, "sgx: %d, sgy: %d\n", static_cast<int>(r.sgx), static_cast<int>(r.sgy));
    std::fprintf(file, "ht: %d, hthere: %d, hp: %d, hx: %d, hy: %d, ha: %d\n", static_cast<int>(r.ht),
                 static_cast<int>(r.hthere), static_cast<int>(r.hp), static_cast<int>(r.hx), static_cast<int>(r.hy),
                 static_cast<int>(r.ha));
    std::fprintf(file, "mt: %d, sc: %d, tuid: %ld\n", TravellerCount(), WaitingFollowerCount(), NextUniqueMonsterId());
    WriteStairLinks(file);
    return FinishNewFile(out) == NewFileResult::Written ? 0 : 1;
}

void FatalError(const char* format, ...) {
    char message[MessageSize];
    va_list args;
    va_start(args, format);
    FormatIntoV(message, sizeof message, format, args);
    va_end(args);

    ErrorDepthGuard guard;
    if (errorDepth > MaxErrorDepth) ExitProgram(1);

    EmergencySave(message);

    if (!ScreenClosedByError) CloseScreenForError();
    ScreenClosedByError = 1;

    // The nested call prints the first error as the original one; the report
    // still carries it, so it is kept in a copy before the global is emptied.
    char firstError[sizeof FirstErrorText];
    FormatInto(firstError, sizeof firstError, "%s", FirstErrorText);
    if (FirstErrorText[0] != 0 && std::strcmp(FirstErrorText, message) != 0) {
        ConsolePrintF("\n\nOriginal fatal error:\n");
        PrintQuoted(FirstErrorText);
        FirstErrorText[0] = 0;
    }
    ConsolePrintF("\n\nFatal error:\n");
    PrintQuoted(message);
    if (HighscoreLockHeld)
        ConsolePrintF("Please make sure that you remove the file 'VARN_HS.LCK' in the directory '%s' before you "
                      "start your next game!\n\n",
                      DirectoryPath(HighscoreDirectory));
    ConsolePause();
    ConsolePrintF("\n");
    if (!BugReportShown) {
        BugReportShown = 1;
        ShowBugReportInstructions(firstError, message);
    }

    CleanUpAfterError();
    ExitProgram(1);
}

void AbortExternalProblem(const char* format, ...) {
    char message[MessageSize];
    va_list args;
    va_start(args, format);
    FormatIntoV(message, sizeof message, format, args);
    va_end(args);

    ErrorDepthGuard guard;
    if (errorDepth > MaxErrorDepth) ExitProgram(1);

    EmergencySave(message);
    if (!ScreenClosedByError) CloseScreenForError();
    CleanUpAfterError();

    ConsolePrintF("/*\n");
    ConsolePrintF("#* VARN stopped because of a problem with its set-up or its files.\n");
    // The caption is 24 columns wide, so the message and its continuation
    // lines stand in one column.
    ConsolePrintF("#*#Problem#description:");
    SetConsoleIndent(24);
    ConsolePrintF(" %s", message);
    SetConsoleIndent(0);
    ConsolePrintF("\n#*/\n\n\n");
    ConsolePrintF("Please press ENTER to end the program.");
    ConsoleReadLine();
    ExitProgram(1);
}

void ReportGameError(int askToReport, const char* format, ...) {
    char message[MessageSize];
    va_list args;
    va_start(args, format);
    FormatIntoV(message, sizeof message, format, args);
    va_end(args);

    ResetSkipMore();
    ClearMessages();
    Beep();
    PrintMessage("[ERROR: %s]", message);
    MorePrompt();
    if (askToReport) {
        PrintMessage("Please report this problem to the problem-report address given in the manual.");
        MorePrompt();
    }
}

void ResetFatalState() {
    FirstErrorText[0] = 0;
    ScreenClosedByError = 0;
    BugReportShown = 0;
    errorDepth = 0;
}

}  // namespace varn
