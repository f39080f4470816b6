// What the player's components need from the game above them: the start menu
// hands its outcome to start-up and reads saved games, a new character gets its
// number, the menu opens the manual, and changed values reach the status rows.
// Each is a thin call into its owner in the shell.
#pragma once

#include <cstdint>

namespace varn {

// Start-up: what the start menu decided (0 a game is played, 1 nothing was
// chosen or no saved game was found, 2 the player chose to quit), and whether
// the game came from a saved game.
void SetQuitCode(int32_t code);
bool GameWasRestored();

// Saved games of the character named in the record: whether one can be
// opened, reading it (the game then counts as restored), and the menu of
// saved games, which names the chosen character.
bool SavedGameExists();
void RestoreSavedGame();
void ChooseSavedGame();

// Process control: numbers a new character.
void NumberNewGame();

// Help: the online manual.
void ShowManual();

// The end of the game: whether a game was chosen at all (the quit code of the
// start menu), the highscore list (entering a score, showing the list with the
// new entry, the score a game needs to enter it) and the full character log
// of the monument.
int32_t CurrentQuitCode();
bool EnterFinalScore(uint32_t score, const char* summary, const char* cause);
void ShowHighscoreList();
uint32_t ScoreNeededForHighscore();
void BuildMonumentLog();

}  // namespace varn
