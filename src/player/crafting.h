// The crafting skills used through a tool: cooking with a frying pan and
// fletching missiles with a fletchery set.
#pragma once

namespace varn {

struct Item;

// Cooks with the pan (nullptr: the best frying pan carried).
void CookFood(Item* pan);
// Makes missiles with the set; 1 when the set is used up (the caller removes it).
int FletchMissiles(Item* tools);

}  // namespace varn
