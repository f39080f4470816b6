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
// A directory that another copy of the game made in the meantime is taken as
// it is (the program lock then tells one of them that the other runs); a
// temporary directory that is a symbolic link is refused, as the level files
// of earlier runs are deleted there.
void InitializeDirectories();
// Called just before a missing directory of the table is made, with its path
// (tests make it appear there, as another copy of the game would); nullptr
// normally.
extern void (*DirectoryMakingHook)(const char* path);
void SetDirectoryPath(int index, const char* path);  // '\' becomes '/', one trailing '/' cut
const char* DirectoryPath(int index);
void ChangeToDirectory(int index);
void ChangeToStartDirectory();
bool DirectoryExists(int index);  // the current directory stays as it was
// An open handle on the directory, for reaching its files without changing to
// it; opened on first use, and again when its path is set or it was removed.
// -1 when it cannot be opened.
int DirectoryHandle(int index);
// How opening a file for reading went. Only a plain file is ever opened: a
// named pipe would hold the game in the open until something wrote to it,
// and a directory or a device reads as nothing the game wrote.
enum class ReadOpening { Opened, Failed, NotAFile };
// Opens `name` for reading in the directory whose handle is given, or in the
// current directory; null when it cannot be opened (errno as the open left
// it) or is not a plain file. Never waits, whatever stands under the name.
std::FILE* OpenForReadingIn(int directoryHandle, const char* name, ReadOpening* outcome = nullptr);
std::FILE* OpenForReading(const char* name, ReadOpening* outcome = nullptr);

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
// Ends the program with a clear message when the opening of `name` (in the
// directory of the table given, unless the name is a full path) met something
// other than a plain file: a directory would read as empty, a pipe as nothing
// at all. `what` names the file for the player ("configuration file").
void RequirePlainFile(ReadOpening opening, const char* what, int directory, const char* name);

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
