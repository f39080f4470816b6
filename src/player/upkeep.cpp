#include "player/upkeep.h"

#include "player/derived.h"
#include "player/player.h"

namespace varn {

// Not built yet: the timed events of the move counters; the counters
// themselves advance, so "moves on this level" means what it says.
void AfterPlayerMove(int n) {
    Player.pcmov += n;
    Player.pcmovl += n;
}

// Not built yet: the per-turn upkeep (timers, hunger, regeneration); only the
// senses that corruption gives run each turn so far.
void EndOfTurnUpkeep() { SensesUpkeep(); }

}  // namespace varn
