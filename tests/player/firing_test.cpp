// Firing and throwing on the fixture room: which readied items may be shot
// and how far, the fire command's refusals, the flight with its falling
// force, where the item ends (floor, slot, monster, broken), returning and
// catching, the slide on the ice with the god's reward, and reloading.
#include <gtest/gtest.h>

#include <string>

#include "monsters/behaviour_fixture.h"
#include "core/config.h"
#include "core/keymap.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/creation.h"
#include "player/firing.h"
#include "monsters/monster_types.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/tactics.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

constexpr int kEast = 2;
// A seed whose dwarven archer is handed bolts of two blessings.
constexpr uint32_t kSplitKitSeed = 2;

class FiringTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        SeeEverything();
        DoneConfiguration();
        DoneKeymap();  // bindings an earlier test left would be doubled
        DefineStandardKeymap();
        Player.pcc = kFighter;
        Player.pcl = 1;
        Player.PlayerHitPoints = 100;
        Player.ActionTookTime = 1;
        Player.TacticSetting = kTacticNormal;
        UselessPotionRewarded() = 0;
        SetVirtualKeySource([] { QueueKeys("\\S"); });
    }
    void TearDown() override {
        SetVirtualKeySource({});
        ClearKeyQueue();
        DoneKeymap();
        DoneConfiguration();
        BehaviourTest::TearDown();
    }
    static void SetStrength(int s) { Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = s; }
    static Item* Ready(int slot, int32_t type, int32_t quantity = 1) {
        if (ItemAtBodyPart(slot) != nullptr) DeleteItemAtBodyPart(slot);
        if (type < 0) return nullptr;
        Item* item = CreateItem(type);
        item->known = 1;
        item->status = kStatusUncursed;
        item->rusty = item->broken = 0;
        item->quantity = quantity;
        PutItemAtBodyPart(slot, item);
        return item;
    }
    static Item* OneOf(int32_t type) {
        Item* item = CreateItem(type);
        item->known = 1;
        item->status = kStatusUncursed;
        item->rusty = item->broken = item->is_poisoned = 0;
        item->quantity = 1;
        return item;
    }
    static int32_t FloorCount(int x, int y, int32_t type) {
        int32_t n = 0;
        for (ItemListNode* node = ItemsAt(x, y); node != nullptr && node->next != nullptr; node = node->next)
            if (node->next->item->id == type) n += node->next->item->quantity;
        return n;
    }
    static int32_t FloorTotal(int32_t type) {
        int32_t n = 0;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) n += FloorCount(x, y, type);
        return n;
    }
    static int32_t SlotCount(int32_t type) {
        const Item* item = ItemAtBodyPart(kSlotMissiles);
        return item != nullptr && item->id == type ? item->quantity : 0;
    }
    static void ClearFloor() { ClearItemMap(); }
    static int Count(const std::string& text) {
        const std::string all = Messages();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }
    static void ExpectSoundWorld(const char* what) {
        for (const std::string& fault : StructureInvariantFaults()) ADD_FAILURE() << what << ": " << fault;
    }
};

