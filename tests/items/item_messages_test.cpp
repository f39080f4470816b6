// The sentences the item actions print and the questions they ask: each shows
// its subject once ("You drop ...", never "You You drop ...") and each question
// reads as one ("Do you want to put out ...? [y/N]", never "...??").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "items/equipment.h"
#include "items/item_fixture.h"
#include "items/pick_up_drop.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class ItemMessagesTest : public ItemCommandTest {
protected:
    void SetUp() override {
        ItemCommandTest::SetUp();
        StandInTheOpen();
    }
    void TearDown() override {
        // One case below switches this setting on. Resetting it here keeps it from reaching later
        // tests, even when an assertion stops the test early.
        SetConfigValue("Fast_Missile_Readying", "false", 1);
        ItemCommandTest::TearDown();
    }
    // Each case starts with an empty backpack, bare body and floor, and no keys.
    static void FreshInventory() {
        // The old inventory is released before a new one is set up. Keys left from one case would
        // otherwise answer the questions of the next.
        DoneInventory();
        ClearItemMap();
        InitializeInventory();
        ClearKeyQueue();
    }
    // The text of everything the action left on screen, and the screen of the
    // last key it read (where a question stands before its answer clears it).
    struct Shown {
        std::string screen;
        std::string asked;
    };
    // Messages and screen are cleared first, so whatever is found afterwards comes from the
    // action. Snapshots pile up over the cases; comparing their number before and after leaves the
    // question empty when the action read no key, instead of showing an earlier case's screen.
    static Shown Run(const std::function<void()>& action) {
        ClearMessages();
        ClearScreen();
        const size_t before = VirtualKeySnapshots().size();
        action();
        Shown shown{VirtualScreenText(), ""};
        if (VirtualKeySnapshots().size() > before) shown.asked = VirtualLastKeySnapshot();
        return shown;
    }
};

// Each action first builds its situation and then makes the one call under test. The expected text
// must appear exactly once: zero means it is missing, two that it was printed twice.
TEST_F(ItemMessagesTest, RefusalsAndActionsNameTheirSubjectOnce) {
    const struct {
        const char* what;
        std::function<void()> action;
        const char* expected;  // shown exactly once
    } cases[] = {
        {"cursed helmet",
         [] {
             // The curse is set but not marked as known, and it still stops the removal.
             Item* helmet = PlainItem(kItemMetalHelmet);
             helmet->status = kStatusCursed;
             PutItemAtBodyPart(kSlotHead, helmet);
             TakeOffItemAt(kSlotHead);
         },
         "You cannot remove "},
        {"ring under gloves",
         [] {
             // The ring goes on before the gloves, so that the gloves cover it.
             PutItemAtBodyPart(kSlotRightRing, PlainItem(kItemRingOfArmour));
             PutItemAtBodyPart(kSlotGauntlets, PlainItem(kItemGloves));
             TakeOffItemAt(kSlotRightRing);
         },
         "You cannot reach "},
        {"ring over gloves",
         [] {
             // No key is queued here or in the next case: both refusals must come before a menu
             // asks for an item.
             PutItemAtBodyPart(kSlotGauntlets, PlainItem(kItemGloves));
             AddItemToBackpack(PlainItem(kItemRingOfFireResistance));
             PutOnItemAt(kSlotLeftRing);
         },
         "You cannot put on a ring while wearing gloves."},
        {"two-handed weapon in the other hand",
         [] {
             PutItemAtBodyPart(kSlotRightHand, PlainItem(190));
             AddItemToBackpack(PlainItem(kItemSmallShield));
             PutOnItemAt(kSlotLeftHand);
         },
         "Your other hand holds a two-handed weapon."},
        {"drop",
         [] {
             AddItemToBackpack(PlainItem(kItemDagger));
             QueueKeys("A");
             DropItem();
         },
         "You drop "},
        {"pick up",
         [] {
             PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemDagger));
             PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
         },
         "You pick up "},
    };
    for (const auto& c : cases) {
        FreshInventory();
        const Shown shown = Run(c.action);
        EXPECT_EQ(CountOf(shown.screen, c.expected), 1) << c.what << ":\n" << shown.screen;
        // These pairs appear when a sentence that already has its subject is passed to a printer
        // that puts another "You" in front.
        EXPECT_EQ(CountOf(shown.screen, "You You"), 0) << c.what << ":\n" << shown.screen;
        EXPECT_EQ(CountOf(shown.screen, "You Your"), 0) << c.what << ":\n" << shown.screen;
    }
}

