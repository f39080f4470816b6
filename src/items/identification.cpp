/*
 * Keeps what the player knows about each kind of item and which appearance a kind shows, and saves
 * and restores both. Knowledge has two levels: the arrays indexed by type id, and the known flag
 * of a single item, which SyncKnownFlags brings into line for carried items. Spell books stand
 * apart, as they are known spell by spell through item->special. ResetItemKnowledge gives the
 * kinds their own looks, and the shuffle then swaps these, so the mask table has to be filled
 * before ShuffleAppearances runs.
 */
#include "items/identification.h"

#include <algorithm>
#include <utility>

#include "core/resets.h"
#include "core/version.h"
#include "dungeon/level_map.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "magic/spells.h"
#include "player/alignment.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/record_codec.h"
#include "world/religion.h"

namespace varn {

int32_t ItemIdentified[NUM_ITEM_TYPES];
// Can be set while ItemIdentified is not: IdentifyItem sets it even for classes it does not mark
// as identified.
int32_t ItemNameIdentified[NUM_ITEM_TYPES];
// The kind whose looks a type shows: ItemMasks[5] == 9 gives type 5 the appearance of type 9. The
// table must stay a permutation, which swapping preserves.
int32_t ItemMasks[NUM_ITEM_TYPES];

namespace {

// Visits the worn items, then the backpack, whose first node is a head without an item. The
// visitor must not remove or merge entries, because the walk goes on through node->next.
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
    // A kind without an appearance has nothing to reveal. Otherwise, kPropKnownWhenWorn as the
    // sole property leaves others at 0 and the kind is revealed; with a further property it also
    // needs a protection.
    if (TypeAppearance(t)[0] == '\0') return false;
    const uint32_t others = ItemTypeRow(t).properties & ~static_cast<uint32_t>(kPropKnownWhenWorn);
    return others == 0 || ItemTypeRow(t).protection != 0;
}

// Five named kinds keep their looks, and so do artifacts, kinds of rarity 0 and those without an
// appearance.
bool MayBeShuffled(int32_t t) {
    switch (t) {
        case kItemPotionOfWater:
        case kItemCarrotJuice:
        case kItemAntiRustOil:
        case kItemScrollOfLight:
        case kItemCondensedMilk: return false;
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

// Works on the kind and does not set this item's known flag directly. SyncKnownFlags raises it if
// the item is carried and its kind is marked; other callers set it themselves.
void IdentifyItem(Item* item) {
    if (item == nullptr) FatalError("Trying to identify a NULL item.");
    const int32_t t = item->id;
    if (!IsValidItemType(t)) FatalError("Trying to identify an illegal item (%d)", t);
    // Only the spell is marked, not the type: all spell books share one type id, so marking that
    // would make every book known at once.
    if (t == kItemSpellBook) {
        MarkSpellIdentified(item->special);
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
            // No class has the number -1, so this call can raise known flags on carried items but
            // not clear any.
            SyncKnownFlags(-1);
        }
    }
    ItemNameIdentified[t] = 1;
    if (TypeClass(t) == kClassWand) SetItemFlag(item, kItemFlagChargesKnown);
}

// Unlike IdentifyItem this does not look at the class, so it also marks kinds which that function
// would leave unmarked.
void IdentifyType(int32_t type) {
    if (!IsValidItemType(type)) FatalError("Trying to identify an illegal item (%d)", type);
    ItemIdentified[type] = 1;
    SyncKnownFlags(-1);
    ItemNameIdentified[type] = 1;
}

// Appearances stay as they are, and carried items keep their own known flags because nothing is
// synchronised here.
void ClearIdentification() {
    std::fill(std::begin(ItemIdentified), std::end(ItemIdentified), 0);
    std::fill(std::begin(ItemNameIdentified), std::end(ItemNameIdentified), 0);
    ClearSpellIdentification();
}

void ForgetIdentifications() {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        if (!ItemIdentified[t]) continue;
        // A kind is lost when Learning is below the roll: with Learning 20 a roll of 35 forgets it
        // and a roll of 15 does not. The roll is made even for kinds that cannot be forgotten.
        const int r = Random(60);
        const int32_t c = TypeClass(t);
        // The range from gloves to amulets relies on the order of the class numbers; a class
        // inserted between them would become forgettable too.
        const bool forgettable = (c >= kClassGloves && c <= kClassAmulet) || c == kClassTool ||
                                 c == kClassRing || c == kClassWand || c == kClassPotion ||
                                 c == kClassScroll;
        if (EffectiveAttribute(kLearning) < r && forgettable) {
            ItemIdentified[t] = 0;
            ItemNameIdentified[t] = 0;
            // Passing the class lets the known flags be cleared; with -1 the carried items would
            // stay known although their kind is forgotten.
            SyncKnownFlags(c);
        }
    }
}

// Items of the given class take over the kind's knowledge, so their flag can drop; others can only
// gain it. With kClassRing, a known ring of an unidentified kind becomes unknown, while a known
// potion stays known.
void SyncKnownFlags(int32_t itemClass) {
    ForEachCarriedItem([itemClass](Item* item, int) {
        const int32_t identified = IsTypeIdentified(item->id) ? 1 : 0;
        if (ItemClass(item) == itemClass)
            item->known = identified;
        else
            item->known |= identified;
    });
}

// Needed besides SyncKnownFlags, which looks at the type and so cannot tell one spell's book from
// another. Flags are only raised here.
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
    // Equal flags can make separate stacks alike. Merging waits until the walk is over, since it
    // may remove nodes.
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
        // For this race the item in the right ring slot is passed over entirely: it keeps its
        // curse and is not identified.
        if (slot == kSlotRightRing && Player.pcr == kHurthling) return;
        if (item->status == kStatusCursed) item->status = kStatusUncursed;
        item->known = 1;
        IdentifyItem(item);
    });
}

