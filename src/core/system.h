// The game's directories and the thin layer over the operating system: the
// directory table and stack, the save-directory scan, signals, ids, sleeping,
// removing files, memory helpers and the date.
//
// Every routine that opens a file of the game brackets its work as
//   SaveCurrentDirectory(); ChangeToDirectory(index); ...; RestoreCurrentDirectory();
// and restores on every path, early returns included.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace varn {

enum DirectoryIndex : int {
    HighscoreDirectory = 0,
    TemporaryDirectory = 1,
    DataDirectory = 2,
    HomeDirectory = 3,
    SaveDirectory = 4,
    StartDirectory = 5,
    DirectoryCount = 6,
};

// Where the highscore directory file is looked for ("/VARN_DS.CFG"); tests point
// it elsewhere.
extern std::string HighscoreDirectoryFile;

// Fills the table (start, home from VARN_HOME, data, temporary, save,
// highscore) and creates the data, temporary and save directories when missing.
void InitializeDirectories();
void SetDirectoryPath(int index, const char* path);  // '\' becomes '/', one trailing '/' cut
const char* DirectoryPath(int index);
void ChangeToDirectory(int index);
void ChangeToStartDirectory();
bool DirectoryExists(int index);  // the current directory stays as it was
// An open handle on the directory, for reaching its files without changing to
// it; opened on first use, and again when its path is set or it was removed.
// -1 when it cannot be opened.
int DirectoryHandle(int index);
// Opens `name` for reading in the directory whose handle is given; null when
// it cannot be opened.
std::FILE* OpenForReadingIn(int directoryHandle, const char* name);

// Directory stack of six slots; overflow and underflow are fatal.
void SaveCurrentDirectory();
void RestoreCurrentDirectory();
int DirectoryStackDepth();  // 0 when empty
// Ends the program as SaveCurrentDirectory does when the current directory
// cannot be determined (it was removed), without pushing it.
void CheckCurrentDirectory();

const char* GetWorkingDirectory();  // static buffer
int SetWorkingDirectory(const char* path);  // 0 or -1
int MakeDirectory(const char* path);        // 0 or -1

// The names in the current directory (without "." and ".."), read in one
// listing; empty when it cannot be read.
std::vector<std::string> CurrentDirectoryNames();

// Listing of the save directory: NextFileWithExtension(".svg") returns the next
// name whose last '.' starts exactly that extension, "" when exhausted.
void OpenSaveDirectoryScan();
const char* NextFileWithExtension(const char* extension);
void CloseSaveDirectoryScan();

// Signals. Every signal whose default action would end the process is caught,
// so the terminal is never left raw on the alternate screen. Crash signals
// (illegal instruction, abort, floating-point error, segmentation violation,
// bus error, bad system call, trap, alarm) restore the terminal, print the
// critical-error report and are raised again with the default action. The
// others (hang-up, terminate, interrupt, the user signals, a broken pipe, the
// resource limits, the timers, power failure, real-time signals) only set
// TerminationSignal; the command loop and the key reader call
// HandleTerminationRequest, which saves a running game as the fatal-error path
// does and ends the program. The quit signal is ignored.
void InstallSignalHandlers();
void CriticalErrorHandler(int signalNumber);
const std::vector<int>& TerminationSignals();
const std::vector<int>& CrashSignals();
extern volatile std::sig_atomic_t TerminationSignal;  // 0, or the signal received
bool TerminationRequested();
void HandleTerminationRequest();  // returns at once when no signal came
// Records the terminal modes of standard input so the crash path can restore
// them without curses; called before the screen opens.
void RememberTerminalModes();


int GetUserId();           // 42
int GetEffectiveUserId();  // 42
int GetProcessId();        // the real process id: a lock names its owner
bool ProcessIsRunning(int pid);
void SetUserId(int id);    // does nothing

// Sleeps n hundredths of a second; no time passes on the virtual terminal.
void SleepHundredths(int n);
int RemoveFile(const char* name);

// Reads one line without its '\n' (an overlong line is cut at 4096 bytes, the
// rest skipped); false at the end of the file.
bool ReadFileLine(std::FILE* file, std::string& line);

// Enters the data directory for a file read there and, however the scope is
// left (a fatal path unwinds in tests), closes `file` and goes back, so the
// directory stack stays balanced.
struct DataDirectoryFileScope {
    std::FILE* file = nullptr;
    DataDirectoryFileScope() {
        SaveCurrentDirectory();
        ChangeToDirectory(DataDirectory);
    }
    ~DataDirectoryFileScope() {
        if (file != nullptr) std::fclose(file);
        RestoreCurrentDirectory();
    }
    DataDirectoryFileScope(const DataDirectoryFileScope&) = delete;
    DataDirectoryFileScope& operator=(const DataDirectoryFileScope&) = delete;
};
// Ends the program with a clear message when `file`, opened as `name` in the
// data directory, is not a plain file: a directory opens for reading and would
// read as empty. `what` names the file for the player ("configuration file").
void RequirePlainDataFile(std::FILE* file, const char* what, const char* name);

void FillBytes(void* address, int value, size_t count);
void CopyBytes(const void* source, void* destination, size_t count);

// weekday 0 Sunday..6, day of month 1-31, day of year 0-365, month 1-12, year.
void GetDate(int* weekday, int* day, int* dayOfYear, int* month, int* year);
// Tests: while a date is fixed, GetDate answers it instead of the clock's, so a
// game that depends on the day plays the same on every day.
struct CalendarDate {
    int weekday, day, dayOfYear, month, year;
};
void SetFixedDate(const CalendarDate& date);
void ClearFixedDate();

// Empties the table, the stack and the signal flags, and lets the date follow
// the clock again.
void ResetSystemState();

}  // namespace varn
