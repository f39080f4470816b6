/*
 * Keeps the shared score list: takes the lock file, reads and checks the list, enters a new score
 * and writes the list whole, or lays it out for the viewer and the document. EnterHighscore and
 * ReadLockedList follow one order: lock, save and change the directory, read, restore the
 * directory, unlock, then tell of damage. The file names carry no path, so the helpers that open,
 * write or rename rely on the highscore directory being current. Encoding and decoding turn
 * entries into fixed records with scrambled texts and back. ReadList leaves word of damage in two
 * file-level variables for its callers to act on.
 */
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
#include "core/resets.h"
#include "core/system.h"
#include "player/player_services.h"

namespace varn {

int32_t HighscoreLockHeld = 0;
int32_t NewHighscorePosition = -1;
// Stays 0 until EnterHighscore turns a score away, so MinimumHighscore answers 1 before that.
uint32_t LowestHighscore = 0;
void (*HighscoreLockWaitHook)(int waits) = nullptr;

bool HighscoreLockIsHeld() { return HighscoreLockHeld != 0; }
bool EnterFinalScore(uint32_t score, const char* summary, const char* cause) {
    return EnterHighscore(score, summary, cause) != 0;
}
void ShowHighscoreList() { PrintHighscore(); }
uint32_t ScoreNeededForHighscore() { return MinimumHighscore(); }

namespace {

// 4 + 161 + 163 is 328, a multiple of 4, so the structure needs no padding and 100 records make
// the 32800 bytes of the file.
static_assert(sizeof(HighscoreRecord) == kHighscoreRecordBytes);

// Whether a terminated text of the file unscrambles to printable characters
// only, as every text the game stores does.
bool UnscramblesToPlainText(const char* field, size_t size) {
    // Sized for the longer of the two fields, so a summary fits too, even one that fills its field
    // without a terminator.
    char copy[kHighscoreCauseBytes];
    const size_t length = strnlen(field, size);
    std::memcpy(copy, field, length);
    // The same call scrambles and unscrambles. It works in place, hence the copy: the record under
    // test must keep its file form.
    ScrambleBytes(copy, length);
    // A byte above 0x7f fails whether char is signed (it is negative) or not. An empty text
    // passes.
    return std::all_of(copy, copy + length, [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Gives the name of the first faulty text for the damage message, or nullptr when both are plain.
const char* TextsArePlain(void* record) {
    const auto* r = static_cast<const HighscoreRecord*>(record);
    if (!UnscramblesToPlainText(r->summary, sizeof r->summary)) return "summary";
    if (!UnscramblesToPlainText(r->cause, sizeof r->cause)) return "cause";
    return nullptr;
}

constexpr FieldSpec kHighscoreFields[] = {
    RECORD_FIELD(HighscoreRecord, score).Range(0, kHighscoreMaxScore),
    RECORD_FIELD(HighscoreRecord, summary).Text(),
    RECORD_FIELD(HighscoreRecord, cause).Text(),
};
constexpr RecordLayout kHighscoreLayout = MakeLayout("highscore entry", kHighscoreFields, TextsArePlain);
// Both checks tie the field table to the structure: a field added to one but not the other stops
// the build.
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
    // Each odd byte becomes one '?', so the length stays the same and the limit counts bytes of
    // the source text.
    for (size_t k = 0; text[k] != '\0' && out.size() < limit; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
    }
    return out;
}

// Clearing the whole field first and cutting the text to size - 1 leaves at least one zero behind
// it. Just the text is scrambled, so that zero stays a plain terminator in the file.
void StoreText(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    const std::string plain = PlainText(text.c_str(), size - 1);
    std::memcpy(field, plain.data(), plain.size());
    ScrambleBytes(field, plain.size());
}

std::string ReadText(const char* field, size_t size) {
    char copy[kHighscoreCauseBytes];
    // At most size - 1 bytes are taken, which leaves room in the copy for the terminator. The
    // terminator lies beyond the scrambled length and so survives the unscrambling.
    const size_t length = strnlen(field, size - 1);
    std::memcpy(copy, field, length);
    copy[length] = '\0';
    ScrambleBytes(copy, length);
    return PlainText(copy, size - 1);
}

// Needs the lock held and the highscore directory current. An empty vector writes a fresh list of
// 100 empty records. A failure at any step ends the game, so a caller that gets control back can
// count on a written list.
void WriteList(const std::vector<HighscoreEntry>& entries) {
    const std::vector<uint8_t> bytes = EncodeHighscoreList(entries);
    NewFile out;
    if (!BeginNewFile(out, kHighscoreFileName, FileKeep::Durable)) FatalError("Can't write updated highscore.");
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.file) != bytes.size())
        FatalError("Can't completely write updated highscore.");
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Can't completely write updated highscore.");
}

// What became of a damaged list, told once the lock is given up; and whether
// it had to be left in place, so that nothing may be entered into it.
std::string damagedListNotice;
bool damagedListLeft = false;

// The list of HISCORE in the current directory; open and close failures end
// the game with the caller's messages. A damaged list is put aside under
// another name and a fresh one read in its place.
std::vector<HighscoreEntry> ReadList(const char* openFailure, const char* closeFailure) {
    std::FILE* file = OpenForReading(kHighscoreFileName);
    if (file == nullptr) FatalError("%s", openFailure);
    std::vector<uint8_t> bytes(static_cast<size_t>(kHighscoreFileBytes));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // A short file shrinks the buffer to what was read, and DecodeHighscoreList takes the missing
    // records as empty. Bytes past the 100th record are not read at all.
    bytes.resize(got);
    if (std::fclose(file) != 0) FatalError("%s", closeFailure);
    std::string damage;
    std::vector<HighscoreEntry> entries = DecodeHighscoreList(bytes, &damage);
    if (damage.empty()) return entries;
    // The full path is for the messages; the rename below works on the bare names in the current
    // directory.
    const std::string path = std::string(DirectoryPath(HighscoreDirectory)) + "/" + kHighscoreFileName;
    if (std::rename(kHighscoreFileName, kDamagedHighscoreFileName) != 0) {
        damagedListNotice = FormatString(
            "The highscore list '%s' is damaged (%s) and could not be kept aside as '%s' (%s). It is left as it "
            "is; please move it away to start a new list.",
            path.c_str(), damage.c_str(), kDamagedHighscoreFileName, std::strerror(errno));
        // The damaged file still stands under its name, so EnterHighscore must not write over it.
        // The entries returned here are 100 empty ones.
        damagedListLeft = true;
        return entries;
    }
    // The damaged file has its new name by now, so this write cannot destroy it. The empty entries
    // returned below match what the fresh file holds.
    WriteList({});
    damagedListNotice = FormatString("The highscore list '%s' is damaged (%s): it was kept as '%s' and a new list "
                                     "was started.",
                                     path.c_str(), damage.c_str(), kDamagedHighscoreFileName);
    return entries;
}

// After the lock is given up. A list that could not be put aside is the
// player's to mend, and the program ends; otherwise the game goes on with the
// fresh list.
void TellOfADamagedList() {
    if (damagedListNotice.empty()) return;
    // Text and flag are copied and cleared before either report, so the same damage is not told
    // again by a later reading.
    const std::string notice = damagedListNotice;
    const bool left = damagedListLeft;
    damagedListNotice.clear();
    damagedListLeft = false;
    if (left) AbortExternalProblem("%s", notice.c_str());
    ReportGameError(0, "%s", notice.c_str());
}

// The cursor stays behind the text, where LockHighscore appends its dots.
void ShowStandBy() {
    ClearScreen();
    MoveCursor(0, 0);
    PrintFormatted("%s", kStandByText);
    RefreshScreen();
}

// Takes the lock file in the current directory: false when another process
// holds it, an end of the game when it cannot be made at all.
bool CreateLockFile() {
    // O_CREAT with O_EXCL tests and creates in one step, so of two processes trying at once one
    // gets EEXIST. A symbolic link under the name counts as existing and is not followed.
    const int fd = ::open(kHighscoreLockFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // This one error means that waiting can help. Others, such as a directory without write
        // permission, would make LockHighscore loop for ever.
        if (errno == EEXIST) return false;
        FatalError("Can't lock the '%s' directory.", DirectoryPath(HighscoreDirectory));
    }
    // The text takes at most 51 characters with a 20-character number. It tells a person who holds
    // the lock; the code here never reads it back.
    char text[64];
    const size_t length =
        FormatInto(text, sizeof text, "Locked be thee! (says process %ld)", static_cast<long>(GetProcessId()));
    const bool written = ::write(fd, text, length) == static_cast<ssize_t>(length);
    // The close comes first in the test so that the descriptor is given up even after a failed
    // write. The half-made file is then removed, or other processes would wait for a lock that
    // nobody holds.
    if (::close(fd) != 0 || !written) {
        ::unlink(kHighscoreLockFileName);
        FatalError("Can't lock the '%s' directory.", DirectoryPath(HighscoreDirectory));
    }
    return true;
}

// With `marked` the entry at NewHighscorePosition gets a '*' and the highlight, for the viewer;
// without it the lines are plain, for the document. A position of -1 matches no entry.
void LogEntries(const std::vector<HighscoreEntry>& entries, bool marked) {
    SetLogIndent(kTextIndent);
    for (size_t k = 0; k < entries.size(); ++k) {
        const HighscoreEntry& e = entries[k];
        // Empty records stand at the end of the list, so the first entry without a summary ends
        // the output.
        if (e.summary.empty()) break;
        const int rank = static_cast<int>(k);
        const bool isNew = marked && NewHighscorePosition == rank;
        // The view starts three entries above the new one, to show its neighbours: for position 10
        // it starts at position 7. For positions 0 to 2 this never holds and the view is left at
        // the top.
        if (marked && NewHighscorePosition == rank + 3) ShowLogFromHere();
        if (isNew) MarkHighlightStart();
        // Rank 100 takes three digits, the others a blank and two. With the mark and ten digits of
        // score that makes 14 columns, and the separating blank puts the text at column 15, which
        // is kTextIndent.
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
        // Fifteen signs, as many as kTextIndent, put the cause in the same column as the summary
        // above it. The two must change together.
        LogFormat("###############%s\n", e.cause.c_str());
        if (isNew) MarkHighlightEnd();
    }
    // The indent belongs to the log, not to this list, so it is taken back for whatever is logged
    // next.
    SetLogIndent(0);
}

// The columns match those of LogEntries: three for the rank, a gap, ten for the score, a gap, and
// the text from column 15.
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
    // LockHighscore and UnlockHighscore save and restore the directory themselves, so both stand
    // outside this pair and the saves do not nest.
    RestoreCurrentDirectory();
    UnlockHighscore();
    TellOfADamagedList();
    return entries;
}

}  // namespace

