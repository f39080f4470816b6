// Saved games and level files.
#pragma once

#include <cstdint>
#include <cstdio>

namespace varn {

void InitializeSaveFileHandler();
void DoneSaveFileHandler();

// Writes the saved game of the current character.
void SaveGame();
// Whether the last SaveGame call really wrote the saved game, so that no
// caller reports a save that did not happen.
bool LastSaveSucceeded();

// Whether the saved game of PlayerName can be opened.
bool SaveFileExists();
// Reads the saved game of the character named by PlayerName.
void LoadGame();
// The menu of saved games: sets PlayerName to the chosen character or empties
// it; with no saved game at all it also sets NoSavedGames.
void ListSavedGames();

// The file name of the level file of level l and branch b ("vntl07_2"), in
// the temporary directory; a static buffer.
const char* TemporaryLevelFileName(int level, int branch);
// Write or read the level file of the current level and branch (mdl, sdl).
void SaveTemporaryLevel();
void LoadTemporaryLevel();
// The four records of a level (map, floor items, monsters, monster
// inventories) with an open file; reading first empties the level in memory.
void WriteLevelRecords(std::FILE* file);
void ReadLevelRecords(std::FILE* file);

}  // namespace varn
