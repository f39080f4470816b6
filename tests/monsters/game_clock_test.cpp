// The game clock: what an action costs, and who acts in which tick.
#include <vector>

#include "dungeon/level_table.h"
#include "monsters/game_clock.h"
#include "monsters/monster_fixture.h"
#include "player/derived.h"
#include "shell/command_loop.h"

namespace varn::test {
namespace {

// Checks the game clock by setting up a hero of known speed and a peaceful monster, running
// AdvanceTimeToPlayerTurn and reading the energies it leaves behind. Each call charges the hero
// for his last action, then runs ticks until he has the energy to act again, while monsters gain
// and spend theirs along the way. The cost sums, the tick counter and the hero are shared state,
// so SetUp gives the energies and speed a known start, and a test adds its action costs before the
// call that charges them.
class GameClockTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
        Player.pcst = 1000;
        Player.Birthday = 210;
        SetPlayerSpeed(100);
        TickCounter() = -1;
        PlayerEnergy() = 0;
        Player.ActionTookTime = 0;
    }
    // PlayerSpeed is derived, so the base is shifted by whatever the derivation adds: if a base of
    // 100 yielded 110, the base would become 90. The assertion stops a test from counting ticks at
    // the wrong speed.
    static void SetPlayerSpeed(int speed) {
        Player.BaseSpeed = static_cast<int16_t>(speed);
        Player.BaseSpeed = static_cast<int16_t>(Player.BaseSpeed + speed - PlayerSpeed());
        ASSERT_EQ(PlayerSpeed(), speed);
    }
    // A monster of exactly the given speed, standing in the room; peaceful, so
    // that its turns pass without a fight.
    Monster* Runner(int speed, int x) {
        // The row is fixed at 5, and the vault test relies on it when it deletes its monster at
        // (10, 5).
        Monster* m = Place(0, x, 5);
        m->attitude = kAttitudePeaceful;
        m->baseSpeed = static_cast<int16_t>(speed);
        m->energy = 0;
        return m;
    }
};

TEST_F(GameClockTest, ActionCostCombinesItsParts) {
    struct Case {
        std::vector<int32_t> parts;
        int32_t cost;
    };
    // Parts above 1000 add their excess, so 2000 and 1500 make 1000 + 1000 + 500 = 2500, while a
    // part of 500 halves the total, so 2000 with 500 is 1000. The 602 comes out in whole percents:
    // 100000 / 750 is 133, two such gains make 166, and 100000 / 166 is 602.
    const std::vector<Case> cases = {
        {{}, 1000},           {{1000}, 1000},       {{2000}, 2000},     {{500}, 500},
        {{1500}, 1500},       {{1005}, 1000},       {{999}, 1000},      {{2000, 500}, 1000},
        {{100000}, 100000},   {{1}, 100},           {{0}, 1000},        {{-300}, 1000},
        {{2000, 1500}, 2500}, {{750, 750}, 602},
    };
    for (const Case& c : cases) {
        // The sums accumulate across calls, so without this each case would inherit the parts of
        // the one before.
        ActionSlowSum() = ActionFastSum() = 0;
        for (int32_t p : c.parts) AddActionCost(p);
        EXPECT_EQ(CurrentActionCost(), c.cost) << "parts: " << c.parts.size();
    }
    // Sums pushed past every real value stay in range and keep the floor.
    ActionSlowSum() = 0;
    ActionFastSum() = 0;
    for (int i = 0; i < 100000; ++i) AddActionCost(1);
    EXPECT_EQ(CurrentActionCost(), 100);
}

TEST_F(GameClockTest, ChargingSubtractsTheCostOnceAndCorruptionSlowsEveryAction) {
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(PlayerEnergy(), 1000);
    AddActionCost(2000);
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(Player.LastActionCost, 2000);

    // No part is added before the next call, so 1500 is the plain 1000 plus 500 for corruption. It
    // also shows that the 2000 charged before is gone from the sums. With 2000 the result is 2500,
    // so the surcharge is added, not multiplied.
    Player.pcp = 1 << 16;
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(Player.LastActionCost, 1500);
    AddActionCost(2000);
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(Player.LastActionCost, 2500);
}

