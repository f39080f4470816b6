// The class-rule table: one row per rule, each of a real class at a level a
// hero can reach, with a name of its own; a rule holds for its class from its
// level on; and the rules seen through the game's own values at their edges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/combat_values.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/skill_training.h"
#include "player_fixture.h"

namespace varn {
namespace {

using ClassRuleTest = PlayerTest;

TEST_F(ClassRuleTest, EveryRuleHasOneRowOfARealClassAtAReachableLevel) {
    const auto rows = ClassRuleRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(ClassRule::Count));
    std::set<std::string> names;
    int lastClass = -1, lastLevel = 0;
    for (const ClassRuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&ClassRuleRowOf(row.rule), &row);
        EXPECT_GE(row.cls, 0);
        EXPECT_LT(row.cls, kClassCount);
        // A rule from the first level on is the class itself, not a rule of its levels.
        EXPECT_GT(row.fromLevel, 1);
        EXPECT_LE(row.fromLevel, kMaxPlayerLevel);
        EXPECT_FALSE(std::string(row.name).empty());
        EXPECT_TRUE(names.insert(row.name).second) << "a second rule of this name";
        // By class, and within a class by level, so a class's rules read together.
        EXPECT_GE(row.cls, lastClass);
        if (row.cls == lastClass) {
            EXPECT_GE(row.fromLevel, lastLevel);
        }
        lastClass = row.cls;
        lastLevel = row.fromLevel;
    }
}

TEST_F(ClassRuleTest, ARuleHoldsForItsClassFromItsLevelOn) {
    for (const ClassRuleRow& row : ClassRuleRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClassRuleLevel(row.rule), row.fromLevel);
        Player.pcc = row.cls;
        Player.pcl = row.fromLevel - 1;
        EXPECT_FALSE(ClassRuleHolds(row.rule)) << "one level below";
        Player.pcl = row.fromLevel;
        EXPECT_TRUE(ClassRuleHolds(row.rule)) << "at its level";
        Player.pcl = kMaxPlayerLevel;
        EXPECT_TRUE(ClassRuleHolds(row.rule)) << "at the last level";
        Player.pcc = (row.cls + 1) % kClassCount;
        EXPECT_FALSE(ClassRuleHolds(row.rule)) << "another class at the last level";
    }
}

// What a rule changes, read through the game's own function one level below
// the rule's level, at it and one above.
struct Edge {
    ClassRule rule;
    int level;
    int (*read)();
    int below, at;
};

int Dodge() { return DodgeBonus(); }
int Speed() { return PlayerSpeed(); }
int Capacity() { return CarryingCapacity(); }
int StepCost() { return MonkMovementCost(); }
int RobsShops() { return ShopTheftChance() > 0; }
int SkillIncreases() { return SkillIncreasesPerLevel(); }
int Healing() { return HitPointRegeneration(); }
int FireImmune() { return HasIntrinsic(kImmuneFire); }
int Unstunnable() { return HasIntrinsic(kResistBlows); }
int BreathesWater() { return HasIntrinsic(kWaterBreathing); }
int ShockImmune() { return HasIntrinsic(kImmuneShock); }

TEST_F(ClassRuleTest, TheRulesShowInTheGamesValuesFromTheirLevelOn) {
    Player.BaseSpeed = 100;
    GiveSkill(kSkillDodge, 100);  // a dodge bonus of 10 before the classes' rules
    const Edge edges[] = {
        {ClassRule::FighterDodge, 12, Dodge, 10, 15},
        {ClassRule::AssassinDodge, 32, Dodge, 10, 20},
        {ClassRule::ThiefSpeed, 40, Speed, 100, 120},
        {ClassRule::ThiefRobsShops, 18, RobsShops, 0, 1},
        {ClassRule::MonkStride, 12, StepCost, 1000, 800},
        {ClassRule::MonkFastStride, 18, StepCost, 800, 600},
        {ClassRule::FarmerCarries, 6, Capacity, 1000, 2000},
        {ClassRule::MerchantPacking, 12, Capacity, 1000, 2000},
        {ClassRule::MerchantMasterPacking, 50, Capacity, 2000, 3000},
        {ClassRule::BardSkillIncrease, 6, SkillIncreases, 5, 6},
        {ClassRule::BardHealing, 32, Healing, 1, 2},
        {ClassRule::HealerFastHealing, 12, Healing, 2, 3},
        {ClassRule::WeaponsmithFireImmunity, 32, FireImmune, 0, 1},
        {ClassRule::BeastfighterStunResistance, 12, Unstunnable, 0, 1},
        {ClassRule::ElementalistWaterBreathing, 25, BreathesWater, 0, 1},
        {ClassRule::DruidShockImmunity, 40, ShockImmune, 0, 1},
    };
    for (const Edge& e : edges) {
        const ClassRuleRow& row = ClassRuleRowOf(e.rule);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fromLevel, e.level);
        Player.pcc = row.cls;
        Player.pcl = e.level - 1;
        EXPECT_EQ(e.read(), e.below) << "one level below";
        Player.pcl = e.level;
        EXPECT_EQ(e.read(), e.at) << "at its level";
        if (e.level < kMaxPlayerLevel) {
            Player.pcl = e.level + 1;
            EXPECT_EQ(e.read(), e.at) << "one level above";
        }
    }
}

}  // namespace
}  // namespace varn
