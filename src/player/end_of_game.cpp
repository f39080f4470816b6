#include "player/end_of_game.h"

namespace varn {

// Not built yet: the look back at the last messages and the level.
void EndGameScreen() {}

// Not built yet: score, epilogue, summary and highscore entry.
void WriteGameSummary() {}

}  // namespace varn
