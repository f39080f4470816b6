// Combat values of monsters by their type, extra levels and conditions.
#include <functional>

#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"

namespace varn::test {
namespace {

// For accepted texts the three numbers are checked too, for rejected ones only the return value. A
// bare "7" is accepted as a constant with no dice, giving 0, 0, 7, while a text with a missing
// count or a dangling sign is refused.
TEST_F(MonsterTest, DamageDiceTextsParse) {
    struct Case {
        const char* text;
        bool ok;
        int n, m, k;
    };
    const std::vector<Case> cases = {
        {"1d6+0", true, 1, 6, 0}, {"2d4", true, 2, 4, 0},   {"3d6+18", true, 3, 6, 18},
        {"1d3-1", true, 1, 3, -1}, {"7", true, 0, 0, 7},    {"d6", false, 0, 0, 0},
        {"2x4", false, 0, 0, 0},   {"2d4+", false, 0, 0, 0}, {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -9, so a parser that returns true without setting one of its outputs
        // fails the comparison below.
        int n = -9, m = -9, k = -9;
        EXPECT_EQ(ParseDamageDice(c.text, n, m, k), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ((std::vector<int>{n, m, k}), (std::vector<int>{c.n, c.m, c.k})) << c.text;
        }
    }
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        int n, m, k;
        EXPECT_TRUE(ParseDamageDice(MonsterTypeRow(t).damageDice, n, m, k)) << t;
    }
}

// A plain monster of type 0 whose numbers the cases change.
class MonsterStatsTest : public MonsterTest {
protected:
    // Sets the fields the cases rely on to known values, so expectations can be written as plain
    // numbers: level 8 plus 4 extra levels is 12, and a base speed of 100 halves to 50.
    Monster* Fresh() {
        Monster* m = Place(0, 5, 5);
        m->level = 8;
        m->extraLevels = 0;
        m->blessTimer = 0;
        m->flags = 0;
        m->slowTimer = 0;
        m->speedModifier = 0;
        m->baseSpeed = 100;
        m->invisibleTimer = 0;
        return m;
    }
    void TearDown() override {
        DeleteAllMonsters();
        MonsterTest::TearDown();
    }
};

TEST_F(MonsterStatsTest, ValuesByExtraLevelsAndConditions) {
    const MonsterType& row = MonsterTypeRow(0);
    int n = 0, s = 0, k = 0;
    ParseDamageDice(row.damageDice, n, s, k);
    struct Case {
        const char* what;
        std::function<void(Monster*)> setup;
        std::function<int(Monster*)> value;
        int expected;
    };
    // Speed shows the order of steps: the modifier is added before halving, (100 + 20) / 2 = 60. A
    // slow timer of -1 also halves. With type 0's dice of 1d6+0, the damage cases expect 1 + 3 = 4
    // and 6 + 3 = 9.
    const std::vector<Case> cases = {
        {"DV base", [](Monster*) {}, MonsterDV, row.dv},
        {"DV extra levels", [](Monster* m) { m->extraLevels = 6; }, MonsterDV, row.dv + 4},
        {"DV enraged", [](Monster* m) { m->flags |= kMonsterEnraged; }, MonsterDV, row.dv - 3},
        {"DV unseen invisible", [](Monster* m) { m->invisibleTimer = 3; }, MonsterDV, row.dv + 4},
        {"PV blessed", [](Monster* m) { m->blessTimer = 2; m->extraLevels = 10; }, MonsterPV, row.pv + 3},
        {"attacks", [](Monster* m) { m->extraLevels = 25; }, MonsterAttackCount, row.attacks + 2},
        {"attacks enraged", [](Monster* m) { m->flags |= kMonsterEnraged; }, MonsterAttackCount, 2 * row.attacks},
        {"least damage", [](Monster* m) { m->extraLevels = 3; m->blessTimer = 1; }, MonsterMinDamage,
         std::max(0, n + k + 1 + 2)},
        {"greatest damage", [](Monster* m) { m->extraLevels = 3; m->blessTimer = 1; }, MonsterMaxDamage,
         n * s + k + 1 + 2},
        {"slowed speed", [](Monster* m) { m->speedModifier = 20; m->slowTimer = 4; }, MonsterSpeed, 60},
        {"permanently slowed", [](Monster* m) { m->slowTimer = -1; }, MonsterSpeed, 50},
        {"level", [](Monster* m) { m->extraLevels = 4; }, MonsterLevel, 12},
        {"power level", [](Monster* m) { m->extraLevels = 4; }, MonsterPowerLevel, 2 + 4 + row.levelGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster* m = Fresh();
        c.setup(m);
        EXPECT_EQ(c.value(m), c.expected);
        // Frees the square for the next call of Fresh. A failed EXPECT does not leave the loop, so
        // this runs after a failing case too.
        DeleteMonsterAt(5, 5);
    }
}

TEST_F(MonsterStatsTest, ToHitIsScaledForALowLevelPlayer) {
    Monster* m = Fresh();
    const MonsterType& row = MonsterTypeRow(0);
    // The 8 is the level that Fresh sets, so the last term adds 2. The middle term is capped at
    // twice the level group.
    const int raw = row.toHit + std::min(2 * row.levelGroup, std::max(row.hitDice, row.hitPointBonus / 5)) + 8 / 4;
    Player.pcl = 11;
    EXPECT_EQ(MonsterHitMods(m), raw);
    Player.pcl = 5;
    // Scaling truncates, so a raw value of 3 becomes 210 / 100 = 2. Zero and negative values stay
    // as they are.
    EXPECT_EQ(MonsterHitMods(m), raw > 0 ? raw * 70 / 100 : raw);
}

TEST_F(MonsterStatsTest, TheShopkeepersOwnNumbers) {
    SetLevel(20, -1);
    Monster* keeper = Place(kMonsterShopkeeper, 6, 6);
    keeper->extraLevels = 0;
    keeper->blessTimer = 0;
    keeper->invisibleTimer = 0;
    keeper->speedModifier = 0;
    keeper->slowTimer = 0;
    keeper->flags = 0;
    EXPECT_EQ(MonsterDV(keeper), 10);
    // With level 20 the second term is 40 / 3 = 13, so this checks the scaled value and not the
    // floor of 10.
    EXPECT_EQ(MonsterPV(keeper), std::max(10, 20 * 2 / 3));
    EXPECT_EQ(MonsterSpeed(keeper), keeper->baseSpeed + 20);
    EXPECT_TRUE(EndsProgram([] { MonsterDVAt(9, 9); }));
    EXPECT_TRUE(EndsProgram([] { MonsterLevelAt(9, 9); }));
}

TEST_F(MonsterStatsTest, HitPointsOfNewMonsters) {
    // Stays -1 when every type has hit dice, and the check is then skipped. Without dice nothing
    // is random, so the result must equal the bonus, raised to at least 1.
    int32_t noDice = -1;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && noDice < 0; ++t)
        if (MonsterTypeRow(t).hitDice == 0) noDice = t;
    if (noDice >= 0) {
        EXPECT_EQ(RollMonsterHitPoints(noDice, 0), std::max(1, MonsterTypeRow(noDice).hitPointBonus));
    }
    const MonsterType& row = MonsterTypeRow(0);
    Player.pcl = 1;
    // The second argument adds dice. Type 0 has one, so three are rolled, each worth 1 to 3 here:
    // 3 to 9 plus the bonus.
    for (int i = 0; i < 100; ++i) {
        const int hp = RollMonsterHitPoints(0, 2);
        EXPECT_GE(hp, std::max(1, row.hitDice + 2 + row.hitPointBonus));
        EXPECT_LE(hp, std::max(1, 3 * (row.hitDice + 2) + row.hitPointBonus));
    }
    // A level count far beyond any real one ends quickly and stays in range.
    EXPECT_GT(RollMonsterHitPoints(0, 1 << 30), 0);
}

TEST_F(MonsterStatsTest, SurroundedPlayerBonusByClass) {
    // The count is set once and read for both classes, so asking for the bonus must not clear it;
    // only the reset does.
    AttacksReceived = 5;
    Player.pcc = kFighter;
    EXPECT_EQ(MultipleAttackersBonus(), 10);
    Player.pcc = kWizard;
    EXPECT_EQ(MultipleAttackersBonus(), 20);
    ResetAttacksReceived();
    EXPECT_EQ(MultipleAttackersBonus(), 0);
}

}  // namespace
}  // namespace varn::test
