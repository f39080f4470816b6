/*
 * Dips items into potions and checks what becomes of both. Most tests run the whole command: items
 * go into the backpack or onto the body, the menu keys are queued, and the messages, the stacks
 * and the time taken are compared with a table. Others call the effect or the explosion directly
 * with two loose items, which skips the menus and leaves both items for the test to delete. The
 * backpack, body slots, condition timers and the floor under the hero are shared between passes,
 * so loops clear them at the end of a pass.
 */
#include "magic/dipping.h"

#include <gtest/gtest.h>

#include <string>

#include "core/keymap.h"
#include "core/print.h"
#include "core/random.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::Reseed;
using test::SaidSoFar;

// Overwrites the properties that dipping reads or changes, so nothing CreateItem chose can disturb
// a comparison. Whether the status is known is left alone; a test that depends on it sets it. The
// caller deletes the item unless the backpack or a body slot takes it over.
Item* Make(int32_t type, int32_t status, int32_t quantity = 1) {
    Item* item = CreateItem(type);
    item->status = status;
    item->quantity = quantity;
    item->rusty = 0;
    item->is_poisoned = 0;
    item->flags = 0;
    item->unpaid = 0;
    return item;
}

// A room of five by three squares, the hero in its middle.
class DippingTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(60);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        StandInSmallRoom();
        StandAt(3, 2);
        Player.PlayerHitPoints = 1000;
        Player.MaxHitPointsBonus = 1000;
        SkipMorePromptsFromNoMessages();
        // As a cancelled dip resets this to 0, it has to begin at 1 for the difference to show.
        Player.ActionTookTime = 1;
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        HeroOnLevelTest::TearDown();
    }
    // The dip command with these keys; what it said.
    static std::string Dip(const char* keys) {
        // Old messages go first, so the text returned belongs to this dip alone.
        test::ForgetMessages();
        QueueKeys(keys);
        DipItem();
        // A refused dip leaves queued keys unread, and they would otherwise answer the questions
        // of the next one.
        ClearKeyQueue();
        SkipMorePromptsFromNoMessages();
        return SaidSoFar();
    }
    // The backpack's stacks of the type, with how many of them.
    static int32_t CountOf(int32_t type, int32_t& stacks) {
        int32_t n = 0;
        // Reset here so that callers can pass the same variable again and again.
        stacks = 0;
        for (int32_t i = 0; i < CountBackpackItems(); ++i)
            if (BackpackItem(i)->id == type) {
                n += BackpackItem(i)->quantity;
                ++stacks;
            }
        return n;
    }
    // Takes the first item until none is left, which needs no index into a list that shrinks.
    static void EmptyBackpack() {
        while (CountBackpackItems() > 0) DeleteFromBackpack(BackpackItem(0));
    }
};

