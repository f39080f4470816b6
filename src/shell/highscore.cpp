#include "shell/highscore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/record_codec.h"
#include "core/system.h"
#include "player/player_services.h"

namespace varn {

int32_t HighscoreLockHeld = 0;
int32_t NewHighscorePosition = -1;
uint32_t LowestHighscore = 0;
void (*HighscoreLockWaitHook)(int waits) = nullptr;

bool HighscoreLockIsHeld() { return HighscoreLockHeld != 0; }
bool EnterFinalScore(uint32_t score, const char* summary, const char* cause) {
    return EnterHighscore(score, summary, cause) != 0;
}
void ShowHighscoreList() { PrintHighscore(); }
uint32_t ScoreNeededForHighscore() { return MinimumHighscore(); }

namespace {

static_assert(sizeof(HighscoreRecord) == kHighscoreRecordBytes);

// A damaged file may hold texts without their terminator: they end at their field.
const char* TerminateTexts(void* record) {
    auto* r = static_cast<HighscoreRecord*>(record);
    r->summary[kHighscoreSummaryBytes - 1] = '\0';
    r->cause[kHighscoreCauseBytes - 1] = '\0';
    return nullptr;
}

constexpr FieldSpec kHighscoreFields[] = {
    RECORD_FIELD(HighscoreRecord, score),
    RECORD_FIELD(HighscoreRecord, summary),
    RECORD_FIELD(HighscoreRecord, cause),
};
constexpr RecordLayout kHighscoreLayout = MakeLayout("highscore entry", kHighscoreFields, TerminateTexts);
static_assert(kHighscoreLayout.bytes == kHighscoreRecordBytes);
static_assert(LayoutMirrorsStructure(kHighscoreLayout));

const char* const kHallOfFameTitle = "The Hall of Fame";
// The texts of an entry start after its rank and score.
constexpr int kTextIndent = 15;
const char* const kStandByText = "Please stand by... the highscore is currently in use by another process.";
const char* const kLongLockText =
    "The highscore has been locked for a long time. Some kind of problem with another VARN process might be the "
    "reason for this. You might be in trouble...";

// A text stored in the list holds only printable characters, so that no byte
// of it scrambles into its terminator and nothing in it steers a printer.
std::string PlainText(const char* text, size_t limit) {
    std::string out;
    for (size_t k = 0; text[k] != '\0' && out.size() < limit; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
    }
    return out;
}

void StoreText(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    const std::string plain = PlainText(text.c_str(), size - 1);
    std::memcpy(field, plain.data(), plain.size());
    ScrambleBytes(field, plain.size());
}

std::string ReadText(const char* field, size_t size) {
    char copy[kHighscoreCauseBytes];
    const size_t length = strnlen(field, size - 1);
    std::memcpy(copy, field, length);
    copy[length] = '\0';
    ScrambleBytes(copy, length);
    return PlainText(copy, size - 1);
}

// The list of HISCORE in the current directory; open and close failures end
// the game with the caller's messages.
std::vector<HighscoreEntry> ReadList(const char* openFailure, const char* closeFailure) {
    std::FILE* file = OpenForReading(kHighscoreFileName);
    if (file == nullptr) FatalError("%s", openFailure);
    std::vector<uint8_t> bytes(static_cast<size_t>(kHighscoreFileBytes));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(got);
    if (std::fclose(file) != 0) FatalError("%s", closeFailure);
    return DecodeHighscoreList(bytes);
}

void WriteList(const std::vector<HighscoreEntry>& entries) {
    const std::vector<uint8_t> bytes = EncodeHighscoreList(entries);
    NewFile out;
    if (!BeginNewFile(out, kHighscoreFileName, FileKeep::Durable)) FatalError("Can't write updated highscore.");
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.file) != bytes.size())
        FatalError("Can't completely write updated highscore.");
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Can't completely write updated highscore.");
}

void ShowStandBy() {
    ClearScreen();
    MoveCursor(0, 0);
    PrintFormatted("%s", kStandByText);
    RefreshScreen();
}

// Takes the lock file in the current directory: false when another process
// holds it, an end of the game when it cannot be made at all.
bool CreateLockFile() {
    const int fd = ::open(kHighscoreLockFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        FatalError("Can't lock the '%s' directory.", DirectoryPath(HighscoreDirectory));
    }
    char text[64];
    const size_t length =
        FormatInto(text, sizeof text, "Locked be thee! (says process %ld)", static_cast<long>(GetProcessId()));
    const bool written = ::write(fd, text, length) == static_cast<ssize_t>(length);
    if (::close(fd) != 0 || !written) {
        ::unlink(kHighscoreLockFileName);
        FatalError("Can't lock the '%s' directory.", DirectoryPath(HighscoreDirectory));
    }
    return true;
}

