// The common start of tests that drive the real command loop on a fixture map:
// a clean world, the start and temporary directories in the test's own
// directory, the standard keymap, a laid-out dungeon and a fed hero of 30 hit
// points whose attributes are all 14; and a clean world again afterwards.
#pragma once

#include <string>

#include "core/config.h"
#include "core/exit.h"
#include "core/keymap.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_table.h"
#include "monsters/monster_list.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "support/game_world.h"

namespace varn::test {

class PlayOnMapTest : public DungeonTest {
protected:
    void SetUp() override {
        ResetGameWorld();  // whatever earlier tests left in the world (a death told, a turn half done)
        DungeonTest::SetUp();
        DeleteAllMonsters();
        DoneConfiguration();
        ResetCommandLoopState();
        ReadyToPlay();
        InitializeDungeon();
        Player.HitPointDivisor = 1;
        Player.PlayerHitPoints = 30;
        Player.MaxHitPointsBonus = 30;
        Player.pcst = 1000;
        Player.BaseSpeed = 100;  // a new hero's speed, so monsters act at their own pace
        Player.TacticSetting = 3;
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    }
    // The level files in the test's directory, the standard keymap, and play
    // that starts on the square the test sets: what a test that makes a new
    // world part of the way through sets up again.
    void ReadyToPlay() {
        UseTemporaryDataDirectory();
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        GameRestored = 1;
    }
    void TearDown() override {
        ClearKeyQueue();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        GameRestored = 0;
        // The loop marks the game as running; a later test's fatal error must
        // not try to save it.
        GameRunning = 0;
        DoneConfiguration();
        ResetCommandLoopState();
        DungeonTest::TearDown();
        ResetGameWorld();  // whatever the game left in the world
    }
    // The hero on main level 1, which he has visited.
    static void OnFirstLevel() {
        Player.mdl = 1;
        Player.sdl = 0;
        Player.LevelVisited[1][0] = 1;
    }
    // Puts the hero on (x, y) as if he had stood there since the last turn.
    static void StandOn(int x, int y) {
        Player.pcx = Player.LastPlayerX = Player.PreviousX = x;
        Player.pcy = Player.LastPlayerY = Player.PreviousY = y;
    }
    // Runs the loop with these keys; a game that ends the program fails the test.
    void PlayKeys(const std::string& keys) {
        QueueKeys(keys);
        try {
            PlayGame();
        } catch (const ProgramExit& exit) {
            FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
        }
    }
};

}  // namespace varn::test
