/*
 * Keeps singly linked item lists behind a dummy head node, and one such list for each occupied
 * square of the current level. The floor functions find a square's head, let the list functions do
 * the work, and drop the head once its last entry is gone, so an empty square is a null head. A
 * list owns its nodes and items, and adding an item hands it over; the unlinking and shallow
 * functions are the exceptions that leave items alive. Loading a level first clears the map and
 * then adds the stored items square by square.
 */
#include "items/item_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "core/resets.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/item_generation.h"
#include "magic/spells.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/player.h"
#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/record_codec.h"
#include "world/religion.h"

namespace varn {


namespace {

// One list head per square of the current level; fixed storage, so that no
// level change allocates. Square (x, y) is entry x + y * kMaxMapWidth.
ItemListNode* ItemMapHeads[kMaxMapSquares];
// Entries from this one on have held no list since the map was last cleared,
// so that clearing it (twice at every level loaded) need not go over them.
int32_t headsInUse = 0;

// More entries than any square can sensibly hold: a count beyond it is damage.
constexpr int32_t kMaxStacksPerSquare = 100000;

// The head of one square's stacks in the level file; its items follow.
struct ItemSquare {
    int32_t stacks;
    uint8_t x;
    uint8_t y;
};

// A square is saved when it has a head, and a head in use has at least one entry, so a stack count
// of 0 is rejected along with counts above the limit.
constexpr FieldSpec kItemSquareFields[] = {
    RECORD_FIELD(ItemSquare, stacks).Range(1, kMaxStacksPerSquare),
    RECORD_FIELD(ItemSquare, x).Valid(IsMapColumn),
    RECORD_FIELD(ItemSquare, y).Valid(IsMapRow),
};
constexpr RecordLayout kItemSquareRecord = MakeLayout("item square", kItemSquareFields);
// The stored fields take 4 + 1 + 1 = 6 bytes. The struct in memory may be padded to more, so its
// own size must not stand in for this figure.
static_assert(kItemSquareRecord.bytes == 6);

constexpr FieldSpec kItemSquareCount = ValueField<int32_t>("item square count").Valid(FitsOnMap);

// Gives the slot itself, so callers can both read and replace the head. It checks no bounds: the
// coordinates have to pass IsOnMap or CheckSquare first.
ItemListNode*& HeadSlot(int x, int y) { return ItemMapHeads[x + y * kMaxMapWidth]; }

bool IsSpellBook(const Item* item) { return item != nullptr && item->id == kItemSpellBook; }

// Whether a new item belongs in front of an entry in the list order.
bool GoesBefore(const Item* item, const Item* entry) {
    const int32_t ci = ItemClass(item);
    const int32_t ce = ItemClass(entry);
    // The class decides first, lower classes in front. The comparisons in this function are
    // strict, so a tie answers false and the new item goes on past its equals.
    if (ce != ci) return ce > ci;
    // A spell book walks past entries of its class that are not spell books, and among spell books
    // it goes by the sort position of the spell held in `special`.
    if (IsSpellBook(item)) {
        if (!IsSpellBook(entry)) return false;
        return GetSpellSortPosition(entry->special) > GetSpellSortPosition(item->special);
    }
    return entry->unique_id > item->unique_id;
}

void AddQuantity(Item* stack, int32_t amount) {
    // The sum is taken in 64 bits so that it cannot wrap. A stack of 2147483600 given 100 more
    // stops at 2147483647, and the surplus is lost.
    const int64_t q = static_cast<int64_t>(stack->quantity) + amount;
    stack->quantity = static_cast<int32_t>(std::min<int64_t>(q, INT32_MAX));
}

// Stands in front of HeadSlot, which would otherwise index outside the array. FatalError does not
// return, so code after this call can rely on the coordinates.
void CheckSquare(int x, int y) {
    if (!IsOnMap(x, y)) FatalError("Coordinates for item list out of range (%d, %d).", x, y);
}

// After a change on a square the player sees: remember it and mark it.
void ShowSquareChange(int x, int y, bool opaqueToo) {
    if (!IsInView(x, y) || FileOperationInProgress) return;
    // A dark square in view is marked but not remembered, unless it is a door or, for callers that
    // pass `opaqueToo`, something that blocks sight.
    if (IsLit(x, y) || IsDoorTile(x, y) || (opaqueToo && BlocksSight(x, y))) MakePlaceKnown(x, y, 1, DetectMode::On);
    MarkSquare(x, y);
}

// Keeps the rule that a head on the map has at least one entry. MoveItemsBetween, TopItemTypeAt
// and TopItemSpecialAt read head->next->item without a check and would follow a null pointer if an
// empty head stayed behind.
void DropHeadIfEmpty(int x, int y) {
    ItemListNode*& head = HeadSlot(x, y);
    if (head != nullptr && head->next == nullptr) {
        DeleteListNode(head);
        head = nullptr;
    }
}

}  // namespace

ItemListNode* CreateItemList() {
    // The nothrow form returns null on failure, which lets the shortage end in FatalError instead
    // of an exception.
    ItemListNode* node = new (std::nothrow) ItemListNode{nullptr, nullptr};
    if (node == nullptr) FatalError("Out of memory while creating a item list.");
    return node;
}

// Starts behind the dummy head, whose item is null, and returns the first node whose item can take
// the new one, or null when a new node is needed.
ItemListNode* FindStackableItem(ItemListNode* head, const Item* item) {
    if (head == nullptr) return nullptr;
    for (ItemListNode* node = head->next; node != nullptr; node = node->next)
        if (ItemsCanStack(node->item, item)) return node;
    return nullptr;
}

// Takes ownership of the item. After a result of 0 the caller's pointer is dead, because the
// quantity went into an existing stack and the record was deleted; after 1 the list holds that
// very record.
int AddItemToList(ItemListNode* head, Item* item, ListPlacement placement) {
    if (head == nullptr) FatalError("Trying to add an item to a missing item list.");
    if (item == nullptr) FatalError("Trying to add a NULL item to an item list.");
    // The long count form is off during the comparisons. Both exits set it to 1 and not to its
    // former value, so a caller that wants another setting must set it again.
    SetLongCountForm(0);
    if (ItemListNode* stack = FindStackableItem(head, item)) {
        AddQuantity(stack->item, item->quantity);
        DeleteItem(item);
        SetLongCountForm(1);
        return 0;
    }
    ItemListNode* node = CreateItemList();
    node->item = item;
    ItemListNode* prev = head;
    // `prev` ends on the node after which the new one goes. Sorted stops before the first entry
    // that must follow the item; a statue under StatueFirst leaves `prev` on the dummy head and so
    // becomes the first entry; everything else runs to the end.
    if (placement == ListPlacement::Sorted) {
        while (prev->next != nullptr && !GoesBefore(item, prev->next->item)) prev = prev->next;
    } else if (!(placement == ListPlacement::StatueFirst && item->id == kItemStatue)) {
        while (prev->next != nullptr) prev = prev->next;
    }
    node->next = prev->next;
    prev->next = node;
    SetLongCountForm(1);
    return 1;
}

// Matches by address and frees the whole stack whatever its quantity, so the caller's pointer is
// dead afterwards. A null head skips the loop and ends in the fatal error, as does an item that is
// not in the list.
void DeleteItemFromList(ItemListNode* head, Item* item) {
    for (ItemListNode* prev = head; prev != nullptr && prev->next != nullptr; prev = prev->next) {
        ItemListNode* node = prev->next;
        if (node->item == item) {
            prev->next = node->next;
            DeleteListNode(node);
            return;
        }
    }
    FatalError("Trying to delete a non-existent item ('%s').", DescribeItem(item));
}

namespace {

// Shrinks the stack after `prev`, or unlinks and frees it when `quantity`
// covers it.
void TakeAfter(ItemListNode* prev, int32_t quantity) {
    ItemListNode* node = prev->next;
    // Taking 3 from a stack of 5 leaves 2. Taking 5, or even 7, frees the entry, so an entry with
    // quantity 0 is not left behind and an excess is not reported.
    if (node->item->quantity > quantity) {
        node->item->quantity -= quantity;
    } else {
        prev->next = node->next;
        DeleteListNode(node);
    }
}

}  // namespace

// Here `item` is a pattern that stays with the caller. The first identical entry gives up to
// `item->quantity`; if it holds less, the remainder is not taken from a later identical entry.
void RemoveItemFromList(ItemListNode* head, const Item* item) {
    for (ItemListNode* prev = head; prev != nullptr && prev->next != nullptr; prev = prev->next) {
        if (!ItemsAreIdentical(prev->next->item, item)) continue;
        TakeAfter(prev, item->quantity);
        return;
    }
    FatalError("Trying to remove a non-existent item ('%s').", DescribeItem(item));
}

void TakeFromListEntry(ItemListNode* head, Item* entry, int32_t quantity) {
    for (ItemListNode* prev = head; prev != nullptr && prev->next != nullptr; prev = prev->next) {
        if (prev->next->item != entry) continue;
        TakeAfter(prev, quantity);
        return;
    }
    FatalError("Trying to remove a non-existent item ('%s').", DescribeItem(entry));
}

// Frees the item along with the node. Code that wants to keep the item must clear node->item first
// or delete the node directly, as UnlinkListEntry does.
void DeleteListNode(ItemListNode* node) {
    if (node == nullptr) return;
    if (node->item != nullptr) DeleteItem(node->item);
    delete node;
}

void ClearItemList(ItemListNode* head) {
    if (head == nullptr) return;
    ItemListNode* node = head->next;
    // The chain is cut off before the first item is freed, so whatever DeleteItem sets off finds
    // an empty list and not half-freed nodes. The head itself survives for further use.
    head->next = nullptr;
    while (node != nullptr) {
        ItemListNode* next = node->next;
        DeleteListNode(node);
        node = next;
    }
}

// Frees the head as well, unlike ClearItemList, so the caller's head pointer is dead afterwards.
// The items are left untouched and need another owner.
void ClearItemListShallow(ItemListNode* head) {
    ItemListNode* node = head;
    while (node != nullptr) {
        ItemListNode* next = node->next;
        node->item = nullptr;
        delete node;
        node = next;
    }
}

int32_t CountListItems(const ItemListNode* head) {
    if (head == nullptr) return 0;
    int32_t n = 0;
    for (const ItemListNode* node = head->next; node != nullptr; node = node->next) ++n;
    return n;
}

ItemListNode* ListEntry(ItemListNode* head, int32_t n) {
    // A null head counts as 0 entries, so every `n` is then refused before head->next is read.
    // With three entries, 0 to 2 are legal.
    const int32_t count = CountListItems(head);
    if (n < 0 || n >= count)
        FatalError("Trying to retrieve an illegal item list entry (#%ld/%ld)", static_cast<long>(n),
                   static_cast<long>(count));
    ItemListNode* node = head->next;
    for (int32_t k = 0; k < n; ++k) node = node->next;
    return node;
}

Item* ListItem(ItemListNode* head, int32_t n) { return ListEntry(head, n)->item; }

// Frees the node but not its item, which the caller has to hold already. It does not know the
// floor map, so an emptied floor list would keep its head.
void UnlinkListEntry(ItemListNode* head, int32_t n) {
    if (n < 0 || n >= CountListItems(head))
        FatalError("Trying to remove an illegal item list entry (#%ld)", static_cast<long>(n));
    ItemListNode* prev = head;
    // Walking n steps from the dummy head stops one entry early: for n = 2, `prev` is entry 1 and
    // the node after it is the one to unlink.
    for (int32_t k = 0; k < n; ++k) prev = prev->next;
    ItemListNode* node = prev->next;
    prev->next = node->next;
    delete node;
}

// Counts from the node it is given. Pass head->next to get numbers that fit ListEntry; given the
// head, the dummy takes 0 and the first entry is 1.
int32_t ItemListIndex(const ItemListNode* first, const Item* item) {
    int32_t n = 0;
    for (const ItemListNode* node = first; node != nullptr; node = node->next, ++n)
        if (node->item == item) return n;
    FatalError("Item %s does not exist on item list.", DescribeItem(item));
}

bool ListHasClass(int32_t itemClass, const ItemListNode* head) {
    if (head == nullptr) return false;
    for (const ItemListNode* node = head->next; node != nullptr; node = node->next)
        if (ItemClass(node->item) == itemClass) return true;
    return false;
}

// Adds up quantities, not entries: stacks of 3 and 4 of the class give 7. Nodes without an item
// are skipped, so either the head or the first entry may be passed.
int32_t CountClassInList(const ItemListNode* first, int32_t itemClass) {
    int64_t n = 0;
    for (const ItemListNode* node = first; node != nullptr; node = node->next)
        if (node->item != nullptr && ItemClass(node->item) == itemClass) n += node->item->quantity;
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

int32_t ListWeight(const ItemListNode* first) {
    int64_t w = 0;
    // Hands every node's item to ItemWeight, the null item of a dummy head included if the head is
    // passed; CountClassInList and ListValue skip such nodes.
    for (const ItemListNode* node = first; node != nullptr; node = node->next) w += ItemWeight(node->item);
    return static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

int32_t ListValue(const ItemListNode* first) {
    int64_t v = 0;
    for (const ItemListNode* node = first; node != nullptr; node = node->next)
        if (node->item != nullptr) v += ItemValue(node->item);
    return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
}

// Null means an empty square, and a square off the map is fatal. HasItemsAt is the form that
// accepts any coordinates.
ItemListNode* ItemsAt(int x, int y) {
    CheckSquare(x, y);
    return HeadSlot(x, y);
}

bool HasItemsAt(int x, int y) { return IsOnMap(x, y) && HeadSlot(x, y) != nullptr; }

int32_t CountItemsAt(int x, int y) { return HasItemsAt(x, y) ? CountListItems(HeadSlot(x, y)) : 0; }

// Changes the list without showing anything, which is why loading a level uses it; PlaceItemAt
// adds the display. The item is handed over as in AddItemToList.
int AddItemToStackAt(int x, int y, Item* item) {
    CheckSquare(x, y);
    ItemListNode*& head = HeadSlot(x, y);
    if (head == nullptr) {
        head = CreateItemList();
        // The distance of the slot from the array's start is its entry number. A new head in entry
        // 130 raises the bound to 131, and without this ClearItemMap could stop short of the list.
        headsInUse = std::max(headsInUse, static_cast<int32_t>(&head - ItemMapHeads) + 1);
    }
    return AddItemToList(head, item, ListPlacement::Sorted);
}

int PlaceItemAt(int x, int y, Item* item) {
    if (!IsOnMap(x, y))
        FatalError("Trying to add an item at (%d, %d <-> %d, %d) [%d, %d: %d].", x, y, MapWidth(),
                   MapHeight(), Player.mdl, Player.sdl, CurrentLevelType());
    const int result = AddItemToStackAt(x, y, item);
    // The item may already have been deleted by a merge, so from here on only the coordinates are
    // used.
    ShowSquareChange(x, y, false);
    return result;
}

// An empty square hands a null list to DeleteItemFromList, which treats it as a missing item and
// ends in a fatal error.
void DeleteItemAt(int x, int y, Item* item) {
    DeleteItemFromList(ItemsAt(x, y), item);
    DropHeadIfEmpty(x, y);
}

void RemoveItemAt(int x, int y, const Item* item) {
    RemoveItemFromList(ItemsAt(x, y), item);
    DropHeadIfEmpty(x, y);
}

// Stricter than RemoveItemAt: asking for more than the matching stack holds is fatal, and the
// square is shown again afterwards. `item` is only a pattern and stays with the caller.
void TakeItemsFromHeap(int x, int y, const Item* item) {
    ItemListNode* head = ItemsAt(x, y);
    if (head == nullptr) FatalError("No item list at (%d, %d).", x, y);
    ItemListNode* prev = head;
    while (prev->next != nullptr && !ItemsAreIdentical(prev->next->item, item)) prev = prev->next;
    ItemListNode* node = prev->next;
    if (node == nullptr)
        FatalError("Item '%s' not discovered in item heap at (%d, %d).", DescribeItem(item), x, y);
    if (node->item->quantity < item->quantity)
        FatalError("Not enough items (%s) at %d, %d (%d instead of %d).", DescribeItem(item), x, y,
                   node->item->quantity, item->quantity);
    if (node->item->quantity > item->quantity) {
        node->item->quantity -= item->quantity;
    } else {
        prev->next = node->next;
        DeleteListNode(node);
        DropHeadIfEmpty(x, y);
    }
    ShowSquareChange(x, y, true);
}

void DeleteItemsAt(int x, int y) {
    ItemListNode* head = ItemsAt(x, y);
    if (head == nullptr) FatalError("No deletable item list at (%d, %d).", x, y);
    // ClearItemList keeps the head, so that is freed separately, and the slot is emptied so that
    // it does not point at freed memory.
    ClearItemList(head);
    DeleteListNode(head);
    HeadSlot(x, y) = nullptr;
}

// Lets go of the list without freeing it. The caller must have fetched the head with ItemsAt
// beforehand, or its nodes and items can no longer be reached.
void UnlinkItemsAt(int x, int y) {
    if (ItemsAt(x, y) == nullptr) FatalError("No removable item at (%d, %d).", x, y);
    HeadSlot(x, y) = nullptr;
}

void ResortItemsAt(int x, int y) {
    ItemListNode* old = ItemsAt(x, y);
    if (old == nullptr) return;
    // With the slot empty, PlaceItemAt builds a fresh list while the loop still walks the old
    // nodes. Items changed since they were placed get their proper order, and stacks that have
    // become equal merge.
    HeadSlot(x, y) = nullptr;
    const bool revealing = FeatureAt(x, y) == kFeatureAltar && AltarAlignment() == AlignmentBand();
    for (ItemListNode* node = old->next; node != nullptr; node = node->next) {
        Item* item = node->item;
        // Placing may delete the item in a merge, so the old node gives it up first.
        node->item = nullptr;
        if (item == nullptr) continue;
        // Set before the item is placed, so that the stacking comparison sees the new status.
        if (revealing) item->status_known = 1;
        PlaceItemAt(x, y, item);
    }
    ClearItemListShallow(old);
}

void MoveItemsBetween(int x1, int y1, int x2, int y2) {
    CheckSquare(x1, y1);
    CheckSquare(x2, y2);
    // On one and the same square the loop would not end, since each item taken would be put
    // straight back. Such a call only sorts the square again.
    if (x1 != x2 || y1 != y2) {
        while (HasItemsAt(x1, y1)) {
            // Taking the whole stack frees its record, so a copy serves first as the pattern and
            // then as the item placed. Placing has to come last, because a merge there deletes the
            // copy.
            Item* copy = CopyItem(HeadSlot(x1, y1)->next->item);
            TakeItemsFromHeap(x1, y1, copy);
            PlaceItemAt(x2, y2, copy);
        }
    }
    ResortItemsAt(x2, y2);
    if (IsInView(x1, y1)) MarkSquare(x1, y1);
    if (IsInView(x2, y2)) MarkSquare(x2, y2);
}

Item* FindTypeAt(int32_t type, int x, int y) {
    if (!HasItemsAt(x, y)) return nullptr;
    for (ItemListNode* node = HeadSlot(x, y)->next; node != nullptr; node = node->next)
        if (node->item != nullptr && node->item->id == type) return node->item;
    return nullptr;
}

// True needs a heap that lacks food; a bare square or one off the map answers false.
bool NoFoodAt(int x, int y) {
    if (!HasItemsAt(x, y)) return false;
    return !ListHasClass(kClassFood, HeadSlot(x, y));
}

bool MoneyLiesAt(int x, int y) { return FindTypeAt(kItemGold, x, y) != nullptr; }

void ClearItemMap() {
    // A list that freeing an item put on the map meanwhile counts again.
    const int32_t end = headsInUse;
    // Reset before anything is freed, so that AddItemToStackAt can raise it again meanwhile. With
    // `end` at 200, a list that appears in entry 250 sets it to 251 and the loop runs on to reach
    // it; one that appears behind `k` stays counted for the next clearing.
    headsInUse = 0;
    for (int32_t k = 0; k < end || k < headsInUse; ++k) {
        ItemListNode*& head = ItemMapHeads[k];
        if (head == nullptr) continue;
        ClearItemList(head);
        DeleteListNode(head);
        head = nullptr;
    }
}

namespace {
const ResetRegistration kFloorItemsReset{ResetStage::kItems, "floor items", ClearItemMap};
}  // namespace

void ForEachFloorList(const std::function<void(int x, int y, const ItemListNode* head)>& visit) {
    // Undoes the index sum of HeadSlot: entry 5 + 2 * kMaxMapWidth gives x = 5 and y = 2.
    for (int k = 0; k < kMaxMapSquares; ++k)
        if (ItemMapHeads[k] != nullptr) visit(k % kMaxMapWidth, k / kMaxMapWidth, ItemMapHeads[k]);
}

// Two passes, since the number of occupied squares stands before the first of them in the stream.
// `k` numbers the items across all squares, and RestoreLevelItems counts in the same way.
void SaveLevelItems(RecordStream& out) {
    const int w = std::min(MapWidth(), kMaxMapWidth);
    const int h = std::min(MapHeight(), kMaxMapHeight);
    int32_t occupied = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (HeadSlot(x, y) != nullptr) ++occupied;
    WriteValue(out, kItemSquareCount, occupied);
    int32_t k = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            ItemListNode* head = HeadSlot(x, y);
            if (head == nullptr) continue;
            const ItemSquare square{CountListItems(head), static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
            WriteRecord(out, kItemSquareRecord, &square);
            for (ItemListNode* node = head->next; node != nullptr; node = node->next) WriteItem(out, *node->item, k++);
        }
    }
}

// A count, square or item that cannot be read ends the loading at once, and what was placed before
// it stays on the map.
void RestoreLevelItems(RecordStream& in) {
    ClearItemMap();
    int32_t occupied = 0;
    if (!ReadValue(in, kItemSquareCount, occupied)) return;
    int32_t k = 0;
    for (int32_t i = 0; i < occupied; ++i) {
        ItemSquare square{};
        if (!ReadRecord(in, kItemSquareRecord, &square, i)) return;
        for (int32_t s = 0; s < square.stacks; ++s) {
            Item* item = RestoreItem(in, k++);
            if (item == nullptr) return;
            // The stored count is of records, not of resulting entries: an item that can stack
            // with one already placed merges, and the square ends up with fewer entries.
            AddItemToStackAt(square.x, square.y, item);
        }
    }
}

void SaveLevelItems(std::FILE* file) { WithRecordStream(file, SaveLevelItems); }
void RestoreLevelItems(std::FILE* file) { WithRecordStream(file, RestoreLevelItems); }

int32_t TopItemTypeAt(int x, int y) {
    return HasItemsAt(x, y) ? HeadSlot(x, y)->next->item->id : -1;
}

int32_t TopItemSpecialAt(int x, int y) {
    return HasItemsAt(x, y) ? HeadSlot(x, y)->next->item->special : 0;
}

char ClassGlyph(int32_t itemClass) {
    // Guards the table lookup, so a class number outside the table shows as '?'.
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES) return '?';
    return ClassGlyphs[itemClass];
}

char TypeGlyph(int32_t type) { return ClassGlyph(TypeClass(type)); }

// Stones, boulders and statues are settled before the glyph of the class. A statue looks like the
// monster whose type is in `special`; no item at all gives a blank.
char ItemGlyph(const Item* item) {
    if (item == nullptr) return ' ';
    if (item->id == kItemStone || item->id == kItemBoulder) return '*';
    if (item->id == kItemStatue) return static_cast<char>(MonsterTypeSymbol(item->special));
    return TypeGlyph(item->id);
}

// Checks the item-type table before a game can use it: all four damage bounds of every type must
// be at least 1. The rarities are recomputed first, since the artifact count further down asks for
// them.
void InitializeItemList() {
    RecomputeItemRarities();
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const ItemType& row = ItemTypes[t];
        if (row.memin_damage < 1)
            FatalError("Invalid 'memin_damage' for item #%d (%s, %d).", t, row.name, row.memin_damage);
        if (row.memax_damage < 1)
            FatalError("Invalid 'memax_damage' for item #%d (%s, %d).", t, row.name, row.memax_damage);
        if (row.mimin_damage < 1)
            FatalError("Invalid 'mimin_damage' for item #%d (%s, %d).", t, row.name, row.mimin_damage);
        if (row.mimax_damage < 1)
            FatalError("Invalid 'mimax_damage' for item #%d (%s, %d).", t, row.name, row.mimax_damage);
    }
    ResetItemKnowledge();
    ClearItemMap();
    int32_t artifacts = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (IsArtifactType(t) && ItemTypeRarity(t) > 0) ++artifacts;
    constexpr int32_t kGuardianNames = 64;
    // 64 artifacts with a rarity above 0 still pass, and the 65th is fatal. Adding artifact types
    // or changing rarities can therefore stop the program at start.
    if (artifacts > kGuardianNames)
        FatalError("Create more guardian names... there are %d non-unique artifacts and but %d guardian names.",
                   artifacts, kGuardianNames);
    ShuffleAppearances();
}

void DoneItemList() { ClearItemMap(); }

const int32_t* ItemTypesByName() {
    // The names never change, and most games never list the types by name.
    static const std::array<int32_t, NUM_ITEM_TYPES> order = [] {
        std::array<int32_t, NUM_ITEM_TYPES> o;
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) o[t] = t;
        // strcmp orders by byte value, so capitals come before small letters. The array is sorted
        // once and lives as long as the program, so the returned pointer stays good.
        std::stable_sort(o.begin(), o.end(), [](int32_t a, int32_t b) {
            return std::strcmp(ItemTypes[a].name, ItemTypes[b].name) < 0;
        });
        return o;
    }();
    return order.data();
}

}  // namespace varn
