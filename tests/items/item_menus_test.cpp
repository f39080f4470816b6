// The item menus and filters: what passes which filter, the glyph keys, paging,
// positions that refer to the list given, and the multi-select marks.
#include <gtest/gtest.h>

#include <vector>

#include "items/item_fixture.h"
#include "items/item_menus.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class ItemMenuTest : public ItemTest {
protected:
    // The marks and queued keys outlive a single call, so they are dropped before the base class
    // cleans up. DoneNiceItemChoosing runs here even after tests that did not start a selection.
    void TearDown() override {
        DoneNiceItemChoosing();
        ClearKeyQueue();
        ItemTest::TearDown();
    }
    // Links the items in the order given, without merging.
    static ItemListNode* RawList(const std::vector<Item*>& items) {
        ItemListNode* head = CreateItemList();
        ItemListNode* tail = head;
        for (Item* item : items) {
            // Each node is hung on the tail, so the order of the vector stands even where it
            // breaks the class order. The caller clears the list, which takes the items with it,
            // and then deletes the head.
            tail->next = new ItemListNode{item, nullptr};
            tail = tail->next;
        }
        return head;
    }
    // Gives the first n types of the class in order of type number, leaving out artifacts. It
    // returns fewer when the class runs out, so a caller that needs exactly n must check the size.
    static std::vector<int32_t> TypesOfClass(int32_t itemClass, size_t n) {
        std::vector<int32_t> types;
        for (int32_t t = 0; t < NUM_ITEM_TYPES && types.size() < n; ++t)
            if (TypeClass(t) == itemClass && !IsArtifactType(t)) types.push_back(t);
        return types;
    }
    static bool ScreenShows(const std::string& screen, const std::string& text) {
        return screen.find(text) != std::string::npos;
    }
};

// A filter value is either an item class or one of the wider groups, passed in the same parameter:
// a dagger passes its own class and the melee group but not the two-handed class. For herbs both
// ends of the type range are tried, where a wrong bound would show.
TEST_F(ItemMenuTest, FiltersPassTheirItems) {
    struct Case {
        int32_t type;
        int32_t filter;
        bool passes;
    } cases[] = {
        {kItemDagger, kClassOneHanded, true},     {kItemDagger, kFilterMeleeWeapons, true},
        {kItemDagger, kClassTwoHanded, false},    {kItemArrow, kFilterMeleeWeapons, false},
        {kItemScrollOfIdentify, kFilterText, true}, {kItemSpellBook, kFilterText, true},
        {kItemPotionOfHealing, kFilterText, false}, {kItemChainMail, kFilterClothing, true},
        {kItemLeatherBoots, kFilterClothing, true}, {kItemBracersOfDefence, kFilterClothing, false},
        {kItemIronIngot, kFilterIngots, true},    {kItemMithrilIngot, kFilterIngots, true},
        {kItemAnvil, kFilterIngots, false},       {kItemCorpse, kFilterCorpses, true},
        {452, kFilterWood, true},                 {467, kFilterWood, true},
        {kItemPotionOfHealing, kFilterBrewable, true}, {kItemFirstHerb, kFilterBrewable, true},
        {kItemLastHerb, kFilterBrewable, true},   {kItemHealingLeaf, kFilterBrewable, true},
        {kItemMoss, kFilterBrewable, true},       {kItemRoot, kFilterBrewable, true},
        {kItemApple, kFilterBrewable, false},     {kItemStethoscope, kFilterAmuletsTools, true},
        {kItemPotionOfHealing, kFilterAll, true},
    };
    for (const Case& c : cases) {
        Item* item = PlainItem(c.type);
        EXPECT_EQ(ItemPassesFilter(item, c.filter), c.passes) << "type " << c.type << " filter " << c.filter;
        DeleteItem(item);
    }
}

