// The road from the overland map into the dungeon and back, played through the
// command loop with the keys a player would press, and a companion swapped into
// and out of a web.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/checksum_io.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "shell/doors.h"
#include "core/exit.h"
#include "shell/hero_move.h"
#include "core/keymap.h"
#include "core/print.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

std::string LevelDump() { return test::DumpTiles() + test::DumpFeatures(); }

// The location field of the middle status row, as the player reads it.
std::string LocationField(const std::string& screen) {
    size_t start = 0;
    for (int row = 0; row < 23; ++row) {
        start = screen.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const std::string line = screen.substr(start, screen.find('\n', start) - start);
    return line.size() > 63 ? line.substr(63, 5) : "";
}

bool SomeSnapshotShows(const std::string& location) {
    for (const std::string& shot : VirtualKeySnapshots())
        if (LocationField(shot).rfind(location, 0) == 0) return true;
    return false;
}

class MapPlayAuditTest : public test::PlayOnMapTest {
protected:
    // One game of the loop with these keys, ended by a confirmed quit.
    void Play(const std::string& keys) {
        ResetCommandLoopState();
        ClearKeyQueue();
        PlayKeys(keys + "Qy");
        ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();
    }
};

TEST_F(MapPlayAuditTest, DeepTunnelDownAndUpAgainAndBackToTheOverlandMap) {
    Player.mdl = 4;
    Player.sdl = 1;
    BuildLevel();
    Player.LevelVisited[4][1] = 1;
    ASSERT_EQ(CurrentLevelType(), 24);
    int tunnelX = -1;
    int tunnelY = -1;
    FindTile(kTileDeepTunnel, tunnelX, tunnelY);
    ASSERT_GE(tunnelX, 0);
    StandOn(tunnelX, tunnelY);
    const std::string overland = LevelDump();

    // Into the dungeon: main level 1, on its up stairs.
    ASSERT_NO_FATAL_FAILURE(Play(">"));
    EXPECT_TRUE(SomeSnapshotShows("OsCh"));
    ASSERT_EQ(Player.mdl, 1);
    ASSERT_EQ(Player.sdl, 0);
    ASSERT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsUp);
    EXPECT_EQ(LocationField(VirtualScreenText()), "D: 1 ");
    const int upX = Player.pcx;
    const int upY = Player.pcy;
    const std::string firstLevel = LevelDump();
    // The walk is about the stairs: nobody on the first level gets in its way.
    DeleteAllMonsters();

    // Down its first stairs and straight up again: the same level, unchanged.
    int downX = -1;
    int downY = -1;
    FindFeature(kFeatureStairsDown, downX, downY);
    ASSERT_GE(downX, 0);
    StandOn(downX, downY);
    ASSERT_NO_FATAL_FAILURE(Play(">\\S\\S<\\S\\S"));
    EXPECT_TRUE(SomeSnapshotShows("D: 2"));
    ASSERT_EQ(Player.mdl, 1);
    ASSERT_EQ(Player.sdl, 0);
    EXPECT_EQ(Player.pcx, downX);
    EXPECT_EQ(Player.pcy, downY);
    EXPECT_EQ(LevelDump(), firstLevel);

    // Up the stairs it was entered by: back on the tunnel of the overland map.
    StandOn(upX, upY);
    ASSERT_NO_FATAL_FAILURE(Play("<\\S\\S"));
    EXPECT_EQ(Player.mdl, 4);
    EXPECT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.pcx, tunnelX);
    EXPECT_EQ(Player.pcy, tunnelY);
    EXPECT_EQ(LevelDump(), overland);
    EXPECT_EQ(LocationField(VirtualScreenText()), "OsCh ");

    // Three levels were filed; shut-down removes every file.
    EXPECT_FALSE(fs::is_empty(tempDir_ + "/tmpdat"));
    DoneSaveFileHandler();
    SaveInProgress = 0;
    EXPECT_TRUE(fs::is_empty(tempDir_ + "/tmpdat"));
}

