#include "items/item_lists.h"

namespace varn {

// Not built yet: there are no floor items and no item map.
void InitializeItemList() {}

void DoneItemList() {}

// Not built yet: the floor item map; no square holds an item.
int32_t TopItemTypeAt(int, int) { return -1; }
int32_t TopItemSpecialAt(int, int) { return 0; }

// Not built yet: there are no floor items, so their record is empty.
void SaveLevelItems(std::FILE*) {}
void RestoreLevelItems(std::FILE*) {}
void ClearItemMap() {}

// Not built yet: no square holds items, so nothing is picked up.
bool HasItemsAt(int, int) { return false; }
void AutoPickup() {}

}  // namespace varn