TEST_F(DippingTest, HowManyOfAStackGoIntoThePoisonAtOnce) {
    // These weights are what the expected numbers rest on. The budget is 80 for light missiles and
    // 40 otherwise, divided by the weight of one: 100 arrows of weight 1 give 80. A sword heavier
    // than 40 would give 0, yet one still goes in.
    ASSERT_EQ(ItemTypes[kItemArrow].weight, 1);
    ASSERT_GT(ItemTypes[kItemTwoHandedSword].weight, 40);
    ASSERT_GT(ItemTypes[kItemDagger].weight, 1) << "daggers show a budget divided twice";
    struct Case {
        const char* what;
        int32_t type;
        int32_t quantity;
        int32_t dipped;
    };
    // The dagger's number is computed from its weight, with a floor of 1 for the divisor. At
    // weight 1, a budget divided twice would look the same as one divided once, which is why a
    // greater weight is required above.
    const Case cases[] = {
        {"30 arrows of weight 1 (80 for light missiles)", kItemArrow, 30, 30},
        {"100 arrows", kItemArrow, 100, 80},
        {"daggers (40)", kItemDagger, 50, 40 / std::max(1, ItemTypes[kItemDagger].weight)},
        {"heavy two-handed swords", kItemTwoHandedSword, 3, 1},
    };
    for (const Case& c : cases) {
        AddItemToBackpack(Make(c.type, kStatusUncursed, c.quantity));
        AddItemToBackpack(Make(kItemPotionOfPoison, kStatusCursed));
        // V opens the backpack, the first A takes its first item, here the weapon or missile, and
        // the second A the first potion.
        const std::string said = Dip("VAA");
        int32_t poisoned = 0;
        // The dipped part may lie in a stack of its own beside the rest, so the poisoned pieces
        // are added up over the whole backpack.
        for (int32_t i = 0; i < CountBackpackItems(); ++i) {
            const Item* item = BackpackItem(i);
            if (item->id == c.type && item->is_poisoned) {
                EXPECT_EQ(item->is_poisoned, 1) << c.what << ": a cursed potion adds 1";
                poisoned += item->quantity;
            }
        }
        EXPECT_EQ(poisoned, c.dipped) << c.what << ": " << said;
        int32_t stacks = 0;
        // Dipped and undipped pieces together must make up the original number, so splitting the
        // stack loses and adds nothing.
        EXPECT_EQ(CountOf(c.type, stacks), c.quantity) << c.what << ": none lost";
        EXPECT_EQ(CountOf(kItemPotionOfPoison, stacks), 0) << c.what << ": the potion was spent";
        EmptyBackpack();
    }
}

TEST_F(DippingTest, RefusalsAndCancelsPutEverythingBack) {
    struct Case {
        const char* what;
        const char* keys;
        bool tookTime;
        const char* said;
    };
    // The arrows are worn as missiles; one potion in the pack.
    const Case cases[] = {
        {"the item choice left", "Z", false, ""},
        {"the potion choice left", "N\x1b", false, ""},
        {"a blind hero", "", true, "see nothing"},
        {"a stunned hero", "", true, "shake"},
        {"a confused hero", "", true, "What did you want to do"},
        {"a ring under gauntlets", "H", true, "gauntlets first"},
    };
    // Each case gets the full set of worn and carried items, needed or not, so the checks and the
    // clearing are the same for all. The three conditions are refused before any question, so
    // their keys are empty.
    for (const Case& c : cases) {
        PutItemAtBodyPart(kSlotMissiles, Make(kItemArrow, kStatusUncursed, 20));
        PutItemAtBodyPart(kSlotRightRing, CreateItem(kItemRingOfLuck));
        PutItemAtBodyPart(kSlotGauntlets, CreateItem(kItemThickGloves));
        AddItemToBackpack(Make(kItemPotionOfPoison, kStatusUncursed));
        const std::string what = c.what;
        // The condition is picked by the case's description, so the wording here and in the table
        // must stay the same.
        if (what == "a blind hero") Player.ConditionTimers[kTimerBlind] = 10;
        if (what == "a stunned hero") Player.ConditionTimers[kTimerStunned] = 10;
        if (what == "a confused hero") Player.ConditionTimers[kTimerConfused] = 10;
        Player.ActionTookTime = 1;
        const std::string said = Dip(c.keys);
        // Leaving a menu is free, while a refusal costs the hero his action.
        EXPECT_EQ(Player.ActionTookTime != 0, c.tookTime) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // Must hold before the next two lines read the stack through this pointer.
        ASSERT_NE(BodyPartItems[kSlotMissiles], nullptr) << c.what;
        EXPECT_EQ(BodyPartItems[kSlotMissiles]->quantity, 20) << c.what;
        EXPECT_EQ(BodyPartItems[kSlotMissiles]->is_poisoned, 0) << c.what;
        int32_t stacks = 0;
        EXPECT_EQ(CountOf(kItemPotionOfPoison, stacks), 1) << c.what;
        // One item in all means that no arrows split off for the dip were left behind in the
        // backpack.
        EXPECT_EQ(CountBackpackItems(), 1) << c.what;
        // A timer still running would make the next case fail for the wrong reason.
        Player.ConditionTimers[kTimerBlind] = Player.ConditionTimers[kTimerStunned] = 0;
        Player.ConditionTimers[kTimerConfused] = 0;
        DeleteItemAtBodyPart(kSlotMissiles);
        DeleteItemAtBodyPart(kSlotRightRing);
        DeleteItemAtBodyPart(kSlotGauntlets);
        EmptyBackpack();
    }
    // Nothing to dip into: free.
    PutItemAtBodyPart(kSlotMissiles, Make(kItemArrow, kStatusUncursed, 20));
    // The backpack was emptied by the last case, so the arrows are chosen and then no potion is
    // found.
    Player.ActionTookTime = 1;
    EXPECT_NE(Dip("N").find("no potions"), std::string::npos);
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(DippingTest, PartOfAWornStackComesBackBesideItWhenChanged) {
    // Of 100 arrows 80 fit into the potion. The 20 left keep the missile slot, and the poisoned
    // ones, no longer alike, go to the backpack instead of rejoining them.
    PutItemAtBodyPart(kSlotMissiles, Make(kItemArrow, kStatusUncursed, 100));
    AddItemToBackpack(Make(kItemPotionOfPoison, kStatusBlessed));
    Dip("NA");
    ASSERT_NE(BodyPartItems[kSlotMissiles], nullptr);
    EXPECT_EQ(BodyPartItems[kSlotMissiles]->quantity, 20);
    EXPECT_EQ(BodyPartItems[kSlotMissiles]->is_poisoned, 0);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->quantity, 80);
    // Four dice of two sides give 4 at the least and 8 at the most.
    EXPECT_GE(BackpackItem(0)->is_poisoned, 4) << "blessed poison: 4d2";
    EXPECT_LE(BackpackItem(0)->is_poisoned, 8);
}

