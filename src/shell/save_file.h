// Saved games and level files.
#pragma once

#include <cstdint>

namespace varn {

// Whether the checksum of the last loaded saved game failed.
extern int32_t ChecksumFailedOnLoad;

// Set while a saved game or a level file is being written (the error routines
// then make no emergency save); DoneSaveFileHandler leaves it set.
extern int32_t SaveInProgress;

void InitializeSaveFileHandler();
void DoneSaveFileHandler();

// Writes the saved game of the current character.
void SaveGame();

// Whether the saved game of PlayerName can be opened.
bool SaveFileExists();
// Reads the saved game of the character named by PlayerName.
void LoadGame();
// The menu of saved games: sets PlayerName to the chosen character or empties
// it; with no saved game at all it also sets NoSavedGames.
void ListSavedGames();

}  // namespace varn
