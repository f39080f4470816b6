/*
 * Drives single hero moves on a small hand-drawn level and checks where the hero ends up, what the
 * message rows say and whether the move cost time. The fixture puts the hero on floor at (2, 2); a
 * test then changes one condition, calls MoveHeroTo or a command built on it, and reads the global
 * Player back. Position, field of view and queued keys must be set before the move, because the
 * outcome depends on them. ActionTookTime is the shared signal: 1 means the action is spent, 0
 * that the move was free.
 */
#include "shell/hero_move.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::ScreenRow;

// A lit room with a corridor out of its east door, and a dark room below.
//   0123456789
// 0 #######
// 1 #.....#
// 2 #.....+,,,
// 3 #..S..#
// 4 #######
class HeroMoveTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(12);
        Player.PlayerHitPoints = 10;
        test::LayFixture({"#######", "#.....#", "#.....+,,,", "#..S..#", "#######"});
        // The S of the sketch becomes a secret door here, directly south of (3, 2), so a step
        // south from there bumps into it.
        PlaceTile(3, 3, kTileSecretDoor);
        Player.pcx = 2;
        Player.pcy = 2;
        Player.LastPlayerX = 2;
        Player.LastPlayerY = 2;
        // The view is computed for the square set by hand above; whether a bump costs time depends
        // on the obstacle being in view.
        UpdateFieldOfView();
        // Starts at 1 so that a free move shows itself by clearing it to 0.
        Player.ActionTookTime = 1;
    }
    // Joins the two message rows with a blank, so a word is found in either row and the end of one
    // cannot run into the start of the next.
    static std::string Messages() { return ScreenRow(0) + " " + ScreenRow(1); }
};

// The direction, 2 for east, is recorded on the square that was left, (2, 2), and not on the one
// entered.
TEST_F(HeroMoveTest, StepMovesAndRecordsTheTrail) {
    StepEast();
    EXPECT_EQ(Player.pcx, 3);
    EXPECT_EQ(Player.pcy, 2);
    EXPECT_EQ(Player.PreviousX, 2);
    EXPECT_EQ(Player.LastPlayerX, 2);
    EXPECT_EQ(PlayerDirectionAt(2, 2), 2);
    EXPECT_EQ(Player.ActionTookTime, 1);
}

// Known obstacles in view stop the hero with a message and give the turn back. The secret door
// must answer exactly as a wall does, or the message would betray it.
TEST_F(HeroMoveTest, BumpsByWhatIsInTheWay) {
    struct Case {
        const char* name;
        int x, y, d;
        bool confused;
        const char* message;
        int time;
    };
    const std::vector<Case> cases = {
        {"wall in view", 2, 0, 0, false, "wall", 0},
        {"secret door looks like wall", 3, 3, 4, false, "wall", 0},
        {"closed door", 6, 2, 2, false, "door", 0},
    };
    for (const Case& c : cases) {
        ClearMessages();
        // The case before left this at 0, so it is set again; otherwise a bump that failed to
        // clear it would go unnoticed.
        Player.ActionTookTime = 1;
        // Stands the hero one step back from the target: for the door at (6, 2) and direction 2,
        // east, that is (5, 2).
        Player.pcx = c.x - DirectionDx[c.d];
        Player.pcy = c.y - DirectionDy[c.d];
        UpdateFieldOfView();
        const int fromX = Player.pcx;
        const int fromY = Player.pcy;
        MoveHeroTo(c.x, c.y, 0, c.d);
        EXPECT_EQ(Player.pcx, fromX) << c.name;
        EXPECT_EQ(Player.pcy, fromY) << c.name;
        EXPECT_EQ(Player.ActionTookTime, c.time) << c.name;
        const std::string said = Messages();
        EXPECT_NE(said.find(c.message), std::string::npos) << c.name << ": " << said;
    }
    EXPECT_EQ(TileAt(3, 3), kTileSecretDoor);  // walking never reveals it
}

