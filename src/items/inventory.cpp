/*
 * Keeps the carried items in two stores: BodyPartItems holds one pointer per body slot, and
 * Backpack heads a linked list whose walks start at the node after the head. Items pass between
 * the stores through TakeCarriedPart, which hands a piece or a whole stack to the caller, and
 * ReturnCarriedPart, which takes it back. Queries for luck, weight, modifiers and protection are
 * worked out from the stores at each call, so there are no cached totals to refresh. DoneInventory
 * has to run before InitializeInventory whenever slots may be filled, as reset and restore both
 * do. Saving and restoring walk slots first, then the pack, and must keep the same record order.
 */
#include "items/inventory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/resets.h"
#include "core/status_flags.h"
#include "items/identification.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/descriptions.h"
#include "items/item_generation.h"
#include "player/alignment.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "core/logging.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "world/shops.h"

namespace varn {

// A null pointer marks an empty slot. The slot owns its item: DeleteItemAtBodyPart and
// DoneInventory free it, while RemoveItemAtBodyPart just lets go of it.
Item* BodyPartItems[kBodyPartCount];
// Null until first use or after DoneInventory. The head node stands before the first entry, so
// loops start at Backpack->next.
ItemListNode* Backpack = nullptr;

namespace {

// The classes each slot counts, with weapons merged into 27; -1 ends a row.
const int32_t kSlotClasses[kBodyPartCount][3] = {
    {kClassHelmet, -1, -1},  {kClassAmulet, -1, -1},  {kClassBodyArmour, -1, -1},
    {kClassGirdle, -1, -1},  {kClassCloak, -1, -1},   {kClassWeapon, kClassShield, -1},
    {kClassWeapon, kClassShield, -1}, {kClassRing, -1, -1}, {kClassRing, -1, -1},
    {kClassBracers, -1, -1}, {kClassGloves, -1, -1},  {kClassBoots, -1, -1},
    {kClassMissile, -1, -1}, {kClassMissile, -1, -1}, {-1, -1, -1},
};

bool IsWornSlot(int slot) { return slot >= 0 && slot < kBodyPartCount; }

void CheckWorkSlot(int slot) {
    if (!IsWornSlot(slot)) FatalError("Trying to work on an item at an illegal bodypart (%d).", slot);
}

// Creates the list on demand, so the functions that change the pack work before
// InitializeInventory has run. Readers that walk the list test Backpack for null themselves.
ItemListNode* BackpackHead() {
    if (Backpack == nullptr) Backpack = CreateItemList();
    return Backpack;
}

// Totals are summed in 64 bits and narrowed here, so an excessive sum sticks at the int32 limit
// instead of wrapping to the other sign.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Visits worn items first, then the pack in list order. The visitor may change item fields but
// must not free the node being visited, because the walk reads its next pointer afterwards.
template <typename Visit>
void ForEachCarried(Visit visit) {
    for (Item* item : BodyPartItems)
        if (item != nullptr) visit(item);
    if (Backpack == nullptr) return;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item != nullptr) visit(node->item);
}

// A worn heavy girdle counts with a multiple of its own weight: 5 if blessed, 15 if cursed,
// otherwise 10. With an ItemWeight of 20 it adds 100, 300 or 200.
int64_t WornWeight64() {
    int64_t w = 0;
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        if (item == nullptr) continue;
        int64_t iw = ItemWeight(item);
        if (item->id == kItemHeavyGirdle)
            iw *= item->status == kStatusBlessed ? 5 : item->status == kStatusCursed ? 15 : 10;
        w += iw;
    }
    return w;
}

}  // namespace

// Null means the slot is empty; the backpack or an illegal slot is fatal. The slot keeps ownership
// of the returned item.
Item* ItemAtBodyPart(int slot) {
    if (slot == kSlotBackpack) FatalError("Invalid body part with no single item to get.");
    CheckWorkSlot(slot);
    return BodyPartItems[slot];
}

// The slot takes over the pointer itself, not a copy, and must be empty beforehand. Setting
// StatusAllDirty is left to the caller, as in ReturnCarriedPart.
void PutItemAtBodyPart(int slot, Item* item) {
    CheckWorkSlot(slot);
    if (BodyPartItems[slot] != nullptr) FatalError("Body part #%d is already in use.", slot);
    if (item == nullptr) FatalError("Trying to put a NULL item at body part #%d.", slot);
    BodyPartItems[slot] = item;
    // An everburning torch lights itself in either hand or the tool slot; placed elsewhere, its
    // lit field stays as it was.
    if (item->id == kItemEverburningTorch &&
        (slot == kSlotRightHand || slot == kSlotLeftHand || slot == kSlotTool))
        item->lit = 1;
}

// Frees the item as well as emptying the slot, so pointers fetched earlier with ItemAtBodyPart are
// dead afterwards.
void DeleteItemAtBodyPart(int slot) {
    CheckWorkSlot(slot);
    if (BodyPartItems[slot] == nullptr) FatalError("No item to delete at body part #%d.", slot);
    DeleteItem(BodyPartItems[slot]);
    BodyPartItems[slot] = nullptr;
    StatusAllDirty = 1;
}