TEST_F(FiringTest, WhatMayBeShotOrThrownAndHowFar) {
    struct Case {
        const char* what;
        int32_t launcher, missile;
        int strength;
        int range;            // 0: refused
        const char* message;  // of the refusal
    };
    const Case cases[] = {
        {"nothing readied", -1, -1, 12, 0, "You need missiles first."},
        {"a launcher alone", kItemLongBow, -1, 12, 0, "You are out of ammunition."},
        {"arrows by hand", -1, kItemArrow, 12, 0, "You need a bow to shoot arrows."},
        {"bolts by hand", -1, kItemBolt, 12, 0, "You need a crossbow to shoot bolts."},
        {"small bolts by hand", -1, kItemSmallBolt, 12, 0, "only be shot from a small crossbow"},
        {"bolts from a bow", kItemLongBow, kItemBolt, 12, 0, "You need a crossbow to shoot bolts."},
        {"arrows from a crossbow", kItemHeavyCrossbow, kItemArrow, 12, 0, "You need a bow to shoot arrows."},
        {"small bolts from a heavy crossbow", kItemHeavyCrossbow, kItemSmallBolt, 12, 0, "small crossbow"},
        {"a boomerang from a sling", kItemSling, kItemBoomerang, 12, 0, "incompatible"},
        {"a dagger from a sling", kItemSling, kItemDagger, 12, 0, "rocks and sling bullets"},
        {"stones from a bow", kItemLongBow, kItemStone, 12, 0, "A bow shoots only arrows."},
        {"bolts from the small crossbow", kItemSmallCrossbow, kItemBolt, 12, 0, "shoots only small bolts"},
        {"long bow, Strength 16", kItemLongBow, kItemArrow, 16, 7, nullptr},
        {"long bow, Strength 24", kItemLongBow, kItemArrow, 24, 8, nullptr},
        {"sling, Strength 16", kItemSling, kItemStone, 16, 4, nullptr},
        {"sling with sling bullets", kItemSling, kItemLeadSlingBullet, 12, 3, nullptr},
        {"heavy crossbow", kItemHeavyCrossbow, kItemBolt, 3, 9, nullptr},
        {"siege crossbow", kItemSiegeCrossbow, kItemBolt, 12, 18, nullptr},
        {"small crossbow", kItemSmallCrossbow, kItemSmallBolt, 12, 3, nullptr},
        {"the artifact arrow flies 5 farther", kItemLongBow, kItemSunshaftArrow, 16, 12, nullptr},
        {"a dagger thrown, Strength 3", -1, kItemDagger, 3, 2, nullptr},
        {"a dagger thrown, Strength 9", -1, kItemDagger, 9, 3, nullptr},
        {"a dagger thrown, Strength 16", -1, kItemDagger, 16, 4, nullptr},
        {"a dagger thrown, Strength 20", -1, kItemDagger, 20, 5, nullptr},
        {"a stone thrown far is cut", -1, kItemStone, 40, 3, nullptr},
        {"a potion is thrown by hand despite the bow", kItemLongBow, kItemPotionOfWater, 12, 3, nullptr},
    };
    for (const Case& c : cases) {
        SetStrength(c.strength);
        Ready(kSlotMissileWeapon, c.launcher);
        Ready(kSlotMissiles, c.missile);
        DoneMessageBuffer();
        InitializeMessageBuffer();
        int range = -1;
        const bool ok = GetMissileRange(0, range, 0);
        EXPECT_EQ(ok, c.range > 0) << c.what;
        if (c.range > 0) {
            EXPECT_EQ(range, c.range) << c.what;
        }
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << c.what << ":\n" << Messages();
        }
    }
}

TEST_F(FiringTest, RefusalsOfTheMomentTakeNoTime) {
    Ready(kSlotMissileWeapon, kItemLongBow);
    Ready(kSlotMissiles, kItemArrow, 10);
    struct Case {
        const char* what;
        void (*set)();
        void (*reset)();
    };
    const Case cases[] = {
        {"confused", [] { Player.ConditionTimers[kTimerConfused] = 5; },
         [] { Player.ConditionTimers[kTimerConfused] = 0; }},
        {"stunned", [] { Player.ConditionTimers[kTimerStunned] = 5; },
         [] { Player.ConditionTimers[kTimerStunned] = 0; }},
        {"in a pit", [] { Player.InPit = 1; }, [] { Player.InPit = 0; }},
        {"in the dark", [] { SetLit(Player.pcx, Player.pcy, false); }, [] { SetLit(Player.pcx, Player.pcy, true); }},
        {"in a web", [] { Player.InWeb = 1; }, [] { Player.InWeb = 0; }},
    };
    for (const Case& c : cases) {
        c.set();
        Player.ActionTookTime = 1;
        FireMissile();
        EXPECT_EQ(Player.ActionTookTime, 0) << c.what;
        EXPECT_EQ(SlotCount(kItemArrow), 10) << c.what;
        c.reset();
    }
    // Quiet, the values screen refuses without a word; unknown items are not shown.
    ItemAtBodyPart(kSlotMissiles)->known = 0;
    Messages();
    DoneMessageBuffer();
    InitializeMessageBuffer();
    int range = 0;
    EXPECT_FALSE(GetMissileRange(0, range, 1));
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(GetMissileRange(0, range, 0));
    EXPECT_TRUE(Said("identify"));
}

TEST_F(FiringTest, CancelledTargetAndOwnSquareTakeNoTime) {
    Ready(kSlotMissileWeapon, kItemLongBow);
    Ready(kSlotMissiles, kItemArrow, 10);
    for (const char* keys : {"z", "t"}) {
        Player.ActionTookTime = 1;
        QueueKeys(keys);
        FireMissile();
        EXPECT_EQ(Player.ActionTookTime, 0) << keys;
        EXPECT_EQ(SlotCount(kItemArrow), 10) << keys;
    }
    EXPECT_TRUE(Said("Find another way to die."));
}

