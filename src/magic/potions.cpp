#include "magic/potions.h"

namespace varn {

// Not built yet: potion effects; the shattered potion does nothing to the monster.
void PotionHitsTarget(const Item*, int, int, int) {}

}  // namespace varn