// Empties the slot without freeing the item. The caller must already hold the pointer, as
// TakeCarriedPart does, or the item is lost.
void RemoveItemAtBodyPart(int slot) {
    if (!IsWornSlot(slot)) FatalError("Illegal bodypart.");
    if (BodyPartItems[slot] == nullptr) FatalError("No item to remove at bodypart %d.", slot);
    BodyPartItems[slot] = nullptr;
}

// Answers -1 for both an empty and an illegal slot. The accessors further down rely on this: a
// result of 0 or more proves that BodyPartItems[slot] can be read.
int TypeAtBodyPart(int slot) {
    return IsWornSlot(slot) && BodyPartItems[slot] != nullptr ? BodyPartItems[slot]->id : -1;
}

// Has no neutral answer for an empty slot, so check TypeAtBodyPart first.
int StatusAtBodyPart(int slot) {
    if (!IsWornSlot(slot) || BodyPartItems[slot] == nullptr)
        FatalError("No item with any status at body part #%d.", slot);
    return BodyPartItems[slot]->status;
}

bool IsRustyAtBodyPart(int slot) {
    return IsWornSlot(slot) && BodyPartItems[slot] != nullptr && BodyPartItems[slot]->rusty != 0;
}

// Compares the merged class with the slot's row of kSlotClasses. The tool row holds nothing but
// -1, so no item fits the tool slot here, and every modifier that asks for a fit ignores a tool.
bool ItemFitsSlot(const Item* item, int slot) {
    if (item == nullptr || !IsWornSlot(slot)) return false;
    const int32_t c = ItemClassWeaponsMerged(item);
    for (const int32_t wanted : kSlotClasses[slot])
        if (wanted >= 0 && wanted == c) return true;
    return false;
}

// The tool slot needs its own rule because its class row is empty: there, weapons are wrong and
// other classes are accepted.
bool ItemWrongForSlot(const Item* item, int slot) {
    if (slot == kSlotTool) return ItemClassWeaponsMerged(item) == kClassWeapon;
    return !ItemFitsSlot(item, slot);
}

// An item counts if it belongs in its slot, so a protective ring held in a hand adds nothing. Each
// slot counts once, whatever the quantity.
int CountWornWithProtection(uint32_t bits) {
    int n = 0;
    for (int slot = 0; slot < kSlotTool; ++slot) {
        const Item* item = BodyPartItems[slot];
        if (item != nullptr && ItemFitsSlot(item, slot) && ItemProtectsAgainst(item, bits)) ++n;
    }
    return n;
}

// Unlike CountWornWithProtection, this does not ask whether the item fits its slot. The tool slot
// takes part when bits include kPropLight.
int CountWornWithProperty(uint32_t bits) {
    const bool light = (bits & kPropLight) != 0;
    int n = 0;
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        if (item == nullptr || (slot == kSlotTool && !light)) continue;
        if (!ItemHasProperty(item, bits)) continue;
        // Where the item type itself gives light, the item must have a nonzero special and be lit,
        // or be an everburning torch. Light that does not come from the type passes without this
        // test.
        if (light && TypeHasProperty(item->id, kPropLight) &&
            !(item->special != 0 && (item->lit || item->id == kItemEverburningTorch)))
            continue;
        ++n;
    }
    return n;
}

// The heavy girdle's multiple applies to the worn part; the pack's share is the plain ListWeight.
int32_t CarriedWeight() {
    return Clamp32(WornWeight64() + (Backpack != nullptr ? ListWeight(Backpack->next) : 0));
}

// For items with kPropAttribute, special names the attribute and special2 holds the signed amount.
// Two fitting items with 3 and -1 for the same attribute give 2.
int WornItemAttributeModifier(int attribute) {
    int64_t sum = 0;
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        // The cheap test of the item's own field comes before the type table.
        if (item != nullptr && item->special == attribute && ItemHasProperty(item, kPropAttribute) &&
            ItemFitsSlot(item, slot))
            sum += item->special2;
    }
    return Clamp32(sum);
}

// For the backpack this is the weight of the whole list. A worn heavy girdle is given here without
// the multiple that WornWeight applies.
int32_t WeightAtBodyPart(int slot) {
    if (slot == kSlotBackpack) return Backpack != nullptr ? ListWeight(Backpack->next) : 0;
    return IsWornSlot(slot) ? ItemWeight(BodyPartItems[slot]) : 0;
}

int32_t CarriedGoldWeight() { return ItemWeight(MoneyStackInBackpack()); }

// Answers 1 or 0, not a count. Scrolls and books are passed over unless literacy is above 0.
// ForEachCarried cannot stop early, so found turns the remaining visits into no-ops.
int CarriesItemOfSubtype(int skill) {
    const bool literate = SkillValue(kSkillLiteracy) > 0;
    int found = 0;
    ForEachCarried([&](const Item* item) {
        if (found || !ItemHasProperty(item, kPropSkillItem) || item->special != skill) return;
        const int32_t c = ItemClass(item);
        if ((c == kClassScroll || c == kClassBook) && !literate) return;
        found = 1;
    });
    return found;
}