TEST_F(FiringTest, ForceFallsWithEverySquare) {
    EXPECT_EQ(MissileForce(5, 1), 100);
    EXPECT_EQ(MissileForce(5, 5), 72);
    EXPECT_EQ(MissileForce(1, 30), kMinMissileForce);
    EXPECT_EQ(MissileForce(100, 2), 100);  // 100 / 109 loses nothing
}

TEST_F(FiringTest, AnEmptyTargetSquareStopsTheFlight) {
    SetStrength(18);
    // A dagger is neither missile nor potion: it never breaks and lies where it stopped.
    FlyMissile(nullptr, OneOf(kItemDagger), kEast, 10, 5, 2);
    EXPECT_EQ(FloorCount(5, 2, kItemDagger), 1);
    EXPECT_TRUE(ItemHasFlag(ItemsAt(5, 2)->next->item, kItemFlagHandled));
    // Aimed past the wall, it lies on the last floor square before it.
    FlyMissile(nullptr, OneOf(kItemDagger), kEast, 40, 30, 2);
    EXPECT_EQ(FloorCount(20, 2, kItemDagger), 1);
    ExpectSoundWorld("landing");
}

TEST_F(FiringTest, BreakRatesStayWithinTheirBounds) {
    struct Case {
        int32_t type;
        double low, high;  // of the share that survives
    };
    // Perception 12: 12 in 80 of what no other rule saves survives anyway.
    const Case cases[] = {
        {kItemArrow, 0.76, 0.86},          // 1 - 2/3 * 1/3 * 0.85
        {kItemPotionOfWater, 0.0, 0.0},    // a potion always breaks
        {kItemBoulder, 0.98, 1.0},
        {kItemThrowingKnife, 0.97, 1.0},
        {kItemStone, 0.82, 0.90},          // 1 - 2/3 * 1/4 * 0.85
    };
    constexpr int kThrows = 1500;
    for (const Case& c : cases) {
        SeedRandomState(17);
        ClearFloor();
        for (int i = 0; i < kThrows; ++i) FlyMissile(nullptr, OneOf(c.type), kEast, 10, 6, 2);
        const double share = static_cast<double>(FloorTotal(c.type)) / kThrows;
        EXPECT_GE(share, c.low) << TypeName(c.type);
        EXPECT_LE(share, c.high) << TypeName(c.type);
    }
    ClearFloor();
}

TEST_F(FiringTest, ABoomerangComesBackThreeTimesInFour) {
    // A hero who always hits, at a goblin that lives through everything.
    Player.pcl = 50;
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 99;
    Monster* goblin = Put(kGoblin, 6, 2, kAttitudeAggravated);
    goblin->hitPoints = goblin->maxHitPoints = 1000000;
    const int32_t id = goblin->id;
    SeedRandomState(5);
    constexpr int kThrows = 800;
    for (int i = 0; i < kThrows; ++i) {
        FlyMissile(nullptr, OneOf(kItemBoomerang), kEast, 10, 6, 2);
        ASSERT_NE(FindMonsterById(id), nullptr);
    }
    const int32_t under = FloorCount(6, 2, kItemBoomerang);
    const int32_t back = SlotCount(kItemBoomerang) + FloorCount(Player.pcx, Player.pcy, kItemBoomerang);
    EXPECT_EQ(under + back, kThrows) << "every boomerang is somewhere";
    EXPECT_NEAR(static_cast<double>(back) / kThrows, 0.75, 0.05);
    EXPECT_GT(SlotCount(kItemBoomerang), back / 2) << "a nimble hero catches most of them";
    ExpectSoundWorld("boomerangs");
}

TEST_F(FiringTest, EveryFlightLeavesTheItemInOnePlace) {
    // Shots that kill, wound, miss, return and break; the sanitizers watch
    // every record, the invariants every list.
    Player.pcl = 20;
    SetStrength(18);
    const int32_t types[] = {kItemArrow, kItemBoomerang, kItemDagger, kItemPotionOfWater, kItemStone,
                             kItemCrystalOfFire, kItemAnvil};
    SeedRandomState(99);
    for (int round = 0; round < 60; ++round) {
        if (MonsterMapAt(7, 2) == nullptr) Put(kGoblin, 7, 2, kAttitudeAggravated);
        const int32_t type = types[round % 7];
        Item* launcher = type == kItemArrow ? Ready(kSlotMissileWeapon, kItemLongBow) : nullptr;
        FlyMissile(launcher, OneOf(type), kEast, 8, 7 + round % 3, 2);
        if (Player.PlayerHitPoints <= 0) Player.PlayerHitPoints = 100;
        ExpectSoundWorld(TypeName(type));
        Ready(kSlotMissileWeapon, -1);
    }
}

