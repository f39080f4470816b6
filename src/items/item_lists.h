// Item lists (a dummy head node, then the entries in a fixed order with equal
// items merged into stacks), the floor item map of the current level with its
// share of the level file, the map glyphs of items, and the item subsystem's
// initialiser and finisher.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "items/items.h"

namespace varn {

struct ItemListNode {
    Item* item;
    ItemListNode* next;
};

// Lists. A list is passed as its head; entry n counts from 0 after the head.
ItemListNode* CreateItemList();
// Where a new entry goes: in the list's order, at the end but a statue in
// front (a heap on the floor), or at the end.
enum class ListPlacement { Sorted, StatueFirst, Append };
// 1 when a node was inserted, 0 when the item merged into a stack (and was
// deleted).
int AddItemToList(ItemListNode* head, Item* item, ListPlacement placement);
ItemListNode* FindStackableItem(ItemListNode* head, const Item* item);
void DeleteItemFromList(ItemListNode* head, Item* item);  // this very record
void RemoveItemFromList(ItemListNode* head, const Item* item);  // by identity and quantity
// Takes `quantity` out of this very entry: the stack shrinks, or the entry is
// unlinked and freed with its record when nothing of it is left. Callers that
// hold the entry use this, since identical entries need not be stacked.
void TakeFromListEntry(ItemListNode* head, Item* entry, int32_t quantity);
void DeleteListNode(ItemListNode* node);
void ClearItemList(ItemListNode* head);
void ClearItemListShallow(ItemListNode* head);  // borrowed items stay alive
int32_t CountListItems(const ItemListNode* head);
ItemListNode* ListEntry(ItemListNode* head, int32_t n);
Item* ListItem(ItemListNode* head, int32_t n);
void UnlinkListEntry(ItemListNode* head, int32_t n);
int32_t ItemListIndex(const ItemListNode* first, const Item* item);
bool ListHasClass(int32_t itemClass, const ItemListNode* head);
int32_t CountClassInList(const ItemListNode* first, int32_t itemClass);
int32_t ListWeight(const ItemListNode* first);
int32_t ListValue(const ItemListNode* first);

// The floor of the current level; x first.
ItemListNode* ItemsAt(int x, int y);
bool HasItemsAt(int x, int y);
int32_t CountItemsAt(int x, int y);
int AddItemToStackAt(int x, int y, Item* item);
int PlaceItemAt(int x, int y, Item* item);
void DeleteItemAt(int x, int y, Item* item);
void RemoveItemAt(int x, int y, const Item* item);
void TakeItemsFromHeap(int x, int y, const Item* item);
void DeleteItemsAt(int x, int y);
void UnlinkItemsAt(int x, int y);
void ResortItemsAt(int x, int y);
void MoveItemsBetween(int x1, int y1, int x2, int y2);
Item* FindTypeAt(int32_t type, int x, int y);
bool NoFoodAt(int x, int y);
bool MoneyLiesAt(int x, int y);
void ClearItemMap();
// Visits every list head in the whole storage of the floor map, squares beyond
// the current level's edges included; the visitor must not change the floor.
void ForEachFloorList(const std::function<void(int x, int y, const ItemListNode* head)>& visit);
// The level file's floor items: the count of squares, then each square's
// head and its item records. The FILE forms run on a stream of their own.
void SaveLevelItems(RecordStream& out);
void RestoreLevelItems(RecordStream& in);
void SaveLevelItems(std::FILE* file);
void RestoreLevelItems(std::FILE* file);

// The type and the special value of the first item on a square; -1 and 0
// when the square holds none.
int32_t TopItemTypeAt(int x, int y);
int32_t TopItemSpecialAt(int x, int y);

// Map glyphs.
char ClassGlyph(int32_t itemClass);
char TypeGlyph(int32_t type);
char ItemGlyph(const Item* item);

// Type ids sorted by singular name (ties in id order), put in order when
// first asked for.
const int32_t* ItemTypesByName();

// Prepares the item-type tables and allocates the floor item map.
void InitializeItemList();
// Deletes every floor stack and frees the item map.
void DoneItemList();

// After a step: picks up what the Auto_Pickup option names.
void AutoPickup();

}  // namespace varn