void LogEntries(const std::vector<HighscoreEntry>& entries, bool marked) {
    SetLogIndent(kTextIndent);
    for (size_t k = 0; k < entries.size(); ++k) {
        const HighscoreEntry& e = entries[k];
        if (e.summary.empty()) break;
        const int rank = static_cast<int>(k);
        const bool isNew = marked && NewHighscorePosition == rank;
        if (marked && NewHighscorePosition == rank + 3) ShowLogFromHere();
        if (isNew) MarkHighlightStart();
        const char* lead = rank + 1 < 100 ? " " : "";
        if (marked) {
            LogFormat("%c%s%2d%c%10lu%c", kLogKeepBlanksByte, lead, rank + 1, isNew ? '*' : ' ',
                      static_cast<unsigned long>(e.score), kLogKeepBlanksByte);
        } else {
            LogFormat("%c%s%2d %10lu%c", kLogKeepBlanksByte, lead, rank + 1, static_cast<unsigned long>(e.score),
                      kLogKeepBlanksByte);
        }
        // The text follows after the one blank that separates words.
        LogFormat("%s\n", e.summary.c_str());
        LogFormat("###############%s\n", e.cause.c_str());
        if (isNew) MarkHighlightEnd();
    }
    SetLogIndent(0);
}

void LogHeader() {
    LogFormat("%c Nr      Score Description%c\n", kLogKeepBlanksByte, kLogKeepBlanksByte);
    LogText("--- ---------- -------------------");
}

// Reads the list under the lock, in the highscore directory.
std::vector<HighscoreEntry> ReadLockedList(const char* openFailure, const char* closeFailure) {
    LockHighscore();
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    std::vector<HighscoreEntry> entries = ReadList(openFailure, closeFailure);
    RestoreCurrentDirectory();
    UnlockHighscore();
    return entries;
}

}  // namespace

std::vector<uint8_t> EncodeHighscoreList(const std::vector<HighscoreEntry>& entries) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kHighscoreFileBytes), 0);
    for (size_t k = 0; k < entries.size() && k < static_cast<size_t>(kHighscoreEntries); ++k) {
        HighscoreRecord record{};
        record.score = entries[k].score;
        StoreText(record.summary, sizeof record.summary, entries[k].summary);
        StoreText(record.cause, sizeof record.cause, entries[k].cause);
        EncodeRecord(kHighscoreLayout, &record, bytes.data() + k * kHighscoreRecordBytes);
    }
    return bytes;
}

std::vector<HighscoreEntry> DecodeHighscoreList(const std::vector<uint8_t>& bytes) {
    std::vector<HighscoreEntry> entries(static_cast<size_t>(kHighscoreEntries));
    const size_t records = std::min(bytes.size() / kHighscoreRecordBytes, static_cast<size_t>(kHighscoreEntries));
    for (size_t k = 0; k < records; ++k) {
        HighscoreRecord record{};
        DecodeRecord(kHighscoreLayout, bytes.data() + k * kHighscoreRecordBytes, &record);
        RecordError error;
        CheckRecord(kHighscoreLayout, &record, error);  // the rule only mends
        entries[k].score = record.score;
        entries[k].summary = ReadText(record.summary, sizeof record.summary);
        entries[k].cause = ReadText(record.cause, sizeof record.cause);
    }
    return entries;
}

void InitializeHighscore() {
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    ReadOpening opening = ReadOpening::Failed;
    if (std::FILE* file = OpenForReading(kHighscoreFileName, &opening)) {
        std::fclose(file);
    } else if (opening == ReadOpening::NotAFile) {
        RestoreCurrentDirectory();
        RequirePlainFile(opening, "highscore list", HighscoreDirectory, kHighscoreFileName);
    } else {
        NewFile out;
        if (!BeginNewFile(out, kHighscoreFileName, FileKeep::Durable))
            FatalError("Can't create default highscore (%s%c%s).", GetWorkingDirectory(), '/', kHighscoreFileName);
        const std::vector<uint8_t> empty = EncodeHighscoreList({});
        const bool written = std::fwrite(empty.data(), 1, empty.size(), out.file) == empty.size();
        // Another copy of the game may have made it meanwhile: then that one stands.
        const NewFileResult result = FinishNewFile(out, FileReplace::OnlyWhenMissing);
        if (!written || (result != NewFileResult::Written && result != NewFileResult::Existed))
            FatalError("Can't complete default highscore.");
    }
    RestoreCurrentDirectory();
}

