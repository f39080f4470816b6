// Picking up and dropping: where picked-up items go, the weight limit, the
// questions, dropping parts of stacks and by filter, and the automatic pick-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "dungeon/level_map.h"
#include "items/item_fixture.h"
#include "items/item_menus.h"
#include "items/pick_up_drop.h"
#include "monsters/game_clock.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// Runs the pick-up and drop commands on a small prepared world: items laid on the hero's square, a
// backpack, and keys queued beforehand as the player's answers. A test places items, queues keys,
// calls a command and then compares backpack, floor, body slots and leftover keys.
// Player.ActionTookTime starts at 1 because a command that costs no turn shows it by setting 0, so
// a test must restore the 1 before its next such check. The table-driven tests share one fixture
// across their rows and therefore empty the inventory at the start of a row.
class PickUpDropTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Messages must not wait for a key here. A prompt that read one would eat the keys queued
        // as answers and upset the checks on PendingKeyCount.
        SkipMorePrompts = 1;
        MoreSkipLocked = 1;
        Player.pcx = 10;
        Player.pcy = 5;
        Player.CurrentAttributes[kStrength] = 12;
        // Starts from "time was spent", so that a 0 found later must come from the command under
        // test.
        Player.ActionTookTime = 1;
    }
    void TearDown() override {
        // Some tests leave keys behind on purpose, as the one that proves no question was asked
        // does, and these must not answer prompts of the next test.
        ClearKeyQueue();
        MoreSkipLocked = 0;
        // The settings changed by the tests are put back before the base class takes its own part
        // of the world down.
        SetConfigValue("Auto_Pickup", "", 1);
        SetConfigValue("Fast_Missile_Readying", "false", 1);
        ItemTest::TearDown();
    }
    // The new item goes straight to a body slot, the backpack or the floor, and the tests do not
    // delete it afterwards.
    static Item* Stack(int32_t type, int32_t n) {
        Item* item = PlainItem(type);
        item->quantity = n;
        return item;
    }
    // Reads the quantity of the one stack FindTypeAt returns, 0 when there is none. Where two
    // stacks of a type may lie on the square, walk the list instead, as the drop menu test does.
    static int32_t FloorCount(int32_t type) {
        const Item* item = FindTypeAt(type, Player.pcx, Player.pcy);
        return item != nullptr ? item->quantity : 0;
    }
    // Sums over the whole backpack, so the result is the same whether the items merged into one
    // stack or lie in several.
    static int32_t PackCount(int32_t type) {
        int32_t n = 0;
        for (int32_t i = 0; i < CountBackpackItems(); ++i)
            if (BackpackItem(i)->id == type) n += BackpackItem(i)->quantity;
        return n;
    }
    // Gold as filler: a coin weighs a hundredth, so the room left is exact.
    static void LeaveRoomFor(int32_t room) {
        // With 500 left and a wanted room of 140 the filler is 360, which makes 36000 coins. The
        // gold stays in the backpack during the test, so checks there count by type and not by
        // number of entries.
        const int32_t filler = RemainingCapacity() - room;
        // An ASSERT in a helper leaves only the helper. The calling test is marked as failed but
        // runs on.
        ASSERT_GT(filler, 0);
        AddItemToBackpack(Stack(kItemGold, filler * 100));
        ASSERT_EQ(RemainingCapacity(), room);
    }
};

TEST_F(PickUpDropTest, ArrowsJoinTheReadiedStack) {
    // Four arrows readied and twenty on the floor must end as a single readied stack of 24, with
    // nothing diverted into the backpack.
    PutItemAtBodyPart(kSlotMissiles, Stack(kItemArrow, 4));
    PlaceItemAt(Player.pcx, Player.pcy, Stack(kItemArrow, 20));
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles)->quantity, 24);
    EXPECT_TRUE(BackpackIsEmpty());
    EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy));
    EXPECT_EQ(Player.ActionTookTime, 1);
}

