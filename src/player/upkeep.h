// The per-turn upkeep of the player and the move counters.
#pragma once

namespace varn {

// Advances the move counters by n and runs their timed events.
void AfterPlayerMove(int n);

// The per-turn upkeep of the player and the level (hunger, regeneration,
// timers), run once for every action that took time.
void EndOfTurnUpkeep();

}  // namespace varn
