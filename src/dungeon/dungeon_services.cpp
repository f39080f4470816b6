#include "dungeon/dungeon_services.h"

#include "core/checksum_io.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/spells.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "dungeon/map_colors.h"

namespace varn {

bool PlayerIsBlind() { return IsBlind(); }

int PlayerSymbolColour() { return PCColor(); }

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

int PlayerSightRange() { return SightRange(); }

bool PlayerIsDoomed() { return HasProperty(kDoomed); }

bool DetectTrapsCheck(int extra) {
    return SkillCheckAgainst(kSkillDetectTraps, SkillValue(kSkillDetectTraps) + extra) != 0;
}

bool FileOperationRunning() { return FileOperationInProgress != 0; }

int MapColorAtSquare(int x, int y) { return MapColorAt(x, y); }

bool SquareHasItems(int x, int y) { return HasItemsAt(x, y); }

char TopItemGlyph(int x, int y) {
    const ItemListNode* head = ItemsAt(x, y);
    if (head == nullptr || head->next == nullptr) return '?';
    return ItemGlyph(head->next->item);
}

void ClearFloorItems() { ClearItemMap(); }

// Items laid out by builders and vaults carry the placed mark.
void PlaceNewItem(int type, int x, int y) {
    if (type < 0 || type >= NUM_ITEM_TYPES || !IsOnMap(x, y)) return;
    PlaceItemAt(x, y, CreatePlacedItem(type));
}

void PlaceMoneyAt(int x, int y, int32_t amount) {
    if (!IsOnMap(x, y)) return;
    Item* money = CreatePlacedItem(kItemGold);
    money->quantity = amount < 1 ? 1 : amount;
    PlaceItemAt(x, y, money);
}

bool ArtifactsLeft() { return ArtifactsRemain(); }

void PlaceRandomArtifactAt(int x, int y) {
    if (!IsOnMap(x, y) || !ArtifactsRemain()) return;
    PlaceItemAt(x, y, CreateItem(ChooseRandomArtifact()));
}

void PlaceRandomItemAt(int x, int y, bool noPaper) {
    if (!IsOnMap(x, y)) return;
    Item* item = CreateRandomItem();
    if (noPaper && ItemMaterial(item) == kMaterialPaper) {
        DeleteItem(item);
        return;
    }
    PlaceItemAt(x, y, item);
}

int RandomItemTypeOfClass(int itemClass) { return ChooseRandomItemTypeOfClass(itemClass); }

void SetSpellBookRepeats(bool on) { SetSpellBookRepeats(int32_t{on ? 1 : 0}); }

MonsterLook MonsterLookAt(int x, int y) { return MonsterLookOfSquare(x, y); }
bool MonsterOnSquare(int x, int y) { return MonsterAt(x, y); }

void RemoveAllMonsters() { DeleteAllMonsters(); }

int32_t CreateMonsterOn(int type, int x, int y, int attitude) {
    if (type < -1 || type >= NUM_MONSTER_TYPES) return -1;
    return CreateMonsterOnSquare(type, x, y, attitude);
}

void SetMonsterFlagsOf(int32_t id, uint32_t bits) { SetMonsterFlagById(id, bits); }
void SetMonsterFlags2Of(int32_t id, uint32_t bits) { SetMonsterFlag2ById(id, bits); }
int RandomMonsterTypeForLevelTypeOf(int levelType) { return RandomMonsterTypeForLevelType(levelType); }
int RandomMonsterTypeNearDepth(int tries, int depth) { return RandomMonsterTypeNearLevel(tries, depth); }

int32_t CreateLevelGroupMonsterOn(int depth, int x, int y, int attitude) {
    return CreateLevelGroupMonsterOnSquare(depth, x, y, attitude);
}

void AddMonsterHitPoints(int32_t id, int amount) { AddMonsterHitPointsById(id, amount); }
void RaiseMonsterLevel(int32_t id, int amount) { RaiseMonsterLevelById(id, amount); }
void NameMonster(int32_t id, const char* name) { SetMonsterPersonalName(id, name); }
void AddMonsterSpeed(int32_t id, int amount) { AddMonsterBaseSpeed(id, amount); }
void SetVaultFilling(bool on) { SetVaultFillingActive(on); }
void BurnGremlinWithLight(int x, int y) { BurnGremlinAt(x, y); }
void MarkMonstersThatHuntThePlayer() { MarkInnocentsSetAgainstPlayer(); }

}  // namespace varn