TEST_F(DippingTest, WhatTheWaterAndTheOilsDo) {
    struct Case {
        const char* what;
        int32_t type;
        int32_t status;
        int32_t potion;
        int32_t potionStatus;
        int32_t typeAfter;
        int32_t statusAfter;
        int32_t rustyAfter;
        int32_t protectedAfter;
        const char* keys = "VAA";  // the backpack lists weapons before potions, potions before scrolls
    };
    // A row reads: item and its status, potion and its status, then the expected type, status,
    // rust and protection. The scroll row has its own keys because the potion is listed before the
    // scroll, which makes the scroll B.
    const Case cases[] = {
        {"blessed water blesses", kItemTwoHandedSword, kStatusCursed, kItemPotionOfWater, kStatusBlessed,
         kItemTwoHandedSword, kStatusBlessed, 0, 0},
        {"cursed water curses", kItemTwoHandedSword, kStatusBlessed, kItemPotionOfWater, kStatusCursed,
         kItemTwoHandedSword, kStatusCursed, 0, 0},
        {"water blanks a scroll", kItemScrollOfChaosResistance, kStatusUncursed, kItemPotionOfWater,
         kStatusUncursed, kItemBlankScroll, kStatusUncursed, 0, 0, "VBA"},
        {"water rusts iron", kItemTwoHandedSword, kStatusUncursed, kItemPotionOfWater, kStatusUncursed,
         kItemTwoHandedSword, kStatusUncursed, 1, 0},
        {"cursed anti-rust oil rusts", kItemTwoHandedSword, kStatusUncursed, kItemAntiRustOil, kStatusCursed,
         kItemTwoHandedSword, kStatusUncursed, 1, 0},
        {"blessed anti-rust oil protects", kItemTwoHandedSword, kStatusUncursed, kItemAntiRustOil,
         kStatusBlessed, kItemTwoHandedSword, kStatusUncursed, 0, 1},
    };
    for (const Case& c : cases) {
        AddItemToBackpack(Make(c.type, c.status));
        AddItemToBackpack(Make(c.potion, c.potionStatus));
        const std::string said = Dip(c.keys);
        // The potion is used up, so the item left must be the one that was dipped; the lines below
        // read it as the first.
        ASSERT_EQ(CountBackpackItems(), 1) << c.what << ": " << said;
        const Item* item = BackpackItem(0);
        EXPECT_EQ(item->id, c.typeAfter) << c.what;
        EXPECT_EQ(item->status, c.statusAfter) << c.what;
        EXPECT_EQ(item->rusty, c.rustyAfter) << c.what;
        EXPECT_EQ((item->flags & kItemFlagProtected) != 0, c.protectedAfter != 0) << c.what;
        EmptyBackpack();
    }
    // The water's known blessing becomes the item's known blessing, and the other way round.
    Item* sword = Make(kItemTwoHandedSword, kStatusCursed);
    // DipEffect is called directly here because it does not use up the water, which can then serve
    // for both directions.
    Item* water = Make(kItemPotionOfWater, kStatusBlessed);
    water->status_known = 1;
    sword->status_known = 0;
    DipEffect(sword, water);
    EXPECT_EQ(sword->status_known, 1);
    water->status_known = 0;
    // Now the sword's status is known and the water's is not, so the knowledge has to pass the
    // other way.
    DipEffect(sword, water);
    EXPECT_EQ(water->status_known, 1);
    DeleteItem(sword);
    DeleteItem(water);
}

