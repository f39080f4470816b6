#include "items/item_feelings.h"

#include "items/items.h"

namespace varn {

// Not built yet: feelings by status and skill; every item feels ordinary.
const char* ItemFeelingWord(const Item*) { return "average"; }

// Not built yet: feelings; the hero senses nothing about his items.
void CheckItemFeelings() {}

}  // namespace varn
