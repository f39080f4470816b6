// The two full-screen item menus (single choice with class filters on the fly,
// and multi-select with marks the caller reads afterwards), the item filters
// they use, and the screen of known item types.
#pragma once

#include <cstdint>

#include "items/item_lists.h"

namespace varn {

// Filters beyond the classes 0..22.
enum ItemFilter : int32_t {
    kFilterText = 24,
    kFilterAll = 25,
    kFilterUnpaid = 26,
    kFilterMeleeWeapons = 27,
    kFilterActiveTools = 28,
    kFilterCursed = 29,
    kFilterWood = 30,
    kFilterCorpses = 31,
    kFilterClothing = 32,
    kFilterAmuletsTools = 33,
    kFilterDamaged = 34,
    kFilterMetal = 35,
    kFilterIngots = 36,
    kFilterBrewable = 37,
    kFilterStatusUnknown = 38,
};

bool ItemPassesFilter(const Item* item, int32_t filter);
// The heading of a filter; fatal for a filter that has none.
const char* FilterName(int32_t filter);
// The filter a glyph typed in the menu selects; fatal for another glyph.
int32_t FilterOfGlyph(int glyph);
bool IsClassGlyph(int character);

// A new list whose nodes borrow the passing items of the list (in its order);
// release it with ClearItemListShallow.
ItemListNode* FilterItemList(ItemListNode* first, int32_t filter);

// The position of the chosen entry in the list given, or -1. An empty prompt,
// or one that begins with '+' (the title after it), makes the menu a view
// that offers no letters to choose.
int32_t ChooseItemFromList(ItemListNode* head, const char* prompt, int32_t filter);
// The multi-select menu; the marks must be set up for the same list.
void ChooseSeveralItems(ItemListNode* head, const char* prompt);
// How many entries before `node` begin the page that ends at it.
int32_t MenuPageStart(ItemListNode* first, ItemListNode* node, int32_t pageSize);

// Multi-select marks, one per entry of a list; one set exists at a time.
void InitializeNiceItemChoosing(ItemListNode* head);
int NiceItemChosen(int32_t n);
void MarkNiceItemChosen(int32_t n);
void DoneNiceItemChoosing();

// The known-items command.
void ShowKnownItems();

}  // namespace varn
