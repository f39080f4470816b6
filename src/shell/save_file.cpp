#include "shell/save_file.h"

#include <cstring>

#include "player/creation.h"
#include "player/player.h"
#include "shell/startup.h"

namespace varn {

int32_t ChecksumFailedOnLoad = 0;
int32_t SaveInProgress = 0;

// Not built yet: clearing the level files left by an earlier run.
void InitializeSaveFileHandler() {}

// Not built yet: deleting this run's level files.
void DoneSaveFileHandler() {}

// Not built yet: the saved game itself. The command loop does not offer saving
// until this exists, so nothing calls it for real.
void SaveGame() {}

// Not built yet: saved games are not written, so there is none to find.
bool SaveFileExists() { return false; }

// Not built yet: with no saved game read, there is nothing to play.
void LoadGame() { QuitCode = 1; }

// Not built yet: no saved game can be listed.
void ListSavedGames() {
    std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
    NoSavedGames = 1;
}

}  // namespace varn