// Sums special2 of fitting items with kProp2Speed; negative amounts slow the total down.
int WornItemSpeedModifier() {
    int64_t sum = 0;
    for (int slot = 0; slot < kSlotTool; ++slot) {
        const Item* item = BodyPartItems[slot];
        if (item != nullptr && ItemHasProperty2(item, kProp2Speed) && ItemFitsSlot(item, slot))
            sum += item->special2;
    }
    return Clamp32(sum);
}

// Sets the slots to null without freeing what they held, so call DoneInventory first if anything
// may be worn. The pack, by contrast, is cleared through ClearItemList.
void InitializeInventory() {
    std::fill(std::begin(BodyPartItems), std::end(BodyPartItems), nullptr);
    if (Backpack == nullptr)
        Backpack = CreateItemList();
    else
        ClearItemList(Backpack);
}

// Frees both stores and leaves every pointer null, so a second call finds nothing to do.
void DoneInventory() {
    for (Item*& item : BodyPartItems) {
        if (item != nullptr) DeleteItem(item);
        item = nullptr;
    }
    if (Backpack != nullptr) {
        ClearItemList(Backpack);
        DeleteListNode(Backpack);
        Backpack = nullptr;
    }
}

// Stacks that differed in status can become alike once all are cursed, hence the merge afterwards.
void CurseCarriedItems() {
    ForEachCarried([](Item* item) { item->status = kStatusCursed; });
    MergeBackpackStacks();
}

// Blessed items keep their status. Formerly cursed stacks may now match uncursed ones, so the pack
// is merged again.
void UncurseCarriedItems() {
    ForEachCarried([](Item* item) {
        if (item->status == kStatusCursed) item->status = kStatusUncursed;
    });
    MergeBackpackStacks();
}

// Clears the handled and placed flags before the sorted insert. MergeBackpackStacks and the
// backpack dump count on entries of one class standing together, so do not append to the list in
// another way.
int AddItemToBackpack(Item* item) {
    ClearItemFlag(item, kItemFlagHandled | kItemFlagPlaced);
    return AddItemToList(BackpackHead(), item, ListPlacement::Sorted);
}

void DeleteFromBackpack(Item* item) { DeleteItemFromList(BackpackHead(), item); }

void RemoveFromBackpack(const Item* item) { RemoveItemFromList(BackpackHead(), item); }

void TakeFromBackpackEntry(Item* entry, int32_t quantity) { TakeFromListEntry(BackpackHead(), entry, quantity); }

// Counts entries from 0, as RandomCarriedItem uses it; a stack is one entry.
Item* BackpackItem(int32_t n) { return ListItem(BackpackHead(), n); }

int32_t CountBackpackItems() { return CountListItems(Backpack); }

bool BackpackIsEmpty() { return CountBackpackItems() == 0; }

// Looks for a stackable partner further along within the same class and folds its quantity into
// the earlier node. Stacks of 4 and 3 become one of 7 at the first one's place. Pointers to the
// later item must not be used after this.
void MergeBackpackStacks() {
    if (Backpack == nullptr) return;
    for (ItemListNode* node = Backpack->next; node != nullptr && node->next != nullptr; node = node->next) {
        Item* item = node->item;
        if (item->id == kItemGold) item->status = kStatusUncursed;
        const int32_t c = ItemClass(item);
        // prev trails one node behind the candidate, so the candidate can be unlinked from the
        // singly linked list before its node is deleted.
        for (ItemListNode* prev = node; prev->next != nullptr; prev = prev->next) {
            ItemListNode* later = prev->next;
            // Classes stand in unbroken runs, so the first different class ends the search.
            if (ItemClass(later->item) != c) break;
            if (!ItemsCanStack(item, later->item)) continue;
            // Added in 64 bits and capped, since two large int32 quantities could overflow.
            const int64_t q = static_cast<int64_t>(item->quantity) + later->item->quantity;
            item->quantity = static_cast<int32_t>(std::min<int64_t>(q, INT32_MAX));
            prev->next = later->next;
            DeleteListNode(later);
            break;
        }
    }
}

// The caller owns the result and can give it back through ReturnCarriedPart. Taking 5 of 20
// missiles from a slot returns a copy with 5 and leaves 15; taking all 20 returns the worn item
// itself and empties the slot. From the pack the result is always a copy, even for a whole stack.
Item* TakeCarriedPart(Item* item, int slot, int32_t count) {
    if (item == nullptr) FatalError("Trying to take part of a NULL item.");
    // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when its lower
    // bound exceeds the upper one.
    const int32_t n = std::clamp(count, 1, std::max(item->quantity, 1));
    if (slot == kSlotBackpack) {
        // Copied before the entry is reduced, because taking the whole stack may end the entry's
        // life.
        Item* part = CopyItem(item);
        part->quantity = n;
        TakeFromBackpackEntry(item, n);
        return part;
    }
    CheckWorkSlot(slot);
    if (BodyPartItems[slot] != item) FatalError("The item to take is not at body part #%d.", slot);
    StatusAllDirty = 1;
    if (n >= item->quantity) {
        RemoveItemAtBodyPart(slot);
        return item;
    }
    Item* part = CopyItem(item);
    part->quantity = n;
    item->quantity -= n;
    return part;
}

