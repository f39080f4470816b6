#include "items/item_feelings.h"

#include "items/items.h"

namespace varn {

// Not built yet: feelings by status and skill; every item feels ordinary.
const char* ItemFeelingWord(const Item*) { return "average"; }

}  // namespace varn
