#include "shell/stairs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monsters.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "shell/save_file.h"
#include "core/system.h"
#include "shell/targeting.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

std::string LevelDump() { return test::DumpTiles() + test::DumpFeatures(); }

class StairsTest : public test::DungeonTest {
protected:
    void SetUp() override {
        test::ResetGameWorld();  // whatever earlier tests left in the world
        DungeonTest::SetUp();
        DeleteAllMonsters();  // monsters other tests left on the map
        fs::create_directory(tempDir_ + "/tmpdat");
        SetDirectoryPath(TemporaryDirectory, (tempDir_ + "/tmpdat").c_str());
        SetDirectoryPath(StartDirectory, tempDir_.c_str());
        ResetCommandLoopState();
        QueueKeys(std::string(40, ' '));
        InitializeDungeon();
        Player.HitPointDivisor = 1;
        Player.PlayerHitPoints = 20;
        Player.pcst = 1000;
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
        ActionTookTime = 1;
    }
    void TearDown() override {
        ClearKeyQueue();
        ResetCommandLoopState();
        DungeonTest::TearDown();
        test::ResetGameWorld();
    }
    // Builds (level, branch), marks it visited and stands on its first `feature`.
    void EnterBuilt(int level, int branch) {
        Player.mdl = level;
        Player.sdl = branch;
        BuildLevel();
        Player.LevelVisited[level][branch] = 1;
    }
    void StandOnFeature(int feature) {
        int x = -1;
        int y = -1;
        FindFeature(feature, x, y);
        ASSERT_GE(x, 0) << "no feature " << feature;
        Player.pcx = x;
        Player.pcy = y;
    }
};

TEST_F(StairsTest, DownAndUpAgainFindsBothLevelsUnchanged) {
    EnterBuilt(1, 0);
    StandOnFeature(kFeatureStairsDown);
    const std::string first = LevelDump();
    const int targetLevel = DownLinkLevel(0);
    const int targetBranch = DownLinkBranch(0);
    ASSERT_GE(targetLevel, 0);

    DescendCommand();
    ASSERT_EQ(Player.mdl, targetLevel);
    ASSERT_EQ(Player.sdl, targetBranch);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsUp);
    EXPECT_EQ(Player.PreviousX, -1);
    EXPECT_EQ(Player.pcmovl, 0);
    EXPECT_EQ(Player.LevelVisited[targetLevel][targetBranch], 1);
    EXPECT_TRUE(fs::exists(tempDir_ + "/tmpdat/vntl01_0"));
    const std::string second = LevelDump();

    AscendCommand();
    ASSERT_EQ(Player.mdl, 1);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsDown);
    EXPECT_EQ(LevelDump(), first);

    DescendCommand();
    EXPECT_EQ(LevelDump(), second);
}

TEST_F(StairsTest, NoStairsTakesNoTime) {
    test::LayFixture({"#####", "#...#", "#####"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.pcx = 2;
    Player.pcy = 1;
    DescendCommand();
    EXPECT_EQ(ActionTookTime, 0);
    ActionTookTime = 1;
    AscendCommand();
    EXPECT_EQ(ActionTookTime, 0);
    EXPECT_EQ(Player.mdl, 1);
}

TEST_F(StairsTest, DeepTunnelLeadsIntoTheDungeonAndBack) {
    EnterBuilt(4, 1);
    ASSERT_EQ(CurrentLevelType(), 24);
    int x = -1;
    int y = -1;
    FindTile(kTileDeepTunnel, x, y);
    ASSERT_GE(x, 0);
    Player.pcx = x;
    Player.pcy = y;
    const std::string overland = LevelDump();
    DescendCommand();
    ASSERT_EQ(Player.mdl, 1);
    ASSERT_EQ(Player.sdl, 0);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsUp);
    AscendCommand();
    ASSERT_EQ(Player.mdl, 4);
    ASSERT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.pcx, x);
    EXPECT_EQ(Player.pcy, y);
    EXPECT_EQ(LevelDump(), overland);
}

TEST_F(StairsTest, VillageIsEnteredOnAFreeSquareAndLeftToItsTile) {
    EnterBuilt(4, 1);
    int x = -1;
    int y = -1;
    FindTile(kTileVillage, x, y);
    ASSERT_GE(x, 0);
    Player.pcx = x;
    Player.pcy = y;
    DescendCommand();
    ASSERT_EQ(Player.mdl, 5);
    ASSERT_EQ(Player.sdl, 1);
    EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy));
    EXPECT_NE(TileAt(Player.pcx, Player.pcy), kTileMapEdge);
    EXPECT_EQ(Player.pcy, MapOriginY() + 3);
    EXPECT_LE(Player.pcx, MapOriginX() + 19);
    ReturnToWilderness();
    EXPECT_EQ(Player.mdl, 4);
    EXPECT_EQ(Player.pcx, x);
    EXPECT_EQ(Player.pcy, y);
}

TEST_F(StairsTest, EncounterAreaIsNotLeftWhileDangerIsNear) {
    DeleteAllMonsters();
    test::LayFixture({"#######", "#.....#", "#######"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 66;
    Player.pcx = 1;
    Player.pcy = 1;
    int type = 0;
    while (MonsterTypeIsUnique(type)) ++type;
    Monster* m = CreateMonster(type);
    m->attitude = 0;
    PutMonsterAt(5, 1, &m);
    LeaveEncounterArea();
    EXPECT_EQ(ActionTookTime, 0);
    EXPECT_EQ(Player.mdl, 1);
    DeleteAllMonsters();
}

TEST_F(StairsTest, ReturningFromTheOverlandMapEndsTheGame) {
    Player.mdl = 4;
    Player.sdl = 1;
    ReturnToWilderness();
    EXPECT_EQ(GameEndCode, 1);
}

TEST_F(StairsTest, StairsMoveOnlyWhereACorridorLiesFarEnough) {
    // No corridor square at all: the search gives up and the stairs stay.
    test::LayFixture({"#####", "#...#", "#####"});
    Player.pcx = 2;
    Player.pcy = 1;
    PlaceFeature(2, 1, kFeatureStairsUp);
    ShiftStairsAway();
    EXPECT_EQ(FeatureAt(2, 1), kFeatureStairsUp);
    // One far corridor square: the stairs go there.
    PlaceTile(40, 10, kTileCorridor);
    ShiftStairsAway();
    EXPECT_EQ(FeatureAt(2, 1), kFeatureNone);
    EXPECT_EQ(FeatureAt(40, 10), kFeatureStairsDown);
}

TEST_F(StairsTest, ScatteredArrivalIsBoundedOnAFullLevel) {
    // Arrival with mode 0 on a level whose every square is wall keeps the
    // player where he is and never searches forever.
    test::LayFixture({"###", "###", "###"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 61;
    Player.pcx = 1;
    Player.pcy = 1;
    ArriveOnLevel(0);
    EXPECT_EQ(Player.pcx, 1);
    EXPECT_EQ(Player.pcy, 1);
}

}  // namespace
}  // namespace varn
