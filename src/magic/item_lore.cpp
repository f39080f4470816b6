#include "magic/item_lore.h"

#include "items/identification.h"

namespace varn {

// Not built yet: the lore page; the item is identified and nothing more is told.
void DescribeItemLore(Item* item, int) {
    if (item != nullptr) IdentifyItem(item);
}

}  // namespace varn