// Takes over part, so the caller must not touch it afterwards. An empty slot receives it, an
// identical worn stack absorbs and deletes it, and otherwise it goes to the pack with a message.
// Any slot that is not a body slot means the pack.
void ReturnCarriedPart(Item* part, int slot) {
    StatusAllDirty = 1;
    if (!IsWornSlot(slot)) {
        AddItemToBackpack(part);
        return;
    }
    Item* worn = BodyPartItems[slot];
    if (worn == nullptr) {
        PutItemAtBodyPart(slot, part);
    } else if (ItemsAreIdentical(worn, part)) {
        const int64_t q = static_cast<int64_t>(worn->quantity) + part->quantity;
        worn->quantity = static_cast<int32_t>(std::min<int64_t>(q, INT32_MAX));
        DeleteItem(part);
    } else {
        // The item is described before it is handed to the pack, while the pointer is still
        // certain to be valid.
        PrintYouMessage("put the %s into your backpack.", DescribeItem(part));
        AddItemToBackpack(part);
    }
}

// Returns the first gold entry, or null if there is none. The list keeps ownership.
Item* MoneyStackInBackpack() {
    if (Backpack == nullptr) return nullptr;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item != nullptr && node->item->id == kItemGold) return node->item;
    return nullptr;
}

// Reads the one stack found by MoneyStackInBackpack; gold in a body slot is not counted.
int32_t MoneyInBackpack() {
    const Item* money = MoneyStackInBackpack();
    return money != nullptr ? money->quantity : 0;
}

int32_t MissilesReadyCount() {
    const Item* missiles = BodyPartItems[kSlotMissiles];
    return missiles != nullptr ? missiles->quantity : 0;
}

namespace {

constexpr FieldSpec kBodyItemFlag = ValueField<int32_t>("body item flag").Range(0, 1);
// This count steers the loop in RestoreInventory, so the range also bounds how many pack records
// are read.
constexpr FieldSpec kBackpackCount = ValueField<int32_t>("stuff item number").Range(0, kMaxBackpackRecords);

}  // namespace

// The layout is one flag per slot, followed by the item where the flag is 1, then the pack count
// and its entries in list order. RestoreInventory reads exactly this sequence, so change the two
// together.
void SaveInventory(RecordStream& out) {
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        WriteValue(out, kBodyItemFlag, item != nullptr ? 1 : 0, slot);
        if (item != nullptr) WriteItem(out, *item, slot);
    }
    WriteValue(out, kBackpackCount, CountBackpackItems());
    int32_t k = 0;
    if (Backpack != nullptr)
        for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) WriteItem(out, *node->item, k++);
}

// Drops everything carried before reading. A failed read returns at once and leaves whatever was
// restored up to then in place.
void RestoreInventory(RecordStream& in) {
    DoneInventory();
    InitializeInventory();
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        int32_t flag = 0;
        if (!ReadValue(in, kBodyItemFlag, flag, slot)) return;
        if (flag == 0) continue;
        Item* item = RestoreItem(in, slot);
        if (item == nullptr) return;
        // Goes through the normal placement, so its slot checks apply and an everburning torch in
        // a hand or the tool slot comes back lit.
        PutItemAtBodyPart(slot, item);
    }
    int32_t n = 0;
    if (!ReadValue(in, kBackpackCount, n)) return;
    for (int32_t k = 0; k < n; ++k) {
        Item* item = RestoreItem(in, k);
        if (item == nullptr) return;
        // The usual insert re-sorts the pack and clears the handled and placed flags, whatever the
        // record held.
        AddItemToBackpack(item);
    }
}

void SaveInventory(std::FILE* file) { WithRecordStream(file, SaveInventory); }
void RestoreInventory(std::FILE* file) { WithRecordStream(file, RestoreInventory); }

// An empty slot is ignored, but the backpack or an illegal slot is fatal through ItemAtBodyPart.
void IdentifyItemAtBodyPart(int slot) {
    Item* item = ItemAtBodyPart(slot);
    if (item == nullptr) return;
    item->known = 1;
    IdentifyItem(item);
}

// Not built yet: element damage to carried items (rust, burning, breaking)
// comes with item decay; for now nothing carried is harmed.
void DamageCarriedItems(Element, int) {}

// Not built yet: item decay; food keeps fresh and torches burn on.
void RotItemsNearHero() {}
void UpdateCarriedItems() {}

// The higher status value wins; at equal status an unbroken item replaces a broken one. Remaining
// ties keep the entry that comes first in the list.
Item* FindBestBackpackItemOfType(int32_t type) {
    Item* best = nullptr;
    if (Backpack == nullptr) return nullptr;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
        Item* item = node->item;
        if (item == nullptr || item->id != type) continue;
        if (best == nullptr || item->status > best->status ||
            (item->status == best->status && best->broken && !item->broken))
            best = item;
    }
    return best;
}

// Sets slot to where the result lies, or to -1 with a null result. Slots are compared by the same
// rule as pack entries.
Item* FindBestWornItemOfType(int32_t type, int& slot) {
    Item* best = nullptr;
    slot = -1;
    for (int s = 0; s < kBodyPartCount; ++s) {
        Item* item = BodyPartItems[s];
        if (item == nullptr || item->id != type) continue;
        if (best == nullptr || item->status > best->status ||
            (item->status == best->status && best->broken && !item->broken)) {
            best = item;
            slot = s;
        }
    }
    Item* packed = FindBestBackpackItemOfType(type);
    // The pack wins on a strictly higher status alone. At equal status the worn item stays, even
    // if it is broken and the packed one is not.
    if (packed != nullptr && (best == nullptr || packed->status > best->status)) {
        best = packed;
        slot = kSlotBackpack;
    }
    return best;
}