TEST_F(FiringTest, ShotsAndThrowsThroughTheCommand) {
    Ready(kSlotMissileWeapon, kItemLongBow);
    Ready(kSlotMissiles, kItemArrow, 2);
    // Aim three squares east of the hero, at an empty square.
    QueueKeys("666t");
    FireMissile();
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_EQ(SlotCount(kItemArrow), 1);
    EXPECT_TRUE(ItemAtBodyPart(kSlotMissileWeapon)->known);
    EXPECT_LE(FloorCount(5, 2, kItemArrow), 1);
    ExpectSoundWorld("the shot");
}

TEST_F(FiringTest, ReloadOffersOnlyWhatTheLauncherTakes) {
    SetConfigValue("Reload_Missiles", "true", 1);
    Ready(kSlotMissileWeapon, kItemLongBow);
    // Nothing that matches: the message, and no question.
    Ready(kSlotMissiles, kItemArrow, 1);
    AddItemToBackpack(OneOf(kItemBolt));
    QueueKeys("666t");
    FireMissile();
    EXPECT_TRUE(Said("out of ammunition"));
    EXPECT_FALSE(Said("into the missile slot"));
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles), nullptr);
    // Arrows in the backpack: a key outside Y, N and Q asks again, Y readies them.
    Ready(kSlotMissiles, kItemArrow, 1);
    Item* arrows = OneOf(kItemArrow);
    arrows->quantity = 12;
    AddItemToBackpack(arrows);
    QueueKeys("666tXY");
    FireMissile();
    EXPECT_TRUE(Said("into the missile slot"));
    EXPECT_EQ(SlotCount(kItemArrow), 12);
    EXPECT_EQ(CountBackpackItems(), 1) << "the bolts stay";
    ExpectSoundWorld("reloading");
}

class IceTest : public FiringTest {
protected:
    void SetUp() override {
        FiringTest::SetUp();
        SetLevel(5, kLevelTypeIceCorridors);
    }
    static void Throw(int32_t type) {
        Ready(kSlotMissiles, type, 1);
        QueueKeys("666t");
        FireMissile();
    }
};

TEST_F(IceTest, TheThrowPushesTheHeroBackButNeverIntoAWall) {
    SetStrength(18);
    // A long bow's range of 7 pushes him 1 + 3 squares; the wall comes after 2.
    Ready(kSlotMissileWeapon, kItemLongBow);
    Player.pcx = 3;
    Throw(kItemArrow);
    EXPECT_EQ(Player.pcx, 1) << "slid west up to the square before the wall\n" << Messages();
    Throw(kItemArrow);
    EXPECT_EQ(Player.pcx, 1);
    EXPECT_TRUE(Said("bump into a wall"));
    // A heavy thing thrown by hand carries less far: 1 + 1 squares.
    Ready(kSlotMissileWeapon, -1);
    Player.pcx = 6;
    Throw(kItemAnvil);
    EXPECT_EQ(Player.pcx, 4);
    // A coin is too light to push him.
    Throw(kItemGold);
    EXPECT_EQ(Player.pcx, 4);
    EXPECT_TRUE(Said("slide slightly to the west"));
}

TEST_F(IceTest, TheUselessPotionIsRewardedOnce) {
    for (int i = 0; i < 2; ++i) {
        Player.pcx = 10;
        Throw(kItemPotionOfUselessness);
    }
    EXPECT_EQ(Count("thundering voice"), 1);
    EXPECT_EQ(UselessPotionRewarded(), 1);
}

TEST_F(FiringTest, AnUnknownLauncherIsAnInternalError) {
    Ready(kSlotMissileWeapon, kItemSword);
    Ready(kSlotMissiles, kItemStone);
    int range = 0;
    EXPECT_TRUE(EndsProgramWith([&] { GetMissileRange(0, range, 0); },
                                "Shooting with an unknown missile weapon (4)."));
}

// Through the real command loop: an archer shoots at an empty square three
// squares east, and the screen shows the arrow lying there.
class FiringScenarioTest : public PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        OnFirstLevel();
        Player.pcc = kArcher;
        Player.pcl = 1;
        LayFixture({"##########", "#........#", "#........#", "#........#", "##########"});
        StandOn(2, 2);
    }
};