// What is picked up joins the stack it looks like, in the quiver or in the
// backpack, whatever the floor marked on it; what differs in a way the hero
// may learn of later stays a stack of its own.
TEST_F(PickUpDropTest, PickedUpItemsMergeWithWhatTheyAreLike) {
    struct Case {
        const char* what;
        int32_t type;
        // Decides where the held stack starts, and so which of the two places the found item has
        // to be matched against.
        bool quiver;                 // the held stack is readied, else in the backpack
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(Item& found);  // how the one on the floor differs
        bool merges;
    };
    const Case cases[] = {
        {"an arrow shot from the quiver", kItemArrow, true, [](Item& f) { SetItemFlag(&f, kItemFlagHandled); }, true},
        {"an arrow shot and readied from the floor before", kItemArrow, true,
         [](Item& f) { SetItemFlag(&f, kItemFlagHandled | kItemFlagPlaced); }, true},
        {"a bolt a vault laid out", kItemBolt, false, [](Item& f) { SetItemFlag(&f, kItemFlagPlaced); }, true},
        {"a travel ration of another turn and feeling", kItemTravelRation, false,
         [](Item& f) {
             f.last_turn += 500;
             f.feeling_skill = 40;
         },
         true},
        {"gold of another status", kItemGold, false, [](Item& f) { f.status = kStatusCursed; }, true},
        {"a bolt blessed unknown to him", kItemBolt, false, [](Item& f) { f.status = kStatusBlessed; }, false},
        {"an arrow he does not know", kItemArrow, true, [](Item& f) { f.known = 0; }, false},
        {"an arrow of better make", kItemArrow, true, [](Item& f) { f.mi_attack_mod += 1; }, false},
        {"a rusty bolt", kItemBolt, false, [](Item& f) { f.rusty = 1; }, false},
        {"a poisoned arrow", kItemArrow, true, [](Item& f) { f.is_poisoned = 3; }, false},
        {"a wand of the same kind", kItemWandOfLight, false, [](Item&) {}, false},
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        Item* held = Stack(c.type, 5);
        // Set before the copy is made, so both items agree on it and the row's own change is the
        // only difference besides the quantity.
        held->known = 1;
        // Copying the held stack, rather than making a second plain item, keeps random or default
        // fields from differing. The wand row changes nothing at all and still expects two stacks.
        Item* found = CopyItem(held);
        found->quantity = 1;
        c.change(*found);
        if (c.quiver)
            PutItemAtBodyPart(kSlotMissiles, held);
        else
            AddItemToBackpack(held);
        PlaceItemAt(Player.pcx, Player.pcy, found);
        PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
        EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy)) << c.what;
        // The quiver counts as one stack beside the backpack entries. A merge leaves 1 in total;
        // an arrow that stays apart gives the 5 in the quiver plus 1 in the backpack, hence 2.
        const int32_t stacks = CountBackpackItems() + (ItemAtBodyPart(kSlotMissiles) != nullptr ? 1 : 0);
        EXPECT_EQ(stacks, c.merges ? 1 : 2) << c.what;
    }
}

TEST_F(PickUpDropTest, MissilesAreReadiedWhenAskedAndTheSlotIsFree) {
    SetConfigValue("Fast_Missile_Readying", "true", 1);
    PlaceItemAt(Player.pcx, Player.pcy, Stack(kItemArrow, 7));
    // Answers the question whether to ready the arrows, which is put because the setting is on and
    // the slot is empty.
    QueueKeys("y");
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
    ASSERT_NE(ItemAtBodyPart(kSlotMissiles), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles)->quantity, 7);
    PlaceItemAt(Player.pcx, Player.pcy, Stack(kItemBolt, 3));
    QueueKeys("n");  // the slot is taken: bolts go to the backpack without a question
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
    EXPECT_EQ(PackCount(kItemBolt), 3);
    // The queued "n" is still there, which proves that no question read it. Checking the bolts
    // alone would not show this, since answering "n" would also put them in the backpack.
    EXPECT_EQ(PendingKeyCount(), 1u);
}