std::vector<uint8_t> EncodeHighscoreList(const std::vector<HighscoreEntry>& entries) {
    // Starting from zeros makes the records without an entry empty ones. Entries past the 100th
    // are dropped.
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

std::vector<HighscoreEntry> DecodeHighscoreList(const std::vector<uint8_t>& bytes, std::string* damage) {
    std::vector<HighscoreEntry> entries(static_cast<size_t>(kHighscoreEntries));
    std::string fault;
    // A trailing part of a record is ignored: 1000 bytes hold 3 records of 328, and the last 16
    // bytes are not looked at. No bytes at all read as a sound, empty list.
    const size_t records = std::min(bytes.size() / kHighscoreRecordBytes, static_cast<size_t>(kHighscoreEntries));
    bool ended = false;
    for (size_t k = 0; k < records && fault.empty(); ++k) {
        const int number = static_cast<int>(k) + 1;
        HighscoreRecord record{};
        DecodeRecord(kHighscoreLayout, bytes.data() + k * kHighscoreRecordBytes, &record);
        RecordError error;
        // The check must see the raw record, as ReadText turns unprintable characters into '?' and
        // would hide the damage.
        if (!CheckRecord(kHighscoreLayout, &record, error)) {
            char text[200];
            FormatRecordFault(error, text, sizeof text);
            fault = FormatString("entry %d: %s", number, text);
            break;
        }
        HighscoreEntry& entry = entries[k];
        entry.score = record.score;
        entry.summary = ReadText(record.summary, sizeof record.summary);
        entry.cause = ReadText(record.cause, sizeof record.cause);
        // All three parts must be empty: a score of 0 with a text still counts as an entry and may
        // not follow an empty record.
        const bool empty = entry.score == 0 && entry.summary.empty() && entry.cause.empty();
        // Equal scores may stand next to each other. Scores of 500, 300 and 400 give "entry 3
        // scores more than the one above it".
        if (ended && !empty) {
            fault = FormatString("entry %d follows the end of the list", number);
        } else if (k > 0 && entry.score > entries[k - 1].score) {
            fault = FormatString("entry %d scores more than the one above it", number);
        }
        ended = ended || empty;
    }
    // One fault discards the whole list, also the sound entries read before it, so that no caller
    // works with half a list.
    if (!fault.empty()) entries.assign(static_cast<size_t>(kHighscoreEntries), HighscoreEntry{});
    if (damage != nullptr) *damage = fault;
    return entries;
}

// Takes no lock: the finishing step that refuses to replace an existing file settles a race
// between two starting copies. An existing list is opened and closed here, but its contents are
// first checked when it is read.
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
        // Finding the file made by somebody else counts as success, since a list exists either
        // way.
        if (!written || (result != NewFileResult::Written && result != NewFileResult::Existed))
            FatalError("Can't complete default highscore.");
    }
    RestoreCurrentDirectory();
}