// Knowledge of the kinds stays, so the next SyncKnownFlags makes items of identified kinds known
// again.
void ForgetCarriedItems() {
    ForEachCarriedItem([](Item* item, int) { item->known = 0; });
}

// Knowledge flows both ways: an identified kind makes the item known, and a known item identifies
// its kind. The pile is sorted again only if something changed.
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
    // The player must stand on an altar of his own alignment band; otherwise nothing is revealed.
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
    // Tries twice as many random pairs as the class has kinds, 20 for 10 kinds. Unsuitable pairs
    // are not drawn again, so some kinds may keep their looks.
    const int32_t attempts = 2 * ClassTypeCounts[itemClass];
    for (int32_t k = 0; k < attempts; ++k) {
        const int32_t a = SimpleIdOfType(itemClass);
        const int32_t b = SimpleIdOfType(itemClass);
        // Swapping at equal prices only means that, starting from their own looks, kinds keep an
        // appearance belonging to their price.
        if (MayBeShuffled(a) && MayBeShuffled(b) && TypePrice(a) == TypePrice(b))
            std::swap(ItemMasks[a], ItemMasks[b]);
    }
}

void ShuffleAppearances() {
    // Classes not listed, such as gloves, are left alone here.
    static const int32_t kOrder[] = {kClassPotion, kClassWand,   kClassAmulet,
                                     kClassCloak,  kClassRing,   kClassScroll,
                                     kClassGirdle, kClassBoots,  kClassBracers};
    for (const int32_t c : kOrder) ShuffleClassAppearances(c);
}

namespace {

// What the player knows of one kind, and how rare it still is.
struct TypeKnowledge {
    int32_t identified;
    int32_t nameIdentified;
    int32_t rarity;
};

constexpr FieldSpec kTypeKnowledgeFields[] = {
    RECORD_FIELD(TypeKnowledge, identified),
    RECORD_FIELD(TypeKnowledge, nameIdentified),
    RECORD_FIELD(TypeKnowledge, rarity).Range(0, kMaxItemRarity),
};
constexpr RecordLayout kTypeKnowledgeRecord = MakeLayout("item identifier", kTypeKnowledgeFields);
// Three 32-bit fields make 12 bytes; a change of this size would break the reading of existing
// saved games.
static_assert(kTypeKnowledgeRecord.bytes == 12);

constexpr FieldSpec kUniqueItemId = ValueField<int32_t>("unique item id").Range(-1, INT32_MAX);
// A limit above the table is a game of a later version and gets its own message.
constexpr FieldSpec kItemLimit = ValueField<int32_t>("item limit").Range(0, INT32_MAX);
constexpr FieldSpec kItemStatistic = ValueField<int32_t>("item statistics");
constexpr FieldSpec kItemMask = ValueField<int32_t>("item masks");
constexpr FieldSpec kArtifactRarity = ValueField<int32_t>("artifact distribution");

}  // namespace