TEST_F(PickUpDropTest, TheWeightLimitAsksHowManyAndRefusesWhatCannotFit) {
    // A weak hero, so that an anvil outweighs the room left while he may still
    // pick things up at all.
    Player.CurrentAttributes[kStrength] = 1;
    // The room follows the hero's capacity, so the test holds if the capacity formula changes. The
    // assertions below check the two facts about weights that the table needs.
    const int32_t room = CarryingCapacity() / 4 + 40;
    const int32_t w = TypeWeight(kItemIronIngot);
    ASSERT_GT(w, 0);
    ASSERT_GT(TypeWeight(kItemAnvil), room);
    // Whole ingots only: with a room of 140 and a weight of 50, two fit. The rows with fits + 4
    // then lay out six, of which the default answer takes two and leaves four.
    const int32_t fits = room / w;
    // Without room for one ingot the last row, a single ingot taken without a question, could not
    // hold.
    ASSERT_GE(fits, 1);
    struct Case {
        int32_t type, quantity;
        const char* keys;
        // The first row takes more than fits, so the number that fits is what the question offers
        // by default and not a cap on the answer.
        int32_t taken;
    } cases[] = {
        {kItemIronIngot, fits + 4, "500\\Cm", fits + 4},  // more than the stack: the stack
        {kItemIronIngot, fits + 4, "\\Cm", fits},         // the default: what fits
        {kItemIronIngot, fits + 4, "0\\Cm", 0},
        {kItemAnvil, 1, "", 0},  // a single item too heavy: refused
        {kItemAnvil, 2, "", 0},  // not even one of the stack fits
        {kItemIronIngot, 1, "", 1},
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        // Rows that refuse or leave a remainder keep items on the square, which would otherwise
        // add to the floor count of the next row.
        if (HasItemsAt(Player.pcx, Player.pcy)) DeleteItemsAt(Player.pcx, Player.pcy);
        // Must follow the fresh inventory, because the filler is worked out from the capacity that
        // is left at this moment.
        LeaveRoomFor(room);
        PlaceItemAt(Player.pcx, Player.pcy, Stack(c.type, c.quantity));
        ClearKeyQueue();
        QueueKeys(c.keys);
        PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
        EXPECT_EQ(PackCount(c.type), c.taken) << c.type << " x" << c.quantity << " " << c.keys;
        EXPECT_EQ(FloorCount(c.type), c.quantity - c.taken);
        // An answer still waiting would mean that the question about the number never came up.
        EXPECT_EQ(PendingKeyCount(), 0u);
    }
}

TEST_F(PickUpDropTest, AnsweringForEachItem) {
    struct Case {
        const char* keys;
        int32_t dagger, apple, sword;  // taken?
    } cases[] = {
        {"nyn", 0, 1, 0},
        {"Y", 1, 1, 1},
        {"yq", 1, 0, 0},
        {"nnn", 0, 0, 0},
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        if (HasItemsAt(Player.pcx, Player.pcy)) DeleteItemsAt(Player.pcx, Player.pcy);
        PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemDagger));
        PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemApple));
        PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemSword));
        // Sorting first fixes the order in which the questions come, so that the order read below
        // is the one the command will follow.
        ResortItemsAt(Player.pcx, Player.pcy);
        // The floor order decides which question comes first.
        std::vector<int32_t> order;
        // Index 0 is the first item, so the position of a type in this list is also the position
        // of its answer in the keys.
        for (int32_t i = 0; i < 3; ++i) order.push_back(ListItem(ItemsAt(Player.pcx, Player.pcy), i)->id);
        ClearKeyQueue();
        QueueKeys(c.keys);
        AskPickUpEachItem(Player.pcx, Player.pcy);
        // Works out the expected result from the keys: "Y" takes everything at once, otherwise the
        // item takes the key at its own position. With "nyn" only the second item on the floor is
        // taken, whichever type that is. With "yq" the third item has position 2, past the end of
        // the keys, and stays.
        auto want = [&](int32_t type) {
            const char* k = c.keys;
            const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), type) - order.begin());
            if (k[0] == 'Y') return 1;
            return at < std::strlen(k) && k[at] == 'y' ? 1 : 0;
        };
        for (int32_t type : {kItemDagger, kItemApple, kItemSword})
            EXPECT_EQ(PackCount(type), want(type)) << c.keys << " type " << type;
    }
}