// These filters look at the state of the item, so one chain mail changes its answers as its fields
// are set. A fresh one passes as metal and as having an unknown status, and counts as damaged only
// after it has rusted.
TEST_F(ItemMenuTest, FiltersOfStateAndTheirNames) {
    Item* item = PlainItem(kItemChainMail);
    EXPECT_FALSE(ItemPassesFilter(item, kFilterDamaged));
    EXPECT_TRUE(ItemPassesFilter(item, kFilterMetal));
    EXPECT_TRUE(ItemPassesFilter(item, kFilterStatusUnknown));
    item->status = kStatusCursed;
    EXPECT_FALSE(ItemPassesFilter(item, kFilterCursed));  // the curse is not known yet
    item->status_known = 1;
    EXPECT_TRUE(ItemPassesFilter(item, kFilterCursed));
    item->rusty = 1;
    item->unpaid = 1;
    EXPECT_TRUE(ItemPassesFilter(item, kFilterDamaged));
    EXPECT_TRUE(ItemPassesFilter(item, kFilterUnpaid));
    DeleteItem(item);
    Item* potion = PlainItem(kItemPotionOfHealing);
    potion->unpaid = 1;
    // The type alone would pass, as the table in the test before this one shows; being unpaid is
    // what keeps this potion out.
    EXPECT_FALSE(ItemPassesFilter(potion, kFilterBrewable));
    DeleteItem(potion);

    EXPECT_STREQ(FilterName(kFilterText), "all textual items");
    EXPECT_STREQ(FilterName(kClassPotion), ItemClassName(kClassPotion));
    // These numbers have no filter name. Asking for one ends the program, so a caller cannot probe
    // for valid filters this way.
    for (int32_t f : {34, 35, 36, 37, 40, -1})
        EXPECT_TRUE(EndsProgram([&] { FilterName(f); })) << f;
}

// Two glyphs may lead to one filter, as '~' and ',' do, and one glyph may stand for a group, as
// '(' does for melee weapons. An unknown glyph ends the program, so a key has to pass IsClassGlyph
// first; '#' has a filter but fails that check and needs a test of its own.
TEST_F(ItemMenuTest, GlyphKeysSelectFilters) {
    struct Case {
        int glyph;
        int32_t filter;
    } cases[] = {{'!', kClassPotion}, {'"', kClassBook}, {'$', kClassMoney}, {'(', kFilterMeleeWeapons},
                 {'[', kFilterClothing}, {'\\', kClassWand}, {'}', kClassMissileWeapon},
                 {'~', kClassBracers}, {',', kClassBracers}, {'#', kFilterAll}};
    for (const Case& c : cases) EXPECT_EQ(FilterOfGlyph(c.glyph), c.filter) << static_cast<char>(c.glyph);
    EXPECT_TRUE(EndsProgram([] { FilterOfGlyph('x'); }));
    EXPECT_TRUE(IsClassGlyph('!'));
    EXPECT_FALSE(IsClassGlyph('x'));
    EXPECT_FALSE(IsClassGlyph('#'));
}

TEST_F(ItemMenuTest, ThePositionRefersToTheListGiven) {
    AddItemToBackpack(PlainItem(kItemDagger));
    AddItemToBackpack(PlainItem(kItemSword));
    AddItemToBackpack(PlainItem(kItemPotionOfHealing));
    QueueKeys("A");
    // The menu shows just the potion, as entry A. Its position in the filtered list would be 0;
    // the result must be its position in the backpack, behind the weapons, or the caller would
    // pick up the wrong item.
    const int32_t n = ChooseItemFromList(Backpack, "Drink what?", kClassPotion);
    ASSERT_GT(n, 0);
    EXPECT_EQ(ListItem(Backpack, n)->id, kItemPotionOfHealing);
    QueueKeys("Z");
    EXPECT_EQ(ChooseItemFromList(Backpack, "Drink what?", kClassPotion), -1);
    // A letter beyond the page does nothing; the menu goes on.
    QueueKeys("QZ");
    EXPECT_EQ(ChooseItemFromList(Backpack, "Drink what?", kClassPotion), -1);
}

