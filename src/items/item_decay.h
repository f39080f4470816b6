// Item decay and element damage: rotting food, burning torches, and what fire,
// water, acid, cold and lightning do to items of each material.
#pragma once

#include <cstdint>

#include "player/conditions.h"

namespace varn {

struct Item;

// An element strikes the items lying on (x, y); strength -1 is the full
// strength, Element::None does nothing.
void DamageItemsAt(int x, int y, Element element, int strength);

// A metal that water can rust.
bool MaterialCanRust(int32_t material);
// A weapon that struck an acidic monster is eaten by the acid this time.
bool ItemCorrodes(const Item* item);

}  // namespace varn