TEST_F(PickUpDropTest, NothingToPickUpTakesNoTimeAndTooMuchBurdenRefuses) {
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::OneAtATime);
    EXPECT_EQ(Player.ActionTookTime, 0);
    // The first call has just set this to 0, so without the reset the last check would pass even
    // if the refusal charged a turn.
    Player.ActionTookTime = 1;
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemApple));
    // At a hundredth per coin this weighs twice the capacity plus 10. A capacity of 300 gives
    // 61000 coins weighing 610.
    AddItemToBackpack(Stack(kItemGold, (2 * CarryingCapacity() + 10) * 100));
    // Confirms that the load really reaches the state in which picking up is refused, otherwise
    // the apple would stay for another reason.
    ASSERT_GT(BurdenState(), 3);
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::OneAtATime);
    EXPECT_EQ(FloorCount(kItemApple), 1);
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(PickUpDropTest, PickingUpFromTheMenus) {
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemDagger));
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemApple));
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemSword));
    ResortItemsAt(Player.pcx, Player.pcy);
    const Item* first = ListItem(ItemsAt(Player.pcx, Player.pcy), 0);
    // The number is kept because the item itself leaves the floor list during the pick-up, after
    // which the pointer should not be relied on.
    const int32_t firstType = first->id;
    // One at a time asks again after each choice until cancelled.
    QueueKeys("AZ");
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::OneAtATime);
    EXPECT_EQ(PackCount(firstType), 1);
    EXPECT_EQ(CountItemsAt(Player.pcx, Player.pcy), 2);
    // Mode 2 takes the marked entries; nothing marked costs no time.
    QueueKeys("Z");
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::Menu);
    EXPECT_EQ(Player.ActionTookTime, 0);
    Player.ActionTookTime = 1;
    // In this menu "Z" closes the choice: with two entries marked it takes both, while above, with
    // nothing marked, it ended without spending time.
    QueueKeys("ABZ");
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::Menu);
    EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy));
    EXPECT_EQ(CountBackpackItems(), 3);
    EXPECT_EQ(Player.ActionTookTime, 1);
}

