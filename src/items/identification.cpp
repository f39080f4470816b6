#include "items/identification.h"

#include <algorithm>
#include <utility>

#include "core/version.h"
#include "dungeon/level_map.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "magic/spells.h"
#include "player/alignment.h"
#include "player/player.h"
#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "world/religion.h"

namespace varn {

int32_t ItemIdentified[NUM_ITEM_TYPES];
int32_t ItemNameIdentified[NUM_ITEM_TYPES];
int32_t ItemMasks[NUM_ITEM_TYPES];

namespace {

template <typename Visit>
void ForEachCarriedItem(Visit visit) {
    for (int slot = 0; slot < kBodyPartCount; ++slot)
        if (BodyPartItems[slot] != nullptr) visit(BodyPartItems[slot], slot);
    if (Backpack == nullptr) return;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item != nullptr) visit(node->item, kSlotBackpack);
}

// Gloves, cloaks, girdles, boots and amulets give their kind away only when
// wearing them tells what they do.
bool WornKindRevealsType(int32_t t) {
    if (TypeAppearance(t)[0] == '\0') return false;
    const uint32_t others = ItemTypeRow(t).properties & ~static_cast<uint32_t>(kPropKnownWhenWorn);
    return others == 0 || ItemTypeRow(t).protection != 0;
}

bool MayBeShuffled(int32_t t) {
    switch (t) {
        case kItemPotionOfWater: case 98: case 362: case 385: case 388: return false;
        default: break;
    }
    return !IsArtifactType(t) && ItemTypeRarity(t) > 0 && TypeAppearance(t)[0] != '\0';
}

int32_t Flag01(int32_t v) { return v != 0 ? 1 : 0; }

}  // namespace

bool IsTypeIdentified(int32_t type) { return IsValidItemType(type) && ItemIdentified[type] != 0; }

bool IsTypeNameIdentified(int32_t type) {
    return IsValidItemType(type) && ItemNameIdentified[type] != 0;
}

bool IsItemIdentified(const Item* item) {
    if (item == nullptr) return false;
    if (item->id == kItemSpellBook) return IsSpellIdentified(item->special);
    return IsTypeIdentified(item->id);
}

int32_t CountIdentifiedTypes() {
    return static_cast<int32_t>(std::count_if(std::begin(ItemIdentified), std::end(ItemIdentified),
                                              [](int32_t v) { return v != 0; }));
}

void IdentifyItem(Item* item) {
    if (item == nullptr) FatalError("Trying to identify a NULL item.");
    const int32_t t = item->id;
    if (!IsValidItemType(t)) FatalError("Trying to identify an illegal item (%d)", t);
    if (t == kItemSpellBook) {
        MarkSpellIdentified(item->special);
        SyncSpellBookKnowledge();
    } else {
        bool mark = false;
        switch (TypeClass(t)) {
            case kClassTool: case kClassRing: case kClassWand: case kClassPotion:
            case kClassScroll: case kClassBook: case kClassFood:
                mark = true;
                break;
            case kClassGloves: case kClassCloak: case kClassGirdle: case kClassBoots:
            case kClassAmulet:
                mark = WornKindRevealsType(t);
                break;
            default:
                break;
        }
        if (mark) {
            ItemIdentified[t] = 1;
            SyncKnownFlags(-1);
        }
    }
    ItemNameIdentified[t] = 1;
    if (TypeClass(t) == kClassWand) SetItemFlag(item, kItemFlagChargesKnown);
}

void IdentifyType(int32_t type) {
    if (!IsValidItemType(type)) FatalError("Trying to identify an illegal item (%d)", type);
    ItemIdentified[type] = 1;
    SyncKnownFlags(-1);
    ItemNameIdentified[type] = 1;
}

void ClearIdentification() {
    std::fill(std::begin(ItemIdentified), std::end(ItemIdentified), 0);
    std::fill(std::begin(ItemNameIdentified), std::end(ItemNameIdentified), 0);
    ClearSpellIdentification();
}

