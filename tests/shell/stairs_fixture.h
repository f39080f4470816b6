// The start of the tests that take stairs: a clean world with the whole
// dungeon laid out, level files in the test's own folder, a hero fit to
// climb and blanks queued for the (more) prompts of the way.
#pragma once

#include <string>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_list.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"

namespace varn::test {

class StairsWorldTest : public DungeonTest {
protected:
    void SetUpStairsWorld(int blanks) {
        ResetGameWorld();  // whatever earlier tests left in the world
        DungeonTest::SetUp();
        DeleteAllMonsters();  // monsters other tests left on the map
        UseTemporaryDataDirectory();
        ResetCommandLoopState();
        QueueKeys(std::string(blanks, ' '));
        InitializeDungeon();
        Player.HitPointDivisor = 1;
        Player.PlayerHitPoints = 20;
        Player.pcst = 1000;
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
        Player.ActionTookTime = 1;
    }
    void TearDown() override {
        ClearKeyQueue();
        ResetCommandLoopState();
        DungeonTest::TearDown();
        ResetGameWorld();
    }
    // Builds (level, branch) and marks it visited.
    static void EnterBuilt(int level, int branch) {
        Player.mdl = level;
        Player.sdl = branch;
        BuildLevel();
        Player.LevelVisited[level][branch] = 1;
    }
    // Puts the hero on the first square of the level that holds the feature.
    static void StandOnFeature(int feature) {
        int x = -1;
        int y = -1;
        FindFeature(feature, x, y);
        ASSERT_GE(x, 0) << "no feature " << feature;
        Player.pcx = x;
        Player.pcy = y;
    }
};

}  // namespace varn::test
