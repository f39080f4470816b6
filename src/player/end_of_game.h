// The end of the game: the last look back, the score, the epilogue, the
// summary of the character's life and the highscore entry.
#pragma once

#include <cstdint>
#include <string>

namespace varn {

// The score the ending itself is worth; the command loop sets it when the game
// ends in one of the endings after the final battle.
extern int32_t EndingBonus;
// The score before it is clamped, and the score that counts: the raw score
// kept to 0 .. the largest the highscore list holds.
extern int64_t RawScore;
extern uint32_t FinalScore;
// What the carried items were worth when the game ended (EndGameScreen).
extern int64_t CarriedValueAtEnd;
// The player asked for the monument: the summary goes into the full log first.
extern int32_t FullLogWanted;

// Runs once before the finishers free the item and monster tables: the last
// messages, the whole map, the carried items and the monument.
void EndGameScreen();
void EndGameOptions();
// The score in its fixed order of steps, in 64 bits.
void ComputeFinalScore();
// After all finishers, when a game was played: score, epilogue, summary and
// highscore entry (twice when the monument was chosen).
void WriteGameSummary();
// The parts of WriteGameSummary: the death cause as the way home and the
// chaos endings word it (once per game), and the epilogue with the life story
// appended to the log.
void SettleDeathCause();
void WriteSummaryLog();
// The lines of the summary that name the character's properties.
void WriteIntrinsicsSummary();

// The parting wish of a race when the game is saved.
const char* RaceFarewell(int race);
// The two texts of the highscore entry, from the death cause set by now.
std::string HighscoreSummaryLine();
std::string HighscoreDescriptionLine();

// Puts the globals back to their start values (tests).
void ResetEndOfGameState();

}  // namespace varn
