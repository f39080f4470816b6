/*
 * Answers yes-or-no questions from what the hero wears or carries, and makes items and lays them
 * on squares of the level map. The placing functions test the square before they create anything,
 * so coordinates off the map leave no item without a place.
 */
#include "dungeon/dungeon_services.h"

#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

bool PlayerCarriesLight() {
    const int slots[3] = {kSlotRightHand, kSlotLeftHand, kSlotTool};
    for (int s : slots) {
        const Item* item = ItemAtBodyPart(s);
        if (item != nullptr && (item->id == kItemTorch || item->id == kItemEverburningTorch) && item->lit != 0)
            return true;
    }
    return TypeAtBodyPart(kSlotNeck) == kItemAmuletOfLight;
}

bool PlayerWearsBlessedSightNecklace() {
    return TypeAtBodyPart(kSlotNeck) == kItemNecklaceOfSight && StatusAtBodyPart(kSlotNeck) == kStatusBlessed;
}

bool DetectTrapsCheck(int extra) {
    return SkillCheckAgainst(kSkillDetectTraps, SkillValue(kSkillDetectTraps) + extra) != 0;
}

// The first node of a square's list is only a head: the top item hangs on the node after it, and a
// missing or bare head gives '?'.
char TopItemGlyph(int x, int y) {
    const ItemListNode* head = ItemsAt(x, y);
    if (head == nullptr || head->next == nullptr) return '?';
    return ItemGlyph(head->next->item);
}

// Items laid out by builders and vaults carry the placed mark.
void PlaceNewItem(int type, int x, int y) {
    if (type < 0 || type >= NUM_ITEM_TYPES || !IsOnMap(x, y)) return;
    PlaceItemAt(x, y, CreatePlacedItem(type));
}

void PlaceMoneyAt(int x, int y, int32_t amount) {
    if (!IsOnMap(x, y)) return;
    Item* money = CreatePlacedItem(kItemGold);
    // Zero and negative amounts are raised to one, so gold is laid in any case.
    money->quantity = amount < 1 ? 1 : amount;
    PlaceItemAt(x, y, money);
}

void PlaceRandomArtifactAt(int x, int y) {
    if (!IsOnMap(x, y) || !ArtifactsRemain()) return;
    PlaceItemAt(x, y, CreateItem(ChooseRandomArtifact()));
}

void PlaceRandomItemAt(int x, int y, bool noPaper) {
    if (!IsOnMap(x, y)) return;
    Item* item = CreateRandomItem();
    // The material is known only once the item exists. A paper item is deleted without a second
    // draw, so the square gets nothing.
    if (noPaper && ItemMaterial(item) == kMaterialPaper) {
        DeleteItem(item);
        return;
    }
    PlaceItemAt(x, y, item);
}

}  // namespace varn
