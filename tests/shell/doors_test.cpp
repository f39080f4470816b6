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
#include "core/keymap.h"
#include "shell/startup.h"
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
        UseStandardKeymap = 1;
        InitializeKeymap();
        Player.PlayerHitPoints = 10;
        test::LayFixture({"###+###", "#.....#", "+.....#", "#######"});
        for (int x = 1; x <= 5; ++x)
            for (int y = 0; y <= 3; ++y) SetMapFlag(x, y, kMapFlagRoom);
        Player.pcx = Player.LastPlayerX = 3;
        Player.pcy = Player.LastPlayerY = 1;
        UpdateFieldOfView();
        ActionTookTime = 1;
    }
    void TearDown() override {
        ClearKeyQueue();
        DoneKeymap();
        UseStandardKeymap = 0;
        DoneConfiguration();
        ResetCommandLoopState();
        DungeonTest::TearDown();
        test::ResetGameWorld();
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
    EXPECT_EQ(ActionTookTime, 0);
    ActionTookTime = 1;
    QueueKeys("Z");
    KickCommand();
    EXPECT_EQ(ActionTookTime, 0);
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
    EXPECT_EQ(ActionTookTime, 0);
}

TEST_F(DoorsTest, InAPitDoorsWait) {
    Player.InPit = 1;
    OpenDoorCommand();
    EXPECT_EQ(ActionTookTime, 0);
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
    CommandRepeatActive = 1;
    SearchSecretDoors(1000);
    const int tile = TileAt(6, 1);
    EXPECT_TRUE(tile == kTileClosedDoor || tile == kTileLockedDoor || tile == kTileTrappedDoor) << "tile " << tile;
    EXPECT_EQ(CommandRepeatActive, 0);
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

}  // namespace
}  // namespace varn
