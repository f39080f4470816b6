// Item lore: the full page of what one item can do, its hidden powers too,
// that greater identification shows.
#pragma once

#include <cstdint>

namespace varn {

struct Item;

// Shows the item's page and identifies it. Each hidden power is told only
// when a roll of 1..100 stays below `chance` (a percentage), so a weak
// reading misses some; the luck and the fate an item grants are always told.
void DescribeItemLore(Item* item, int32_t chance);

// The chances the two kinds of greater identification give: the scroll's by
// its blessing (0 cursed, 1 uncursed, 2 blessed), the spell's by the hero's
// effectivity with the spell and his Learning.
int32_t GreaterIdentifyScrollChance(int32_t status);
int32_t GreaterIdentifySpellChance(int32_t effectivity);

}  // namespace varn