// Also true when the item is just in the backpack, because FindBestWornItemOfType falls back on
// the pack.
bool IsTypeWorn(int32_t type) {
    int slot = -1;
    return FindBestWornItemOfType(type, slot) != nullptr;
}

// Fatal on an empty slot; use ClassAtBodyPartOrNone where the slot may be empty.
int32_t ClassAtBodyPart(int slot) {
    if (TypeAtBodyPart(slot) < 0) FatalError("No item of any type at body part #%d.", slot);
    return ItemClass(BodyPartItems[slot]);
}

int32_t ClassAtBodyPartOrNone(int slot) {
    return TypeAtBodyPart(slot) < 0 ? -1 : ItemClass(BodyPartItems[slot]);
}

// An empty slot answers kClassWeapon, so a bare hand passes as a weapon. MergedClassAtBodyPart
// gives -1 in that case.
int32_t WeaponClassAtBodyPart(int slot) {
    if (TypeAtBodyPart(slot) < 0) return kClassWeapon;
    return ItemClassWeaponsMerged(BodyPartItems[slot]);
}

int32_t MergedClassAtBodyPart(int slot) {
    return TypeAtBodyPart(slot) < 0 ? -1 : ItemClassWeaponsMerged(BodyPartItems[slot]);
}

int32_t MaterialAtBodyPart(int slot) {
    return TypeAtBodyPart(slot) < 0 ? kMaterialNone : ItemMaterial(BodyPartItems[slot]);
}

bool IsCursedAtBodyPart(int slot) {
    return TypeAtBodyPart(slot) >= 0 && BodyPartItems[slot]->status == kStatusCursed;
}

bool IsBrokenAtBodyPart(int slot) {
    return TypeAtBodyPart(slot) >= 0 && BodyPartItems[slot]->broken != 0;
}

// Tests the item alone, without the fit check that CountWornWithProtection makes.
bool WornItemProtectsAgainst(int slot, uint32_t bits) {
    return TypeAtBodyPart(slot) >= 0 && ItemProtectsAgainst(BodyPartItems[slot], bits);
}

// An empty hand answers 0, whereas any other empty slot answers -1; callers must keep the two
// apart.
int32_t WeaponSkillAtBodyPart(int slot) {
    if (TypeAtBodyPart(slot) < 0) return (slot == kSlotRightHand || slot == kSlotLeftHand) ? 0 : -1;
    return TypeWeaponSkill(BodyPartItems[slot]->id);
}

// An item that does not fit its slot gives 0, so something other than a weapon or shield held in a
// hand does not change DV. PVModAtBodyPart and MissileHitModAtBodyPart follow the same rule.
int32_t DVModAtBodyPart(int slot) {
    const Item* item = IsWornSlot(slot) ? BodyPartItems[slot] : nullptr;
    return item != nullptr && ItemFitsSlot(item, slot) ? item->dv_mod : 0;
}

int32_t PVModAtBodyPart(int slot) {
    const Item* item = IsWornSlot(slot) ? BodyPartItems[slot] : nullptr;
    return item != nullptr && ItemFitsSlot(item, slot) ? item->pv_mod : 0;
}

int32_t MissileHitModAtBodyPart(int slot) {
    const Item* item = IsWornSlot(slot) ? BodyPartItems[slot] : nullptr;
    return item != nullptr && ItemFitsSlot(item, slot) ? MissileHitMod(item) : 0;
}

// Leaves out the fit check of the three functions above: whatever is in the slot lends its melee
// modifier.
int32_t MeleeHitModAtBodyPart(int slot) {
    const Item* item = IsWornSlot(slot) ? BodyPartItems[slot] : nullptr;
    return item != nullptr ? MeleeHitMod(item) : 0;
}

bool HandsAreEmpty() {
    return BodyPartItems[kSlotRightHand] == nullptr && BodyPartItems[kSlotLeftHand] == nullptr;
}

bool HandsFreeOfShields() {
    return ClassAtBodyPartOrNone(kSlotRightHand) != kClassShield &&
           ClassAtBodyPartOrNone(kSlotLeftHand) != kClassShield;
}

// An uncovered body (type -1) counts as light too. A shield in either hand makes the answer false
// regardless of the armour.
bool WearsLightArmour() {
    switch (TypeAtBodyPart(kSlotBody)) {
        case -1:
        case kItemRobe:
        case kItemTunic:
        case kItemElvenChainMail:
        case kItemBlackRobe:
        case kItemVestmentOfMercy:
        case kItemRobeOfStarlight:
        case kItemLeatherJerkin: break;
        default: return false;
    }
    return HandsFreeOfShields();
}

// Counts used slots, not quantities: 20 missiles in one slot are one.
int32_t CountWornItems() {
    return static_cast<int32_t>(std::count_if(std::begin(BodyPartItems), std::end(BodyPartItems),
                                              [](const Item* i) { return i != nullptr; }));
}