TEST_F(HeroMoveTest, BumpOutOfViewCostsTheAction) {
    // Blind, the wall is not in view: the bump spends the action.
    Player.ConditionTimers[kTimerBlind] = 5;
    // The corner square, with wall directly north at (1, 0).
    Player.pcx = 1;
    Player.pcy = 1;
    MoveHeroTo(1, 0, 0, 0);
    EXPECT_EQ(Player.pcy, 1);
    EXPECT_EQ(Player.ActionTookTime, 1);
}

// Going west from column 0 aims at x = -1. The refusal comes with a message and ends the repeat,
// yet the action stays spent, unlike a bump into a wall in view.
TEST_F(HeroMoveTest, OffTheMapIsRefusedAndStopsARun) {
    Player.pcx = 0;
    Player.pcy = 0;
    Player.CommandRepeatActive = 1;
    MoveHeroTo(-1, 0, 0, 6);
    EXPECT_EQ(Player.pcx, 0);
    EXPECT_EQ(Player.CommandRepeatActive, 0);
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_NE(Messages().find("impossible"), std::string::npos);
}

TEST_F(HeroMoveTest, PitHoldsThePlayerButWaitingIsAllowed) {
    Player.InPit = 1;
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 1;
    MoveHeroTo(3, 2, 0, 2);
    EXPECT_EQ(Player.pcx, 2);
    EXPECT_EQ(Player.ActionTookTime, 1);
    // The failed step may have left its own text about the pit, so the rows are emptied before the
    // wait is judged.
    ClearMessages();
    WaitCommand();
    EXPECT_EQ(Messages().find("pit"), std::string::npos);
}

// The same step is tried three times: outside a run, inside a run, and with the third argument set
// to 1, which gets past the refusal.
TEST_F(HeroMoveTest, IceLevelRefusesStepsButNotForcedOnes) {
    Player.LevelTable[1][0].linfo = 16;
    MoveHeroTo(3, 2, 0, 2);
    EXPECT_EQ(Player.pcx, 2);
    EXPECT_EQ(Player.ActionTookTime, 1);  // outside a run the refusal costs the action
    // Within a run the refusal costs nothing and also ends the run.
    Player.CommandRepeatActive = 1;
    MoveHeroTo(3, 2, 0, 2);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.CommandRepeatActive, 0);
    MoveHeroTo(3, 2, 1, 2);
    EXPECT_EQ(Player.pcx, 3);
}

// Stunned comes first because that wait leaves the hero on (2, 2); the confused one moves him off
// it.
TEST_F(HeroMoveTest, ConfusedWaitStaggersStunnedWaitDoesNot) {
    Player.ConditionTimers[kTimerStunned] = 5;
    WaitCommand();
    EXPECT_EQ(Player.pcx, 2);
    EXPECT_EQ(Player.pcy, 2);
    EXPECT_EQ(Messages().find("stagger"), std::string::npos);
    Player.ConditionTimers[kTimerStunned] = 0;
    Player.ConditionTimers[kTimerConfused] = 5;
    WaitCommand();
    EXPECT_NE(Messages().find("stagger"), std::string::npos);
    // Every neighbour of (2, 2) is floor, so the stagger lands on one of them.
    EXPECT_TRUE(Player.pcx != 2 || Player.pcy != 2);
}

