#include "core/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/checksum_io.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/file_writer.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/system.h"
#include "core/version.h"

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

// Why the emergency save of this error was not made, "" when it was or none
// was tried.
char emergencySaveFailure[MessageSize] = "";

// The message is kept as the first error, so that an error inside the save
// reports both.
void EmergencySave(const char* message) {
    if (SaveInProgress || !GameIsRunning()) return;
    FormatInto(FirstErrorText, sizeof FirstErrorText, "%s", message);
    emergencySaveFailure[0] = '\0';
    SaveGameInEmergency(emergencySaveFailure, sizeof emergencySaveFailure);
}

void CloseScreenForError() {
    if (IsScreenActive()) {
        SetCursorVisible(1);
        CloseScreen();
    }
}

// Both ways out after an error start alike: past the depth limit at once,
// else a running game is saved and the screen is given back to the console.
void BeginErrorExit(const char* message) {
    if (errorDepth > MaxErrorDepth) ExitProgram(1, message);
    EmergencySave(message);
    if (!ScreenClosedByError) CloseScreenForError();
}

void PrintQuoted(const char* text) {
    SetConsoleIndent(1);
    SetVerbatimPrint();
    ConsolePrintF("\"%s\"", text);
    ClearVerbatimPrint();
    SetConsoleIndent(0);
    ConsolePrintF("\n");
}

// The player learns that his game is not saved, and why.
void ShowEmergencySaveFailure() {
    if (emergencySaveFailure[0] == '\0') return;
    ConsolePrintF("\n");
    PrintQuoted(emergencySaveFailure);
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

}  // namespace

int WriteBugReport(const char* firstError, const char* currentError) {
    NewFile out;
    if (!BeginNewFile(out, (BugReportDirectory() + "/varn.err").c_str(), FileKeep::Temporary)) return 1;
    std::FILE* file = out.file;
    std::fprintf(file, "\nBasic VARN Bug Report Data\n");
    std::fprintf(file, "--------------------------\n\n");
    std::fprintf(file, "Version: %s Gamma %d (Linux)\n", VersionText, static_cast<int>(GammaNumber));
    if (firstError != nullptr && firstError[0] != 0) std::fprintf(file, "Error 1: %s\n", firstError);
    if (currentError != nullptr && currentError[0] != 0) std::fprintf(file, "Error 2: %s\n", currentError);
    WriteGameStateReport(file);
    return FinishNewFile(out) == NewFileResult::Written ? 0 : 1;
}

void FatalError(const char* format, ...) {
    char message[MessageSize];
    VARN_FORMAT_ARGUMENTS(message, format, format);

    ErrorDepthGuard guard;
    BeginErrorExit(message);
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
    ShowEmergencySaveFailure();
    if (HighscoreLockIsHeld())
        ConsolePrintF("Please make sure that you remove the file 'VARN_HS.LCK' in the directory '%s' before you "
                      "start your next game!\n\n",
                      DirectoryPath(HighscoreDirectory));
    ConsolePause();
    ConsolePrintF("\n");
    if (!BugReportShown) {
        BugReportShown = 1;
        ShowBugReportInstructions(firstError, message);
    }

    ReleaseRunFiles();
    ExitProgram(1, message);
}

void AbortExternalProblem(const char* format, ...) {
    char message[MessageSize];
    VARN_FORMAT_ARGUMENTS(message, format, format);

    ErrorDepthGuard guard;
    BeginErrorExit(message);
    ReleaseRunFiles();

    ConsolePrintF("/*\n");
    ConsolePrintF("#* VARN stopped because of a problem with its set-up or its files.\n");
    // The caption is 24 columns wide, so the message and its continuation
    // lines stand in one column.
    ConsolePrintF("#*#Problem#description:");
    SetConsoleIndent(24);
    ConsolePrintLiteral(message);
    SetConsoleIndent(0);
    ConsolePrintF("\n#*/\n\n");
    ShowEmergencySaveFailure();
    ConsolePrintF("\n");
    ConsolePrintF("Please press ENTER to end the program.");
    ConsoleReadLine();
    ExitProgram(1, message);
}

void ReportGameError(int askToReport, const char* format, ...) {
    char message[MessageSize];
    VARN_FORMAT_ARGUMENTS(message, format, format);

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
    emergencySaveFailure[0] = 0;
    ScreenClosedByError = 0;
    BugReportShown = 0;
    errorDepth = 0;
}

namespace {
const ResetRegistration kFatalReset{ResetStage::kCore, "fatal errors", ResetFatalState};
}  // namespace

}  // namespace varn