TEST_F(DippingTest, ArtifactPotionsAreNeverSpentAndChaosItemsSpoilThePotion) {
    // The test rests on this potion being an artifact; an ordinary one would be gone after the
    // first dip.
    ASSERT_TRUE(IsArtifactType(kItemPotionOfLiteracy));
    AddItemToBackpack(Make(kItemTwoHandedSword, kStatusUncursed));
    AddItemToBackpack(Make(kItemPotionOfLiteracy, kStatusUncursed));
    // Repeated so that a potion spent on any of the three dips would show in the count.
    for (int k = 0; k < 3; ++k) Dip("VAA");
    int32_t stacks = 0;
    EXPECT_EQ(CountOf(kItemPotionOfLiteracy, stacks), 1);
    EmptyBackpack();

    // A chaos item turns the potion into chaos; the item stays as it was.
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 60;
    AddItemToBackpack(Make(kItemChaosScythe, kStatusUncursed));
    AddItemToBackpack(Make(kItemPotionOfPoison, kStatusUncursed));
    // The scythe is listed before the potion, so the same keys fit. The potion is changed rather
    // than spent: no poison is left and one potion of chaos stands in its place.
    Dip("VAA");
    EXPECT_EQ(CountOf(kItemPotionOfPoison, stacks), 0);
    EXPECT_EQ(CountOf(kItemPotionOfChaos, stacks), 1);
    ASSERT_EQ(CountOf(kItemChaosScythe, stacks), 1);
    for (int32_t i = 0; i < CountBackpackItems(); ++i)
        if (BackpackItem(i)->id == kItemChaosScythe) {
            // The poison did not take hold before the potion turned.
            EXPECT_EQ(BackpackItem(i)->is_poisoned, 0);
        }
}

