// The end of the game: the last look back, the score, the epilogue, the
// summary and the highscore entry.
#pragma once

namespace varn {

// Runs once before the finishers free the item and monster tables.
void EndGameScreen();
// After all finishers, when a game was played.
void WriteGameSummary();

}  // namespace varn
