/*
 * Tests which repeated commands may start and where a repeated step comes to a halt. The admission
 * test puts the hero into one state after another and calls CheckCanRun directly. The other tests
 * draw a small map, place the hero and let Run drive the step functions until they clear the
 * repeat flag, then look at the square he reached. Everything passes through the global Player
 * record and CurrentCommand, so the map must be laid and the hero placed before a run begins.
 */
#include "shell/running.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/command_table.h"
#include "core/config.h"
#include "shell/hero_move.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

class RunningTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(12);
        Player.PlayerHitPoints = 10;
    }
    // Corridors of the fixture, lit so that the run can see them.
    void Lay(const std::vector<std::string>& rows) {
        test::LayFixture(rows);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] == ',') SetLit(x, y, true);
    }
    // Runs the repeated step command as the command loop would, pass by pass.
    int Run(int stepCommand) {
        CurrentCommand = stepCommand;
        Player.CommandRepeatActive = 1;
        RepeatTurnFree = 1;
        CommandRepeatCount = 0;
        int passes = 0;
        // The cap of 40 passes ends a run that fails to stop by itself; CommandRepeatActive is
        // then still set.
        while (Player.CommandRepeatActive && passes < 40) {
            ++CommandRepeatCount;
            // Set afresh on every pass, so a 0 after the run comes from the last step alone.
            Player.ActionTookTime = 1;
            UpdateFieldOfView();
            // Reads CurrentCommand rather than stepCommand, because a step may turn the run: one
            // begun with CMD_MON can go on as CMD_MOE.
            switch (CurrentCommand) {
                case CMD_MON: StepNorth(); break;
                case CMD_MOE: StepEast(); break;
                case CMD_MOS: StepSouth(); break;
                case CMD_MOW: StepWest(); break;
                default: ADD_FAILURE() << "command " << CurrentCommand; return passes;
            }
            ++passes;
        }
        return passes;
    }
};

TEST_F(RunningTest, Admission) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int command;
        int allowed;
    };
    const std::vector<Case> cases = {
        {"lit corridor", [] {}, CMD_WM6, 1},
        {"blind walk", [] { Player.ConditionTimers[kTimerBlind] = 3; }, CMD_WM6, 0},
        {"blind rest", [] { Player.ConditionTimers[kTimerBlind] = 3; }, CMD_WM5, 1},
        {"blind confused rest",
         [] {
             Player.ConditionTimers[kTimerBlind] = 3;
             Player.ConditionTimers[kTimerConfused] = 3;
         },
         CMD_WM5, 0},
        {"blind search", [] { Player.ConditionTimers[kTimerBlind] = 3; }, CMD_CSE, 0},
        {"poisoned search", [] { Player.PoisonInterval = Player.PoisonStrength = 2; }, CMD_CSE, 1},
        {"poisoned walk", [] { Player.PoisonInterval = Player.PoisonStrength = 2; }, CMD_WM6, 0},
        {"stunned", [] { Player.ConditionTimers[kTimerStunned] = 3; }, CMD_WM8, 0},
        {"dark", [] { SetLit(2, 1, false); }, CMD_WM6, 0},
        {"dark search", [] { SetLit(2, 1, false); }, CMD_CSE, 1},
        {"overland", [] { Player.LevelTable[1][0].linfo = 24; }, CMD_CSE, 0},
    };
    for (const Case& c : cases) {
        TearDown();  // each case on a fresh level and a fresh temporary directory
        SetUp();
        Lay({"%%%%%%", "%,,,,%", "%%%%%%"});
        StandAt(2, 1);
        // Must follow Lay, which lights every ',' and would undo the cases that darken the hero's
        // square.
        c.setup();
        Player.ActionTookTime = 1;
        EXPECT_EQ(CheckCanRun(c.command), c.allowed) << c.name;
        // The flag was set to 1 above, so a refusal has to clear it and an admission has to leave
        // it; one expected value serves both checks.
        EXPECT_EQ(Player.ActionTookTime, c.allowed) << c.name;
    }
}

TEST_F(RunningTest, StopsWhereASidePassageOpens) {
    Lay({"%%%%%%%%%%%", "%,,,,,,,,,%", "%%%%%,%%%%%", "%%%%%,%%%%%"});
    StandAt(1, 1);
    Run(CMD_MOE);
    // The corridor goes on to x = 9, so only the opening at (5, 2) accounts for a halt at 5.
    EXPECT_EQ(Player.pcx, 5);
    EXPECT_EQ(Player.pcy, 1);
    EXPECT_EQ(Player.CommandRepeatActive, 0);
}

TEST_F(RunningTest, FollowsABendAndStopsAtTheDeadEndWithoutTime) {
    Lay({"%%%%%", "%,,,%", "%,%%%", "%,%%%", "%,%%%"});
    StandAt(1, 4);
    Run(CMD_MON);
    // Three steps north from (1, 4) to (1, 1), then two east to (3, 1).
    EXPECT_EQ(Player.pcx, 3);
    EXPECT_EQ(Player.pcy, 1);
    EXPECT_EQ(CurrentCommand, CMD_MOE);
    EXPECT_EQ(Player.ActionTookTime, 0);  // the refused step at the dead end
}

TEST_F(RunningTest, ClosedDoorAheadStopsTheRunBeforeIt) {
    Lay({"%%%%%%%", "%,,,+,%", "%%%%%%%"});
    StandAt(1, 1);
    Run(CMD_MOE);
    EXPECT_EQ(Player.pcx, 3);
    // The run must not open the door either.
    EXPECT_EQ(TileAt(4, 1), kTileClosedDoor);
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(RunningTest, WalkingOutOfTheLightStops) {
    Lay({"%%%%%%%%", "%,,,,,,%", "%%%%%%%%"});
    // Darkened after Lay has lit the whole corridor: squares 1 to 3 stay lit, 4 to 6 are dark.
    SetLit(4, 1, false);
    SetLit(5, 1, false);
    SetLit(6, 1, false);
    StandAt(1, 1);
    Run(CMD_MOE);
    EXPECT_EQ(Player.pcx, 4);  // the first dark square
}

}  // namespace
}  // namespace varn
