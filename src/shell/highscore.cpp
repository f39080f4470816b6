#include "shell/highscore.h"

#include "core/core_services.h"
#include "core/print.h"

namespace varn {

int32_t HighscoreLockHeld = 0;

bool HighscoreLockIsHeld() { return HighscoreLockHeld != 0; }

namespace {
// Not built yet: the list itself. Until then the screen says so.
void ShowHighscoreMissing() {
    ClearScreen();
    PrintCentered(1, "%s", "");
    PrintCentered(1, "%s", "The highscore list is not kept by this version of the game yet.");
    PressSpacePrompt();
}
}  // namespace

// Not built yet: creating the default list when it is missing.
void InitializeHighscore() {}

void DoneHighscore() {}

// Not built yet: the viewer of the list.
void PrintHighscore() { ShowHighscoreMissing(); }

// Not built yet: writes no file; the caller sees that none was written.
void DumpHighscore() { ShowHighscoreMissing(); }

}  // namespace varn