TEST_F(ItemMenuTest, AGlyphNarrowsTheMenuAndHashWidensIt) {
    AddItemToBackpack(PlainItem(kItemDagger));
    AddItemToBackpack(PlainItem(kItemPotionOfHealing));
    // The screen is recorded at each key read, before the key takes effect. Snapshot 0 is
    // therefore the full menu, 1 the one narrowed by '!', and 2 the one widened again by '#', on
    // which Z leaves.
    QueueKeys("!#Z");
    EXPECT_EQ(ChooseItemFromList(Backpack, "Choose", kFilterAll), -1);
    const auto& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 3u);
    const std::string weapons = ItemClassName(kClassOneHanded);
    const std::string potions = ItemClassName(kClassPotion);
    EXPECT_TRUE(ScreenShows(shots[0], weapons) && ScreenShows(shots[0], potions));
    EXPECT_FALSE(ScreenShows(shots[1], weapons));
    EXPECT_TRUE(ScreenShows(shots[1], potions));
    EXPECT_TRUE(ScreenShows(shots[2], weapons) && ScreenShows(shots[2], potions));
}

TEST_F(ItemMenuTest, AnEmptyFilteredListWaitsForSpace) {
    AddItemToBackpack(PlainItem(kItemDagger));
    // The x is read and ignored and the space ends the wait. An empty queue afterwards shows that
    // both keys were consumed.
    QueueKeys("x ");
    EXPECT_EQ(ChooseItemFromList(Backpack, "Drink what?", kClassPotion), -1);
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_TRUE(ScreenShows(VirtualLastKeySnapshot(), "nothing"));
}

TEST_F(ItemMenuTest, PagingThroughThirtyPotions) {
    // The screen is opened anew because the page length follows from its number of rows.
    CloseVirtualScreen();
    OpenVirtualScreen(34, 80);  // a page of 25 lines
    const std::vector<int32_t> types = TypesOfClass(kClassPotion, 30);
    ASSERT_EQ(types.size(), 30u);
    std::vector<Item*> items;
    for (int32_t t : types) items.push_back(PlainItem(t));
    ItemListNode* list = RawList(items);
    // The last full page holds the heading and 24 potions: 7 to 30.
    EXPECT_EQ(MenuPageStart(list, ListEntry(list, 29), 25), 23);
    // The second page is pulled back to stay full, so it starts at entry 6 and not at 24, and A
    // gives 6.
    QueueKeys("+");
    QueueKeys("A");
    EXPECT_EQ(ChooseItemFromList(list, "Drink what?", kClassPotion), 6);
    // The second '+' finds the last page already showing and stays there. The '-' then goes back
    // to the start, so A gives 0.
    QueueKeys("++-A");
    EXPECT_EQ(ChooseItemFromList(list, "Drink what?", kClassPotion), 0);
    QueueKeys("X");  // the 24th entry of the first page
    EXPECT_EQ(ChooseItemFromList(list, "Drink what?", kClassPotion), 23);
    ClearItemList(list);
    DeleteListNode(list);
}

TEST_F(ItemMenuTest, PageStartCountsAHeadingAtEachChangeOfClass) {
    std::vector<Item*> items = {PlainItem(kItemDagger), PlainItem(kItemSword), PlainItem(kItemPotionOfHealing),
                                PlainItem(kItemApple)};
    ItemListNode* list = RawList(items);
    // Lines ending at the apple: heading + apple, heading + potion, heading + 2 weapons.
    EXPECT_EQ(MenuPageStart(list, ListEntry(list, 3), 2), 0);
    EXPECT_EQ(MenuPageStart(list, ListEntry(list, 3), 4), 1);
    EXPECT_EQ(MenuPageStart(list, ListEntry(list, 3), 6), 2);
    EXPECT_EQ(MenuPageStart(list, ListEntry(list, 3), 7), 3);
    ClearItemList(list);
    DeleteListNode(list);
}

TEST_F(ItemMenuTest, EqualStacksStandingApartDoNotEndTheGame) {
    Item* a = PlainItem(kItemPotionOfHealing);
    Item* b = CopyItem(a);
    std::vector<Item*> items = {a, PlainItem(kItemApple), b};
    ItemListNode* list = RawList(items);
    ItemListNode* filtered = FilterItemList(list, kFilterAll);
    EXPECT_EQ(CountListItems(filtered), 3);
    EXPECT_EQ(ListItem(filtered, 2), b);  // the same records, not copies
    // The filtered list has nodes of its own but points at the records of the first list. A full
    // clear here would delete the items that the code below still uses.
    ClearItemListShallow(filtered);
    // After '!' the two equal potions are A and B. B must give 2, its place behind the apple; a
    // search for an equal item would stop at 0.
    QueueKeys("!B");
    EXPECT_EQ(ChooseItemFromList(list, "Choose", kFilterAll), 2);
    ClearItemList(list);
    DeleteListNode(list);
}