TEST_F(GameClockTest, EqualSpeedsTakeTurnsWithThePlayerFirst) {
    Monster* m = Runner(100, 10);
    for (int turn = 0; turn < 5; ++turn) {
        // From the second call on, the monster first gets its share of the interrupted tick,
        // reaches 1000, acts and drops to 0; nine more ticks of 100 bring it back to 900.
        AdvanceTimeToPlayerTurn();
        // The player acts in the tenth tick before the monster's share of it.
        EXPECT_EQ(m->energy, 900) << turn;
        EXPECT_EQ(PlayerEnergy(), 1000) << turn;
    }
}

TEST_F(GameClockTest, MonsterEnergyFollowsItsSpeedTickByTick) {
    // At speed 1000 the player acts in every tick: one call is one tick.
    SetPlayerSpeed(1000);
    Monster* quick = Runner(250, 10);
    std::vector<int> energies;
    AdvanceTimeToPlayerTurn();  // tick 1: the player acts first
    for (int tick = 1; tick <= 8; ++tick) {
        AdvanceTimeToPlayerTurn();
        energies.push_back(quick->energy);
    }
    // 250 per tick; the turn in the 4th and 8th tick spends the 1000.
    EXPECT_EQ(energies, (std::vector<int>{250, 500, 750, 0, 250, 500, 750, 0}));
}

TEST_F(GameClockTest, AVeryFastMonsterKeepsActingWithoutLeavingItsField) {
    Monster* m = Runner(1500, 10);
    // Gaining 1500 a tick against a turn's 1000 leaves 500 over, which without a limit would pile
    // up to about 15 million in 3000 turns of ten ticks. A value that wrapped round to negative
    // would fail the check.
    for (int turn = 0; turn < 3000; ++turn) {
        AdvanceTimeToPlayerTurn();
        ASSERT_GE(m->energy, 1000) << "turn " << turn;
    }
}

TEST_F(GameClockTest, NoMonsterActsOnceThePlayerIsDeadOrTheGameEnded) {
    Monster* m = Runner(100, 10);
    Player.PlayerHitPoints = 0;
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(m->energy, 0);
    // With hit points back, only the end code can be what holds the monster still.
    Player.PlayerHitPoints = 10;
    Player.GameEndCode = 3;
    AdvanceTimeToPlayerTurn();
    EXPECT_EQ(m->energy, 0);
    Player.GameEndCode = 0;
}

TEST_F(GameClockTest, TheVaultFlagGoesWithTheLastVaultDweller) {
    SetLevelFlag(kLevelHasVault);
    Monster* dweller = Runner(100, 10);
    dweller->flags |= kMonsterInVault;
    AdvanceTimeToPlayerTurn();
    EXPECT_TRUE(TestLevelFlag(kLevelHasVault));
    DeleteMonsterAt(10, 5);
    AdvanceTimeToPlayerTurn();
    AdvanceTimeToPlayerTurn();
    EXPECT_FALSE(TestLevelFlag(kLevelHasVault));
}

TEST_F(GameClockTest, PerActionValuesAreResetByDepthAndTargetsAreChecked) {
    SetLevel(30, -1);
    // Zeroed first, so the 5 and 2 expected at depth 30 can only come from the upkeep.
    SplitsLeftThisAction() = BirthsLeftThisAction() = 0;
    NearestDangerDistance() = 3;
    PerActionUpkeep();
    EXPECT_EQ(SplitsLeftThisAction(), 5);
    EXPECT_EQ(BirthsLeftThisAction(), 2);
    EXPECT_EQ(NearestDangerDistance(), 1000);

    Monster* m = Runner(120, 10);
    m->energy = 345;
    int32_t speed = 0, energy = 0;
    GetTargetData(m->id, speed, energy);
    EXPECT_EQ(speed, 120);
    EXPECT_EQ(energy, 345);
    EXPECT_TRUE(EndsProgram([&] { GetTargetData(-2, speed, energy); }));
    EXPECT_TRUE(EndsProgram([&] { GetTargetData(m->id + 100, speed, energy); }));
}

}  // namespace
}  // namespace varn::test