// One "n" at either question keeps the hero in the game, on his square and without loss of time.
// Two "y" answers set GameEndCode to 1.
TEST_F(HeroMoveTest, LeavingTheOverlandMapNeedsTwoYes) {
    Player.LevelTable[1][0].linfo = 24;
    PlaceTile(3, 2, kTileMapEdge);
    UpdateFieldOfView();
    for (const char* answers : {"n", "yn"}) {
        QueueKeys(answers);
        // The first refusal leaves 0 behind, so the second needs a fresh 1 to prove that it clears
        // the flag too.
        Player.ActionTookTime = 1;
        MoveHeroTo(3, 2, 0, 2);
        EXPECT_EQ(Player.GameEndCode, 0) << answers;
        EXPECT_EQ(Player.pcx, 2) << answers;
        EXPECT_EQ(Player.ActionTookTime, 0) << answers;
    }
    // Even surrounded by the edge the questions are asked here.
    for (int d = 0; d < 8; ++d) PlaceTile(2 + DirectionDx[d], 2 + DirectionDy[d], kTileMapEdge);
    QueueKeys("n");
    MoveHeroTo(3, 2, 0, 2);
    EXPECT_EQ(Player.GameEndCode, 0);
    // Puts the hero back on the start square, so the accepted move begins there whatever the
    // declined one did.
    Player.pcx = 2;
    Player.pcy = 2;
    QueueKeys("yy");
    MoveHeroTo(3, 2, 0, 2);
    EXPECT_EQ(Player.GameEndCode, 1);
}

TEST_F(HeroMoveTest, CompanionsAreSwappedUnlessAsleep) {
    // Searches for the lowest monster type that is not unique, so the test does not depend on a
    // particular type number.
    int companion = 0;
    while (MonsterTypeIsUnique(companion)) ++companion;
    Monster* m = CreateMonster(companion);
    m->attitude = 6;
    m->sleepTimer = 0;
    m->paralysisTimer = 0;
    // The id is kept because PutMonsterAt receives the address of the pointer and can change it;
    // after the swap the monster is looked up by id.
    const int32_t id = m->id;
    PutMonsterAt(3, 2, &m);
    UpdateFieldOfView();
    StepEast();
    EXPECT_EQ(Player.pcx, 3);
    EXPECT_EQ(SwapAnnounced, 1);
    Monster* moved = FindMonsterById(id);
    ASSERT_NE(moved, nullptr);
    // The companion must have left (3, 2) for one of its neighbours; the test leaves open which
    // one.
    EXPECT_TRUE(moved->x != 3 || moved->y != 2);
    EXPECT_LE(std::abs(moved->x - 3), 1);
    EXPECT_LE(std::abs(moved->y - 2), 1);
    // An asleep companion is attacked instead (the player is asked first and
    // declines): the player stays.
    moved->sleepTimer = 10;
    const int tx = moved->x;
    const int ty = moved->y;
    QueueKeys("n");
    Player.ActionTookTime = 1;
    // The companion may stand on any side of the hero, so no fixed direction fits and -1 is
    // passed.
    MoveHeroTo(tx, ty, 0, -1);
    EXPECT_EQ(Player.ActionTookTime, 0) << "declining takes no time";
    EXPECT_EQ(Player.pcx, 3);
    EXPECT_EQ(Player.pcy, 2);
    // The flag set by the earlier swap is gone after a move that swaps nobody.
    EXPECT_EQ(SwapAnnounced, 0);
    EXPECT_EQ(MonsterIdAt(tx, ty), id);
    DeleteAllMonsters();
}

TEST_F(HeroMoveTest, StepCommandNumbersByDirection) {
    // The eight commands fill 47 to 54 without a gap but do not follow the directions: north, 0,
    // is 53, east, 2, is 51 and south, 4, is 48. No constant offset turns one into the other.
    const int expected[8] = {53, 54, 51, 49, 48, 47, 50, 52};
    for (int d = 0; d < 8; ++d) EXPECT_EQ(StepCommandOfDirection(d), expected[d]) << d;
}

// The step that a plain hero would lose to the wall at (1, 0) succeeds here after a "y": the wall
// turns into room floor and the hero stands on it.
TEST_F(HeroMoveTest, ElementalistPassesThroughTheWall) {
    Player.pcc = kElementalist;
    Player.pcl = 50;
    Player.PlayerPowerPoints = 40;
    Player.pcx = 1;
    Player.pcy = 1;
    QueueKeys("y");
    MoveHeroTo(1, 0, 0, 0);
    EXPECT_EQ(TileAt(1, 0), kTileRoomFloor);
    EXPECT_EQ(Player.pcy, 0);
}

}  // namespace
}  // namespace varn