TEST_F(PickUpDropTest, DroppingPartOfAStack) {
    AddItemToBackpack(Stack(kItemPotionOfHealing, 10));
    // "A" picks the first entry, "3" is the number and the rest ends the input.
    QueueKeys("A3\\Cm");
    DropItem();
    EXPECT_EQ(PackCount(kItemPotionOfHealing), 7);
    EXPECT_EQ(FloorCount(kItemPotionOfHealing), 3);
    EXPECT_EQ(Player.ActionTookTime, 1);
    QueueKeys("A0\\Cm");  // fewer than one cancels
    DropItem();
    EXPECT_EQ(PackCount(kItemPotionOfHealing), 7);
    EXPECT_EQ(Player.ActionTookTime, 0);
    // The cancelled drop left a 0 here. The next drop should not start from that.
    Player.ActionTookTime = 1;
    QueueKeys("A99\\Cm");  // more than the stack drops it all
    DropItem();
    EXPECT_EQ(PackCount(kItemPotionOfHealing), 0);
    // Three from the first drop and seven now. As FloorCount reads one stack, the 10 also shows
    // that the later drop joined the earlier one.
    EXPECT_EQ(FloorCount(kItemPotionOfHealing), 10);
    DropItem();  // an empty backpack
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(PickUpDropTest, DroppingByFilterAndFromTheMenu) {
    Item* cursedKnown = PlainItem(kItemDagger);
    cursedKnown->status = kStatusCursed;
    cursedKnown->status_known = 1;
    Item* cursedUnknown = PlainItem(kItemSword);
    // status_known is left as PlainItem sets it, unlike for the dagger. The filter for curses must
    // pass over this sword, and the filter for unknown status must find it at the end.
    cursedUnknown->status = kStatusCursed;
    AddItemToBackpack(cursedKnown);
    AddItemToBackpack(cursedUnknown);
    AddItemToBackpack(PlainItem(kItemApple));
    DropItemsOfFilter(kFilterCursed, 0);
    EXPECT_EQ(FloorCount(kItemDagger), 1);
    EXPECT_EQ(PackCount(kItemSword), 1);
    // Item classes and the special filters go through the same parameter, so a class number works
    // as a filter by itself.
    DropItemsOfFilter(kClassFood, 0);
    EXPECT_EQ(FloorCount(kItemApple), 1);
    DropItemsOfFilter(kFilterStatusUnknown, 0);
    EXPECT_TRUE(BackpackIsEmpty());

    AddItemToBackpack(PlainItem(kItemDagger));
    AddItemToBackpack(PlainItem(kItemApple));
    // Nothing is marked, so the menu ends without dropping and without costing time.
    QueueKeys("Z");
    DropItemFromMenu();
    EXPECT_EQ(Player.ActionTookTime, 0);
    QueueKeys("ABZ");
    DropItemFromMenu();
    EXPECT_TRUE(BackpackIsEmpty());
}

TEST_F(PickUpDropTest, TheDropMenuKeysChooseTheFilter) {
    struct Case {
        const char* keys;
        int32_t daggers;  // dropped, of a plain and a known cursed one
        bool apple;
        bool tookTime;
    } cases[] = {
        {"J", 2, false, true},  // one-handed weapons
        {"U", 0, true, true},
        {"!", 1, false, true},  // known curses
        {"+", 2, true, true},
        {"Z", 0, false, false},
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        if (HasItemsAt(Player.pcx, Player.pcy)) DeleteItemsAt(Player.pcx, Player.pcy);
        Item* dagger = PlainItem(kItemDagger);
        dagger->status_known = 1;
        Item* cursed = PlainItem(kItemDagger);
        cursed->status = kStatusCursed;
        cursed->status_known = 1;
        AddItemToBackpack(dagger);
        AddItemToBackpack(PlainItem(kItemApple));
        AddItemToBackpack(cursed);
        // Rows that drop nothing set this to 0, so it has to be renewed for each row before the
        // command runs.
        Player.ActionTookTime = 1;
        ClearKeyQueue();
        QueueKeys(c.keys);
        DropMenuCommand();
        int32_t droppedDaggers = 0;
        // The head of the list carries no item, so the walk starts at its next node, and an empty
        // square has no head to step from. Quantities are summed because the plain and the cursed
        // dagger may lie as two stacks, of which FloorCount would see one.
        for (ItemListNode* n = HasItemsAt(Player.pcx, Player.pcy) ? ItemsAt(Player.pcx, Player.pcy)->next : nullptr;
             n != nullptr; n = n->next)
            if (n->item->id == kItemDagger) droppedDaggers += n->item->quantity;
        EXPECT_EQ(droppedDaggers, c.daggers) << c.keys;
        EXPECT_EQ(FloorCount(kItemApple), c.apple ? 1 : 0) << c.keys;
        EXPECT_EQ(Player.ActionTookTime != 0, c.tookTime) << c.keys;
    }
}

TEST_F(PickUpDropTest, TheDropMenuFitsTheNarrowestAndTheUsualScreen) {
    const char* const entries[] = {
        "A headgear", "O musical instruments", "P rings", "W gems", "X everything",
        "$ unidentified items without confirmation", "+ absolutely everything without confirmation",
        "Z cancel", "Drop which kind of items?",
    };
    for (int cols : {77, 80}) {
        // The width is chosen when the screen is opened, so it is closed and opened again for each
        // width before the menu is drawn.
        CloseVirtualScreen();
        OpenVirtualScreen(25, cols);
        ClearKeyQueue();
        QueueKeys("Z");
        DropMenuCommand();
        // The menu is judged by the screen kept from the last key read, because the command has
        // already returned by now.
        const std::string menu = VirtualLastKeySnapshot();
        std::vector<std::string> rows;
        // Splits at line ends. A find without a hit gives npos, which min turns into the text's
        // size, so the last row is kept too. For "ab\ncd" the rows start at 0 and 3, and the next
        // start, 6, is past the size 5 and ends the loop.
        for (size_t start = 0; start <= menu.size();) {
            const size_t end = std::min(menu.find('\n', start), menu.size());
            rows.push_back(menu.substr(start, end - start));
            start = end + 1;
        }
        // Nothing runs past the last column but one, and each entry stands
        // whole on one row.
        for (const std::string& row : rows) EXPECT_LT(static_cast<int>(row.size()), cols) << cols << ": " << row;
        for (const char* entry : entries) {
            // Searching row by row, not in the whole text, makes an entry that was wrapped or cut
            // fail.
            const bool found = std::any_of(rows.begin(), rows.end(),
                                           [&](const std::string& row) { return row.find(entry) != std::string::npos; });
            EXPECT_TRUE(found) << cols << " columns: " << entry << " in\n" << menu;
        }
        EXPECT_NE(menu.find("  A headgear"), std::string::npos) << menu;
    }
}

TEST_F(PickUpDropTest, AutoPickupTakesTheNamedGlyphsAtACost) {
    Player.AutoPickupOn = 1;
    // Built from the type table, so the test follows a change of glyphs. The dagger's glyph is
    // left out, which is why it must stay on the floor.
    const std::string glyphs = {TypeGlyph(kItemGold), TypeGlyph(kItemPotionOfHealing)};
    SetConfigValue("Auto_Pickup", glyphs.c_str(), 1);
    PlaceItemAt(Player.pcx, Player.pcy, Stack(kItemGold, 50));
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemPotionOfHealing));
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemDagger));
    const int32_t before = CurrentActionCost();
    AutoPickup();
    const int32_t charged = CurrentActionCost() - before;
    EXPECT_EQ(PackCount(kItemGold), 50);
    EXPECT_EQ(PackCount(kItemPotionOfHealing), 1);
    EXPECT_EQ(FloorCount(kItemDagger), 1);
    // The same call is measured on the spot instead of expecting a fixed number, so whatever
    // AddActionCost does to its argument applies to both sides. Gold and potion together must cost
    // what a single charge of 2000 adds.
    const int32_t beforeMore = CurrentActionCost();
    AddActionCost(2000);
    EXPECT_GT(charged, 0);
    EXPECT_EQ(charged, CurrentActionCost() - beforeMore);
    // Switched off, nothing happens.
    Player.AutoPickupOn = 0;
    PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemPotionOfHealing));
    AutoPickup();
    EXPECT_EQ(FloorCount(kItemPotionOfHealing), 1);
}

