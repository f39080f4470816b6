// Travellers and bands met on the overland map, and the small encounter maps
// the game builds for them.
#pragma once

namespace varn {

// After an overland step; true when an encounter map was entered.
bool CheckWildernessEncounter();
// The encounter map of the open terrain under the player, with no band on it.
void StartFixedEncounter();

}  // namespace varn
