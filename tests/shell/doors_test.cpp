#include "shell/doors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/random.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/conditions.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::ScreenRow;

//   0123456
// 0 ###+###
// 1 #.....#
// 2 +.....#
// 3 #######
class DoorsTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(60);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        Player.PlayerHitPoints = 10;
        test::LayFixture({"###+###", "#.....#", "+.....#", "#######"});
        for (int x = 1; x <= 5; ++x)
            for (int y = 0; y <= 3; ++y) SetMapFlag(x, y, kMapFlagRoom);
        Player.pcx = Player.LastPlayerX = 3;
        Player.pcy = Player.LastPlayerY = 1;
        UpdateFieldOfView();
        Player.ActionTookTime = 1;
    }
    void TearDown() override {
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        HeroOnLevelTest::TearDown();
    }
};

TEST_F(DoorsTest, OpenAndCloseThroughTheDirectionPrompt) {
    // A strong player opens the door in a few tries at most.
    for (int k = 0; k < 20 && TileAt(3, 0) != kTileOpenDoor; ++k) {
        QueueKeys("8");
        OpenDoorCommand();
    }
    EXPECT_EQ(TileAt(3, 0), kTileOpenDoor);
    QueueKeys("8");
    OpenDoorCommand();
    EXPECT_NE(ScreenRow(0).find("already open"), std::string::npos);
    QueueKeys("8");
    CloseDoorCommand();
    EXPECT_TRUE(TileAt(3, 0) == kTileClosedDoor || TileAt(3, 0) == kTileTrappedDoor);
    ClearMessages();
    QueueKeys("6");
    OpenDoorCommand();
    EXPECT_NE(ScreenRow(0).find("no door"), std::string::npos);
}

