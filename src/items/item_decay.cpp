#include "items/item_decay.h"

namespace varn {

// Not built yet: the materials' table of element chances; the items on the
// floor come through every element unharmed.
void DamageItemsAt(int, int, Element, int) {}

}  // namespace varn