// Every way of taking the last items from a square leaves it without a list
// head, so the map and the square queries see it as empty.
TEST_F(PickUpDropTest, AnEmptiedSquareKeepsNoListHead) {
    Player.AutoPickupOn = 1;
    // Copies of the position, which the lambdas below capture by reference; they must live as long
    // as the table.
    const int x = Player.pcx;
    const int y = Player.pcy;
    const struct {
        const char* what;
        int items;
        const char* keys;
        std::function<void()> take;
    } cases[] = {
        {"one item, asked", 1, "", [&] { PickUpItems(x, y, PickUpWay::EachItem); }},
        {"two items, all", 2, "Y", [&] { PickUpItems(x, y, PickUpWay::EachItem); }},
        {"one item, menu", 1, "", [&] { PickUpItems(x, y, PickUpWay::OneAtATime); }},
        {"two items, menu twice", 2, "AA", [&] { PickUpItems(x, y, PickUpWay::OneAtATime); }},
        {"two items, marked", 2, "ABZ", [&] { PickUpItems(x, y, PickUpWay::Menu); }},
        {"asked directly", 2, "yy", [&] { AskPickUpEachItem(x, y); }},
        {"menu directly", 2, "ABZ", [&] { PickUpFromMenu(x, y); }},
        {"menu directly, one", 1, "", [&] { PickUpFromMenu(x, y); }},
        {"auto pick-up", 2, "", [&] {
             // The setting has to cover both the dagger and the ring, or one of them would keep
             // the square occupied.
             SetConfigValue("Auto_Pickup", "(=", 1);
             AutoPickup();
         }},
        {"taken from the heap", 1, "", [&] {
             // The copy only describes what to take. The call removes the item on the floor and
             // leaves the copy with the test, which deletes it.
             Item* copy = CopyItem(ListItem(ItemsAt(x, y), 0));
             TakeItemsFromHeap(x, y, copy);
             DeleteItem(copy);
         }},
        {"removed", 1, "", [&] {
             Item* copy = CopyItem(ListItem(ItemsAt(x, y), 0));
             RemoveItemAt(x, y, copy);
             DeleteItem(copy);
         }},
        {"deleted", 2, "", [&] {
             // The second call looks up the first item afresh, because the first call has deleted
             // the one that stood there.
             DeleteItemAt(x, y, ListItem(ItemsAt(x, y), 0));
             DeleteItemAt(x, y, ListItem(ItemsAt(x, y), 0));
         }},
        {"moved away", 2, "", [&] { MoveItemsBetween(x, y, x + 1, y); }},
    };
    for (const auto& c : cases) {
        DoneInventory();
        InitializeInventory();
        // Clears the whole map, not just this square, since a row may also put items on the
        // neighbouring one.
        ClearItemMap();
        PlaceItemAt(x, y, PlainItem(kItemDagger));
        // Another type than the dagger, so the two cannot merge and the square really holds two
        // entries.
        if (c.items > 1) PlaceItemAt(x, y, PlainItem(kItemRingOfArmour));
        ClearKeyQueue();
        QueueKeys(c.keys);
        c.take();
        // Three views of the same state: no list head, no items reported, and -1 instead of a type
        // for the topmost item.
        EXPECT_EQ(ItemsAt(x, y), nullptr) << c.what;
        EXPECT_FALSE(HasItemsAt(x, y)) << c.what;
        EXPECT_EQ(TopItemTypeAt(x, y), -1) << c.what;
        SetConfigValue("Auto_Pickup", "", 1);
    }
    ClearItemMap();
}

