#include "player/upkeep.h"

namespace varn {

// Not built yet: the move counters and their timed events.
void AfterPlayerMove(int) {}

// Not built yet: the per-turn upkeep; turns pass without it.
void EndOfTurnUpkeep() {}

}  // namespace varn
