// Saved games and level files.
//
// A saved game is one file per character in the save directory, "<base>.svg":
// the game's records in a fixed order under a running checksum, every saved
// level, and the checksum trailer. It is written under a temporary name and
// put in place only when complete and on the disk, so a failed save leaves
// the previous one as it was; loading removes it only once the whole game,
// the current level included, was read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/record_codec.h"

namespace varn {

void InitializeSaveFileHandler();
void DoneSaveFileHandler();

// Writes the saved game of the current character. The world in memory is
// whole afterwards (the current level is read back from its file). A level
// file that cannot be read is left out, its level to be built anew, and the
// save starts over without it. A saved game or a level file that cannot be
// written (a full disk, a folder made read-only) leaves every file on disk
// as it was and the game as it stood: SaveGame returns, the save not made.
void SaveGame();
// Whether the last SaveGame call really wrote the saved game, so that no
// caller reports a save that did not happen.
bool LastSaveSucceeded();
// Why the last SaveGame did not save, naming the file and the system's
// reason; "" after a save that succeeded.
const char* SaveFailure();
// The levels the last SaveGame left out since their files could not be read,
// each with its message; "" when none was.
const char* LevelsLeftOutOfSave();

// Whether the saved game of PlayerName can be opened.
bool SaveFileExists();
// Reads the saved game of the character named by PlayerName, recreates the
// level files and reads the current level; a checksum that does not fit marks
// the game (GameStatusFlags, ChecksumFailedOnLoad). A damaged saved game ends
// the program with a message naming what is damaged and stays on disk.
void LoadGame();
// The menu of saved games: sets PlayerName to the chosen character or empties
// it; with no saved game at all it also sets NoSavedGames. Files that cannot
// be read as a saved game of this version are left out of the menu. Nothing
// read for the menu stays in the game's records.
void ListSavedGames();

// "<base>.svg" of PlayerName and the base name of a name (file_names.h);
// static buffers.
const char* SaveFileName();

// The saved game's records 1 to 13 (version, the components' records, the
// levels) under a running checksum. Writing also appends the trailer; it
// returns false when a record could not be written or a level file read,
// with `error` holding the first failure. Reading leaves the trailer to the
// caller, with RunningChecksum the checksum of what was read, and ends the
// program on a damaged record [LA].
bool WriteGameRecords(std::FILE* file, bool showProgress, RecordError& error);
void ReadGameRecords(std::FILE* file);

// One record of the saved game as the record sequence holds it; tests walk
// the sequence to find where each record starts in the file.
struct GameRecordPart {
    const char* name;
    void (*save)(RecordStream&);
    void (*restore)(RecordStream&);
};
const GameRecordPart* GameRecordParts(size_t& count);

// Record 1: the release, four bytes 0, 9, 9, 16. Another release's saved game
// ends the program with both versions shown.
void SaveVersionData(RecordStream& out);
void RestoreVersionData(RecordStream& in);

// Record 13: every visited level from level 1 on, branch by branch within a
// level, and the current level when it is built anew each time it is entered
// (endless caves, encounter areas); each as its four level records.
void AppendAllLevels(RecordStream& out);
void ExtractAllLevels(RecordStream& in);
// Whether level (level, branch) is among them while the hero is where he is.
bool LevelGoesIntoSavedGame(int level, int branch);

// The file name of the level file of level l and branch b ("vntl07_2"), in
// the temporary directory; a static buffer.
const char* TemporaryLevelFileName(int level, int branch);
// Writes the level file of the current level and branch (mdl, sdl). False
// when it cannot be written: the file on disk is as it was, the level in
// memory untouched, and LevelFileProblem says why.
bool SaveTemporaryLevel();
// Reads it back. TryLoadTemporaryLevel returns false when the file cannot be
// opened or read whole, the level in memory emptied and LevelFileProblem
// saying why; LoadTemporaryLevel ends the program then.
bool TryLoadTemporaryLevel();
void LoadTemporaryLevel();
// What went wrong with the last level file that failed, as a sentence.
const char* LevelFileProblem();
// The hero leaves the level he stands on (mdl, sdl) for another, whose file
// is read or which is built, up to EndLevelChange; leftFiled when his level
// was just written to its file. In that time the level in memory is neither
// his old level nor a whole new one, and a save (the emergency save of an
// error in the build) writes nothing of it: it puts the hero back where he
// stood on the level he left, leaving out the level he did not reach unless
// its file was read whole, or, with the level left not on file, saves nothing
// and says so.
void BeginLevelChange(bool leftFiled);
void EndLevelChange();
bool LevelChangeUnderWay();
// The four records of a level (map, floor items, monsters, monster
// inventories); reading first empties the level in memory. The file forms
// are a level file's and end the program on a failure.
void WriteLevelRecords(RecordStream& out);
void ReadLevelRecords(RecordStream& in);
void WriteLevelRecords(std::FILE* file);
void ReadLevelRecords(std::FILE* file);

}  // namespace varn
