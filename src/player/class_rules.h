// What a class gains from an experience level on: one row per rule, with the
// class, the level from which it holds and a name, read through the rule's
// enumerator. A rule of another folder asks ClassRuleHolds and never compares
// the class and the level itself, so each rule has one level in one place.
#pragma once

#include <cstdint>
#include <span>

namespace varn {

// One enumerator per row of the table, in the table's order: by class, and
// within a class by level.
enum class ClassRule : uint8_t {
    FighterArmourKnowledge,
    FighterDodge,
    FighterGreaterArmourShare,
    FighterCritical,
    FighterGreatestArmourShare,

    PaladinInsight,
    PaladinAlignedDefence,
    PaladinGrace,
    PaladinBlocksCorruption,

    RangerWeatherproof,
    RangerSureFooted,
    RangerSwimmer,
    RangerMissileRange,
    RangerAvoidsEncounters,
    RangerTwoWeapons,
    RangerStride,
    RangerTwoWeaponsMaster,

    ThiefSearches,
    ThiefDeadlySurprise,
    ThiefRobsShops,
    ThiefStuns,
    ThiefSpeed,
    ThiefShadow,

    AssassinDeadlySurprise,
    AssassinMissileRange,
    AssassinCritical,
    AssassinDodge,
    AssassinPoisonProof,
    AssassinKillingStroke,

    WizardSpellGrowth,
    WizardMastery,

    BardSkillIncrease,
    BardHealing,
    BardPowerRegeneration,

    MonkStride,
    MonkSmashesRock,
    MonkFastStride,
    MonkSwaps,
    MonkKillingStroke,
    MonkKillsAnySize,
    MonkBlocksCorruption,

    HealerFastHealing,
    HealerHitPoints,
    HealerMaster,

    WeaponsmithStrength,
    WeaponsmithMetalSense,
    WeaponsmithFireImmunity,
    WeaponsmithToughness,
    WeaponsmithWeaponSense,

    ArcherShotCost,
    ArcherRange,
    ArcherQuickShot,
    ArcherPiercing,
    ArcherShootsThrough,

    MerchantPacking,
    MerchantWeatherproof,
    MerchantWatchful,
    MerchantMasterPacking,
    MerchantCreateItem,

    FarmerCarries,
    FarmerSlowEater,
    FarmerHerbs,
    FarmerTraining,
    FarmerStrength,
    FarmerBlocksCorruption,

    MindcrafterClearHead,
    MindcrafterPower,
    MindcrafterWill,
    MindcrafterGreatPower,

    BarbarianStride,
    BarbarianHitPoints,
    BarbarianStrength,
    BarbarianBerserkDamage,
    BarbarianBerserkCost,

    DruidAvoidsEncounters,
    DruidPowerRegeneration,
    DruidWeatherproof,
    DruidHealing,
    DruidShockImmunity,
    DruidBlocksCorruption,

    NecromancerUndeadResistance,
    NecromancerShadowTouch,
    NecromancerReturnsFromDeath,

    ElementalistFireResistance,
    ElementalistShockResistance,
    ElementalistWeatherproof,
    ElementalistWaterBreathing,
    ElementalistWalksThroughWalls,

    BeastfighterPoisonResistance,
    BeastfighterStunResistance,
    BeastfighterStride,
    BeastfighterSwaps,
    BeastfighterStuns,
    BeastfighterStrength,

    Count,
};

// A row of the table, which src/player/class_rules.cpp holds.
struct ClassRuleRow {
    ClassRule rule;
    int32_t cls;        // the class number of the player record
    int32_t fromLevel;  // the rule holds from this experience level on
    const char* name;   // what the class gains, in a few words
};

// Every row, in the enumeration's order.
std::span<const ClassRuleRow> ClassRuleRows();

// The row of the rule; a rule outside the table is an internal error.
const ClassRuleRow& ClassRuleRowOf(ClassRule rule);

// The level from which the rule holds, for a rule whose class is already
// known (a value that grows by steps) or that happens once at that level.
int ClassRuleLevel(ClassRule rule);

// The hero is of the rule's class and has reached its level.
bool ClassRuleHolds(ClassRule rule);

}  // namespace varn
