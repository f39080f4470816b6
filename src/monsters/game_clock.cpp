#include "monsters/game_clock.h"

#include "player/player.h"

namespace varn {

namespace {
int32_t ExtraActionCost = 0;
}  // namespace

// Not built yet: the energy clock. The extra cost is remembered and shown as
// the cost of the last action.
void AddActionCost(int32_t cost) { ExtraActionCost += cost; }

// Not built yet: with no monsters to schedule, one action simply passes.
void AdvanceTimeToPlayerTurn() {
    Player.LastActionCost = 1000 + ExtraActionCost;
    ExtraActionCost = 0;
}

}  // namespace varn