TEST_F(DoorsTest, CancelledDirectionTakesNoTime) {
    QueueKeys("Z");
    OpenDoorCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    Player.ActionTookTime = 1;
    QueueKeys("Z");
    KickCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(DoorsTest, AutoSelectOpensTheOnlyDoorWithoutAsking) {
    SetConfigValue("Auto_Select_Doors", "true", 1);
    const size_t keys = PendingKeyCount();
    for (int k = 0; k < 20 && TileAt(3, 0) != kTileOpenDoor; ++k) OpenDoorCommand();
    EXPECT_EQ(TileAt(3, 0), kTileOpenDoor);
    EXPECT_EQ(PendingKeyCount(), keys);
    // Next to two closed doors the direction is asked.
    PlaceTile(3, 0, kTileClosedDoor);
    Player.pcx = 1;
    Player.pcy = 1;
    PlaceTile(1, 0, kTileClosedDoor);
    QueueKeys("Z");
    OpenDoorCommand();
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(DoorsTest, InAPitDoorsWait) {
    Player.InPit = 1;
    OpenDoorCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(TileAt(3, 0), kTileClosedDoor);
}

TEST_F(DoorsTest, SearchingFindsTheSecretDoorByTheRoomRule) {
    PlaceTile(6, 1, kTileSecretDoor);
    SetMapFlag(6, 1, kMapFlagRoom);
    Player.pcx = 5;
    Player.pcy = 1;
    int x = 0;
    int y = 0;
    FindSecretDoorNear(x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 1);
    Player.CommandRepeatActive = 1;
    SearchSecretDoors(1000);
    const int tile = TileAt(6, 1);
    EXPECT_TRUE(tile == kTileClosedDoor || tile == kTileLockedDoor || tile == kTileTrappedDoor) << "tile " << tile;
    EXPECT_EQ(Player.CommandRepeatActive, 0);
    // Outside a room the secret door becomes corridor floor.
    PlaceTile(6, 1, kTileSecretDoor);
    RevokeMapFlag(6, 1, kMapFlagRoom);
    SearchSecretDoors(1000);
    EXPECT_EQ(TileAt(6, 1), kTileCorridor);
    // A blind player finds nothing.
    PlaceTile(6, 1, kTileSecretDoor);
    Player.ConditionTimers[kTimerBlind] = 4;
    SearchSecretDoors(1000);
    EXPECT_EQ(TileAt(6, 1), kTileSecretDoor);
}

TEST_F(DoorsTest, SearchBonusByClassAndRace) {
    struct Case {
        int cls, race, level, bonus;
    };
    for (const Case c : {Case{kThief, kHuman, 7, 14}, Case{kFighter, kDwarf, 7, 20}, Case{kThief, kOrc, 3, 16},
                         Case{kWizard, kDarkElf, 9, 5}}) {
        Player.pcc = c.cls;
        Player.pcr = c.race;
        Player.pcl = c.level;
        EXPECT_EQ(SearchBonus(), c.bonus) << c.cls << "/" << c.race;
    }
    Player.pcc = kMonk;
    Player.pcl = 8;
    EXPECT_EQ(KickBonus(), 16);
}

// Worn items whose type improves searching add 50 each; an item that raises
// an attribute does not, whatever the attribute.
TEST_F(DoorsTest, SearchBonusCountsWornItemsOfSearching) {
    // The first type of the class whose properties include `with` and exclude `without`.
    auto typeOf = [](int32_t itemClass, uint32_t with, uint32_t without) {
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
            if (TypeClass(t) == itemClass && TypeHasProperty(t, with) &&
                !TypeHasProperty(t, without))
                return t;
        return -1;
    };
    struct Case {
        const char* what;
        int slot;
        int32_t itemClass;
        uint32_t with;
        uint32_t without;
        int bonus;
    };
    const Case cases[] = {
        {"a ring of searching", kSlotRightRing, kClassRing, kPropSearching, kPropAttribute, 50},
        {"a helm of searching", kSlotHead, kClassHelmet, kPropSearching, 0, 50},
        {"gloves of searching", kSlotGauntlets, kClassGloves, kPropSearching, 0, 50},
        {"an attribute ring", kSlotLeftRing, kClassRing, kPropAttribute, kPropSearching, 0},
        {"an attribute helmet", kSlotHead, kClassHelmet, kPropAttribute, kPropSearching, 0},
    };
    Player.pcc = kFighter;
    Player.pcr = kHuman;
    for (const Case& c : cases) {
        const int32_t type = typeOf(c.itemClass, c.with, c.without);
        ASSERT_GE(type, 0) << "the item table has no " << c.what;
        PutItemAtBodyPart(c.slot, CreateItem(type));
        EXPECT_EQ(SearchBonus(), c.bonus) << c.what << " (type " << type << ")";
        DeleteItemAtBodyPart(c.slot);
    }
    // Two of them count twice; in the backpack none counts.
    PutItemAtBodyPart(kSlotRightRing, CreateItem(typeOf(kClassRing, kPropSearching, 0)));
    PutItemAtBodyPart(kSlotHead, CreateItem(typeOf(kClassHelmet, kPropSearching, 0)));
    EXPECT_EQ(SearchBonus(), 100);
    DeleteItemAtBodyPart(kSlotRightRing);
    DeleteItemAtBodyPart(kSlotHead);
    AddItemToBackpack(CreateItem(typeOf(kClassRing, kPropSearching, 0)));
    EXPECT_EQ(SearchBonus(), 0);
}

// Fortune as the luck rolls see it: the luck intrinsics, elation and a
// birthday push the luck roll up; doom, bad luck and a tampered game push the
// misfortune roll up.
enum class Fortune { kPlain, kLucky, kUnlucky };

class DoorLuckTest : public DoorsTest {
protected:
    static constexpr int kSeeds = 4000;
    void Give(Fortune f) {
        Player.Birthday = -1;  // no day of the calendar
        if (f == Fortune::kLucky) {
            WearLuckItems();
            GrantIntrinsic(kProtLuck | kProtFate);
            Player.ConditionTimers[kTimerElated] = 1000;
            Player.Birthday = Player.GameClock[3];
        } else if (f == Fortune::kUnlucky) {
            GrantIntrinsic(kProtDoom | kProtBadLuck);
            Player.GameStatusFlags = 1;
        }
    }
    // The rings and the amulet of luck the item table lists go on the fingers and the neck.
    static void WearLuckItems() {
        int ring = -1;
        int amulet = -1;
        for (int t = 0; t < NUM_ITEM_TYPES; ++t) {
            if (!TypeHasProperty(t, kPropLuck)) continue;
            const std::string name = ItemTypes[t].name;
            if (name.rfind("ring ", 0) == 0) ring = t;
            if (name.rfind("amulet ", 0) == 0) amulet = t;
        }
        ASSERT_GE(ring, 0);
        ASSERT_GE(amulet, 0);
        PutItemAtBodyPart(kSlotRightRing, CreateItem(ring));
        PutItemAtBodyPart(kSlotLeftRing, CreateItem(ring));
        PutItemAtBodyPart(kSlotNeck, CreateItem(amulet));
        ASSERT_EQ(CountWornWithProperty(kPropLuck), 3);
    }
    // How many of the seeds set off the trap of a locked door at the depth.
    int Alarms(Fortune f, int depth) {
        Give(f);
        LevelRecordAt(1, 0).depth = depth;
        int alarms = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            PlaceTile(3, 0, kTileTrappedDoor);
            SeedRandomState(seed);
            ClearMessages();
            OpenDoorAt(3, 0);
            // Every door trap that goes off leaves the door changed: locked or broken.
            if (TileAt(3, 0) != kTileTrappedDoor) ++alarms;
        }
        return alarms;
    }
    // How many of the seeds find the secret door next to the hero in one search.
    int Finds(Fortune f) {
        Give(f);
        int finds = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            PlaceTile(4, 0, kTileSecretDoor);
            SeedRandomState(seed);
            ClearMessages();
            SearchCommand();
            if (TileAt(4, 0) != kTileSecretDoor) ++finds;
        }
        return finds;
    }
};

TEST_F(DoorLuckTest, ShallowDoorTrapsGoOffForTheUnluckyOnly) {
    // At depth 1 the trap needs a roll of 1 in 50, so bad luck is nearly all of it.
    EXPECT_LT(Alarms(Fortune::kPlain, 1), kSeeds / 20);
    TearDown();
    SetUp();
    EXPECT_GT(Alarms(Fortune::kUnlucky, 1), kSeeds * 9 / 10);
}

TEST_F(DoorLuckTest, LuckLowersTheTrapChanceOfDeepDoors) {
    const int plain = Alarms(Fortune::kPlain, 30);
    TearDown();
    SetUp();
    const int lucky = Alarms(Fortune::kLucky, 30);
    EXPECT_LT(lucky, plain - kSeeds / 20);
}

TEST_F(DoorLuckTest, LuckHelpsAndMisfortuneHindersTheSearch) {
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 30;
    const int plain = Finds(Fortune::kPlain);
    TearDown();
    SetUp();
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 30;
    const int lucky = Finds(Fortune::kLucky);
    TearDown();
    SetUp();
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 30;
    const int unlucky = Finds(Fortune::kUnlucky);
    EXPECT_GT(lucky, plain + kSeeds / 100);
    EXPECT_LT(unlucky, plain / 3);
}

}  // namespace
}  // namespace varn
