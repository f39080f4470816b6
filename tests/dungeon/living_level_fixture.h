// A level in play for the tests of traps, terrain, pools and the other parts
// of a living level: main level 3 of a laid-out dungeon, a hero whose
// attributes are all 14 and who has `hitPoints` of them, and a blank for
// every (more) prompt.
#pragma once

#include "dungeon/dungeon_fixture.h"
#include "player/attributes.h"
#include "player/player.h"
#include "core/virtual_terminal.h"

namespace varn::test {

class LivingLevelTest : public DungeonTest {
protected:
    void SetUpLivingLevel(int hitPoints) {
        DungeonTest::SetUp();
        InitializeDungeon();
        Player.mdl = 3;
        Player.sdl = 0;
        AnswerMorePromptsWithBlanks();
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
        Player.HitPointDivisor = 1;
        Player.MaxHitPointsBonus = hitPoints;
        Player.PlayerHitPoints = MaxHitPoints();
    }
    void SetUp() override { SetUpLivingLevel(60); }
    void TearDown() override {
        StopAnsweringMorePrompts();
        DungeonTest::TearDown();
    }
};

}  // namespace varn::test
