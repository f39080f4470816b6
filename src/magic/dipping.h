// Dipping: a carried or worn item dipped into a potion from the backpack.
// The potion's kind decides what becomes of the item; one potion is spent per
// dip, unless it is an artifact.
#pragma once

#include "items/items.h"

namespace varn {

// The dip command: what to dip, how many of its stack at once, and into which
// potion. A refusal before the item is chosen and a cancelled choice of
// potion take no time; everything goes back where it came from.
void DipItem();
// The potion's effect on the dipped items; 1 when they are destroyed or
// replaced (the caller deletes them), 0 when they go back.
int DipEffect(Item* item, Item* potion);
// Fluffy balls dipped into water burst into small ugly creatures on the free
// squares around the hero, or, with no room for them, explode in acid.
void DipExplosion(Item* balls, Item* water);

}  // namespace varn