bool AnySlotUsed() { return CountWornItems() > 0; }

bool CarriesAnyItem() { return AnySlotUsed() || !BackpackIsEmpty(); }

int32_t MetalHardnessAtBodyPart(int slot) {
    switch (MaterialAtBodyPart(slot)) {
        case kMaterialIron: return 2;
        case kMaterialMithril: return 6;
        case kMaterialAdamantium: return 10;
        case kMaterialEternium: return 20;
        default: return 0;
    }
}

// With a hammer in each hand the higher status decides, and a tie goes to the left hand.
Item* HammerInHand() {
    Item* right = IsHammer(TypeAtBodyPart(kSlotRightHand)) ? BodyPartItems[kSlotRightHand] : nullptr;
    Item* left = IsHammer(TypeAtBodyPart(kSlotLeftHand)) ? BodyPartItems[kSlotLeftHand] : nullptr;
    if (right == nullptr) return left;
    if (left == nullptr) return right;
    return right->status > left->status ? right : left;
}

// Rolls anew on each call: 40 percent when cursed, 95 when blessed, 80 otherwise. Call it once per
// event and keep the answer.
bool MoneyBeltHolds() {
    if (TypeAtBodyPart(kSlotGirdle) != kItemMoneyBelt) return false;
    const int status = BodyPartItems[kSlotGirdle]->status;
    const int chance = status == kStatusCursed ? 40 : status == kStatusBlessed ? 95 : 80;
    return Random(100) < chance;
}

// Half the amount by which PV exceeds DV, plus 2. PV 6 and DV -4 give 10 / 2 + 2 = 7 turns; armour
// whose DV is at least its PV takes 2.
int32_t ArmourChangeTurns(const Item* item) {
    if (item == nullptr) return 0;
    return std::max(item->pv_mod - item->dv_mod, 0) / 2 + 2;
}

// Picks a slot by weight and returns it if the item there can lose PV, otherwise -1. An empty
// slot, an artifact or a pv_mod of 0 or less yields -1 without a second draw.
int ChooseArmourHitSlot() {
    static const int kWeights[kBodyPartCount] = {10, 5, 50, 5, 10, 0, 0, 1, 1, 3, 5, 3, 0, 0, 0};
    // The weights add up to 93, and the roll must match that sum. A roll of 12 leaves 2 after the
    // head's 10, then -3 after the neck's 5, so the neck is hit.
    int r = Random(93) + 1;
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        if (kWeights[slot] <= 0) continue;
        r -= kWeights[slot];
        if (r > 0) continue;
        const Item* item = BodyPartItems[slot];
        if (item == nullptr || IsArtifact(item) || item->pv_mod <= 0) return -1;
        // Gauntlets shield the rings: if they can lose PV themselves, they take the hit in the
        // ring's place.
        if (slot == kSlotRightRing || slot == kSlotLeftRing) {
            const Item* gauntlets = BodyPartItems[kSlotGauntlets];
            if (gauntlets != nullptr && !IsArtifact(gauntlets) && gauntlets->pv_mod > 0) return kSlotGauntlets;
        }
        return slot;
    }
    return -1;
}

// Every used slot and every pack entry has the same chance, whatever its quantity. With 3 worn
// items and 5 entries, a roll of 4 picks pack entry 1, counted from 0.
Item* RandomCarriedItem(int& slot) {
    const int32_t worn = CountWornItems();
    const int32_t packed = CountBackpackItems();
    slot = -1;
    if (worn + packed == 0) return nullptr;
    int32_t k = Random(worn + packed);
    if (k >= worn) {
        slot = kSlotBackpack;
        return BackpackItem(k - worn);
    }
    for (int s = 0; s < kBodyPartCount; ++s) {
        if (BodyPartItems[s] == nullptr) continue;
        if (k-- == 0) {
            slot = s;
            return BodyPartItems[s];
        }
    }
    return nullptr;
}

// Adds up a bound and rolls below it, so more luck raises the possible maximum while 0 stays
// possible. Items with kPropLuck weigh 3 each. With one of these, the kLucky intrinsic and no
// other bonus, the bound is 3 + 3 = 6 and the result 0 to 5.
int32_t LuckRoll() {
    int64_t a = CountWornWithProperty(kPropLuck);
    int64_t h = 0;
    if (Player.ConditionTimers[kTimerElated] != 0) h += 2;
    if (HasIntrinsic(kLucky)) h += 3;
    if (HasIntrinsic(kFated)) h += 6;
    h += 2 * CountWornWithProtection(kProtLuck) + 4 * CountWornWithProtection(kProtFate);
    if (Player.Birthday == Player.GameClock[3]) h += Random(12) + 2;
    const int mana = EffectiveAttribute(kMana);
    // Mana is the percent chance of a small bonus. At mana 10 the bonus is 0 to 2; from mana 30 on
    // it can reach the cap of 4.
    if (mana >= Random(100) + 1) h += std::min(4, Random(mana / 10 + 2));
    // With no luck at all the bound would be 0, so the roll is skipped.
    if (a + h <= 0) return 0;
    return Random(Clamp32(h + 3 * a));
}

