// Gifts and thrown items: how a monster takes an item the hero gives it or
// throws at it (food for the hungry, potions, gifts of gold and goods).
#pragma once

namespace varn {

struct Item;
struct Monster;

// Whether the monster would react to the item rather than be hit by it.
bool CanInteractWith(const Monster* m, const Item* item);
// The monster receives the item; thrown is set when it came flying. The item
// is taken over: the result is what is left to fly on or to lie, nullptr when
// the monster kept or used it up.
Item* InteractWithMonster(Monster* m, Item* item, int thrown);

}  // namespace varn
