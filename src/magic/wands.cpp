#include "magic/wands.h"

namespace varn {

// Not built yet: wand mana; a wand keeps its charges when it changes hands.
void AbsorbWandMana(Item*) {}

// Not built yet: digging by magic; the rock holds and nothing is seen.
bool DigThroughRock(int, int) { return false; }

// Not built yet: the earthquake; the level stands still.
void CauseEarthquake(Item*) {}

}  // namespace varn