// Nothing to give up: each operation opens and closes the list itself.
void DoneHighscore() {}

bool HighscoreLocked() {
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    struct stat seen;
    // lstat also sees a symbolic link that leads nowhere. The exclusive create fails on such a
    // link too, so both agree on what counts as locked; with stat, LockHighscore would spin
    // without waiting.
    const bool locked = ::lstat(kHighscoreLockFileName, &seen) == 0;
    RestoreCurrentDirectory();
    return locked;
}

void LockHighscore() {
    // A second lock by the same process would wait for itself without end. The file is removed
    // first, so that the other processes can go on after this one has died.
    if (HighscoreLockHeld) {
        UnlockHighscore();
        FatalError("Encountered a locked highscore... locked by me :-(");
    }
    bool waited = false;
    int waits = 0;
    for (;;) {
        // The notice is drawn once per call, even when another process wins the create and the
        // loop starts over.
        if (HighscoreLocked() && !waited) {
            ShowStandBy();
            waited = true;
        }
        while (HighscoreLocked()) {
            Delay(kHighscorePollHundredths);
            ++waits;
            // Runs after the count and before the next look at the file, so a hook that removes
            // the lock ends the wait at once.
            if (HighscoreLockWaitHook != nullptr) HighscoreLockWaitHook(waits);
            // Multiples of 200 are multiples of 50 too, so this test comes first: waits 50, 100
            // and 150 show a dot, wait 200 the warning. The stand-by text is then drawn anew and
            // the dots start over.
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
    // Set after the file is made, so the flag is not raised while this process is still waiting.
    HighscoreLockHeld = 1;
}

void UnlockHighscore() {
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    const bool removed = RemoveFile(kHighscoreLockFileName) == 0;
    RestoreCurrentDirectory();
    if (!removed) {
        // Cleared before the fatal exit, so that HighscoreLockIsHeld does not claim a file that is
        // gone.
        HighscoreLockHeld = 0;
        FatalError("The highscore lock mysteriously disappeared.");
    }
    HighscoreLockHeld = 0;
}

int EnterHighscore(uint32_t score, const char* summary, const char* cause) {
    // A higher score would fail the range check at the next reading and make the whole list count
    // as damaged.
    score = std::min(score, kHighscoreMaxScore);
    LockHighscore();
    SaveCurrentDirectory();
    ChangeToDirectory(HighscoreDirectory);
    std::vector<HighscoreEntry> entries = ReadList("Can't handle highscore.", "Can't completely handle highscore.");
    // The first strictly lower score marks the place: in 900, 500, 500, 0 a new 500 goes to index
    // 3, behind its equals. A score of 0 finds no place even in an empty list. After damage that
    // was left in place, nothing is entered.
    const auto at = damagedListLeft ? entries.end()
                                    : std::find_if(entries.begin(), entries.end(),
                                                   [score](const HighscoreEntry& e) { return e.score < score; });
    const bool entered = at != entries.end();
    if (entered) {
        HighscoreEntry entry;
        entry.score = score;
        entry.summary = PlainText(summary != nullptr ? summary : "", kHighscoreSummaryBytes - 1);
        entry.cause = PlainText(cause != nullptr ? cause : "", kHighscoreCauseBytes - 1);
        // The rank must be taken before the insert, which makes the iterator `at` invalid.
        NewHighscorePosition = static_cast<int32_t>(at - entries.begin());
        entries.insert(at, entry);
        // The insert made 101 entries; the last one drops out.
        entries.resize(static_cast<size_t>(kHighscoreEntries));
        WriteList(entries);
    } else {
        LowestHighscore = entries.back().score;
    }
    RestoreCurrentDirectory();
    UnlockHighscore();
    TellOfADamagedList();
    return entered ? 1 : 0;
}

// With 1200 on the last place this gives 1201, since an equal score does not enter. The largest
// value is returned as it is rather than wrapping to 0.
uint32_t MinimumHighscore() { return LowestHighscore == UINT32_MAX ? UINT32_MAX : LowestHighscore + 1; }

void PrintHighscore() {
    // The lock is already given up when the viewer opens, so a player who reads on does not keep
    // other games waiting.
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
    // The title with its brackets is 20 characters. When the rest is odd the extra dash goes to
    // the right: a width of 79 would give 29 on the left and 30 on the right. kLogWidth must be at
    // least 20, as the subtraction is unsigned.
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
    damagedListNotice.clear();
    damagedListLeft = false;
}

namespace {
const ResetRegistration kHighscoreReset{ResetStage::kShell, "highscore", ResetHighscoreState};
}  // namespace

}  // namespace varn
