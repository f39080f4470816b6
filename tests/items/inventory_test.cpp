// The body-part slots and the backpack: what counts where, weight, luck,
// merging and the best item of a kind.
#include <gtest/gtest.h>

#include "items/item_fixture.h"
#include "core/logging.h"

namespace varn::test {
namespace {

// A row checks one type against one slot without putting the item anywhere. The false rows matter
// as much as the true ones: a cap is refused on the body, and a short bow is refused in the
// missile weapon slot.
TEST_F(ItemTest, SlotsTakeTheirClasses) {
    struct Case {
        int32_t type;
        int slot;
        bool fits;
    };
    const Case cases[] = {
        {kItemLeatherCap, kSlotHead, true},     {kItemLeatherCap, kSlotBody, false},
        {kItemSword, kSlotRightHand, true},     {kItemShield, kSlotLeftHand, true},
        {kItemQuarterstaff, kSlotLeftHand, true}, {kItemTorch, kSlotRightHand, false},
        {kItemArrow, kSlotMissiles, true},      {kItemShortBow, kSlotMissileWeapon, false},
        {kItemRobe, kSlotBody, true},           {kItemGloves, kSlotGauntlets, true},
        {kItemTorch, kSlotTool, false},
    };
    for (const Case& c : cases) {
        Item* item = PlainItem(c.type);
        EXPECT_EQ(ItemFitsSlot(item, c.slot), c.fits) << c.type << " in " << c.slot;
        // The item was not placed in a slot, so the test still owns it and has to delete it.
        DeleteItem(item);
    }
    Item* sword = PlainItem(kItemSword);
    Item* torch = PlainItem(kItemTorch);
    // Fitting and being wrong are separate questions, not opposites. The table above says a torch
    // does not fit the tool slot, yet here it is not wrong for it, while a sword is.
    EXPECT_TRUE(ItemWrongForSlot(sword, kSlotTool));
    EXPECT_FALSE(ItemWrongForSlot(torch, kSlotTool));
    DeleteItem(sword);
    DeleteItem(torch);
}

// Empty slots must still give usable answers, and these differ by slot: the empty right hand has
// skill 0, the head has -1 for no weapon skill.
TEST_F(ItemTest, SlotBookkeeping) {
    EXPECT_EQ(WeaponClassAtBodyPart(kSlotRightHand), kClassWeapon) << "an empty hand fights";
    EXPECT_EQ(WeaponSkillAtBodyPart(kSlotRightHand), 0);
    EXPECT_EQ(WeaponSkillAtBodyPart(kSlotHead), -1);
    EXPECT_EQ(MaterialAtBodyPart(kSlotHead), 15);
    Item* everburning = PlainItem(kItemEverburningTorch);
    PutItemAtBodyPart(kSlotLeftHand, everburning);
    // PlainItem does not touch lit, so the torch has to be burning from its creation or from being
    // put in the hand.
    EXPECT_EQ(everburning->lit, 1);
    // Misuse has to end the program instead of returning: no item to place, nothing on the head to
    // delete, a slot number of 15, and the backpack's number given where a body part is wanted.
    EXPECT_TRUE(EndsProgram([] { PutItemAtBodyPart(kSlotLeftHand, nullptr); }));
    EXPECT_TRUE(EndsProgram([] { DeleteItemAtBodyPart(kSlotHead); }));
    EXPECT_TRUE(EndsProgram([] { DeleteItemAtBodyPart(15); }));
    EXPECT_TRUE(EndsProgram([] { ItemAtBodyPart(kSlotBackpack); }));
    // Removing takes the item out of the slot without destroying it, so the caller owns it again
    // and deletes it below.
    RemoveItemAtBodyPart(kSlotLeftHand);
    EXPECT_EQ(ItemAtBodyPart(kSlotLeftHand), nullptr);
    DeleteItem(everburning);
}

TEST_F(ItemTest, CarriedWeightCountsTheHeavyGirdleManyTimes) {
    Item* girdle = PlainItem(kItemHeavyGirdle);
    const int32_t w = TypeWeight(kItemHeavyGirdle);
    PutItemAtBodyPart(kSlotGirdle, girdle);
    // The girdle stays on while its status changes, so the weight has to follow the status without
    // the item being put on again. An uncursed girdle of weight w counts as 10 * w.
    const std::pair<int32_t, int32_t> byStatus[] = {{kStatusCursed, 15}, {kStatusUncursed, 10}, {kStatusBlessed, 5}};
    for (auto [status, factor] : byStatus) {
        girdle->status = status;
        EXPECT_EQ(CarriedWeight(), w * factor) << status;
    }
    // The loop ends with the girdle blessed. It goes back to uncursed so that the sum below can
    // use the factor 10.
    girdle->status = kStatusUncursed;
    Item* arrows = PlainItem(kItemArrow);
    arrows->quantity = 30;
    AddItemToBackpack(arrows);
    Item* gold = PlainItem(kItemGold);
    gold->quantity = 250;
    AddItemToBackpack(gold);
    // Arrows weigh per piece, but 250 gold pieces add only 2 to the load. The backpack's own
    // weight further down has the same two parts without the girdle, which is worn.
    EXPECT_EQ(CarriedWeight(), 10 * w + 30 * TypeWeight(kItemArrow) + 2);
    EXPECT_EQ(CarriedGoldWeight(), 2);
    EXPECT_EQ(MoneyInBackpack(), 250);
    EXPECT_EQ(WeightAtBodyPart(kSlotBackpack), 30 * TypeWeight(kItemArrow) + 2);
}

TEST_F(ItemTest, LuckRollsWithNothingToCountAreZero) {
    Player.CurrentAttributes[kMana] = 0;
    Player.MaxAttributes[kMana] = 0;
    Player.Birthday = 100;
    for (int k = 0; k < 200; ++k) {
        // The rolls are random, so one zero would prove little; the bad luck roll has to be zero
        // in 200 tries. The other roll is only held to not going below zero.
        ASSERT_EQ(BadLuckRoll(), 0);
        const int32_t luck = LuckRoll();
        ASSERT_GE(luck, 0);
    }
}

// Daggers stack only while they are alike, so the cursed one starts as a second entry. Changing
// its status directly does not join them; that takes MergeBackpackStacks. Afterwards the test
// reaches the stack through BackpackItem(0), because a merge leaves one item for the two pointers.
TEST_F(ItemTest, MergingBackpackStacksAndTheBestItemOfAKind) {
    Item* a = PlainItem(kItemDagger);
    Item* b = PlainItem(kItemDagger);
    b->status = kStatusCursed;
    AddItemToBackpack(a);
    AddItemToBackpack(b);
    ASSERT_EQ(CountBackpackItems(), 2);
    b->status = kStatusUncursed;  // uncursing made them equal
    MergeBackpackStacks();
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->quantity, 2);

