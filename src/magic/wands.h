// Wands: zapping, charges and the mana they hold.
#pragma once

namespace varn {

struct Item;

// A wand that changes hands may lose mana to a nearby drain.
void AbsorbWandMana(Item* item);

// The level shakes and its ceiling comes down here and there, by the wand's
// blessing (nullptr for a spell or an orb).
void CauseEarthquake(Item* wand);

}  // namespace varn
