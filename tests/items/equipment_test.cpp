// Putting items on and taking them off, and the time the equipment screen costs.
#include <gtest/gtest.h>

#include "items/equipment.h"
#include "items/item_fixture.h"
#include "shell/command_loop.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class EquipmentTest : public ItemCommandTest {
protected:
    static Item* Stack(int32_t type, int32_t n) {
        Item* item = PlainItem(type);
        item->quantity = n;
        return item;
    }
};

TEST_F(EquipmentTest, MissilesGoAsAStackAndWeaponsOneByOne) {
    AddItemToBackpack(Stack(kItemArrow, 20));
    QueueKeys("A");
    ASSERT_TRUE(PutOnItemAt(kSlotMissiles));
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles)->quantity, 20);
    EXPECT_TRUE(ItemAtBodyPart(kSlotMissiles)->known);
    EXPECT_TRUE(BackpackIsEmpty());

    AddItemToBackpack(Stack(kItemDagger, 3));
    QueueKeys("A");
    ASSERT_TRUE(PutOnItemAt(kSlotRightHand));
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand)->quantity, 1);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->quantity, 2);

    // Taken off again, the dagger merges back into its stack.
    ASSERT_TRUE(TakeOffItemAt(kSlotRightHand));
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand), nullptr);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->quantity, 3);
}

// Herbs of every kind (the bushes' leaf, moss and root too) and bandages go
// into the tool slot as a whole stack; any other tool goes one at a time.
TEST_F(EquipmentTest, TheToolSlotTakesHerbsAndBandagesAsAStack) {
    const struct {
        int32_t type;
        int32_t moved;
    } cases[] = {{kItemFirstHerb, 4}, {kItemHealingLeaf, 4}, {kItemRoot, 4}, {kItemBandage, 4}, {kItemTorch, 1}};
    for (const auto& c : cases) {
        DoneInventory();
        InitializeInventory();
        AddItemToBackpack(Stack(c.type, 4));
        ClearKeyQueue();
        QueueKeys("A");
        ASSERT_TRUE(PutOnItemAt(kSlotTool)) << c.type;
        ASSERT_NE(ItemAtBodyPart(kSlotTool), nullptr) << c.type;
        EXPECT_EQ(ItemAtBodyPart(kSlotTool)->quantity, c.moved) << c.type;
        EXPECT_EQ(CountBackpackItems(), c.moved == 4 ? 0 : 1) << c.type;
    }
}

TEST_F(EquipmentTest, CursesHoldExceptInTheMissilesSlot) {
    Item* helmet = PlainItem(kItemMetalHelmet);
    helmet->status = kStatusCursed;
    PutItemAtBodyPart(kSlotHead, helmet);
    EXPECT_FALSE(TakeOffItemAt(kSlotHead));
    EXPECT_EQ(ItemAtBodyPart(kSlotHead), helmet);
    EXPECT_TRUE(helmet->status_known);

    Item* arrows = Stack(kItemArrow, 5);
    arrows->status = kStatusCursed;
    PutItemAtBodyPart(kSlotMissiles, arrows);
    EXPECT_TRUE(TakeOffItemAt(kSlotMissiles));
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles), nullptr);

    // Body armour stays under a cursed girdle, and the girdle's curse shows.
    Item* girdle = PlainItem(kItemLeatherBelt);
    girdle->status = kStatusCursed;
    PutItemAtBodyPart(kSlotGirdle, girdle);
    PutItemAtBodyPart(kSlotBody, PlainItem(kItemChainMail));
    EXPECT_FALSE(TakeOffItemAt(kSlotBody));
    EXPECT_TRUE(girdle->status_known);
}

TEST_F(EquipmentTest, RefusalsKeepTheSlotsAsTheyWere) {
    // Rings stay under gloves, both ways.
    PutItemAtBodyPart(kSlotRightRing, PlainItem(kItemRingOfArmour));
    PutItemAtBodyPart(kSlotGauntlets, PlainItem(kItemGloves));
    EXPECT_FALSE(TakeOffItemAt(kSlotRightRing));
    AddItemToBackpack(PlainItem(kItemRingOfFireResistance));
    EXPECT_FALSE(PutOnItemAt(kSlotLeftRing));
    EXPECT_EQ(PendingKeyCount(), 0u);

    // A two-handed weapon leaves the other hand empty.
    PutItemAtBodyPart(kSlotRightHand, PlainItem(190));
    AddItemToBackpack(PlainItem(kItemSmallShield));
    EXPECT_FALSE(PutOnItemAt(kSlotLeftHand));

    // A dagger chosen through the widened menu is no helmet.
    AddItemToBackpack(PlainItem(kItemDagger));
    QueueKeys("(A");
    EXPECT_FALSE(PutOnItemAt(kSlotHead));
    EXPECT_EQ(ItemAtBodyPart(kSlotHead), nullptr);
    EXPECT_EQ(CountBackpackItems(), 3);
}

TEST_F(EquipmentTest, TheScreenCostsTimeForSlotsOtherThanTheBody) {
    AddItemToBackpack(PlainItem(kItemChainMail));
    AddItemToBackpack(PlainItem(kItemDagger));
    // Body armour only: its own turns, nothing more.
    QueueKeys("CAZ");
    Player.ActionTookTime = 1;
    EquipmentScreen(1);
    ASSERT_NE(ItemAtBodyPart(kSlotBody), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotBody)->id, kItemChainMail);
    EXPECT_EQ(Player.ActionTookTime, 0);

    // Opening a slot's menu and cancelling costs nothing either.
    QueueKeys("FZZ");
    EquipmentScreen(1);
    EXPECT_EQ(Player.ActionTookTime, 0);

    // A weapon put into a hand does.
    QueueKeys("FAZ");
    EquipmentScreen(1);
    ASSERT_NE(ItemAtBodyPart(kSlotRightHand), nullptr);
    EXPECT_EQ(Player.ActionTookTime, 1);
    const std::string screen = VirtualLastKeySnapshot();
    EXPECT_NE(screen.find(DescribeItem(ItemAtBodyPart(kSlotRightHand))), std::string::npos) << screen;

    // Without changes allowed the letters do nothing.
    QueueKeys("FZ");
    EquipmentScreen(0);
    EXPECT_NE(ItemAtBodyPart(kSlotRightHand), nullptr);
    EXPECT_EQ(PendingKeyCount(), 0u);
}

TEST_F(EquipmentTest, ChoosingAWornItemOrOneFromTheBackpack) {
    PutItemAtBodyPart(kSlotBoots, PlainItem(kItemLeatherBoots));
    AddItemToBackpack(PlainItem(kItemApple));
    int slot = 0;
    QueueKeys("L");
    EXPECT_EQ(ChooseWornItem("Which?", slot), ItemAtBodyPart(kSlotBoots));
    EXPECT_EQ(slot, kSlotBoots);
    QueueKeys("VA");
    const Item* chosen = ChooseWornItem("Which?", slot);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, kItemApple);
    EXPECT_EQ(slot, kSlotBackpack);
    QueueKeys("AZ");  // an empty slot's letter is no choice
    EXPECT_EQ(ChooseWornItem("Which?", slot), nullptr);
    EXPECT_EQ(slot, -1);
    DoneInventory();
    InitializeInventory();
    EXPECT_TRUE(EndsProgram([&] { ChooseWornItem("Which?", slot); }));
}

}  // namespace
}  // namespace varn::test
