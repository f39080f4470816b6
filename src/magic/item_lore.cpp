#include "magic/item_lore.h"

#include "items/identification.h"
#include "items/items.h"

namespace varn {

// Not built yet: the lore page; the item only becomes fully known.
void DescribeItemLore(Item* item, int) {
    item->known = 1;
    item->status_known = 1;
    IdentifyItem(item);
}

}  // namespace varn
