#include "items/item_decay.h"

#include "items/item_types.h"

namespace varn {

// Not built yet: the materials' table of element chances; the items on the
// floor come through every element unharmed.
void DamageItemsAt(int, int, Element, int) {}

// Not built yet: the materials' table of element chances; iron is the one
// metal that rusts.
bool MaterialCanRust(int32_t material) { return material == kMaterialIron; }

// Not built yet: the materials' acid chances; no weapon corrodes.
bool ItemCorrodes(const Item*) { return false; }

}  // namespace varn
