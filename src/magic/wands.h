// Wands: zapping, charges and the mana they hold.
#pragma once

namespace varn {

struct Item;

// A wand that changes hands may lose mana to a nearby drain.
void AbsorbWandMana(Item* item);

}  // namespace varn