TEST_F(ItemMessagesTest, TheItemActedOnIsNamedWithItsArticle) {
    // With this setting on, taking an ordinary item in hand asks for confirmation, which the last
    // case of the table needs.
    SetConfigValue("Check_Item_In_Hand", "true", 1);
    const struct {
        const char* what;
        std::function<void()> action;
        const char* expected;  // on the screen, or in the question when one was asked
    } cases[] = {
        {"drop",
         [] {
             Item* axe = PlainItem(kItemAxe);
             // Once the axe is known its description carries the bonus and damage, so the whole
             // sentence can be compared, including "an" before the vowel.
             axe->known = 1;
             AddItemToBackpack(axe);
             QueueKeys("A");
             DropItem();
         },
         "You drop an axe (+0, 1d8)."},
        {"pick up",
         [] {
             PlaceItemAt(Player.pcx, Player.pcy, PlainItem(kItemTravelRation));
             PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
         },
         "You pick up a travel ration."},
        {"pick up a heap",
         [] {
             Item* rations = PlainItem(kItemTravelRation);
             // A quantity above one changes the wording to "a heap of" with the plural. Money, in
             // the next case, is given by its number alone.
             rations->quantity = 3;
             PlaceItemAt(Player.pcx, Player.pcy, rations);
             PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
         },
         "You pick up a heap of 3 travel rations."},
        {"pick up money",
         [] {
             Item* gold = PlainItem(kItemGold);
             gold->quantity = 20;
             PlaceItemAt(Player.pcx, Player.pcy, gold);
             PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
         },
         "You pick up 20 gold pieces."},
        {"hold",
         [] {
             AddItemToBackpack(PlainItem(kItemTravelRation));
             // A picks the ration from the menu and n declines, so the question is seen without
             // the item being held.
             QueueKeys("An");
             PutOnItemAt(kSlotRightHand);
         },
         "Do you want to hold a travel ration in your hand? [y/N]"},
    };
    for (const auto& c : cases) {
        FreshInventory();
        const Shown shown = Run(c.action);
        // The recorded screen is not empty for a drop either, since the menu read a key. Its text
        // is therefore checked for a question before it is preferred to the final screen.
        const std::string& seen = shown.asked.find("Do you want") != std::string::npos ? shown.asked : shown.screen;
        EXPECT_EQ(CountOf(seen, c.expected), 1) << c.what << ":\n" << seen;
    }
    // TearDown resets the other setting but not this one, so it is switched off here.
    SetConfigValue("Check_Item_In_Hand", "false", 1);
}

// What the hero wears or holds is his own in a sentence: "your ...".
TEST_F(ItemMessagesTest, WornItemsAreNamedAsTheHerosOwn) {
    // Marks the item as known and its curse as discovered, so that the description holds these
    // details too.
    const auto cursed = [](int32_t type) {
        Item* item = PlainItem(type);
        item->known = 1;
        item->status = kStatusCursed;
        item->status_known = 1;
        return item;
    };
    const struct {
        const char* what;
        // The expected sentence contains the item's description, so each case builds it from
        // DescribeItem after the action. The pointers are still good then, because every action
        // here is refused and the items stay where they are.
        std::function<std::string()> action;  // gives the text it should show
    } cases[] = {
        {"a cursed helmet",
         [&] {
             Item* helmet = cursed(kItemMetalHelmet);
             PutItemAtBodyPart(kSlotHead, helmet);
             TakeOffItemAt(kSlotHead);
             return "You cannot remove your " + std::string(DescribeItem(helmet)) + ": it is cursed!";
         }},
        {"a ring under gloves",
         [] {
             Item* ring = PlainItem(kItemRingOfArmour);
             Item* gloves = PlainItem(kItemGloves);
             PutItemAtBodyPart(kSlotRightRing, ring);
             PutItemAtBodyPart(kSlotGauntlets, gloves);
             TakeOffItemAt(kSlotRightRing);
             return "You cannot reach your " + std::string(DescribeItem(ring)) + " under your " +
                    DescribeItem(gloves) + ".";
         }},
        {"gloves over a cursed weapon",
         [&] {
             Item* axe = cursed(kItemAxe);
             PutItemAtBodyPart(kSlotRightHand, axe);
             AddItemToBackpack(PlainItem(kItemGloves));
             // Unlike the ring over gloves, this refusal comes after the choice: A picks the
             // gloves from the menu before the cursed axe blocks them.
             QueueKeys("A");
             PutOnItemAt(kSlotGauntlets);
             return "You cannot pull gloves over your " + std::string(DescribeItem(axe)) + ".";
         }},
    };
    for (const auto& c : cases) {
        FreshInventory();
        std::string expected;
        // Run takes an action without a result, so the sentence is passed out through the captured
        // string, which is filled by the time Run returns.
        const Shown shown = Run([&] { expected = c.action(); });
        EXPECT_EQ(CountOf(shown.screen, expected), 1) << c.what << ": " << expected << "\n" << shown.screen;
    }
}

TEST_F(ItemMessagesTest, QuestionsReadAsOneQuestion) {
    const struct {
        const char* what;
        std::function<void()> action;
        const char* expected;
    } cases[] = {
        {"burning torch",
         [] {
             Item* torch = PlainItem(kItemTorch);
             // The torch must be burning, or taking it off would give no reason to ask about
             // putting it out.
             torch->lit = 1;
             PutItemAtBodyPart(kSlotRightHand, torch);
             QueueKeys("n");
             TakeOffItemAt(kSlotRightHand);
         },
         "Do you want to put out "},
        {"missiles to ready",
         [] {
             // The question about readying depends on this setting, and TearDown switches it off
             // again.
             SetConfigValue("Fast_Missile_Readying", "true", 1);
             Item* arrows = PlainItem(kItemArrow);
             arrows->quantity = 7;
             PlaceItemAt(Player.pcx, Player.pcy, arrows);
             QueueKeys("n");
             PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem);
         },
         "Do you want to ready "},
    };
    for (const auto& c : cases) {
        FreshInventory();
        const Shown shown = Run(c.action);
        EXPECT_EQ(CountOf(shown.asked, c.expected), 1) << c.what << ":\n" << shown.asked;
        // A doubled question mark before the bracket means that both the text and the prompt added
        // one; "want to Do" means that a whole question was put inside another.
        EXPECT_EQ(CountOf(shown.asked, "?? ["), 0) << c.what << ":\n" << shown.asked;
        EXPECT_EQ(CountOf(shown.asked, "want to Do"), 0) << c.what << ":\n" << shown.asked;
    }
}

}  // namespace
}  // namespace varn::test