TEST_F(DippingTest, ChaosAndChangeDrawTheirNewKindsWithinBounds) {
    // A blessed potion of change turns a stack into another kind on the floor.
    for (int seed = 1; seed <= 20; ++seed) {
        Reseed(seed);
        Item* arrows = Make(kItemArrow, kStatusUncursed, 7);
        Item* change = Make(kItemPotionOfChange, kStatusBlessed);
        // The new stack is laid on the floor, while the arrows and the potion stay with the caller
        // and are deleted at the end of the pass.
        EXPECT_EQ(DipEffect(arrows, change), 1);
        ASSERT_TRUE(HasItemsAt(Player.pcx, Player.pcy));
        // The item hangs on the node after the one ItemsAt returns, so the square is first checked
        // to hold something.
        const Item* made = ItemsAt(Player.pcx, Player.pcy)->next->item;
        // The new kind must differ from arrows but remain an ordinary missile, in the same number
        // of 7.
        EXPECT_NE(made->id, kItemArrow);
        EXPECT_EQ(TypeClass(made->id), kClassMissile);
        EXPECT_EQ(made->quantity, 7);
        EXPECT_FALSE(IsArtifact(made));
        EXPECT_TRUE(made->flags & kItemFlagHandled);
        DeleteItem(arrows);
        DeleteItem(change);
        // The floor is cleared so that the next seed reads its own result and not this one.
        DeleteItemsAt(Player.pcx, Player.pcy);
    }
    // The scroll of chaos resistance in chaos explodes; the death cause is named first.
    Item* scroll = Make(kItemScrollOfChaosResistance, kStatusUncursed);
    Item* chaos = Make(kItemPotionOfChaos, kStatusUncursed);
    Reseed(1);
    EXPECT_EQ(DipEffect(scroll, chaos), 1);
    // The hero began with 1000 hit points, so any damage from the explosion shows.
    EXPECT_LT(Player.PlayerHitPoints, 1000);
    EXPECT_NE(std::string(DeathCause()).find("order and chaos"), std::string::npos) << DeathCause();
    DeleteItem(scroll);
    DeleteItem(chaos);
}

// The hero in a corridor of rock: no free square for the creatures.
class FluffyBallTest : public DippingTest {};

TEST_F(FluffyBallTest, CreaturesJumpOutWhereThereIsRoomAndAcidWhereThereIsNone) {
    Reseed(4);
    Item* balls = Make(kItemFluffyBall, kStatusUncursed, 2);
    Item* water = Make(kItemPotionOfWater, kStatusBlessed);
    EXPECT_EQ(DipEffect(balls, water), 1);
    int gremlins = 0;
    // The creatures are counted over the monster list, not by square, so it does not matter where
    // they landed.
    ForEachInSpeedList([&](Monster* m) { gremlins += m->type == kMonsterGremlin; });
    EXPECT_GE(gremlins, 1);
    // Five by three squares are 15, less the one the hero stands on.
    EXPECT_LE(gremlins, 14) << "the room has fourteen free squares";
    // The gremlins are removed before the map under them is replaced.
    DeleteAllMonsters();

    // Walled in with two monsters: the acid reaches them and the hero.
    test::LayFixture({"#####", "#%.%#", "#%.%#", "#####"});
    StandAt(2, 1);
    ASSERT_GE(CreateMonsterOnSquare(kMonsterGremlin, 2, 2, kAttitudeStandard), 0);
    // The same explosion is run on a gremlin it kills and on one that survives it hurt.
    for (int32_t hp : {1, 1000}) {
        Monster* m = MonsterMapAt(2, 2);
        ASSERT_NE(m, nullptr);
        m->hitPoints = hp;
        // The id is kept because the pointer must not be used once the acid may have killed the
        // monster.
        const int32_t id = m->id;
        Player.PlayerHitPoints = 1000;
        // The lambda is called on the spot: it clears the messages just before the explosion and
        // returns what that alone said.
        const std::string said = [&] {
            test::ForgetMessages();
            DipExplosion(balls, water);
            return SaidSoFar();
        }();
        EXPECT_NE(said.find("spray acid"), std::string::npos) << said;
        EXPECT_LT(Player.PlayerHitPoints, 1000);
        EXPECT_NE(std::string(DeathCause()).find("fluffy ball"), std::string::npos);
        if (hp == 1) {
            EXPECT_EQ(FindMonsterById(id), nullptr) << "the acid killed it";
            // The second pass needs a living gremlin on the square again, both to be hurt and to
            // keep the square occupied.
            ASSERT_GE(CreateMonsterOnSquare(kMonsterGremlin, 2, 2, kAttitudeStandard), 0);
        } else {
            ASSERT_NE(FindMonsterById(id), nullptr);
            EXPECT_LT(FindMonsterById(id)->hitPoints, 1000);
        }
    }
    DeleteItem(balls);
    DeleteItem(water);
}

}  // namespace
}  // namespace varn
