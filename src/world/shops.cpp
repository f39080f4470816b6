#include "world/shops.h"

#include "items/items.h"

namespace varn {

// Not built yet: the shops' price rules; the list value of the stack.
int32_t ItemPrice(const Item* item) {
    if (item == nullptr) return 0;
    const int64_t v = static_cast<int64_t>(ItemValue(item)) * (item->quantity > 0 ? item->quantity : 1);
    return v > 2000000000 ? 2000000000 : static_cast<int32_t>(v);
}

// Not built yet: the keepers' names by level; every keeper has one name.
const char* ShopkeeperName() { return "Brannoc"; }

// Not built yet: shops; no shop is open, so nobody turns hostile and no
// theft is counted.
bool IsShopOpen() { return false; }
void ShopkeeperTurnsHostile() {}
void AddThieveryPoints(int) {}

// Not built yet: shop stock; with no shop open nothing is restocked.
void RestockShop(Monster*, int, int) {}

// Not built yet: the keepers' buying rules; half the list value of the stack.
int32_t SellPrice(const Item* item) { return ItemPrice(item) / 2; }

// Not built yet: keepers always notice who takes their wares.
bool ShopkeeperOverlooksPlayer() { return false; }

// Not built yet: no shop has wares to lay out.
void RearrangeShopGoods() {}
void ShopkeeperRearrangesGoods(Monster*, int, int) {}

}  // namespace varn
