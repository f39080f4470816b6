// The common start of tests that play on a fixture map: a clean world, an
// ordinary main level 1, and a fed hero whose attributes all have one value;
// and a clean world again at the end.
#pragma once

#include "dungeon/dungeon_fixture.h"
#include "monsters/monster_list.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/virtual_terminal.h"
#include "dungeon/visibility.h"
#include "support/game_world.h"
#include "support/message_log.h"

namespace varn::test {

class HeroOnLevelTest : public DungeonTest {
protected:
    void SetUpHeroOnLevel(int attributes) {
        ResetGameWorld();  // whatever earlier tests left in the world
        DungeonTest::SetUp();
        DeleteAllMonsters();  // monsters other tests left on the map
        DoneConfiguration();
        ResetCommandLoopState();
        Player.mdl = 1;
        Player.sdl = 0;
        Player.LevelTable[1][0].linfo = -1;
        Player.HitPointDivisor = 1;
        Player.pcst = 1000;
        Player.BaseSpeed = 100;  // a new hero's speed, so monsters act at their own pace
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = attributes;
    }
    // What SetUpHeroOnLevel set up, put back, and a clean world again; a test
    // puts back its own first.
    void TearDown() override {
        ClearKeyQueue();
        DoneConfiguration();
        ResetCommandLoopState();
        DungeonTest::TearDown();
        ResetGameWorld();
    }
    // The hero comes to (x, y) from nowhere, and sees from there.
    static void StandAt(int x, int y) {
        Player.pcx = Player.LastPlayerX = x;
        Player.pcy = Player.LastPlayerY = y;
        Player.PreviousX = Player.PreviousY = -1;
        UpdateFieldOfView();
    }
    // A human fighter at (2, 2) of a room of five by three squares.
    static void StandInSmallRoom() {
        LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
        Player.pcx = Player.LastPlayerX = 2;
        Player.pcy = Player.LastPlayerY = 2;
        Player.pcc = kFighter;
        Player.pcr = kHuman;
    }
    // Messages go on without waiting at a (more), from an empty log; and back.
    static void SkipMorePromptsFromNoMessages() {
        SkipMorePrompts = 1;
        MoreSkipLocked = 1;
        ForgetMessages();
    }
    static void StopSkippingMorePrompts() {
        SkipMorePrompts = 0;
        MoreSkipLocked = 0;
    }
};

}  // namespace varn::test
