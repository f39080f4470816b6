// The highscore list: the 100 best games of everybody who shares a highscore
// directory, in one file of fixed records (HISCORE) that several copies of the
// game may use at once. The lock file VARN_HS.LCK beside it serialises them:
// it is made by an exclusive create, so only one process ever holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varn {

inline constexpr const char* kHighscoreFileName = "HISCORE";
inline constexpr const char* kHighscoreLockFileName = "VARN_HS.LCK";
// Where a damaged list is kept aside when a fresh one takes its place.
inline constexpr const char* kDamagedHighscoreFileName = "HISCORE.bad";
inline constexpr int kHighscoreEntries = 100;
inline constexpr int kHighscoreSummaryBytes = 161;  // with its terminator
inline constexpr int kHighscoreCauseBytes = 163;
inline constexpr int kHighscoreRecordBytes = 4 + kHighscoreSummaryBytes + kHighscoreCauseBytes;
inline constexpr int kHighscoreFileBytes = kHighscoreEntries * kHighscoreRecordBytes;
// The highest score the list holds: a higher one is entered as this, and a
// record above it is damaged.
inline constexpr uint32_t kHighscoreMaxScore = 0x7fffffff;
// The wait between two looks at a lock held by another process, and how
// often the waiting shows a dot and warns that it takes long.
inline constexpr int kHighscorePollHundredths = 1;
inline constexpr int kHighscoreDotWaits = 50;
inline constexpr int kHighscoreWarningWaits = 200;

// One record of HISCORE as it stands in the file: the texts scrambled and
// zero-terminated.
struct HighscoreRecord {
    uint32_t score;
    char summary[kHighscoreSummaryBytes];
    char cause[kHighscoreCauseBytes];
};

// One entry as the game uses it, the texts plain.
struct HighscoreEntry {
    uint32_t score = 0;
    std::string summary;  // the character and the result
    std::string cause;    // the cause of the end and the place
};

// Set while this process holds the lock file.
extern int32_t HighscoreLockHeld;
// The 0-based rank of the entry this process made, -1 before.
extern int32_t NewHighscorePosition;
// The score of the 100th entry, set when a score did not enter the list.
extern uint32_t LowestHighscore;
// Called after each wait for a lock held elsewhere with the number of waits
// so far (tests take the lock away here); nullptr normally.
extern void (*HighscoreLockWaitHook)(int waits);

// Creates HISCORE of 100 empty records when it cannot be read; something
// other than a file under its name ends the program with a message.
void InitializeHighscore();
void DoneHighscore();

// Every reading of the list checks it (see DecodeHighscoreList). A damaged
// list is never shown or written back: it is kept aside as HISCORE.bad and a
// fresh list takes its place (or, where it cannot be put aside, it stays as
// it is and nothing is entered into it), and a message naming the file says
// so once the lock is given up.

// Enters a score with its two texts (cut to their fields, the score to
// kHighscoreMaxScore); an equal score goes behind the older entries. Returns
// 1 when the score entered the list.
int EnterHighscore(uint32_t score, const char* summary, const char* cause);
// The points a score needs to enter the list (after an EnterHighscore that failed).
uint32_t MinimumHighscore();

// Shows the list in the text-page viewer, the new entry marked and highlighted.
void PrintHighscore();
// Writes the list to "hiscore.doc" in the start directory.
void DumpHighscore();

void LockHighscore();
void UnlockHighscore();
// Whether the lock file is there.
bool HighscoreLocked();

// The file form of a list: exactly 100 records, missing entries empty.
std::vector<uint8_t> EncodeHighscoreList(const std::vector<HighscoreEntry>& entries);
// Reads as many records as the bytes hold (at most 100; the missing ones are
// empty), the texts unscrambled. A record is sound when its score is at most
// kHighscoreMaxScore and both texts end inside their fields and unscramble to
// printable characters; the list is sound when every record is, the scores
// fall, and only empty records follow the first empty one. A damaged list
// reads as 100 empty entries, and `damage` (when given) says what is wrong
// ("entry 3: score is out of range (...)"); it is emptied for a sound one.
std::vector<HighscoreEntry> DecodeHighscoreList(const std::vector<uint8_t>& bytes, std::string* damage = nullptr);

// Puts the globals back to their start values (tests).
void ResetHighscoreState();

}  // namespace varn
