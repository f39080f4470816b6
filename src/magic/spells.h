// The spell system: the spell table, book appearances and what the player knows.
#pragma once

#include <cstdint>

namespace varn {

// The first spell book found still has to be announced.
extern int32_t FirstSpellBookPending;

void InitializeSpellSystem();
void DoneSpellSystem();

// Sorts the spells for display before play; a new game also resets effectivity
// and training marks by class.
void PrepareSpellList();

}  // namespace varn