void ForgetIdentifications() {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        if (!ItemIdentified[t]) continue;
        const int r = Random(60);
        const int32_t c = TypeClass(t);
        const bool forgettable = (c >= kClassGloves && c <= kClassAmulet) || c == kClassTool ||
                                 c == kClassRing || c == kClassWand || c == kClassPotion ||
                                 c == kClassScroll;
        if (EffectiveAttribute(kLearning) < r && forgettable) {
            ItemIdentified[t] = 0;
            ItemNameIdentified[t] = 0;
            SyncKnownFlags(c);
        }
    }
}

void SyncKnownFlags(int32_t itemClass) {
    ForEachCarriedItem([itemClass](Item* item, int) {
        const int32_t identified = IsTypeIdentified(item->id) ? 1 : 0;
        if (ItemClass(item) == itemClass)
            item->known = identified;
        else
            item->known |= identified;
    });
}

void SyncSpellBookKnowledge() {
    if (Backpack == nullptr) return;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item != nullptr && node->item->id == kItemSpellBook &&
            IsSpellIdentified(node->item->special))
            node->item->known = 1;
}

void MakeCarriedItemsKnown() {
    ForEachCarriedItem([](Item* item, int) {
        item->known = 1;
        item->status_known = 1;
        if (ItemClass(item) == kClassWand) SetItemFlag(item, kItemFlagChargesKnown);
        IdentifyItem(item);
    });
    MergeBackpackStacks();
}

void IdentifyCarriedByGlyph(char glyph) {
    ForEachCarriedItem([glyph](Item* item, int) {
        if (ItemGlyph(item) != glyph) return;
        item->known = 1;
        IdentifyItem(item);
    });
}

void UncurseAndKnowCarried() {
    ForEachCarriedItem([](Item* item, int slot) {
        if (slot == kSlotRightRing && Player.pcr == kHurthling) return;
        if (item->status == kStatusCursed) item->status = kStatusUncursed;
        item->known = 1;
        IdentifyItem(item);
    });
}

void ForgetCarriedItems() {
    ForEachCarriedItem([](Item* item, int) { item->known = 0; });
}

void IdentifyItemsAt(int x, int y) {
    if (!HasItemsAt(x, y)) return;
    bool changed = false;
    for (ItemListNode* node = ItemsAt(x, y)->next; node != nullptr; node = node->next) {
        Item* item = node->item;
        if (item == nullptr) continue;
        const bool kindKnown = IsItemIdentified(item);
        if (!item->known && kindKnown) {
            item->known = 1;
            changed = true;
        } else if (item->known && !kindKnown) {
            IdentifyItem(item);
            changed = true;
        }
    }
    if (changed) ResortItemsAt(x, y);
}

void RevealItemsOnAltar() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    if (FeatureAt(x, y) != kFeatureAltar || AltarAlignment() != AlignmentBand()) return;
    if (!HasItemsAt(x, y)) return;
    for (ItemListNode* node = ItemsAt(x, y)->next; node != nullptr; node = node->next) {
        if (node->item == nullptr) continue;
        node->item->status_known = 1;
        if (node->item->id == kItemPotionOfWater) node->item->known = 1;
    }
    ResortItemsAt(x, y);
}

void ShuffleClassAppearances(int32_t itemClass) {
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES || ClassRarities[itemClass] <= 0) return;
    const int32_t attempts = 2 * ClassTypeCounts[itemClass];
    for (int32_t k = 0; k < attempts; ++k) {
        const int32_t a = SimpleIdOfType(itemClass);
        const int32_t b = SimpleIdOfType(itemClass);
        if (MayBeShuffled(a) && MayBeShuffled(b) && TypePrice(a) == TypePrice(b))
            std::swap(ItemMasks[a], ItemMasks[b]);
    }
}

void ShuffleAppearances() {
    static const int32_t kOrder[] = {kClassPotion, kClassWand,   kClassAmulet,
                                     kClassCloak,  kClassRing,   kClassScroll,
                                     kClassGirdle, kClassBoots,  kClassBracers};
    for (const int32_t c : kOrder) ShuffleClassAppearances(c);
}