void DoneHighscore() {}

bool HighscoreLocked() {
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    struct stat seen;
    const bool locked = ::lstat(kHighscoreLockFileName, &seen) == 0;
    RestoreCurrentDirectory();
    return locked;
}

void LockHighscore() {
    if (HighscoreLockHeld) {
        UnlockHighscore();
        FatalError("Encountered a locked highscore... locked by me :-(");
    }
    bool waited = false;
    int waits = 0;
    for (;;) {
        if (HighscoreLocked() && !waited) {
            ShowStandBy();
            waited = true;
        }
        while (HighscoreLocked()) {
            Delay(kHighscorePollHundredths);
            ++waits;
            if (HighscoreLockWaitHook != nullptr) HighscoreLockWaitHook(waits);
            if (waits % kHighscoreWarningWaits == 0) {
                ClearScreen();
                MoveCursor(0, 0);
                PrintFormatted("%s", kLongLockText);
                PressSpacePrompt();
                ShowStandBy();
            } else if (waits % kHighscoreDotWaits == 0) {
                PutChar('.');
                RefreshScreen();
            }
        }
        SaveCurrentDirectory();
        ChangeToDirectory(HighscoreDirectory);
        const bool taken = CreateLockFile();
        RestoreCurrentDirectory();
        // Another process may have been quicker between the look and the create.
        if (taken) break;
    }
    ClearScreen();
    HighscoreLockHeld = 1;
}

void UnlockHighscore() {
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    const bool removed = RemoveFile(kHighscoreLockFileName) == 0;
    RestoreCurrentDirectory();
    if (!removed) {
        HighscoreLockHeld = 0;
        FatalError("The highscore lock mysteriously disappeared.");
    }
    HighscoreLockHeld = 0;
}

int EnterHighscore(uint32_t score, const char* summary, const char* cause) {
    LockHighscore();
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    std::vector<HighscoreEntry> entries = ReadList("Can't handle highscore.", "Can't completely handle highscore.");
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [score](const HighscoreEntry& e) { return e.score < score; });
    const bool entered = at != entries.end();
    if (entered) {
        HighscoreEntry entry;
        entry.score = score;
        entry.summary = PlainText(summary != nullptr ? summary : "", kHighscoreSummaryBytes - 1);
        entry.cause = PlainText(cause != nullptr ? cause : "", kHighscoreCauseBytes - 1);
        NewHighscorePosition = static_cast<int32_t>(at - entries.begin());
        entries.insert(at, entry);
        entries.resize(static_cast<size_t>(kHighscoreEntries));
        WriteList(entries);
    } else {
        LowestHighscore = entries.back().score;
    }
    RestoreCurrentDirectory();
    UnlockHighscore();
    return entered ? 1 : 0;
}

uint32_t MinimumHighscore() { return LowestHighscore == UINT32_MAX ? UINT32_MAX : LowestHighscore + 1; }

void PrintHighscore() {
    const std::vector<HighscoreEntry> entries = ReadLockedList("Can't print highscore.", "Can't complete highscore printing.");
    ClearLog(1);
    LogHeader();
    LogEntries(entries, true);
    ShowLog(kHallOfFameTitle, 0);
    ClearLog(0);
}

void DumpHighscore() {
    const std::vector<HighscoreEntry> entries = ReadLockedList("Can't dump highscore.", "Can't complete highscore dumping.");
    ClearLog(1);
    const std::string title = std::string("[ ") + kHallOfFameTitle + " ]";
    const size_t left = (static_cast<size_t>(kLogWidth) - title.size()) / 2;
    std::string line(left, '-');
    line += title;
    line.append(static_cast<size_t>(kLogWidth) - line.size(), '-');
    LogText(line.c_str());
    LogText("");
    LogHeader();
    LogEntries(entries, false);
    WriteLogFile(LogFileKind::HighscoreDocument);
    ClearLog(0);
}

void ResetHighscoreState() {
    HighscoreLockHeld = 0;
    NewHighscorePosition = -1;
    LowestHighscore = 0;
    HighscoreLockWaitHook = nullptr;
}

}  // namespace varn