TEST_F(FiringScenarioTest, AnArcherShootsAtAnEmptySquareAndTheArrowLiesThere) {
    Item* bow = CreateItem(kItemLongBow);
    bow->known = 1;
    PutItemAtBodyPart(kSlotMissileWeapon, bow);
    // The artifact arrow never breaks, so the screen must show it.
    Item* arrows = CreateItem(kItemSunshaftArrow);
    arrows->known = 1;
    arrows->quantity = 2;
    PutItemAtBodyPart(kSlotMissiles, arrows);
    PlayKeys("t666tQy");
    ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles)->quantity, 1);
    ASSERT_TRUE(HasItemsAt(5, 2));
    EXPECT_EQ(ItemsAt(5, 2)->next->item->id, kItemSunshaftArrow);
    bool shown = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        // Map row 2 is screen row 4.
        size_t at = 0;
        for (int row = 0; row < 4 && at != std::string::npos; ++row) at = shot.find('\n', at) + 1;
        if (at != std::string::npos && at + 5 < shot.size() && shot[at + 5] == ClassGlyphs[kClassMissile] &&
            shot.find("hits nothing") != std::string::npos)
            shown = true;
    }
    EXPECT_TRUE(shown) << VirtualLastKeySnapshot();
}

// The arrow shot and fetched again goes back into the quiver it left: the
// equipment screen shows the ten arrows he had before the shot.
TEST_F(FiringScenarioTest, AnArrowPickedUpGoesBackIntoTheQuiver) {
    Item* bow = CreateItem(kItemLongBow);
    bow->known = 1;
    PutItemAtBodyPart(kSlotMissileWeapon, bow);
    Item* arrows = CreateItemKnown(kItemArrow, 1, 0, kStatusUncursed);
    arrows->rusty = arrows->broken = arrows->is_poisoned = 0;
    arrows->quantity = 10;
    PutItemAtBodyPart(kSlotMissiles, arrows);
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 50;
    // Shoot three squares east, walk there, pick the arrow up, look at the equipment.
    PlayKeys("t666t666,iZQy");
    ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();
    ASSERT_EQ(Player.pcx, 5) << "the walk to the arrow";
    EXPECT_FALSE(HasItemsAt(5, 2)) << "the arrow was picked up";
    ASSERT_NE(ItemAtBodyPart(kSlotMissiles), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotMissiles)->quantity, 10);
    EXPECT_TRUE(BackpackIsEmpty()) << DescribeItem(BackpackItem(0));
    bool shown = false;
    for (const std::string& shot : VirtualKeySnapshots())
        if (shot.find("Equipment") != std::string::npos && shot.find("10 arrows") != std::string::npos) shown = true;
    EXPECT_TRUE(shown) << VirtualLastKeySnapshot();
}

// A dwarven archer as a new game equips him shoots his last readied bolt: he
// is offered the bolts of his pack instead of being told that he is out of
// ammunition, and the stack he readies leaves none like it behind.
TEST_F(FiringScenarioTest, TheReloadReadiesTheBoltsOfTheKit) {
    SetConfigValue("Reload_Missiles", "true", 1);
    Player.pcr = kDwarf;
    SeedRandomState(kSplitKitSeed);
    StartingKitMode = 1;
    GiveStartingKit();
    StartingKitMode = 0;
    UncurseAndKnowCarried();
    ASSERT_NE(ItemAtBodyPart(kSlotMissiles), nullptr);
    ASSERT_EQ(ItemAtBodyPart(kSlotMissiles)->id, kItemBolt);
    ItemAtBodyPart(kSlotMissiles)->quantity = 1;
    const auto lookOfOne = [](const Item* item) {
        Item one = *item;
        one.quantity = 1;
        return std::string(DescribeItem(&one));
    };
    // The shot, the (more) after it, yes to the first stack offered, and quit.
    PlayKeys("t666t Y Qy");
    const Item* ready = ItemAtBodyPart(kSlotMissiles);
    ASSERT_NE(ready, nullptr) << VirtualScreenText();
    EXPECT_EQ(ready->id, kItemBolt);
    for (int32_t i = 0; i < CountBackpackItems(); ++i)
        EXPECT_NE(lookOfOne(BackpackItem(i)), lookOfOne(ready)) << "left behind in the backpack";
    for (const std::string& shot : VirtualKeySnapshots())
        EXPECT_EQ(shot.find("out of ammunition"), std::string::npos) << shot;
}

}  // namespace
}  // namespace varn::test
