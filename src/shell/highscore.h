// The highscore list of 100 entries and its text form.
#pragma once

#include <cstdint>

namespace varn {

// Set while this process holds the highscore lock file VARN_HS.LCK.
extern int32_t HighscoreLockHeld;

void InitializeHighscore();
void DoneHighscore();

// Shows the list in the text-page viewer.
void PrintHighscore();
// Writes the list to "hiscore.doc" in the start directory.
void DumpHighscore();

}  // namespace varn
