/*
 * Answers which special rules of his class the hero holds at his level, from one constant table. A
 * rule's enumerator doubles as the index of its row, so a lookup is one bounds check and one array
 * access, without a search; a check during the build keeps rows and enumerators in the same order.
 * The level query and the test for the hero share that lookup, and the test then compares the row
 * with the class and level in Player. No state is kept here, so the answer follows Player from
 * call to call.
 */
#include "player/class_rules.h"

#include <cstddef>
#include <iterator>

#include "player/player.h"
#include "core/fatal.h"

namespace varn {

namespace {

using R = ClassRule;

// The class-rule table. A row reads alone: the rule, the class, the level from
// which it holds and what it gives; a new rule adds its enumerator and its row
// at its class and level.
constexpr ClassRuleRow kClassRuleRows[] = {
    {.rule = R::FighterArmourKnowledge, .cls = kFighter, .fromLevel = 6,
     .name = "a fighter's armour knowledge raises his PV"},
    {.rule = R::FighterDodge, .cls = kFighter, .fromLevel = 12, .name = "a fighter dodges half again as well"},
    {.rule = R::FighterGreaterArmourShare, .cls = kFighter, .fromLevel = 18,
     .name = "a fighter gains 15 % of his armour's PV"},
    {.rule = R::FighterCritical, .cls = kFighter, .fromLevel = 25, .name = "a fighter deals 10 % more critical hits"},
    {.rule = R::FighterGreatestArmourShare, .cls = kFighter, .fromLevel = 32,
     .name = "a fighter gains 25 % of his armour's PV"},

    {.rule = R::PaladinInsight, .cls = kPaladin, .fromLevel = 18, .name = "a paladin sees the alignment of beings"},
    {.rule = R::PaladinAlignedDefence, .cls = kPaladin, .fromLevel = 25,
     .name = "a paladin defends better against the opposed alignment"},
    {.rule = R::PaladinGrace, .cls = kPaladin, .fromLevel = 40, .name = "undead and demons seldom touch a paladin"},
    {.rule = R::PaladinBlocksCorruption, .cls = kPaladin, .fromLevel = 50,
     .name = "a paladin blocks 30 % of corruption"},

    {.rule = R::RangerWeatherproof, .cls = kRanger, .fromLevel = 6, .name = "a ranger is weather resistant"},
    {.rule = R::RangerSureFooted, .cls = kRanger, .fromLevel = 12, .name = "a ranger is not slowed by rough ground"},
    {.rule = R::RangerSwimmer, .cls = kRanger, .fromLevel = 12,
     .name = "a ranger takes a third of the drowning damage"},
    {.rule = R::RangerMissileRange, .cls = kRanger, .fromLevel = 18, .name = "a ranger shoots 4 squares farther"},
    {.rule = R::RangerAvoidsEncounters, .cls = kRanger, .fromLevel = 25,
     .name = "a ranger escapes wilderness encounters"},
    {.rule = R::RangerTwoWeapons, .cls = kRanger, .fromLevel = 32,
     .name = "a ranger wields two weapons twice as heavy"},
    {.rule = R::RangerStride, .cls = kRanger, .fromLevel = 40, .name = "a ranger moves for 750 energy"},
    {.rule = R::RangerTwoWeaponsMaster, .cls = kRanger, .fromLevel = 50,
     .name = "a ranger wields two weapons four times as heavy"},

    {.rule = R::ThiefSearches, .cls = kThief, .fromLevel = 6, .name = "a thief searches at every step"},
    {.rule = R::ThiefDeadlySurprise, .cls = kThief, .fromLevel = 12, .name = "a thief's surprise attacks are deadly"},
    {.rule = R::ThiefRobsShops, .cls = kThief, .fromLevel = 18, .name = "a thief can rob shops"},
    {.rule = R::ThiefStuns, .cls = kThief, .fromLevel = 25, .name = "a thief stuns humanoids"},
    {.rule = R::ThiefSpeed, .cls = kThief, .fromLevel = 40, .name = "a thief is 20 faster"},
    {.rule = R::ThiefShadow, .cls = kThief, .fromLevel = 50, .name = "a thief is invisible beside a wall"},

    {.rule = R::AssassinDeadlySurprise, .cls = kAssassin, .fromLevel = 12,
     .name = "an assassin's surprise attacks are deadly"},
    {.rule = R::AssassinMissileRange, .cls = kAssassin, .fromLevel = 18, .name = "an assassin shoots a third farther"},
    {.rule = R::AssassinCritical, .cls = kAssassin, .fromLevel = 25,
     .name = "an assassin deals 20 % more critical hits"},
    {.rule = R::AssassinDodge, .cls = kAssassin, .fromLevel = 32, .name = "an assassin dodges twice as well"},
    {.rule = R::AssassinPoisonProof, .cls = kAssassin, .fromLevel = 40, .name = "an assassin is immune to poison"},
    {.rule = R::AssassinKillingStroke, .cls = kAssassin, .fromLevel = 50, .name = "an assassin kills with one blow"},

    {.rule = R::WizardSpellGrowth, .cls = kWizard, .fromLevel = 25, .name = "a wizard learns a spell at each level"},
    {.rule = R::WizardMastery, .cls = kWizard, .fromLevel = 50, .name = "a wizard masters every spell"},

    {.rule = R::BardSkillIncrease, .cls = kBard, .fromLevel = 6,
     .name = "a bard gains a further skill increase a level"},
    {.rule = R::BardHealing, .cls = kBard, .fromLevel = 32, .name = "a bard heals twice as fast"},
    {.rule = R::BardPowerRegeneration, .cls = kBard, .fromLevel = 40, .name = "a bard regains power twice as fast"},

    {.rule = R::MonkStride, .cls = kMonk, .fromLevel = 12, .name = "a monk moves for 800 energy"},
    {.rule = R::MonkSmashesRock, .cls = kMonk, .fromLevel = 13, .name = "a monk kicks through rock"},
    {.rule = R::MonkFastStride, .cls = kMonk, .fromLevel = 18, .name = "a monk moves for 600 energy"},
    {.rule = R::MonkSwaps, .cls = kMonk, .fromLevel = 25, .name = "a monk changes places with hostile monsters"},
    {.rule = R::MonkKillingStroke, .cls = kMonk, .fromLevel = 32,
     .name = "a monk kills medium humanoids with one blow"},
    {.rule = R::MonkKillsAnySize, .cls = kMonk, .fromLevel = 40,
     .name = "a monk kills humanoids of any size with one blow"},
    {.rule = R::MonkBlocksCorruption, .cls = kMonk, .fromLevel = 50, .name = "a monk blocks 10 % of corruption"},

    {.rule = R::HealerFastHealing, .cls = kHealer, .fromLevel = 12, .name = "a healer heals three times as fast"},
    {.rule = R::HealerHitPoints, .cls = kHealer, .fromLevel = 32, .name = "a healer gains 2d3 more hit points a level"},
    {.rule = R::HealerMaster, .cls = kHealer, .fromLevel = 50,
     .name = "a healer shakes off poison, disease and bleeding"},

    {.rule = R::WeaponsmithStrength, .cls = kWeaponsmith, .fromLevel = 18,
     .name = "a weaponsmith becomes much stronger"},
    {.rule = R::WeaponsmithMetalSense, .cls = kWeaponsmith, .fromLevel = 25, .name = "a weaponsmith recognises metals"},
    {.rule = R::WeaponsmithFireImmunity, .cls = kWeaponsmith, .fromLevel = 32,
     .name = "a weaponsmith is immune to fire"},
    {.rule = R::WeaponsmithToughness, .cls = kWeaponsmith, .fromLevel = 40,
     .name = "a weaponsmith becomes much tougher"},
    {.rule = R::WeaponsmithWeaponSense, .cls = kWeaponsmith, .fromLevel = 50,
     .name = "a weaponsmith knows the numbers of melee weapons"},

    {.rule = R::ArcherShotCost, .cls = kArcher, .fromLevel = 6, .name = "an archer shoots for 800 energy"},
    {.rule = R::ArcherRange, .cls = kArcher, .fromLevel = 12, .name = "an archer shoots twice as far"},
    {.rule = R::ArcherQuickShot, .cls = kArcher, .fromLevel = 25, .name = "an archer shoots for 600 energy"},
    {.rule = R::ArcherPiercing, .cls = kArcher, .fromLevel = 40, .name = "an archer pierces armour"},
    {.rule = R::ArcherShootsThrough, .cls = kArcher, .fromLevel = 50, .name = "an archer shoots through monsters"},

    {.rule = R::MerchantPacking, .cls = kMerchant, .fromLevel = 12, .name = "a merchant carries twice as much"},
    {.rule = R::MerchantWeatherproof, .cls = kMerchant, .fromLevel = 25, .name = "a merchant is weather resistant"},
    {.rule = R::MerchantWatchful, .cls = kMerchant, .fromLevel = 25, .name = "a merchant never stumbles upon a band"},
    {.rule = R::MerchantMasterPacking, .cls = kMerchant, .fromLevel = 50,
     .name = "a merchant carries three times as much"},
    {.rule = R::MerchantCreateItem, .cls = kMerchant, .fromLevel = 50, .name = "a merchant learns to create things"},

    {.rule = R::FarmerCarries, .cls = kFarmer, .fromLevel = 6, .name = "a farmer carries twice as much"},
    {.rule = R::FarmerSlowEater, .cls = kFarmer, .fromLevel = 12, .name = "a farmer needs half the food"},
    {.rule = R::FarmerHerbs, .cls = kFarmer, .fromLevel = 18, .name = "a farmer gathers the best herbs"},
    {.rule = R::FarmerTraining, .cls = kFarmer, .fromLevel = 32, .name = "a farmer trains physically all the time"},
    {.rule = R::FarmerStrength, .cls = kFarmer, .fromLevel = 40, .name = "a farmer becomes much stronger and tougher"},
    {.rule = R::FarmerBlocksCorruption, .cls = kFarmer, .fromLevel = 50, .name = "a farmer blocks 30 % of corruption"},

    {.rule = R::MindcrafterClearHead, .cls = kMindcrafter, .fromLevel = 6,
     .name = "a mindcrafter recovers quickly from confusion"},
    {.rule = R::MindcrafterPower, .cls = kMindcrafter, .fromLevel = 18,
     .name = "a mindcrafter gains 1d6 more power points a level"},
    {.rule = R::MindcrafterWill, .cls = kMindcrafter, .fromLevel = 25,
     .name = "a mindcrafter gains an incredibly strong will"},
    {.rule = R::MindcrafterGreatPower, .cls = kMindcrafter, .fromLevel = 40,
     .name = "a mindcrafter gains 3d5 more power points a level"},

    {.rule = R::BarbarianStride, .cls = kBarbarian, .fromLevel = 12, .name = "a barbarian moves for 750 energy"},
    {.rule = R::BarbarianHitPoints, .cls = kBarbarian, .fromLevel = 25,
     .name = "a barbarian gains 1d4 more hit points a level"},
    {.rule = R::BarbarianStrength, .cls = kBarbarian, .fromLevel = 32,
     .name = "a barbarian becomes much stronger and tougher"},
    {.rule = R::BarbarianBerserkDamage, .cls = kBarbarian, .fromLevel = 40,
     .name = "a barbarian deals 10 more damage as a berserker"},
    {.rule = R::BarbarianBerserkCost, .cls = kBarbarian, .fromLevel = 50,
     .name = "a barbarian's berserk attacks cost 800 energy more"},

    {.rule = R::DruidAvoidsEncounters, .cls = kDruid, .fromLevel = 6, .name = "a druid avoids wilderness encounters"},
    {.rule = R::DruidPowerRegeneration, .cls = kDruid, .fromLevel = 12,
     .name = "a druid regains power twice as fast in the wilderness"},
    {.rule = R::DruidWeatherproof, .cls = kDruid, .fromLevel = 18, .name = "a druid is weather resistant"},
    {.rule = R::DruidHealing, .cls = kDruid, .fromLevel = 32, .name = "a druid heals twice as fast in the wilderness"},
    {.rule = R::DruidShockImmunity, .cls = kDruid, .fromLevel = 40, .name = "a druid is immune to shock"},
    {.rule = R::DruidBlocksCorruption, .cls = kDruid, .fromLevel = 50, .name = "a druid blocks 10 % of corruption"},

    {.rule = R::NecromancerUndeadResistance, .cls = kNecromancer, .fromLevel = 6,
     .name = "the undead spare a necromancer"},
    {.rule = R::NecromancerShadowTouch, .cls = kNecromancer, .fromLevel = 25,
     .name = "a necromancer's bare hands drain life"},
    {.rule = R::NecromancerReturnsFromDeath, .cls = kNecromancer, .fromLevel = 50,
     .name = "a necromancer returns from the dead"},

    {.rule = R::ElementalistFireResistance, .cls = kElementalist, .fromLevel = 6,
     .name = "an elementalist is fire resistant"},
    {.rule = R::ElementalistShockResistance, .cls = kElementalist, .fromLevel = 12,
     .name = "an elementalist is shock resistant"},
    {.rule = R::ElementalistWeatherproof, .cls = kElementalist, .fromLevel = 18,
     .name = "an elementalist is weather resistant"},
    {.rule = R::ElementalistWaterBreathing, .cls = kElementalist, .fromLevel = 25,
     .name = "an elementalist breathes water"},
    {.rule = R::ElementalistWalksThroughWalls, .cls = kElementalist, .fromLevel = 50,
     .name = "an elementalist walks through walls"},

    {.rule = R::BeastfighterPoisonResistance, .cls = kBeastfighter, .fromLevel = 6,
     .name = "a beastfighter is poison resistant"},
    {.rule = R::BeastfighterStunResistance, .cls = kBeastfighter, .fromLevel = 12,
     .name = "a beastfighter cannot be stunned"},
    {.rule = R::BeastfighterStride, .cls = kBeastfighter, .fromLevel = 18,
     .name = "a beastfighter moves for 700 energy"},
    {.rule = R::BeastfighterSwaps, .cls = kBeastfighter, .fromLevel = 32,
     .name = "a beastfighter changes places with hostile monsters"},
    {.rule = R::BeastfighterStuns, .cls = kBeastfighter, .fromLevel = 40, .name = "a beastfighter stuns opponents"},
    {.rule = R::BeastfighterStrength, .cls = kBeastfighter, .fromLevel = 50,
     .name = "a beastfighter becomes incredibly strong and tough"},
};

// Asks that the row at place i carries the enumerator with the value i, since ClassRuleRowOf
// indexes with that value and does not compare the rule it finds. Swapping the first two rows, for
// example, would put FighterDodge, value 1, at place 0, and the loop would stop there with false.
// A row repeated or left out in the middle shifts those after it and is caught the same way.
constexpr bool RowsFollowTheEnumeration() {
    for (size_t i = 0; i < std::size(kClassRuleRows); ++i)
        if (kClassRuleRows[i].rule != static_cast<ClassRule>(i)) return false;
    // The loop sees only rows that exist, so it cannot notice that the last one is missing:
    // without BeastfighterStrength the remaining rows would still be at their places, but the
    // table would be one shorter than Count. Count has to stay the last enumerator for this to
    // work.
    return std::size(kClassRuleRows) == static_cast<size_t>(ClassRule::Count);
}
// Stops the build when the enumeration and the table drift apart. A new rule has to go to the same
// position in both: a farmer's rule for level 25, say, belongs between FarmerHerbs and
// FarmerTraining in each. The values of the rules after it then move up by one, so a rule's number
// does not keep its meaning when the table grows.
static_assert(RowsFollowTheEnumeration(), "every class rule has one row, at its own place");

}  // namespace

// A view of the table itself, not a copy: the rows are constant and last as long as the program,
// so the span may be kept. The rows are grouped by class and, within a class, by rising level, so
// a caller that picks out one class meets its rules in the order they are gained. The build check
// does not enforce this grouping, only the match with the enumeration.
std::span<const ClassRuleRow> ClassRuleRows() { return kClassRuleRows; }

// The one place where a rule becomes a row; ClassRuleLevel and ClassRuleHolds rely on its check
// and make none of their own. The reference points into the constant table, so it stays valid
// after the call.
const ClassRuleRow& ClassRuleRowOf(ClassRule rule) {
    const size_t i = static_cast<size_t>(rule);
    // Count itself is refused too, since its value equals the number of rows. The index is
    // unsigned, so a negative value cast into the enumeration would turn into a huge one and fail
    // the same single comparison. FatalError must not return, because the next line would then
    // read past the table. The cast back to int is there for %d, which does not take a size_t.
    if (i >= std::size(kClassRuleRows)) FatalError("Unknown class rule %d.", static_cast<int>(i));
    return kClassRuleRows[i];
}

// Gives the level from the table whatever the hero's class and level are: MonkSmashesRock yields
// 13 even for a wizard. Comparing only this level with the hero's own would grant him rules of
// other classes; ClassRuleHolds tests both.
int ClassRuleLevel(ClassRule rule) { return ClassRuleRowOf(rule).fromLevel; }

// A rule has a first level but no last one, so a stronger rule does not switch off the weaker: a
// monk of level 18 holds MonkFastStride and still MonkStride, and code choosing between the two
// has to ask for the faster first. A change of class or level in Player counts from the next call,
// and a lost level can take a rule away again. An unknown rule ends in FatalError, not in false.
bool ClassRuleHolds(ClassRule rule) {
    const ClassRuleRow& row = ClassRuleRowOf(rule);
    // Both halves are needed, as several classes gain something at the same level. The first level
    // counts: a ranger of level 12 holds RangerSureFooted and RangerSwimmer, at level 11 neither.
    // As no row starts below level 6, the answer is false for every class up to level 5.
    return Player.pcc == row.cls && Player.pcl >= row.fromLevel;
}

}  // namespace varn
