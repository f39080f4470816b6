// Potions: drinking them, and potions that shatter on a monster.
#pragma once

namespace varn {

struct Item;

// The potion (one of a stack, the caller's to delete) shatters on the monster
// at (x, y); thrown 1 when it was thrown, 0 when it broke in the hand.
void PotionHitsTarget(const Item* potion, int x, int y, int thrown);

}  // namespace varn