// A companion swapped with the player leaves a web it was caught in, and is
// caught by a web on the square it is put on.
TEST_F(MapPlayAuditTest, SwappedCompanionFollowsTheWebOfItsNewSquare) {
    struct Case {
        int webX;      // where the web lies
        bool caughtBefore;
        bool caughtAfter;
        const char* message;
    };
    const Case cases[] = {
        {2, true, false, "You pull your companion out of the web."},
        {3, false, true, "Your companion is stuck in the web."},
    };
    int type = 0;
    while (MonsterTypeIsUnique(type)) ++type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DeleteAllMonsters();
        ClearLevel();
        // The only free square beside the companion, other than the player's,
        // is (3, 1).
        test::LayFixture({"#####", "#...#", "#####"});
        PlaceFeature(c.webX, 1, kFeatureWeb);
        StandOn(1, 1);
        Monster* m = CreateMonster(type);
        m->attitude = 6;
        m->sleepTimer = 0;
        m->paralysisTimer = 0;
        m->webTimer = c.caughtBefore ? 1 : 0;
        const int32_t id = m->id;
        PutMonsterAt(2, 1, &m);
        UpdateFieldOfView();
        ClearMessages();
        Player.ActionTookTime = 1;
        MoveHeroTo(2, 1, 0, 2);
        EXPECT_EQ(Player.pcx, 2);
        const Monster* moved = FindMonsterById(id);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->x, 3);
        EXPECT_EQ(moved->webTimer != 0, c.caughtAfter);
        EXPECT_NE(VirtualScreenText().find(c.message), std::string::npos) << VirtualScreenText();
    }
    DeleteAllMonsters();
}

// What a kick does, by what it hits: the tile left behind, whether the action
// is spent, and the message.
TEST_F(MapPlayAuditTest, KickByTarget) {
    struct Case {
        const char* name;
        int playerClass;  // 0 any, else the class
        int targetTile;   // laid east of the player
        const char* keys;
        int tileAfter;    // -1: the door's broken form by the room rule
        int tookTime;
        const char* message;
        bool hurts;
    };
    const Case cases[] = {
        {"a master's kick smashes the door", kMonk, kTileClosedDoor, "6", -1, 1, "smash the door to pieces", false},
        {"the wall hurts the foot", kFighter, kTileRoomWall, "6", kTileRoomWall, 1, "hurt your foot", true},
        {"a permanent wall does not care", kMonk, kTilePermanentWall, "6", kTilePermanentWall, 1, "does not care", false},
        {"the own square is spared", kFighter, kTileRoomFloor, ".", kTileRoomFloor, 0, "not that cruel", false},
        {"a cancelled kick is free", kFighter, kTileClosedDoor, "Z", kTileClosedDoor, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllMonsters();
        ClearLevel();
        test::LayFixture({"#####", "#...#", "#####"});
        PlaceTile(4, 1, c.targetTile);
        const int broken = IsRoomSquare(4, 1) ? kTileBrokenDoor : kTileCorridor;
        StandOn(3, 1);
        Player.pcc = c.playerClass;
        Player.pcl = 50;
        Player.PlayerHitPoints = 30;
        SetDeathCause("%s", "nothing yet");
        UpdateFieldOfView();
        ClearMessages();
        ClearKeyQueue();
        QueueKeys(c.keys);
        Player.ActionTookTime = 1;
        KickCommand();
        EXPECT_EQ(TileAt(4, 1), c.tileAfter < 0 ? broken : c.tileAfter);
        EXPECT_EQ(Player.ActionTookTime, c.tookTime);
        EXPECT_NE(VirtualScreenText().find(c.message), std::string::npos) << VirtualScreenText();
        EXPECT_EQ(Player.PlayerHitPoints < 30, c.hurts);
        // A kick that hurts has named the death before the damage.
        if (c.hurts) {
            EXPECT_NE(std::string(DeathCause()).find("kicking a wall"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace varn