// Adds separate rolls, unlike LuckRoll with its single one, so each source that applies makes its
// own contribution. Two items with kProtDoom add 0 to 15.
int32_t BadLuckRoll() {
    int64_t r = 0;
    if (HasIntrinsic(kCursed)) r += RollDice("2d2");
    // Without unlucky items there is nothing to roll.
    const int n = CountWornWithProtection(kProtBadLuck);
    if (n > 0) r += Random(3 * n);
    if (HasIntrinsic(kDoomed)) r += RollDice("3d5");
    const int m = CountWornWithProtection(kProtDoom);
    if (m > 0) r += Random(8 * m);
    if (Player.GameStatusFlags) r += RollDice("1d200");
    return Clamp32(r);
}

void ClearUnpaidMarks() {
    ForEachCarried([](Item* item) { item->unpaid = 0; });
}

// Uses ItemPrice and counts just the items marked unpaid, while CarriedValue sums ItemValue over
// everything carried.
int32_t UnpaidValue() {
    int64_t sum = 0;
    ForEachCarried([&](const Item* item) {
        if (item->unpaid) sum += ItemPrice(item);
    });
    return Clamp32(sum);
}

int32_t CarriedValue() {
    int64_t sum = 0;
    ForEachCarried([&](const Item* item) { sum += ItemValue(item); });
    return Clamp32(sum);
}

int32_t WornWeight() { return Clamp32(WornWeight64()); }

// Returns a static buffer that the next call overwrites, so copy it if it must last. Each glyph
// appears once, in the order first met.
const char* CarriedItemGlyphs() {
    static char glyphs[64];
    size_t n = 0;
    glyphs[0] = '\0';
    ForEachCarried([&](const Item* item) {
        const char g = ItemGlyph(item);
        // Leaves room for the terminator. strchr also finds the terminator itself, so a zero glyph
        // is never added.
        if (n + 1 < sizeof glyphs && std::strchr(glyphs, g) == nullptr) {
            glyphs[n++] = g;
            glyphs[n] = '\0';
        }
    });
    return glyphs;
}

namespace {

// True when no entry passes the test, which includes an empty or uncreated pack. Worn items are
// not looked at.
template <typename Test>
bool BackpackHasNo(Test test) {
    if (Backpack == nullptr) return true;
    for (const ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item != nullptr && test(node->item)) return false;
    return true;
}

}  // namespace

bool BackpackHasNoPotion() { return BackpackHasNo([](const Item* i) { return ItemClass(i) == kClassPotion; }); }
bool BackpackHasNoFood() { return BackpackHasNo([](const Item* i) { return ItemClass(i) == kClassFood; }); }
bool BackpackHasNoWood() {
    return BackpackHasNo([](const Item* i) { return i->id == kItemLog || i->id == kItemWoodenStick; });
}
bool BackpackHasNoCorpse() { return BackpackHasNo([](const Item* i) { return i->id == kItemCorpse; }); }
bool BackpackHasNoText() {
    return BackpackHasNo([](const Item* i) { return ItemClass(i) == kClassScroll || ItemClass(i) == kClassBook; });
}
bool BackpackHasNoWeapon() {
    return BackpackHasNo([](const Item* i) { return ItemClassWeaponsMerged(i) == kClassWeapon; });
}
bool BackpackHasNoDamaged() { return BackpackHasNo([](const Item* i) { return i->rusty || i->broken; }); }

namespace {

// Indexed by slot, like kSlotShortNames and kSlotClasses; a new or moved slot must change all
// three in step.
const char* const kSlotNames[kBodyPartCount] = {
    "Head", "Neck", "Body", "Girdle", "Cloak", "Right Hand", "Left Hand", "Right Ring",
    "Left Ring", "Bracers", "Gauntlets", "Boots", "Missile Weapon", "Missiles", "Tool",
};
const char* const kSlotShortNames[kBodyPartCount] = {
    "Hd", "Nk", "Bd", "Gd", "Cl", "RH", "LH", "RR", "LR", "Br", "Gt", "Bt", "MW", "Ms", "Tl",
};

constexpr int kDumpWidth = 77;

// The chance of the self-multiplying item is 1 in this many turns; beyond the
// deepest level of the table it stays as it is there.
int32_t MultiplyingItemOdds() { return 1000 - 15 * std::clamp(ItemDangerLevel(), 0, 50); }

// "text" and the weight right-aligned so that the line ends at the dump width.
void LogWithWeight(const std::string& text, int32_t weight) {
    const std::string w = FormatString("%d", weight);
    std::string line = text;
    // Text is cut so that at least one blank precedes the weight. For weight 120 the text gets 77
    // - 3 - 1 = 73 columns.
    const size_t room = kDumpWidth - w.size() - 1;
    if (line.size() > room) line.resize(room);
    line.append(kDumpWidth - w.size() - line.size(), ' ');
    line += w;
    LogText(line.c_str());
}

void LogSectionHead(const char* heading) {
    LogFramedTitle(heading);
    LogText(FormatString("Carried weight: %d of %d stones.", CarriedWeight(),
                         static_cast<int>(CarryingCapacity()))
                .c_str());
}

}  // namespace

const char* BodyPartName(int slot) { return IsWornSlot(slot) ? kSlotNames[slot] : "Backpack"; }
const char* BodyPartShortName(int slot) { return IsWornSlot(slot) ? kSlotShortNames[slot] : "Bp"; }

