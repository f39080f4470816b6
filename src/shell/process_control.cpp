#include "shell/process_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_services.h"
#include "core/resets.h"
#include "core/version.h"
#include "player/player.h"
#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/print.h"
#include "core/record_codec.h"
#include "player/player_services.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"

namespace varn {

int32_t ProcessLockForeign = 0;
int32_t ProcessLockOwned = 0;

namespace {

const char* const ProcessLockFile = "varn.prc";
const char* const GameCounterFile = "varn.cnt";
const char* const VersionMarkerFile = "varn.ver";
const char* const DebugMarkerFile = "VARN.DBG";

// The release this data directory was last run with.
struct VersionMarker {
    uint8_t release[4];
};

constexpr FieldSpec kVersionMarkerFields[] = {RECORD_FIELD(VersionMarker, release)};
constexpr RecordLayout kVersionMarkerRecord = MakeLayout("local version data", kVersionMarkerFields);

constexpr VersionMarker ThisRelease{{static_cast<uint8_t>(VersionMajor), static_cast<uint8_t>(VersionMinor),
                                     static_cast<uint8_t>(VersionPatch), static_cast<uint8_t>(GammaNumber)}};

constexpr FieldSpec kGameCounter = ValueField<int32_t>("game counter");

// Directory bracket that restores on every way out of a scope, fatal paths
// included (in tests they unwind instead of ending the process).
struct InDataDirectory {
    InDataDirectory() {
        SaveCurrentDirectory();
        ChangeToDirectory(DataDirectory);
    }
    ~InDataDirectory() { RestoreCurrentDirectory(); }
    InDataDirectory(const InDataDirectory&) = delete;
    InDataDirectory& operator=(const InDataDirectory&) = delete;
};

// The process named by the lock in the current directory, 0 when its text is
// no process id (a lock being written this moment is still empty).
int LockOwner() {
    std::FILE* lock = OpenForReading(ProcessLockFile);
    if (lock == nullptr) return 0;
    char text[16] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, lock);
    std::fclose(lock);
    if (n == 0) return 0;
    long pid = 0;
    for (size_t k = 0; k < n; ++k) {
        if (text[k] < '0' || text[k] > '9' || pid > INT_MAX / 10) return 0;
        pid = pid * 10 + (text[k] - '0');
    }
    return pid <= INT_MAX ? static_cast<int>(pid) : 0;
}

}  // namespace

void InitializeProcessControl() {
    SaveCurrentDirectory();
    ChangeToDirectory(DataDirectory);
    // Creating the lock and testing for it are one step, so two copies started
    // at the same moment cannot both believe they hold it.
    const int fd = open(ProcessLockFile, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        const int error = errno;
        const int owner = error == EEXIST ? LockOwner() : 0;
        RestoreCurrentDirectory();
        if (error == EEXIST) {
            ProcessLockForeign = 1;
            if (owner > 0 && !ProcessIsRunning(owner))
                AbortExternalProblem(
                    "The file '%s%c%s' was left behind by a game that is not running (process %d has ended "
                    "without removing it). VARN cannot go on while that file exists: please delete the file and "
                    "start again.",
                    DirectoryPath(DataDirectory), '/', ProcessLockFile, owner);
            AbortExternalProblem(
                "VARN seems to be running already, or the file '%s%c%s' was left behind by an earlier run that "
                "did not end properly. VARN cannot go on while that file exists. If no other copy of VARN is "
                "running, please delete the file and start again.",
                DirectoryPath(DataDirectory), '/', ProcessLockFile);
        }
        FatalError("Could not open the process file '%s%c%s'.", DirectoryPath(DataDirectory), '/',
                   ProcessLockFile);
    }
    ProcessLockOwned = 1;
    char text[16];
    const size_t n = FormatInto(text, sizeof text, "%08d", GetProcessId());
    const bool written = write(fd, text, n) == static_cast<ssize_t>(n);
    const bool closed = close(fd) == 0;
    RestoreCurrentDirectory();
    if (!written || !closed)
        FatalError("Could not write the process file '%s%c%s'.", DirectoryPath(DataDirectory), '/',
                   ProcessLockFile);
}

