#include "magic/wands.h"

#include "core/print.h"

namespace varn {

// Not built yet: wand mana; a wand keeps its charges when it changes hands.
void AbsorbWandMana(Item*) {}

// Not built yet: earthquakes; the level only trembles.
void CauseEarthquake(Item*) { PrintMessage("The ground trembles for a moment."); }

}  // namespace varn