void SaveItemKnowledge(std::FILE* file) {
    if (!WriteInt32LE(file, NextItemId)) FatalError("Could not save the unique item id.");
    if (!WriteInt32LE(file, NUM_ITEM_TYPES)) FatalError("Could not save the item limit.");
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        if (!WriteInt32LE(file, ItemIdentified[t])) FatalError("Could not save item identifier #%d.", t);
        if (!WriteInt32LE(file, ItemNameIdentified[t]))
            FatalError("Could not save item name identifier #%d.", t);
        if (!WriteInt32LE(file, ItemTypeRarity(t))) FatalError("Could not save item rarity #%d.", t);
    }
    if (!WriteInt32ArrayLE(file, ItemStatistics, NUM_ITEM_TYPES))
        FatalError("Could not save item statistics.");
    if (!WriteInt32ArrayLE(file, ItemMasks, NUM_ITEM_TYPES)) FatalError("Could not save item masks.");
    if (!WriteInt32LE(file, ArtifactRarity)) FatalError("Could not save artifact distribution.");
}

void RestoreItemKnowledge(std::FILE* file) {
    int32_t nextId = 0;
    if (!ReadInt32LE(file, nextId)) FatalError("Could not restore the unique item id.");
    int32_t limit = 0;
    if (!ReadInt32LE(file, limit)) FatalError("Could not restore the item limit.");
    if (limit > NUM_ITEM_TYPES)
        FatalError("VARN %s provides only %d of the %d requested items.", VersionText, NUM_ITEM_TYPES,
                   limit);
    if (limit < 0) FatalError("Could not restore the item limit.");
    NextItemId = nextId;
    for (int32_t t = 0; t < limit; ++t) {
        int32_t identified = 0, nameIdentified = 0, rarity = 0;
        if (!ReadInt32LE(file, identified)) FatalError("Could not restore item identifier #%d.", t);
        if (!ReadInt32LE(file, nameIdentified))
            FatalError("Could not restore item name identifier #%d.", t);
        if (!ReadInt32LE(file, rarity)) FatalError("Could not restore item rarity #%d.", t);
        ItemIdentified[t] = Flag01(identified);
        ItemNameIdentified[t] = Flag01(nameIdentified);
        SetItemTypeRarity(t, rarity);
    }
    for (int32_t t = 0; t < limit; ++t) {
        int32_t count = 0;
        if (!ReadInt32LE(file, count)) FatalError("Could not restore item statistics.");
        ItemStatistics[t] = std::max(0, count);
    }
    for (int32_t t = 0; t < limit; ++t) {
        int32_t mask = 0;
        if (!ReadInt32LE(file, mask)) FatalError("Could not restore item masks.");
        ItemMasks[t] = mask;
    }
    for (int32_t t = limit; t < NUM_ITEM_TYPES; ++t) {
        ItemIdentified[t] = 0;
        ItemNameIdentified[t] = 0;
        ItemStatistics[t] = 0;
        ItemMasks[t] = t;
    }
    // A damaged permutation would show one appearance on two kinds or point
    // outside the table: fall back to every kind's own looks.
    bool seen[NUM_ITEM_TYPES] = {};
    bool permutation = true;
    for (int32_t t = 0; t < NUM_ITEM_TYPES && permutation; ++t) {
        if (!IsValidItemType(ItemMasks[t]) || seen[ItemMasks[t]]) permutation = false;
        else seen[ItemMasks[t]] = true;
    }
    if (!permutation)
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ItemMasks[t] = t;
    int32_t artifactRarity = 0;
    if (!ReadInt32LE(file, artifactRarity)) FatalError("Could not restore artifact distribution.");
    RecomputeItemRarities();
}

void ResetItemKnowledge() {
    std::fill(std::begin(ItemIdentified), std::end(ItemIdentified), 0);
    std::fill(std::begin(ItemNameIdentified), std::end(ItemNameIdentified), 0);
    std::fill(std::begin(ItemStatistics), std::end(ItemStatistics), 0);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ItemMasks[t] = t;
}

}  // namespace varn