void DoneProcessControl() {
    if (ProcessLockForeign || !ProcessLockOwned) return;
    // Cleared first: a failure below must not bring a nested clean-up back here.
    ProcessLockOwned = 0;
    // A full path rather than the directory stack: this also runs on the fatal
    // path, where the stack may be full.
    const std::string path = std::string(DirectoryPath(DataDirectory)) + "/" + ProcessLockFile;
    RemoveFile(path.c_str());
}

// Level files are this run's only while the lock is ours; before the keymap is
// set up none exist yet. The lock itself goes whenever this process made it, so
// a failed start-up does not lock the player out of the next one.
void ReleaseRunFiles() {
    if (!SaveInProgress && !StartupIncomplete && !ProcessLockForeign) DoneSaveFileHandler();
    DoneProcessControl();
}

void NumberNewGame() { CountGame(); }

void CountGame() {
    InDataDirectory bracket;
    int32_t number = 1;
    ReadOpening opening = ReadOpening::Failed;
    std::FILE* in = OpenForReading(GameCounterFile, &opening);
    RequirePlainFile(opening, "game counter", DataDirectory, GameCounterFile);
    if (in != nullptr) {
        int32_t last = 0;
        RecordStream counter{in};
        if (!ReadValue(counter, kGameCounter, last)) {
            std::fclose(in);
            FatalError("Could not read in the last game counter.");
        }
        if (std::fclose(in) != 0) FatalError("Could not finish reading the game counter.");
        number = last >= 0 && last < INT32_MAX ? last + 1 : 1;
    }
    Player.GameNumber = number;
    NewFile out;
    if (!BeginNewFile(out, GameCounterFile, FileKeep::Durable)) FatalError("Could not initialize the game counter.");
    RecordStream counter{out.file};
    if (!WriteValue(counter, kGameCounter, number)) FatalError("Could not write the game counter.");
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Could not finish writing the game counter.");
}

bool LocalVersionDiffers() {
    InDataDirectory bracket;
    ReadOpening opening = ReadOpening::Failed;
    std::FILE* in = OpenForReading(VersionMarkerFile, &opening);
    RequirePlainFile(opening, "version marker", DataDirectory, VersionMarkerFile);
    if (in == nullptr) return true;
    VersionMarker stored{};
    RecordStream marker{in};
    const bool differs = !ReadRecord(marker, kVersionMarkerRecord, &stored) ||
                         std::memcmp(stored.release, ThisRelease.release, sizeof stored.release) != 0;
    if (std::fclose(in) != 0) FatalError("Error while closing '%s'.", VersionMarkerFile);
    return differs;
}

void WriteLocalVersion() {
    InDataDirectory bracket;
    NewFile out;
    if (!BeginNewFile(out, VersionMarkerFile, FileKeep::Durable)) FatalError("Could not write '%s'.", VersionMarkerFile);
    RecordStream marker{out.file};
    if (!WriteRecord(marker, kVersionMarkerRecord, &ThisRelease)) FatalError("Could not write local version data.");
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Could not close '%s'.", VersionMarkerFile);
}

void ShowFirstStartNotice() {
    ClearScreen();
    PrintFormatted("%s\n",
                   "Welcome to VARN " "Version 0.9.9" " (gamma 16)! This is the first time this release runs "
                   "with this data directory.\n\nThis release may differ from the one you played before: "
                   "options, keys and rules can have changed, so a look at the list of changes in the manual "
                   "is worth the time before you play.\n\nSaved games of other releases cannot be loaded by "
                   "this one.\n\nIf you find a problem, please report it to the problem-report address given "
                   "in the manual. Have fun!");
    PressSpacePrompt();
    ClearScreen();
}

void CheckLocalVersion() {
    if (LocalVersionDiffers()) {
        WriteLocalVersion();
        ShowFirstStartNotice();
    }
}

void InitializeDebugMode() { RemoveFile(DebugMarkerFile); }

void DoneDebugMode() {}

void ResetProcessControlState() {
    ProcessLockForeign = 0;
    ProcessLockOwned = 0;
}

namespace {
const ResetRegistration kProcessControlReset{ResetStage::kShell, "process control", ResetProcessControlState};
}  // namespace

}  // namespace varn
