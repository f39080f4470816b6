// Item feelings: what an experienced hero senses about unknown items.
#pragma once

namespace varn {

struct Item;

// The word of the feeling given about an item.
const char* ItemFeelingWord(const Item* item);
// Per turn: now and then the hero senses what one of his unknown items is like.
void CheckItemFeelings();

}  // namespace varn
