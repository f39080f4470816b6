#include "magic/wands.h"

namespace varn {

// Not built yet: wand mana; a wand keeps its charges when it changes hands.
void AbsorbWandMana(Item*) {}

}  // namespace varn
