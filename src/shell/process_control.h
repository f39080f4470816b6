// The small files that carry state between runs: the process lock varn.prc
// (one copy of the game per data directory), the game counter varn.cnt, the
// version marker varn.ver (a new release greets the player once) and the debug
// marker VARN.DBG, which is only ever deleted.
#pragma once

#include <cstdint>

namespace varn {

// Set when varn.prc already existed at start-up: the lock is another copy's and
// every clean-up leaves it (and the level files) alone.
extern int32_t ProcessLockForeign;
// Set while this process holds varn.prc (it created the file).
extern int32_t ProcessLockOwned;

void InitializeProcessControl();  // creates varn.prc, or aborts when it exists
void DoneProcessControl();        // deletes varn.prc when this process created it

// Numbers a new character: stores the next number in Player.GameNumber and in varn.cnt.
void CountGame();

// Shows the first-start notice once per release and data directory.
void CheckLocalVersion();
bool LocalVersionDiffers();
void WriteLocalVersion();
void ShowFirstStartNotice();

void InitializeDebugMode();  // deletes VARN.DBG in the current directory
void DoneDebugMode();

// Puts this component's globals back to their start values (tests).
void ResetProcessControlState();

}  // namespace varn
