// The game clock: the energy every action costs and the turns of the monsters
// until the player may act again.
#pragma once

#include <cstdint>

namespace varn {

// Adds to the cost of the current action; 1000 is one normal action.
void AddActionCost(int32_t cost);
// Charges the last action and lets the monsters act until the player's turn.
void AdvanceTimeToPlayerTurn();

}  // namespace varn
