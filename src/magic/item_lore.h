// Item lore: the full account of one item's powers, hidden ones included.
#pragma once

namespace varn {

struct Item;

// Shows what the item can do; each hidden power is told with the chance in
// percent, and the item is identified in any case.
void DescribeItemLore(Item* item, int chance);

}  // namespace varn