TEST_F(ItemMenuTest, MultiSelectMarksToggle) {
    AddItemToBackpack(PlainItem(kItemDagger));
    AddItemToBackpack(PlainItem(kItemSword));
    AddItemToBackpack(PlainItem(kItemPotionOfHealing));
    // Marks are set up for a particular list before choosing, can be read after the menu closes,
    // and last until DoneNiceItemChoosing.
    InitializeNiceItemChoosing(Backpack);
    // Each letter flips its mark and the menu goes on until Z: A and C are set and cleared again,
    // B is set once. A position past the end, such as 7, simply reads as not chosen.
    QueueKeys("ACAC");
    QueueKeys("B");
    QueueKeys("Z");
    ChooseSeveralItems(Backpack, "Drop which?");
    EXPECT_FALSE(NiceItemChosen(0));
    EXPECT_TRUE(NiceItemChosen(1));
    EXPECT_FALSE(NiceItemChosen(2));
    EXPECT_FALSE(NiceItemChosen(7));
    // This is the screen on which Z was read, so it shows all the toggles: '+' before a marked
    // entry, '_' before an unmarked one.
    const std::string last = VirtualLastKeySnapshot();
    EXPECT_TRUE(ScreenShows(last, "+B - ")) << last;
    EXPECT_TRUE(ScreenShows(last, "_A - "));
    MarkNiceItemChosen(2);
    EXPECT_TRUE(NiceItemChosen(2));
    DoneNiceItemChoosing();
    EXPECT_FALSE(NiceItemChosen(1));
    // Marks made for another list are an internal error.
    InitializeNiceItemChoosing(Backpack);
    // The marks were made for three items; the apple makes a fourth, so they no longer fit the
    // backpack.
    AddItemToBackpack(PlainItem(kItemApple));
    EXPECT_TRUE(EndsProgram([] { ChooseSeveralItems(Backpack, "Drop which?"); }));
}

// The known-items screen lists the learned kinds that hide behind an
// appearance, the name dotted out to the appearance at the right edge; kinds
// without an appearance and kinds not learned stay off it.
TEST_F(ItemMenuTest, KnownItemsLineUpNameAndAppearance) {
    InitializeItemList();  // the name order, as at start-up
    QueueKeys(" ");
    ShowKnownItems();
    EXPECT_TRUE(ScreenShows(VirtualLastKeySnapshot(), "You do not know any items yet."));

    Item* potion = PlainItem(kItemPotionOfHealing);
    IdentifyItem(potion);
    Item* sword = PlainItem(kItemSword);
    IdentifyItem(sword);  // learned by name, but a sword has no appearance
    ClearKeyQueue();
    QueueKeys(" ");
    ShowKnownItems();
    const std::string screen = VirtualLastKeySnapshot();
    const std::string name = TypeName(kItemPotionOfHealing);
    const std::string look = TypeAppearance(kItemPotionOfHealing);
    // The dots in the search text tie the match to a row of the table, and the row is cut from the
    // name to the end of its line.
    const size_t at = screen.find(name + "...");
    ASSERT_NE(at, std::string::npos) << screen;
    const std::string row = screen.substr(at, screen.find('\n', at) - at);
    EXPECT_EQ(row.size(), 79u) << row;
    EXPECT_EQ(row.substr(row.size() - look.size()), look) << row;
    // The first character after the name that is not a dot must be where the appearance begins, so
    // nothing else stands between them.
    EXPECT_EQ(row.find_first_not_of('.', name.size()), row.size() - look.size()) << row;
    EXPECT_FALSE(ScreenShows(screen, std::string(TypeName(kItemSword)) + "..."));
    EXPECT_FALSE(ScreenShows(screen, TypeName(kItemWandOfLight)));
    DeleteItem(potion);
    DeleteItem(sword);
}

}  // namespace
}  // namespace varn::test
