// A walk through the inventory commands on the virtual terminal: picking up
// from the floor, wielding and wearing on the equipment screen, taking off and
// dropping, with the screens the player sees along the way.
#include <gtest/gtest.h>

#include <string>

#include "items/equipment.h"
#include "items/item_fixture.h"
#include "items/pick_up_drop.h"
#include "shell/command_loop.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class InventoryScenarioTest : public ItemCommandTest {
protected:
    void SetUp() override {
        ItemCommandTest::SetUp();
        StandInTheOpen();
    }
    // The first screen seen while reading keys that shows all the texts.
    static std::string ScreenWith(const std::string& a, const std::string& b) {
        for (const std::string& shot : VirtualKeySnapshots())
            if (shot.find(a) != std::string::npos && shot.find(b) != std::string::npos) return shot;
        return "";
    }
    static std::string RowWith(const std::string& screen, const std::string& text) {
        size_t at = screen.find(text);
        if (at == std::string::npos) return "";
        const size_t start = screen.rfind('\n', at) == std::string::npos ? 0 : screen.rfind('\n', at) + 1;
        return screen.substr(start, screen.find('\n', at) - start);
    }
};

TEST_F(InventoryScenarioTest, PickUpWearTakeOffAndDrop) {
    Item* armour = PlainItem(kItemLeatherArmour);
    Item* dagger = PlainItem(kItemDagger);
    armour->known = dagger->known = 1;
    const std::string armourText = DescribeItem(armour);
    const std::string daggerText = DescribeItem(dagger);
    PlaceItemAt(Player.pcx, Player.pcy, armour);
    PlaceItemAt(Player.pcx, Player.pcy, dagger);

    // Pick up both from the multi-select menu.
    Player.ActionTookTime = 1;
    QueueKeys("ABZ");
    PickUpItems(Player.pcx, Player.pcy, PickUpWay::Menu);
    const std::string menu = VirtualLastKeySnapshot();
    EXPECT_NE(RowWith(menu, armourText).find("+A - "), std::string::npos) << menu;
    EXPECT_NE(RowWith(menu, daggerText).find("+B - "), std::string::npos) << menu;
    EXPECT_EQ(CountBackpackItems(), 2);
    EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy));
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_NE(VirtualRowText(0).find("pick up"), std::string::npos) << VirtualScreenText();

    // Wield the dagger (F, then its letter in the menu of everything), wear the
    // armour (C, from the menu of body armour), look, take the dagger off.
    ClearKeyQueue();
    QueueKeys("FBCAFZ");
    ShowEquipmentCommand();
    EXPECT_EQ(PendingKeyCount(), 0u);
    // The screen the key C was read on: the dagger in the right hand.
    const auto& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_NE(RowWith(shots[2], "F Right Hand").find(daggerText), std::string::npos) << shots[2];
    EXPECT_NE(RowWith(shots[4], "C Body").find(armourText), std::string::npos) << shots[4];
    EXPECT_NE(RowWith(shots[4], "F Right Hand").find(daggerText), std::string::npos) << shots[4];
    // Off again before leaving; the armour stays.
    EXPECT_EQ(RowWith(shots[5], "F Right Hand").find(daggerText), std::string::npos) << shots[5];
    EXPECT_NE(RowWith(shots[5], "C Body").find(armourText), std::string::npos) << shots[5];
    ASSERT_NE(ItemAtBodyPart(kSlotBody), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotBody)->id, kItemLeatherArmour);
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand), nullptr);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->id, kItemDagger);
    EXPECT_EQ(Player.ActionTookTime, 1);  // the hand changed

    // Drop the dagger again; the map is back and the message names it.
    ClearKeyQueue();
    QueueKeys("A");
    DropItem();
    EXPECT_TRUE(BackpackIsEmpty());
    ASSERT_NE(FindTypeAt(kItemDagger, Player.pcx, Player.pcy), nullptr);
    EXPECT_NE(VirtualRowText(0).find("drop"), std::string::npos) << VirtualScreenText();
    EXPECT_NE(ScreenWith("Drop what?", daggerText), "");
}

// The backpack seen from the equipment screen is a view: each page letters
// its entries from A, but no letter is offered to choose, since choosing
// there would do nothing.
TEST_F(InventoryScenarioTest, TheViewsOfferNoLetterToChoose) {
    for (int32_t t = 0, n = 0; t < NUM_ITEM_TYPES && n < 30; ++t) {
        if (TypeClass(t) != kClassPotion || IsArtifactType(t)) continue;
        Item* potion = PlainItem(t);
        potion->known = 1;
        AddItemToBackpack(potion);
        ++n;
    }
    ASSERT_EQ(CountBackpackItems(), 30);
    const std::string second = DescribeItem(BackpackItem(1));
    // The view, its second page, a letter, and out of the equipment screen.
    QueueKeys("V+AZ");
    ShowEquipmentCommand();
    EXPECT_EQ(PendingKeyCount(), 0u);
    const auto& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 4u);
    for (size_t k : {1u, 2u}) {
        EXPECT_NE(shots[k].find(" Backpack "), std::string::npos) << shots[k];
        EXPECT_EQ(shots[k].find("+Backpack"), std::string::npos) << shots[k];
        EXPECT_NE(shots[k].find("[Z] leave"), std::string::npos) << shots[k];
        EXPECT_EQ(shots[k].find("choose"), std::string::npos) << shots[k];
    }
    EXPECT_NE(RowWith(shots[1], second).find("B - "), std::string::npos) << shots[1];
    EXPECT_EQ(RowWith(shots[2], second), "") << "the second page";
    EXPECT_NE(shots[2].find("A - "), std::string::npos) << shots[2];
    EXPECT_NE(shots[3].find("Equipment"), std::string::npos) << "the letter left the view";
}

}  // namespace
}  // namespace varn::test
