/*
 * Decides which items pass a filter and runs the full-screen menus over item lists. A menu copies
 * the list's item pointers into a vector, then repeats drawing a page, reading a key, and moving,
 * filtering or choosing. Choosing one item returns its position in the unfiltered list. Choosing
 * several toggles marks kept in one shared vector, so InitializeNiceItemChoosing must run on the
 * list first, and the marks are read by position before DoneNiceItemChoosing drops them. Page
 * sizes count class headings as well as entries, and drawing and paging must agree on that.
 */
#include "items/item_menus.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <cstring>
#include <string>
#include <vector>

#include "core/resets.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/items.h"
#include "player/derived.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/print.h"

namespace varn {

namespace {


// The marks of the one multi-select menu that can be open.
std::vector<int> ChosenMarks;

// Also run as a reset, so that marks of a menu left open do not carry over.
void ForgetChosenMarks() { ChosenMarks.clear(); }
const ResetRegistration kItemMenusReset{ResetStage::kItems, "item menus", ForgetChosenMarks};

const char kClassGlyphs[] = "[[[[[[['~((}/]{=\\!?\"%$*";

bool IsIngot(int32_t type) {
    return type == kItemIronIngot || type == kItemMithrilIngot || type == kItemAdamantiumIngot ||
           type == kItemEterniumIngot;
}

bool MenuColours() { return IsConfigTrue("Colored_Menus"); }

// With colours switched off no colour is set at all, not even the return to grey.
void SetMenuColour(int colour) {
    if (MenuColours()) SetColor(colour);
}

// Red for a known curse, green for a known blessing; money stays plain.
int EntryColour(const Item* item) {
    // An item whose status is not yet known is drawn in grey like a plain one, so the colour does
    // not give the status away.
    if (!IsConfigTrue("Nice_Stuff") || !item->status_known || ItemClass(item) == kClassMoney)
        return kColorGrey;
    if (item->status == kStatusCursed) return kColorRed;
    if (item->status == kStatusBlessed) return kColorGreen;
    return kColorGrey;
}

void PutRow(int row, const std::string& text, int colour) {
    MoveCursor(0, row);
    // Cleared before writing, because a shorter text would leave the end of the old row standing.
    ClearToEndOfLineNoRefresh();
    SetMenuColour(colour);
    std::string cut = text;
    const int cols = ScreenColumns();
    // The last column stays free: on 80 columns at most 79 characters are written. The lower bound
    // of 0 keeps a tiny screen from turning into a huge unsigned size.
    if (static_cast<int>(cut.size()) > cols - 1) cut.resize(static_cast<size_t>(std::max(cols - 1, 0)));
    WindowPutString(cut.c_str(), 0);
    SetMenuColour(kColorGrey);
}

std::string Centred(const char* title) {
    const int cols = ScreenColumns() - 1;
    const std::string core = FormatString(" %s ", title);
    // On 80 columns the line is 79 wide. "Known items" with its blanks takes 13, so 33 dashes go
    // on each side; with an odd remainder the right side gets one more. An overlong title gets no
    // dashes and is cut by PutRow.
    const int side = std::max(0, (cols - static_cast<int>(core.size())) / 2);
    std::string line(static_cast<size_t>(side), '-');
    line += core;
    line.append(static_cast<size_t>(std::max(0, cols - static_cast<int>(line.size()))), '-');
    return line;
}

// The entry text with its weight at the right edge.
std::string EntryLine(char prefix, char letter, const Item* item) {
    const int cols = ScreenColumns() - 1;
    const std::string weight = FormatString("%d", ItemWeight(item));
    std::string line;
    // A prefix of 0 means no mark column, as in the menu that picks one item.
    if (prefix != 0) line += prefix;
    line += letter;
    line += " - ";
    line += DescribeItem(item);
    const size_t room = static_cast<size_t>(std::max(0, cols - static_cast<int>(weight.size()) - 1));
    if (line.size() > room) line.resize(room);
    line.append(room - line.size() + 1, ' ');
    return line + weight;
}

// The pointers are borrowed and hold only while the list is unchanged. Position i here is entry i
// of ListEntry; a null head gives an empty vector.
std::vector<Item*> ListItems(ItemListNode* head) {
    std::vector<Item*> items;
    for (ItemListNode* node = head != nullptr ? head->next : nullptr; node != nullptr; node = node->next)
        items.push_back(node->item);
    return items;
}

// Nine rows are kept for the header and the key lines, so 24 screen lines leave 15. Headings use
// up part of this number.
int PageLines(int multi) {
    return std::min(multi ? 23 : 25, ScreenLines() - 9);
}

// How many entries from `start` fit on a page.
int EntriesOnPage(const std::vector<Item*>& items, int start, int pageSize) {
    int lines = 0;
    int count = 0;
    for (int i = start; i < static_cast<int>(items.size()); ++i) {
        // The first entry of a page gets a heading even when its class runs on from the page
        // before, so it costs two lines. With 5 lines and classes A A B B, the costs run 2, 3, 5,
        // and the fourth entry no longer fits.
        const bool heading = i == start || ItemClass(items[i]) != ItemClass(items[i - 1]);
        const int need = heading ? 2 : 1;
        // The test on `count` lets one entry through even on a page too small for it, so paging
        // can still move forward.
        if (lines + need > pageSize && count > 0) break;
        lines += need;
        ++count;
    }
    return count;
}

// Returns how many entries before `last` the page begins, not the start itself; callers subtract
// it. For classes A A B B, last = 3 and 5 lines, it steps back to entry 1, where three entries and
// two headings fill the page, and returns 2.
int PageStartBefore(const std::vector<Item*>& items, int last, int pageSize) {
    if (last < 0) return 0;
    int changes = 0;
    int j = last;
    while (j > 0) {
        const int more = ItemClass(items[j - 1]) != ItemClass(items[j]) ? 1 : 0;
        // Entries j-1..last, one line each, a heading on top and one per change.
        if ((last - (j - 1) + 1) + 1 + changes + more > pageSize) break;
        changes += more;
        --j;
    }
    return last - j;
}

int32_t ListTotalWeight(const std::vector<Item*>& items) {
    int64_t sum = 0;
    for (const Item* item : items) sum += ItemWeight(item);
    // A negative total is shown as 0, and one too large for 32 bits stops at the maximum.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// A view's prompt begins with '+': the mark titles nothing.
bool IsViewPrompt(const char* prompt) { return prompt[0] == '\0' || prompt[0] == '+'; }

void DrawHeader(const char* prompt, const std::vector<Item*>& items) {
    WindowClear(0);
    PutRow(0, Centred(prompt[0] == '+' ? prompt + 1 : prompt), kColorGrey);
    PutRow(1,
           FormatString("Weight shown: %d stones; carrying capacity: %d stones.",
                        ListTotalWeight(items), static_cast<int>(CarryingCapacity())),
           kColorGrey);
}

// Draws the page from `start`; returns the entries shown.
int DrawPage(const std::vector<Item*>& items, int start, int multi, const std::vector<int>* marks) {
    const int pageSize = PageLines(multi);
    const int count = EntriesOnPage(items, start, pageSize);
    // Rows 0 and 1 hold the header and row 2 stays blank.
    int row = 3;
    for (int i = start; i < start + count; ++i) {
        const Item* item = items[i];
        // This must be the same heading test as in EntriesOnPage, or the rows drawn would differ
        // from the rows counted.
        if (i == start || ItemClass(item) != ItemClass(items[i - 1])) {
            const int32_t c = ItemClass(item);
            PutRow(row++, FormatString("%s ('%c')", ItemClassName(c), ClassGlyph(c)), kColorYellow);
        }
        char prefix = 0;
        // `marks` is read only in the multi-select menu; the other one passes null.
        if (multi) prefix = (*marks)[static_cast<size_t>(i)] ? '+' : '_';
        // Letters start again at A on each page. A page of 25 lines spends at least one on a
        // heading, so it ends at X at the latest and does not reach Z, the key that leaves.
        PutRow(row++, EntryLine(prefix, static_cast<char>('A' + (i - start)), item), EntryColour(item));
    }
    return count;
}

void DrawKeyLines(const char* prompt, int count, int32_t filter, bool multi) {
    const int bottom = ScreenLines() - 4;
    std::string keys = "[+] next page  [-] previous page  [Z] leave";
    // The hint names the letters in use, A to E for five entries. A view drops the hint, but the
    // letter keys themselves are not switched off by this.
    if (count > 0 && !IsViewPrompt(prompt))
        keys += FormatString(multi ? "  [A-%c] mark" : "  [A-%c] choose", 'A' + count - 1);
    PutRow(bottom + 1, keys, kColorGrey);
    // The hint about class glyphs appears while everything is shown. The glyph keys go on working
    // under a narrower filter.
    if (!multi && filter == kFilterAll)
        PutRow(bottom + 2,
               FormatString("Type a class glyph to see only that class (now: %s).", FilterName(filter)),
               kColorGrey);
    RefreshScreen();
}

int NextStart(const std::vector<Item*>& items, int start, int shown, int pageSize) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return 0;
    const int lastFull = (n - 1) - PageStartBefore(items, n - 1, pageSize);
    // Moves on by one entry less than was shown, so the last one reappears on top, but not past
    // the start of the last full page. With 30 entries of one class and 15 lines, 14 fit: the
    // starts run 0, 13, 16 and then stay at 16.
    return std::max(start, std::min(start + std::max(shown - 1, 1), lastFull));
}

int PreviousStart(const std::vector<Item*>& items, int start, int pageSize) {
    if (start <= 0) return 0;
    // Finds the page that ends just before the current one. With entries of one class and 15
    // lines, start 16 goes back to 2, which shows entries 2 to 15, and the next step reaches 0.
    return std::max(0, (start - 1) - PageStartBefore(items, start - 1, pageSize));
}

}  // namespace

// Numbers from 0 up to the number of classes mean that class itself; the special filters must have
// codes outside this range or they would not reach the switch. A null item passes nothing, not
// even kFilterAll.
bool ItemPassesFilter(const Item* item, int32_t filter) {
    if (item == nullptr) return false;
    const int32_t c = ItemClass(item);
    if (filter >= 0 && filter < NUM_ITEM_CLASSES) return c == filter;
    switch (filter) {
        case kFilterText: return c == kClassScroll || c == kClassBook;
        case kFilterAll: return true;
        case kFilterUnpaid: return item->unpaid != 0;
        case kFilterMeleeWeapons: return c == kClassOneHanded || c == kClassTwoHanded;
        case kFilterActiveTools:
            // An unidentified gem is left out although it has the property, so the list does not
            // reveal it.
            return ItemHasProperty(item, kPropToolSlot) && !(c == kClassGem && !item->known);
        case kFilterCursed: return item->status_known && item->status == kStatusCursed;
        case kFilterWood: return item->id == kItemWoodenStick || item->id == kItemLog;
        case kFilterCorpses: return item->id == kItemCorpse;
        // Clothing is the first seven classes by number, so changing the order of the classes
        // changes this filter.
        case kFilterClothing: return c >= 0 && c <= 6;
        case kFilterAmuletsTools: return c == kClassAmulet || c == kClassTool;
        case kFilterDamaged: return item->rusty || item->broken;
        case kFilterMetal: return IsMetalMaterial(ItemMaterial(item));
        case kFilterIngots: return IsIngot(item->id);
        case kFilterBrewable:
            return (c == kClassPotion || IsHerbType(item->id)) &&
                   !item->unpaid;
        case kFilterStatusUnknown: return !item->status_known;
        // An unknown code is fatal, but an empty list does not reveal it, since the filter is
        // tested item by item.
        default: FatalError("Unknown item filter (%d).", static_cast<int>(filter));
    }
}

// Accepts fewer filters than ItemPassesFilter: kFilterIngots, for one, is fatal here. DrawKeyLines
// asks for a name under kFilterAll alone.
const char* FilterName(int32_t filter) {
    if (filter >= 0 && filter < NUM_ITEM_CLASSES) return ItemClassName(filter);
    switch (filter) {
        case kFilterText: return "all textual items";
        case kFilterAll: return "all items";
        case kFilterUnpaid: return "everything unpaid";
        case kFilterMeleeWeapons: return "melee weapons";
        case kFilterActiveTools: return "actively used tools";
        case kFilterCursed: return "all cursed items";
        case kFilterWood: return "wooden things";
        case kFilterCorpses: return "corpses";
        case kFilterClothing: return "clothing";
        case kFilterAmuletsTools: return "amulets and tools";
        default: FatalError("Unknown item filter (%d).", static_cast<int>(filter));
    }
}

// Any other character is fatal, so callers test the key first. ChooseItemFromList lets through
// '#', ',' and whatever IsClassGlyph accepts, so a new class glyph needs a case here too. '(' and
// '[' stand for groups of classes.
int32_t FilterOfGlyph(int glyph) {
    switch (glyph) {
        case '!': return kClassPotion;
        case '"': return kClassBook;
        case '$': return kClassMoney;
        case '%': return kClassFood;
        case '\'': return kClassAmulet;
        case '(': return kFilterMeleeWeapons;
        case '*': return kClassGem;
        case '/': return kClassMissile;
        case '=': return kClassRing;
        case '?': return kClassScroll;
        case '[': return kFilterClothing;
        case '\\': return kClassWand;
        case ']': return kClassTool;
        case '{': return kClassInstrument;
        case '}': return kClassMissileWeapon;
        case '~': return kClassBracers;
        case '#': return kFilterAll;
        case ',': return kClassBracers;
        default: FatalError("Unknown image... this one does not belong to any filter.");
    }
}

bool IsClassGlyph(int character) {
    // Keys outside ASCII, such as the function keys of curses, are turned away before the
    // comparison with the glyphs.
    if (character <= 0 || character > 127) return false;
    for (int32_t c = 0; c < NUM_ITEM_CLASSES; ++c)
        if (ClassGlyph(c) == character) return true;
    return false;
}

ItemListNode* FilterItemList(ItemListNode* first, int32_t filter) {
    // The nodes borrow the items in their order instead of merging copies: two
    // equal stacks that stand apart in the list stay two entries (a merge here
    // used to end the game).
    ItemListNode* head = CreateItemList();
    // Keeping the last node at hand makes each addition a single step and preserves the order. The
    // result has to be freed with ClearItemListShallow; ClearItemList would delete the items of
    // the original list.
    ItemListNode* tail = head;
    for (ItemListNode* node = first != nullptr ? first->next : nullptr; node != nullptr; node = node->next) {
        if (!ItemPassesFilter(node->item, filter)) continue;
        auto* copy = new (std::nothrow) ItemListNode{node->item, nullptr};
        if (copy == nullptr) FatalError("Out of memory while filtering an item list.");
        tail->next = copy;
        tail = copy;
    }
    return head;
}

// The result is the distance from `node` back to the start of its page, as PageStartBefore counts
// it. A node that is not in the list gives 0.
int32_t MenuPageStart(ItemListNode* first, ItemListNode* node, int32_t pageSize) {
    const std::vector<Item*> items = ListItems(first);
    int last = -1;
    int i = 0;
    for (ItemListNode* n = first != nullptr ? first->next : nullptr; n != nullptr; n = n->next, ++i)
        if (n == node) last = i;
    if (last < 0) return 0;
    return PageStartBefore(items, last, pageSize);
}

// Returns the position in the whole list, whatever filter was on when the item was chosen, or -1
// when the menu is left without a choice.
int32_t ChooseItemFromList(ItemListNode* head, const char* prompt, int32_t filter) {
    const int savedLong = LongCountForm();
    SetLongCountForm(0);
    // The full list is kept beside the filtered one to turn a choice back into a position in it.
    const std::vector<Item*> all = ListItems(head);
    int32_t result = -1;
    int start = 0;
    bool refilter = true;
    std::vector<Item*> items;
    const int pageSize = PageLines(0);
    for (;;) {
        if (refilter) {
            ItemListNode* filtered = FilterItemList(head, filter);
            items = ListItems(filtered);
            // `items` holds the borrowed pointers by now, so the filter's nodes can go at once
            // while the items live on.
            ClearItemListShallow(filtered);
            start = 0;
            refilter = false;
        }
        DrawHeader(prompt, items);
        int shown = 0;
        if (items.empty()) {
            PutRow(3, "There is nothing of that kind here.", kColorYellow);
        } else {
            shown = DrawPage(items, start, 0, nullptr);
        }
        DrawKeyLines(prompt, shown, filter, false);
        const int key = ReadKey();
        // When the filter leaves nothing, the keys for paging and choosing are ignored, but the
        // glyphs, '#' and ',' still get through, so the player can change the filter without
        // leaving.
        if (items.empty() && filter != kFilterAll && key != '#' && key != ',' && !IsClassGlyph(key)) {
            if (key == ' ' || key == 'Z' || key == 'z') break;
            continue;
        }
        if (key == 'Z' || key == 'z' || key == ' ') break;
        if (key == '+') {
            start = NextStart(items, start, shown, pageSize);
        } else if (key == '-') {
            start = PreviousStart(items, start, pageSize);
        } else if (key == '#' || key == ',' || (IsClassGlyph(key) && key != '+' && key != '-')) {
            filter = FilterOfGlyph(key);
            refilter = true;
        } else if (std::isalpha(key)) {
            const int index = std::toupper(key) - 'A';
            // Letters past the last entry shown are ignored and the menu stays open. On a page
            // starting at 13, 'c' gives index 2 and so entry 15 of the filtered items.
            if (index >= 0 && index < shown) {
                const Item* chosen = items[static_cast<size_t>(start + index)];
                // Compared by address, which works because filtering borrows the records: the
                // third item shown may be entry 7 of the whole list.
                for (size_t i = 0; i < all.size(); ++i)
                    if (all[i] == chosen) result = static_cast<int32_t>(i);
                break;
            }
        }
    }
    SetLongCountForm(savedLong);
    return result;
}

void ChooseSeveralItems(ItemListNode* head, const char* prompt) {
    const std::vector<Item*> items = ListItems(head);
    // Marks belong to positions, so the list must not change between InitializeNiceItemChoosing
    // and the reading of the marks. Only the lengths are compared: another list of equal length
    // would pass.
    if (ChosenMarks.size() != items.size())
        FatalError("The marks of the multi-select menu belong to another list (%d of %d).",
                   static_cast<int>(ChosenMarks.size()), static_cast<int>(items.size()));
    const int savedLong = LongCountForm();
    SetLongCountForm(0);
    const int pageSize = PageLines(1);
    int start = 0;
    for (;;) {
        DrawHeader(prompt, items);
        const int shown = items.empty() ? 0 : DrawPage(items, start, 1, &ChosenMarks);
        // The filter of -1 is a filler here, as the multi-select form shows no class hint.
        DrawKeyLines(prompt, shown, -1, true);
        const int key = ReadKey();
        // Leaving keeps the marks as they stand; there is no key that takes them all back.
        if (key == 'Z' || key == 'z' || key == ' ') break;
        if (key == '+') {
            start = NextStart(items, start, shown, pageSize);
        } else if (key == '-') {
            start = PreviousStart(items, start, pageSize);
        } else if (std::isalpha(key)) {
            const int index = std::toupper(key) - 'A';
            if (index >= 0 && index < shown) {
                // Adding `start` turns the letter into a position in the whole list, so marks
                // survive turning the page.
                int& mark = ChosenMarks[static_cast<size_t>(start + index)];
                mark = !mark;
            }
        }
    }
    SetLongCountForm(savedLong);
}

// Gives every entry one cleared mark and discards those of an earlier menu. MarkNiceItemChosen can
// then mark entries in advance, before the menu opens.
void InitializeNiceItemChoosing(ItemListNode* head) {
    ChosenMarks.assign(static_cast<size_t>(CountListItems(head)), 0);
}

// A position outside the marks counts as not chosen, which is also the answer for every position
// once the marks are dropped.
int NiceItemChosen(int32_t n) {
    if (n < 0 || n >= static_cast<int32_t>(ChosenMarks.size())) return 0;
    return ChosenMarks[static_cast<size_t>(n)];
}

void MarkNiceItemChosen(int32_t n) {
    if (n >= 0 && n < static_cast<int32_t>(ChosenMarks.size())) ChosenMarks[static_cast<size_t>(n)] = 1;
}

void DoneNiceItemChoosing() { ChosenMarks.clear(); }

void ShowKnownItems() {
    std::vector<std::string> lines;
    const int width = ScreenColumns() - 1;
    for (int32_t position = 0; position < NUM_ITEM_TYPES; ++position) {
        const int32_t type = TypeByNameOrder(position);
        // Spell books are passed over, and so are unidentified types and, further down, those
        // without an appearance to show.
        if (type < 0 || type >= NUM_ITEM_TYPES || type == kItemSpellBook) continue;
        if (!IsTypeNameIdentified(type)) continue;
        const char* appearance = TypeAppearance(type);
        if (appearance == nullptr || appearance[0] == '\0') continue;
        std::string line = TypeName(type);
        // The appearance ends at the right edge and dots fill the gap: at width 79 with 10 letters
        // of appearance, the name is filled up to 69. A longer name gets no dots, and PutRow cuts
        // the line.
        const int room = width - static_cast<int>(std::strlen(appearance));
        if (static_cast<int>(line.size()) < room) line.append(static_cast<size_t>(room - static_cast<int>(line.size())), '.');
        lines.push_back(line + appearance);
    }
    // Makes sure of one page, since the loop over the pages would otherwise show nothing.
    if (lines.empty()) lines.emplace_back("You do not know any items yet.");
    // On 24 screen lines this gives 20, in rows 2 to 21, which keeps clear of the title and of the
    // key line in row 23.
    const int perPage = std::max(1, ScreenLines() - 4);
    for (size_t first = 0; first < lines.size(); first += static_cast<size_t>(perPage)) {
        WindowClear(0);
        PutRow(0, Centred("Known items"), kColorGrey);
        for (int i = 0; i < perPage && first + static_cast<size_t>(i) < lines.size(); ++i)
            PutRow(2 + i, lines[first + static_cast<size_t>(i)], kColorGrey);
        PutRow(ScreenLines() - 1, "[SPACE] continue  [Z] leave", kColorGrey);
        RefreshScreen();
        const int key = GetKeyFromSet(" Z");
        // A space goes on to the next page, and after the last page it ends the display just as Z
        // does.
        if (key == 'Z') break;
    }
}

}  // namespace varn
