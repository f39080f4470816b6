/*
 * Wraps the operating system for the rest of the program: directories, files, signals, waiting and
 * the date. InitializeDirectories fills a table of paths that later calls address by index, so it
 * has to run before them; a small stack remembers working directories, and a scan of the save
 * directory holds one of its entries from opening to closing. A termination signal is only noted
 * by its handler and acted on later by HandleTerminationRequest. A crash signal is dealt with
 * inside its handler, through helpers that write straight to the descriptor.
 */
#include "core/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/checksum_io.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/virtual_terminal.h"

namespace varn {

std::string HighscoreDirectoryFile = "/VARN_DS.CFG";
void (*DirectoryMakingHook)(const char* path) = nullptr;
volatile std::sig_atomic_t TerminationSignal = 0;

namespace {

constexpr int DirectoryStackSize = 6;

std::string directories[DirectoryCount];
std::string directoryStack[DirectoryStackSize];
// Index of the newest entry, -1 when the stack is empty.
int directoryStackTop = -1;

// -1 means not open. The list needs one -1 for each directory: an entry left out would start as 0,
// which is standard input, and ForgetDirectoryHandle would close that.
int directoryHandles[DirectoryCount] = {-1, -1, -1, -1, -1, -1};

void ForgetDirectoryHandle(int index) {
    if (directoryHandles[index] >= 0) close(directoryHandles[index]);
    directoryHandles[index] = -1;
}

DIR* saveDirectoryScan = nullptr;
// Holds the result of NextFileWithExtension, so each call overwrites the name the last one
// returned.
char scannedFileName[NAME_MAX + 1];
// Shared by all callers of GetWorkingDirectory; whoever needs the path beyond the next call must
// copy it.
char workingDirectory[PATH_MAX + 1];

// Terminal state the crash path restores with async-signal-safe calls only.
struct termios savedTerminalModes;
volatile std::sig_atomic_t terminalModesSaved = 0;
volatile std::sig_atomic_t outputIsTerminal = 0;
volatile std::sig_atomic_t inputIsTerminal = 0;
// This flag and the next are set before the work they stand for, so a second crash during that
// work does not start it again.
volatile std::sig_atomic_t crashScreenClosed = 0;
volatile std::sig_atomic_t crashTextShown = 0;

// A write may take only part of the text, so the loop goes on from where it stopped. An
// interrupted write is tried again; any other failure, or a write of nothing, gives up, since
// there is nowhere left to report it.
void SignalWriteBytes(const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, text, length);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void SignalWrite(const char* text) { SignalWriteBytes(text, std::strlen(text)); }

// Breaks a long text at blanks, as the console printer would, so that no word
// is cut at the edge of the console; runs of blanks become one.
void SignalWriteWrapped(const char* text) {
    // A width outside 25 to 127 is not believed, as the crash may have damaged the variable, and
    // 80 is used.
    const int width = ScreenWidth >= 25 && ScreenWidth <= 127 ? static_cast<int>(ScreenWidth) : 80;
    int column = 0;
    const char* p = text;
    while (*p != 0) {
        if (*p == '\n') {
            SignalWriteBytes(p++, 1);
            column = 0;
            continue;
        }
        // Blanks are only skipped here. The single blank between two words is written later, once
        // it is known that the next word stays on this line.
        if (*p == ' ') {
            while (*p == ' ') ++p;
            continue;
        }
        const char* end = p;
        while (*end != 0 && *end != ' ' && *end != '\n') ++end;
        const int length = static_cast<int>(end - p);
        // The last column stays free. With a width of 80, a word of 10 letters at column 68 gives
        // 79 and fits; at column 69 it gives 80 and moves to a new line. A word at column 0 is
        // written whole, however long it is.
        if (column > 0 && column + 1 + length >= width) {
            SignalWriteBytes("\n", 1);
            column = 0;
        } else if (column > 0) {
            SignalWriteBytes(" ", 1);
            ++column;
        }
        SignalWriteBytes(p, static_cast<size_t>(length));
        column += length;
        p = end;
    }
}

// Digits come out lowest first and are then turned round: 15 gives '5', '1' and is written as
// "15". The loop runs at least once, so that 0 gives a digit too.
void SignalWriteNumber(int n) {
    char digits[16];
    int k = 0;
    unsigned u = n < 0 ? static_cast<unsigned>(-n) : static_cast<unsigned>(n);
    do {
        digits[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0 && k < 15);
    char text[18];
    int o = 0;
    if (n < 0) text[o++] = '-';
    while (k > 0) text[o++] = digits[--k];
    text[o] = 0;
    SignalWrite(text);
}

void SignalPause() {
    SignalWrite("[Press ENTER to continue]");
    // Without a terminal nobody can press a key, so the prompt is written and the program goes on.
    if (!inputIsTerminal) {
        SignalWrite("\n");
        return;
    }
    char c = 0;
    // The end of the input or a failed read also ends the wait, so a lost terminal cannot hold the
    // handler here.
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n' && c != '\r') {
    }
    SignalWrite("\n");
}

void SignalClearConsole() {
    for (int k = 0; k < 25; ++k) SignalWrite("\n");
}

// Leaves the curses screen without curses: the saved terminal modes, then the
// escape sequences that end the alternate screen, reset the attributes and show
// the cursor.
void SignalRestoreTerminal() {
    // Without saved modes the structure holds nothing usable, and the terminal is left as it is.
    if (terminalModesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminalModes);
    if (outputIsTerminal) SignalWrite("\033[0m\033[?1049l\033[?25h\r\n");
}

// Only the number is stored, as hardly anything else is allowed in a handler. A second signal
// before the first is handled replaces it.
void TerminationHandler(int signalNumber) { TerminationSignal = signalNumber; }

// The extension includes its dot and is compared with the part from the last dot on: "a.b.sav"
// matches ".sav" but not ".b.sav".
bool EndsWithExtension(const char* name, const char* extension) {
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && std::strcmp(dot, extension) == 0;
}

// Another copy of the game started at the same moment may make the directory
// between the look and the making: then it is there, as it should be.
void MakeMissingDirectory(int index, const char* what) {
    if (DirectoryExists(index)) return;
    // Runs exactly in the gap between the look and the making, so a hook can play the other copy
    // that makes the directory first.
    if (DirectoryMakingHook != nullptr) DirectoryMakingHook(DirectoryPath(index));
    // errno is tested before DirectoryExists is called, because that call may change it. The
    // second look also keeps a plain file of the same name from passing as the directory.
    if (MakeDirectory(DirectoryPath(index)) != 0 && !(errno == EEXIST && DirectoryExists(index)))
        FatalError("Couldn't create %s '%s' [IS].", what, DirectoryPath(index));
}

}  // namespace

// Paths are kept with forward slashes and without a closing one, since callers add "/" and a name:
// "\games\varn\" becomes "/games/varn". A null path is stored as an empty one, which
// DirectoryExists and DirectoryHandle treat as not set.
void SetDirectoryPath(int index, const char* path) {
    if (index < 0 || index >= DirectoryCount) FatalError("Invalid directory index %d in 'SetDirectoryPath'.", index);
    std::string p = path != nullptr ? path : "";
    if (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    for (char& c : p)
        if (c == '\\') c = '/';
    directories[index] = p;
    // An open handle would still lead to the directory of the old path.
    ForgetDirectoryHandle(index);
}

// The pointer leads into the table and holds only until that entry is set again or cleared.
const char* DirectoryPath(int index) {
    if (index < 0 || index >= DirectoryCount) return "";
    return directories[index].c_str();
}

void InitializeDirectories() {
    RememberTerminalModes();
    const char* start = GetWorkingDirectory();
    // Without a start directory every relative path would land at the root.
    if (start[0] == 0)
        AbortExternalProblem("The directory VARN was started from cannot be determined; it may have been removed.");
    SetDirectoryPath(StartDirectory, start);
    const char* home = std::getenv("VARN_HOME");
    SetDirectoryPath(HomeDirectory, home != nullptr && home[0] != 0 ? home : DirectoryPath(StartDirectory));

    bool highscoreSet = false;
    ReadOpening opening = ReadOpening::Failed;
    std::FILE* cfg = OpenForReading(HighscoreDirectoryFile.c_str(), &opening);
    // Something other than a plain file ends the program here. A file that could not be opened
    // leaves cfg null, and the highscores then go to the data directory below.
    RequirePlainFile(opening, "highscore directory file", StartDirectory, HighscoreDirectoryFile.c_str());
    if (cfg != nullptr) {
        char line[200] = "";
        if (std::fgets(line, sizeof line, cfg) == nullptr) line[0] = 0;
        if (std::fclose(cfg) != 0) FatalError("Could not close '%s'.", HighscoreDirectoryFile.c_str());
        size_t n = std::strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
        // The line end has to go first, or a closing slash before it would not be seen. A line
        // with nothing left is an error, not a request for the default.
        if (n > 0 && (line[n - 1] == '/' || line[n - 1] == '\\')) line[--n] = 0;
        if (n == 0) FatalError("Invalid path in '%s'.", HighscoreDirectoryFile.c_str());
        SetDirectoryPath(HighscoreDirectory, line);
        highscoreSet = true;
    }

    // Each path is built from one set before it: data from home, then temporary and save from
    // data.
    SetDirectoryPath(DataDirectory, (directories[HomeDirectory] + "/varn_dat").c_str());
    SetDirectoryPath(TemporaryDirectory, (directories[DataDirectory] + "/tmpdat").c_str());
    SetDirectoryPath(SaveDirectory, (directories[DataDirectory] + "/savedg").c_str());
    if (!highscoreSet) SetDirectoryPath(HighscoreDirectory, DirectoryPath(DataDirectory));

    if (directories[StartDirectory] == directories[TemporaryDirectory])
        FatalError("VARN must be started from a directoy other than '%s'.", DirectoryPath(TemporaryDirectory));

    // The data directory comes first because MakeDirectory makes one level only, and the other two
    // lie inside it.
    MakeMissingDirectory(DataDirectory, "data file directory");
    // Start-up deletes the level files of earlier runs in the temporary
    // directory: never in a folder a link there points to.
    struct stat seen;
    // lstat looks at the link itself, where stat would report the directory it leads to. A path
    // that does not exist yet passes and is made below.
    if (::lstat(DirectoryPath(TemporaryDirectory), &seen) == 0 && S_ISLNK(seen.st_mode))
        AbortExternalProblem("The temporary directory '%s' is a symbolic link, not a directory. VARN deletes its "
                             "level files there at every start and does not follow a link to do so: please put "
                             "a directory in its place.",
                             DirectoryPath(TemporaryDirectory));
    MakeMissingDirectory(TemporaryDirectory, "temporary directory");
    MakeMissingDirectory(SaveDirectory, "save file directory");
}

void ChangeToDirectory(int index) {
    // The range is tested first, so a bad index never reaches the change of directory;
    // DirectoryPath then gives the message an empty name.
    if (index < 0 || index >= DirectoryCount || SetWorkingDirectory(DirectoryPath(index)) != 0)
        FatalError("Couldn't switch to directory '%s' (%d was called for).", DirectoryPath(index), index);
}

void ChangeToStartDirectory() { ChangeToDirectory(StartDirectory); }

bool DirectoryExists(int index) {
    if (index < 0 || index >= DirectoryCount || directories[index].empty()) return false;
    // Entering is what the game needs, so search permission is what is tested.
    struct stat info;
    if (stat(DirectoryPath(index), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return access(DirectoryPath(index), X_OK) == 0;
}

// The handle is opened on first use and kept for later calls, so the caller must not close it. -1
// means that the directory is not set or could not be opened; the next call tries again.
int DirectoryHandle(int index) {
    if (index < 0 || index >= DirectoryCount || directories[index].empty()) return -1;
    // A directory removed since it was opened (and perhaps made again under
    // its name) is looked up again.
    struct stat info;
    // A removed directory stays open for its holder but has no links left, which is how it is
    // recognised.
    if (directoryHandles[index] >= 0 && (fstat(directoryHandles[index], &info) != 0 || info.st_nlink == 0))
        ForgetDirectoryHandle(index);
    if (directoryHandles[index] < 0)
        directoryHandles[index] = open(DirectoryPath(index), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directoryHandles[index];
}

// Returns a stream the caller must close, or null with the reason in `outcome`. The name is looked
// up from the given directory handle, unless it is absolute.
std::FILE* OpenForReadingIn(int directoryHandle, const char* name, ReadOpening* outcome) {
    ReadOpening unused;
    ReadOpening& result = outcome != nullptr ? *outcome : unused;
    // Set before anything can go wrong, so each early return below reports a failure unless it
    // says otherwise.
    result = ReadOpening::Failed;
    // Opened without waiting: a pipe without a writer would hold a blocking
    // open for ever. What it is, is seen on the open file itself.
    const int fd = openat(directoryHandle, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat seen;
    if (fstat(fd, &seen) != 0 || !S_ISREG(seen.st_mode)) {
        // close may change errno, and the caller should find the value from before it.
        const int error = errno;
        close(fd);
        errno = error;
        result = ReadOpening::NotAFile;
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    // Not waiting was wanted for the open alone; the reads that follow get the usual blocking
    // behaviour back.
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // fdopen takes over the descriptor only when it succeeds, so after a failure it still has
        // to be closed here.
        close(fd);
        return nullptr;
    }
    result = ReadOpening::Opened;
    return file;
}

std::FILE* OpenForReading(const char* name, ReadOpening* outcome) { return OpenForReadingIn(AT_FDCWD, name, outcome); }

namespace {

const char* CurrentDirectoryOrEnd() {
    const char* current = GetWorkingDirectory();
    if (current[0] == 0)
        FatalError("The current directory cannot be determined (%s); it may have been removed.",
                   std::strerror(errno));
    return current;
}

}  // namespace

void SaveCurrentDirectory() {
    // Six saves bring the top from -1 to 5; a seventh finds 5 >= 5 and stops before writing past
    // the array.
    if (directoryStackTop >= DirectoryStackSize - 1) FatalError("Directory stack overflow in 'SaveCurrentDirectory'.");
    // An empty name pushed here could only fail on restoring, far from the cause.
    directoryStack[++directoryStackTop] = CurrentDirectoryOrEnd();
}

// The same test as SaveCurrentDirectory makes, without using a place on the stack.
void CheckCurrentDirectory() { CurrentDirectoryOrEnd(); }

void RestoreCurrentDirectory() {
    if (directoryStackTop < 0) FatalError("Directory stack empty in 'RestoreCurrentDirectory'.");
    // Copied and taken off before the change is tried, so a failed change does not leave the entry
    // on the stack.
    const std::string target = directoryStack[directoryStackTop--];
    if (SetWorkingDirectory(target.c_str()) != 0)
        FatalError("The working directory '%s' is not accessible.", target.c_str());
}

int DirectoryStackDepth() { return directoryStackTop + 1; }

// Returns an empty string on failure and leaves errno from getcwd, which CurrentDirectoryOrEnd
// puts into its message.
const char* GetWorkingDirectory() {
    if (getcwd(workingDirectory, sizeof workingDirectory) == nullptr) workingDirectory[0] = 0;
    return workingDirectory;
}

int SetWorkingDirectory(const char* path) { return chdir(path) == 0 ? 0 : -1; }

int MakeDirectory(const char* path) { return mkdir(path, 0755) == 0 ? 0 : -1; }

// Names come in the order the system lists them, not sorted. A directory that cannot be opened
// gives the same empty list as one without entries.
std::vector<std::string> CurrentDirectoryNames() {
    std::vector<std::string> names;
    DIR* scan = opendir(".");
    if (scan == nullptr) return names;
    while (const dirent* entry = readdir(scan)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(scan);
    return names;
}

// Leaves the program in the save directory, with the old directory on the stack, until
// CloseSaveDirectoryScan brings it back. Saves and restores made in between must therefore
// balance.
void OpenSaveDirectoryScan() {
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    if (saveDirectoryScan != nullptr) closedir(saveDirectoryScan);
    saveDirectoryScan = opendir(".");
    if (saveDirectoryScan == nullptr) {
        // The old directory is restored before the fatal error, so that the stack and the working
        // directory are as the caller had them.
        RestoreCurrentDirectory();
        FatalError("Unable to scan the directory '%s'.", DirectoryPath(SaveDirectory));
    }
}

// Each call goes on where the last one stopped. An empty string means that no further name
// matches, or that no scan is open.
const char* NextFileWithExtension(const char* extension) {
    scannedFileName[0] = 0;
    if (saveDirectoryScan == nullptr) return scannedFileName;
    while (const dirent* entry = readdir(saveDirectoryScan)) {
        if (EndsWithExtension(entry->d_name, extension)) {
            FormatInto(scannedFileName, sizeof scannedFileName, "%s", entry->d_name);
            break;
        }
    }
    return scannedFileName;
}

void CloseSaveDirectoryScan() {
    DIR* scan = saveDirectoryScan;
    // Cleared before closing, so that nothing on the failure path can close the same scan again.
    saveDirectoryScan = nullptr;
    if (scan != nullptr && closedir(scan) != 0) {
        RestoreCurrentDirectory();
        FatalError("Could not close the scanned '%s' directory.", DirectoryPath(SaveDirectory));
    }
    RestoreCurrentDirectory();
}

void RememberTerminalModes() {
    outputIsTerminal = isatty(STDOUT_FILENO) ? 1 : 0;
    inputIsTerminal = isatty(STDIN_FILENO) ? 1 : 0;
    // Modes are taken once only: a later call might find those of the running screen, and a crash
    // would then restore the wrong ones. Whether input and output are terminals is looked up anew
    // each time.
    if (!terminalModesSaved && inputIsTerminal && tcgetattr(STDIN_FILENO, &savedTerminalModes) == 0)
        terminalModesSaved = 1;
}

void InstallSignalHandlers() {
    if (!terminalModesSaved) RememberTerminalModes();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGQUIT, &ignore, nullptr);

    // No SA_RESTART: a key reader blocked in its read returns, and sees the flag.
    struct sigaction terminate {};
    terminate.sa_handler = TerminationHandler;
    sigemptyset(&terminate.sa_mask);
    for (int s : TerminationSignals()) sigaction(s, &terminate, nullptr);

    struct sigaction crash {};
    crash.sa_handler = CriticalErrorHandler;
    sigemptyset(&crash.sa_mask);
    // The signal is not held back while its handler runs, so a second crash inside it enters at
    // once, skips the steps already begun and goes on to the default action.
    crash.sa_flags = SA_NODEFER;
    for (int s : CrashSignals()) sigaction(s, &crash, nullptr);
}

const std::vector<int>& TerminationSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> list = {SIGHUP, SIGTERM, SIGINT, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU, SIGXFSZ,
                                 SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT};
        // The limits of the real-time signals are known only at run time, so they are added by a
        // loop and not in the list above.
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) list.push_back(s);
        return list;
    }();
    return signals;
}

const std::vector<int>& CrashSignals() {
    static const std::vector<int> signals = {SIGALRM, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGBUS, SIGSYS, SIGTRAP};
    return signals;
}

// Only async-signal-safe calls: the state of the game may be half changed, so
// nothing is saved and no lock or level file is touched.
void CriticalErrorHandler(int signalNumber) {
    if (!crashScreenClosed) {
        crashScreenClosed = 1;
        SignalRestoreTerminal();
    }
    if (!crashTextShown) {
        crashTextShown = 1;
        SignalClearConsole();
        SignalWrite("*** CRITICAL INTERNAL ERROR:\n");
        SignalWrite("*** Signal ");
        SignalWriteNumber(signalNumber);
        SignalWrite(" was raised.\n");
        SignalWriteWrapped(
            "Please report this problem by e-mail to the problem-report address given in the manual "
            "and include the following information:\n");
        SignalWrite("* your operating system\n");
        SignalWrite("* the version of the VARN binary (see 'varn -v')\n");
        SignalWrite("* a description of what you did\n\n");
        SignalWriteWrapped(
            "VARN is made in spare time, so an answer to your report may take long or not come at all; "
            "every report is read all the same.\n\n");
        SignalPause();
        SignalClearConsole();
        SignalWriteWrapped(
            "Now VARN will exit with the default action for the given signal.  Should your screen display "
            "some kind of register dump (as it e.g. does under DOS) please note it *completely* for your "
            "bug report.\n\n\n");
        SignalPause();
        SignalClearConsole();
    }
    // Raising the signal again under its default action lets the parent process see the true
    // cause, and a core dump be made where the system allows one.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signalNumber);
    // The signal may have been blocked before the handler was entered; raise would then leave it
    // waiting and return.
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signalNumber);
    // Reached only if the signal did not end the process. Signal 11 gives exit code 139. _exit
    // runs no exit handlers and flushes no streams, which could touch half-changed state.
    _exit(128 + signalNumber);
}

bool TerminationRequested() { return TerminationSignal != 0; }

// Called outside the handler, at a point where the game state is whole: a
// running game is saved as the fatal-error path saves it, then the program ends.
void HandleTerminationRequest() {
    if (TerminationSignal == 0) return;
    const int signalNumber = TerminationSignal;
    // Cleared before the work begins, as SleepHundredths cuts its waits short while the flag is
    // set.
    TerminationSignal = 0;
    const bool running = GameIsRunning();
    // A save that was already under way is not started a second time from within; the game then
    // counts as not saved.
    const bool saved = running && !SaveInProgress && SaveGameInEmergency();
    // The screen is closed before the message below, which belongs on the ordinary console.
    if (IsScreenActive()) {
        SetCursorVisible(1);
        CloseScreen();
    }
    ReleaseRunFiles();
    const char* outcome = !running ? "" : saved ? "; the game was saved" : "; the game could not be saved";
    ConsolePrintF("VARN ended on signal %d%s.\n", signalNumber, outcome);
    ExitProgram(1);
}

int GetUserId() { return 42; }
int GetEffectiveUserId() { return 42; }
int GetProcessId() { return static_cast<int>(getpid()); }

bool ProcessIsRunning(int pid) {
    // To kill, 0 and negative numbers mean groups of processes, so 0 would always seem to be
    // running.
    if (pid <= 0) return false;
    // A process of another user answers with a refusal, but it is there.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
void SetUserId(int) {}

void SleepHundredths(int n) {
    if (n <= 0) return;
    // The wait is there to be seen: what was drawn before it is shown first.
    UpdateTerminal(false);
    // A virtual terminal gets the drawing but not the wait.
    if (IsVirtualTerminal()) return;
    struct timespec wait;
    wait.tv_sec = n / 100;
    // 250 hundredths give 2 seconds and 50 * 10,000,000 = 500,000,000 nanoseconds, so this part
    // stays below one second as nanosleep requires.
    wait.tv_nsec = static_cast<long>(n % 100) * 10000000L;
    // nanosleep writes the time still left back into `wait`, so an interrupted wait goes on with
    // the rest. A termination signal ends it early.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR && TerminationSignal == 0) {
    }
}

int RemoveFile(const char* name) { return std::remove(name); }

// Acts only on a name that is there but is no plain file; a file that failed to open is left to
// the caller. The directory serves to complete a relative name in the message.
void RequirePlainFile(ReadOpening opening, const char* what, int directory, const char* name) {
    if (opening != ReadOpening::NotAFile) return;
    const std::string path = name[0] == '/' ? std::string(name) : std::string(DirectoryPath(directory)) + "/" + name;
    AbortExternalProblem("The %s '%s' is not a file.", what, path.c_str());
}

// Returns false only when the file has nothing more to give: an empty line is true with an empty
// `line`, and a last line without a newline still counts.
bool ReadFileLine(std::FILE* file, std::string& line) {
    constexpr size_t MaxReadLine = 4096;
    // The stream is taken once for the line, not once for each character, and
    // the line is gathered here and handed over whole.
    char kept[MaxReadLine];
    size_t length = 0;
    flockfile(file);
    int c = getc_unlocked(file);
    const bool any = c != EOF;
    while (c != EOF && c != '\n') {
        // Characters beyond 4096 are read and dropped, so the next call starts at the next line
        // and not in the rest of this one.
        if (length < MaxReadLine) kept[length++] = static_cast<char>(c);
        c = getc_unlocked(file);
    }
    funlockfile(file);
    line.assign(kept, length);
    return any;
}

void FillBytes(void* address, int value, size_t count) { std::memset(address, value, count); }

// The source comes first, the reverse of memmove. The two areas may overlap.
void CopyBytes(const void* source, void* destination, size_t count) { std::memmove(destination, source, count); }

namespace {
bool dateFixed = false;
CalendarDate fixedDate{};
}  // namespace

void SetFixedDate(const CalendarDate& date) {
    dateFixed = true;
    fixedDate = date;
}

void ClearFixedDate() { dateFixed = false; }

// Any pointer may be null when that part is not wanted.
void GetDate(int* weekday, int* day, int* dayOfYear, int* month, int* year) {
    CalendarDate date = fixedDate;
    if (!dateFixed) {
        const std::time_t now = std::time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        // The system counts months from 0 and years from 1900, so 2 and 100 become March 2000. The
        // weekday (0 is Sunday) and the day of the year stay counted from 0. A fixed date is
        // handed out unchanged and must follow the same counting.
        date = CalendarDate{local.tm_wday, local.tm_mday, local.tm_yday, local.tm_mon + 1, local.tm_year + 1900};
    }
    if (weekday) *weekday = date.weekday;
    if (day) *day = date.day;
    if (dayOfYear) *dayOfYear = date.dayOfYear;
    if (month) *month = date.month;
    if (year) *year = date.year;
}

// Puts back paths, handles, stack, scan, signal flags and date. The working directory is not
// changed, and the saved terminal modes and installed handlers stay.
void ResetSystemState() {
    for (std::string& d : directories) d.clear();
    for (int index = 0; index < DirectoryCount; ++index) ForgetDirectoryHandle(index);
    for (std::string& d : directoryStack) d.clear();
    directoryStackTop = -1;
    if (saveDirectoryScan != nullptr) closedir(saveDirectoryScan);
    saveDirectoryScan = nullptr;
    TerminationSignal = 0;
    crashScreenClosed = 0;
    crashTextShown = 0;
    HighscoreDirectoryFile = "/VARN_DS.CFG";
    dateFixed = false;
    DirectoryMakingHook = nullptr;
}

namespace {
// In the last stage, so the resets of earlier stages still find the directories set.
const ResetRegistration kSystemReset{ResetStage::kCore, "directories and signals", ResetSystemState};
}  // namespace

}  // namespace varn