// Works in a fixed order: settle unpaid items, collect copies and count chaotic items, add the
// copies, then merge. The alignment loss is gathered throughout and applied once at the end.
void CarriedItemsTurnEffects() {
    if (Backpack == nullptr) return;
    int64_t alignment = 0;
    bool changed = false;
    const bool inOpenShop = IsShopAt(Player.pcx, Player.pcy) && IsShopOpen();
    if (!inOpenShop) {
        for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
            Item* item = node->item;
            if (item == nullptr || !item->unpaid) continue;
            item->unpaid = 0;
            changed = true;
            const int64_t value = ItemValue(item);
            // Being away from the shop while it is open counts as theft. A stack of 3 with value
            // 10 then costs 30 here and another 30 below, 60 in all; with the shop closed just the
            // second part applies.
            if (IsShopOpen()) {
                AddThieveryPoints(25);
                alignment -= std::min<int64_t>(50, value * item->quantity);
                ShopkeeperTurnsHostile();
            }
            alignment -= 3 * value;
        }
    }
    // Copies wait here until the walk is over. Inserting them at once would change the list under
    // the loop, and a fresh copy could be visited and multiply in the same turn.
    std::vector<Item*> copies;
    int32_t tainted = 0;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
        Item* item = node->item;
        if (item == nullptr) continue;
        // The chance runs from 1 in 1000 at danger level 0 to 1 in 250 at level 50. The roll comes
        // before the level test, so it is used up in the wilderness too.
        if (item->id == kItemStrangeObject && Random(MultiplyingItemOdds()) == 0 &&
            CurrentLevelType() != kLevelTypeWilderness) {
            Item* copy = CopyItem(item);
            copy->quantity = 1;
            copies.push_back(copy);
        }
        if (ItemHasProperty(item, kPropChaos)) ++tainted;
    }
    for (Item* copy : copies) AddItemToBackpack(copy);
    // Adds between 0 and tainted points. Entries are counted, not quantities, and worn items have
    // no part in it.
    if (tainted > 0) AddCorruptionPoints(Random(tainted + 1));
    // A cleared unpaid mark or a new copy may make entries stackable that were not before.
    if (changed || !copies.empty()) MergeBackpackStacks();
    // The loss is limited to 1000000 before it is narrowed from 64 bits to int.
    if (alignment != 0) ChangeAlignment(static_cast<int>(std::max<int64_t>(alignment, -1000000)));
}

// Every slot gets a line; an empty one is written without a weight.
void WriteEquipmentDump() {
    LogSectionHead("Equipment");
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        const std::string text = FormatString("%-14s: %s", kSlotNames[slot], DescribeItem(item));
        if (item == nullptr)
            LogText(text.c_str());
        else
            LogWithWeight(text, ItemWeight(item));
    }
}

void WriteBackpackDump() {
    LogSectionHead("Backpack");
    if (BackpackIsEmpty()) {
        LogText("The backpack is empty.");
        return;
    }
    int32_t lastClass = -1;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
        const int32_t c = ItemClass(node->item);
        // Prints a heading whenever the class changes. Because the pack is kept sorted, each class
        // gets a single heading.
        if (c != lastClass) {
            LogText(FormatString("%s ('%c')", ItemClassName(c), ClassGlyph(c)).c_str());
            lastClass = c;
        }
        LogWithWeight(FormatString("   %s", DescribeItem(node->item)), ItemWeight(node->item));
    }
}

namespace {
int32_t ArmourWornSwitch = 1;
}  // namespace

// The caller owns the copy and the worn item stays put. An empty slot gives null, but the backpack
// or an illegal slot is fatal.
Item* CopyItemAtBodyPart(int slot) {
    if (slot == kSlotBackpack) FatalError("Invalid body part to copy a single item from.");
    CheckWorkSlot(slot);
    return BodyPartItems[slot] != nullptr ? CopyItem(BodyPartItems[slot]) : nullptr;
}

// Any nonzero value is stored as 1, so ArmourFullyWorn answers exactly 0 or 1.
void SetArmourFullyWorn(int on) { ArmourWornSwitch = on ? 1 : 0; }
int ArmourFullyWorn() { return ArmourWornSwitch; }

namespace {

// Nothing on the body, an empty pack, and armour is put on and taken off in turns.
void ResetInventory() {
    // Must come first, since InitializeInventory would overwrite the slot pointers without freeing
    // their items.
    DoneInventory();
    InitializeInventory();
    ArmourWornSwitch = 1;
}

const ResetRegistration kInventoryReset{ResetStage::kItems, "body and backpack", ResetInventory};

}  // namespace

// A wand in the pack always makes this false. Wands held in the hands count just when
// Zap_Wands_In_Hand is set; otherwise they are ignored and the answer is true.
bool NoWandToZap() {
    if (!BackpackHasNo([](const Item* i) { return ItemClass(i) == kClassWand; })) return false;
    if (IsConfigTrue("Zap_Wands_In_Hand"))
        return ClassAtBodyPartOrNone(kSlotRightHand) != kClassWand &&
               ClassAtBodyPartOrNone(kSlotLeftHand) != kClassWand;
    return true;
}

}  // namespace varn