    Item* worn = PlainItem(kItemDagger);
    worn->status = kStatusCursed;
    PutItemAtBodyPart(kSlotRightHand, worn);
    int slot = -1;
    // The worn dagger is cursed and the stack in the backpack is not, so the backpack wins and
    // slot reports it. With equal status the worn one wins, and when nothing is found slot is set
    // to -1.
    EXPECT_EQ(FindBestWornItemOfType(kItemDagger, slot), BackpackItem(0));
    EXPECT_EQ(slot, kSlotBackpack);
    worn->status = kStatusUncursed;
    EXPECT_EQ(FindBestWornItemOfType(kItemDagger, slot), worn) << "the backpack needs a higher status";
    EXPECT_EQ(slot, kSlotRightHand);
    EXPECT_EQ(FindBestWornItemOfType(kItemSword, slot), nullptr);
    EXPECT_EQ(slot, -1);
    EXPECT_TRUE(IsTypeWorn(kItemDagger));

    CurseCarriedItems();
    EXPECT_EQ(worn->status, kStatusCursed);
    UncurseCarriedItems();
    EXPECT_EQ(BackpackItem(0)->status, kStatusUncursed);
}

TEST_F(ItemTest, ArmourHitSlotsAndRingsBehindGauntlets) {
    // The ring gets a protection bonus of 2 so that it can be chosen as the slot that takes a hit.
    // The answer -1 stands for no slot at all.
    Item* ring = PlainItem(kItemRingOfArmour);
    ring->pv_mod = 2;
    PutItemAtBodyPart(kSlotRightRing, ring);
    Item* mail = PlainItem(kItemChainMail);
    PutItemAtBodyPart(kSlotBody, mail);
    int ringHits = 0, bodyHits = 0;
    for (int k = 0; k < 3000; ++k) {
        const int s = ChooseArmourHitSlot();
        ringHits += s == kSlotRightRing;
        bodyHits += s == kSlotBody;
        ASSERT_TRUE(s == -1 || s == kSlotRightRing || s == kSlotBody) << s;
    }
    EXPECT_GT(ringHits, 0);
    // The body must take more than 1300 of 3000 hits, over 43 percent, while the ring only has to
    // turn up at least once.
    EXPECT_GT(bodyHits, 1300);
    // Gauntlets cover the ring: once they are on, the ring slot must not come up again in 3000
    // draws, though the ring is still worn.
    Item* gauntlets = PlainItem(kItemGloves);
    gauntlets->pv_mod = 1;
    PutItemAtBodyPart(kSlotGauntlets, gauntlets);
    for (int k = 0; k < 3000; ++k) ASSERT_NE(ChooseArmourHitSlot(), kSlotRightRing);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(ItemTest, UnpaidGoodsLeaveTheShopAsTheft) {
    Player.pcms = 0;
    Item* sword = PlainItem(kItemSword);
    sword->unpaid = 1;
    AddItemToBackpack(sword);
    Item* paid = PlainItem(kItemSword);  // merges once the mark is gone
    AddItemToBackpack(paid);
    ASSERT_EQ(CountBackpackItems(), 2);
    // One call does three things in order: it clears the unpaid mark, joins the two swords that
    // are now alike, and takes pcms below its starting 0.
    CarriedItemsTurnEffects();
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->unpaid, 0);
    EXPECT_EQ(BackpackItem(0)->quantity, 2);
    EXPECT_LT(Player.pcms, 0);
}

TEST_F(ItemTest, TheStrangeObjectMultipliesButNotEverywhere) {
    AddItemToBackpack(PlainItem(kItemStrangeObject));
    SetDanger(50);
    // Multiplying is a matter of chance per turn, so 2000 turns are played to make at least one
    // copy practically certain.
    for (int k = 0; k < 2000; ++k) CarriedItemsTurnEffects();
    EXPECT_GT(BackpackItem(0)->quantity, 1);
    EXPECT_EQ(CountBackpackItems(), 1) << "the copies join the stack";

    BackpackItem(0)->quantity = 1;
    SetDanger(200);  // deeper than any table level: the odds stay those of level 50
    // With this linfo no copy may appear in as many turns as the first run had, so the stack must
    // still hold the one object it was set back to.
    CurrentLevelRecord().linfo = 24;
    for (int k = 0; k < 2000; ++k) CarriedItemsTurnEffects();
    EXPECT_EQ(BackpackItem(0)->quantity, 1);
}

TEST_F(ItemTest, ChaosTaintedItemsCorrupt) {
    int32_t chaotic = -1;
    // The search takes the first chaotic type that is no artifact, so the test does not depend on
    // a particular id.
    for (int32_t t = 0; t < NUM_ITEM_TYPES && chaotic < 0; ++t)
        if (TypeHasProperty(t, kPropChaos) && !IsArtifactType(t)) chaotic = t;
    ASSERT_GE(chaotic, 0);
    AddItemToBackpack(PlainItem(chaotic));
    Player.pcs = 0;
    for (int k = 0; k < 100; ++k) CarriedItemsTurnEffects();
    // After 100 turns pcs has to lie between 11 and 100, which means an average gain of at most
    // one a turn.
    EXPECT_GT(Player.pcs, 10);
    EXPECT_LE(Player.pcs, 100);
}

TEST_F(ItemTest, EquipmentAndBackpackDumps) {
    Item* cap = PlainItem(kItemLeatherCap);
    cap->known = 1;
    PutItemAtBodyPart(kSlotHead, cap);
    Item* arrows = PlainItem(kItemArrow);
    arrows->quantity = 12;
    arrows->known = 1;
    AddItemToBackpack(arrows);
    AddItemToBackpack(PlainItem(kItemSword));
    ClearLog(1);
    WriteEquipmentDump();
    EXPECT_EQ(std::string(LogLine(0)), std::string(76, '-'));
    EXPECT_NE(std::string(LogLine(1)).find("Equipment"), std::string::npos);
    const std::string head = LogLine(4);
    EXPECT_EQ(head.size(), 77u);
    // The description starts two characters after the colon, behind a single separating character.
    // The weight is checked against the very end of the line, so nothing may follow its last
    // digit.
    EXPECT_EQ(head.rfind("leather cap [+0, +1]"), head.find(':') + 2) << head;
    EXPECT_EQ(head.substr(head.size() - std::to_string(ItemWeight(cap)).size()), std::to_string(ItemWeight(cap)));
    // Four lines come before the slots, then one line for each body part, filled or not.
    EXPECT_EQ(LogLineCount, 4 + kBodyPartCount);

    ClearLog(1);
    WriteBackpackDump();
    // The arrows went into the backpack first, yet the sword's class is listed before theirs: the
    // dump is grouped by class, with a heading line before the items.
    EXPECT_EQ(std::string(LogLine(4)), std::string(ItemClassName(kClassOneHanded)) + " ('(')");
    EXPECT_EQ(std::string(LogLine(5)).substr(0, 8), "   sword");
    EXPECT_EQ(std::string(LogLine(6)), std::string(ItemClassName(kClassMissile)) + " ('/')");
    EXPECT_EQ(std::string(LogLine(7)).substr(0, 23), "   bundle of 12 arrows ");
    ClearLog(0);
}

// What combat and crafting ask of the hands and slots: the hammer held, the
// hardness of a slot's metal, the turns body armour takes, the empty hand.
TEST_F(ItemTest, HandsAndSlotsAnswerCraftAndCombat) {
    EXPECT_EQ(HammerInHand(), nullptr);
    EXPECT_EQ(WeaponClassAtBodyPart(kSlotRightHand), kClassWeapon) << "an empty hand fights";
    EXPECT_EQ(WeaponSkillAtBodyPart(kSlotRightHand), 0) << "unarmed";
    EXPECT_EQ(WeaponSkillAtBodyPart(kSlotHead), -1);
    EXPECT_EQ(MetalHardnessAtBodyPart(kSlotBody), 0);

    // A left type of -1 leaves that hand empty. With two hammers the higher status decides, so 2
    // against 1 picks the right hand.
    struct Hands {
        int32_t right, left;
        int32_t rightStatus, leftStatus;
        int expectedSlot;  // which hand's hammer, -1 none
    } hands[] = {
        {kItemHammer, -1, 1, 1, kSlotRightHand},
        {kItemSword, kItemGreatHammer, 1, 1, kSlotLeftHand},
        {kItemHammer, kItemHammer, 2, 1, kSlotRightHand},
        {kItemHammer, kItemHammer, 1, 1, kSlotLeftHand},  // a tie: the left one
        {kItemSword, kItemShield, 1, 1, -1},
    };
    for (const Hands& h : hands) {
        // Starting the inventory afresh gives each row empty hands, so a hammer from the row
        // before cannot answer for this one.
        DoneInventory();
        InitializeInventory();
        Item* right = PlainItem(h.right);
        right->status = h.rightStatus;
        PutItemAtBodyPart(kSlotRightHand, right);
        if (h.left >= 0) {
            Item* left = PlainItem(h.left);
            left->status = h.leftStatus;
            PutItemAtBodyPart(kSlotLeftHand, left);
        }
        EXPECT_EQ(HammerInHand(), h.expectedSlot < 0 ? nullptr : ItemAtBodyPart(h.expectedSlot))
            << h.right << "/" << h.left;
    }

    // Gold gives 0 just as leather does, so a result of 0 does not mean that the material is no
    // metal.
    const struct {
        int32_t material;
        int hardness;
    } metals[] = {{kMaterialIron, 2}, {kMaterialMithril, 6}, {kMaterialAdamantium, 10},
                  {kMaterialEternium, 20}, {kMaterialLeather, 0}, {kMaterialGold, 0}};
    for (const auto& m : metals) {
        int32_t type = -1;
        for (int32_t t = 0; t < NUM_ITEM_TYPES && type < 0; ++t)
            if (TypeClass(t) == kClassBodyArmour && TypeMaterial(t) == m.material) type = t;
        if (type < 0) continue;  // no body armour of that material in the table
        DoneInventory();
        InitializeInventory();
        PutItemAtBodyPart(kSlotBody, PlainItem(type));
        EXPECT_EQ(MetalHardnessAtBodyPart(kSlotBody), m.hardness) << "material " << m.material;
    }

    Item* plate = PlainItem(kItemPlateMail);
    plate->pv_mod = 9;
    plate->dv_mod = -2;
    // The turns are half of pv_mod minus dv_mod, plus two: 9 - (-2) is 11, halved to 5, which
    // makes 7. In the second case 1 - 4 is -3, halved to -1, which would give 1, so the minimum of
    // 2 applies.
    EXPECT_EQ(ArmourChangeTurns(plate), 11 / 2 + 2);
    plate->pv_mod = 1;
    plate->dv_mod = 4;
    EXPECT_EQ(ArmourChangeTurns(plate), 2) << "never fewer than two";
    DeleteItem(plate);
}

}  // namespace
}  // namespace varn::test