TEST_F(PickUpDropTest, HerbsOfTheBushes) {
    // Only the row matters, and each row yields its own herbs.
    const std::vector<std::vector<int32_t>> byRow = {
        {177, 180}, {183, 184}, {179, 181}, {192}, {193}, {194}, {182, 178}};
    for (int y = 0; y < 14; ++y) {
        // The index runs backwards through the seven lists: row 0 uses list 0, row 1 gives 13 % 7
        // = 6, row 2 gives 26 % 7 = 5, and row 7 is back at 0. Fourteen rows therefore pass
        // through the lists twice.
        const auto& allowed = byRow[static_cast<size_t>((13 * y) % 7)];
        for (int x = 0; x < 3; ++x) {
            const int32_t herb = HerbTypeAt(x, y);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), herb), allowed.end()) << x << "," << y;
        }
    }
    // Harvesting on a bush without items costs time and fills the backpack.
    PlaceFeature(Player.pcx, Player.pcy, kFeatureFloweringBush);
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_TRUE(IsTypeIdentified(BackpackItem(0)->id));
    EXPECT_EQ(Player.ActionTookTime, 1);
    const int f = FeatureAt(Player.pcx, Player.pcy);
    // Harvesting may leave the bush as it was or change it to the other kind, so both results are
    // accepted.
    EXPECT_TRUE(f == kFeatureFloweringBush || f == kFeatureLushBush) << f;
}

}  // namespace
}  // namespace varn::test