// The order of these writes is the file format, and RestoreItemKnowledge has to read in the same
// order.
void SaveItemKnowledge(RecordStream& out) {
    WriteValue(out, kUniqueItemId, NextItemId);
    WriteValue(out, kItemLimit, NUM_ITEM_TYPES);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const TypeKnowledge known{ItemIdentified[t], ItemNameIdentified[t], ItemTypeRarity(t)};
        WriteRecord(out, kTypeKnowledgeRecord, &known, t);
    }
    WriteValues(out, kItemStatistic, ItemStatistics, NUM_ITEM_TYPES);
    WriteValues(out, kItemMask, ItemMasks, NUM_ITEM_TYPES);
    WriteValue(out, kArtifactRarity, ArtifactRarity);
}

void RestoreItemKnowledge(RecordStream& in) {
    int32_t nextId = 0;
    int32_t limit = 0;
    if (!ReadValue(in, kUniqueItemId, nextId) || !ReadValue(in, kItemLimit, limit)) return;
    // A saved game of a later version is the player's file: he is told, and
    // nothing is reported as a bug.
    if (limit > NUM_ITEM_TYPES)
        AbortExternalProblem("VARN %s provides only %d of the %d requested items.", VersionText, NUM_ITEM_TYPES,
                             limit);
    NextItemId = nextId;
    // Past the check above limit is at most NUM_ITEM_TYPES, so these loops stay inside the arrays.
    for (int32_t t = 0; t < limit; ++t) {
        TypeKnowledge known{};
        if (!ReadRecord(in, kTypeKnowledgeRecord, &known, t)) return;
        // Any non-zero value from the file becomes 1.
        ItemIdentified[t] = Flag01(known.identified);
        ItemNameIdentified[t] = Flag01(known.nameIdentified);
        SetItemTypeRarity(t, known.rarity);
    }
    if (!ReadValues(in, kItemStatistic, ItemStatistics, limit) || !ReadValues(in, kItemMask, ItemMasks, limit)) return;
    for (int32_t t = 0; t < limit; ++t) ItemStatistics[t] = std::max(0, ItemStatistics[t]);
    // Kinds the saved game does not have start unidentified with their own looks. With 500 saved
    // kinds and 520 in the table, 500 to 519 are filled here, which keeps a sound permutation of
    // the first 500 complete.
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
        // The range test comes first, since the mask is used as an index into seen. Masks starting
        // 1, 1, 2 fail at the second entry, and the whole table is then reset.
        if (!IsValidItemType(ItemMasks[t]) || seen[ItemMasks[t]]) permutation = false;
        else seen[ItemMasks[t]] = true;
    }
    if (!permutation)
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ItemMasks[t] = t;
    int32_t artifactRarity = 0;
    // Read to keep the stream in step, but not assigned. The rarities are recomputed after those
    // of the saved kinds have been set.
    if (!ReadValue(in, kArtifactRarity, artifactRarity)) return;
    RecomputeItemRarities();
}

void SaveItemKnowledge(std::FILE* file) { WithRecordStream(file, SaveItemKnowledge); }
void RestoreItemKnowledge(std::FILE* file) { WithRecordStream(file, RestoreItemKnowledge); }

// Also clears the statistics and undoes any shuffle, but leaves spell knowledge alone, unlike
// ClearIdentification.
void ResetItemKnowledge() {
    std::fill(std::begin(ItemIdentified), std::end(ItemIdentified), 0);
    std::fill(std::begin(ItemNameIdentified), std::end(ItemNameIdentified), 0);
    std::fill(std::begin(ItemStatistics), std::end(ItemStatistics), 0);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ItemMasks[t] = t;
}

namespace {
const ResetRegistration kItemKnowledgeReset{ResetStage::kItems, "item knowledge", ResetItemKnowledge};
}  // namespace

}  // namespace varn
