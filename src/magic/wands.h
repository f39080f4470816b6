// Wands: zapping, charges and the mana they hold.
#pragma once

namespace varn {

struct Item;

// A wand that changes hands may lose mana to a nearby drain.
void AbsorbWandMana(Item* item);

// Digs up to `squares` squares from the hero in the direction (DirectionSelf:
// a pit at his feet); true when a dug square was in view.
bool DigThroughRock(int direction, int squares);
// The level shakes and its ceiling comes down here and there, by the wand's
// blessing (nullptr for a spell).
void CauseEarthquake(Item* wand);

}  // namespace varn
