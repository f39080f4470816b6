// Item decay and element damage: rotting food, burning torches, and what fire,
// water, acid, cold and lightning do to items of each material.
#pragma once

#include "player/conditions.h"

namespace varn {

// An element strikes the items lying on (x, y); strength -1 is the full
// strength, Element::None does nothing.
void DamageItemsAt(int x, int y, Element element, int strength);

}  // namespace varn
