/*
 * Turns the hero's present state into combat numbers: to-hit and damage for a blow or a kick, and
 * the DV and PV that protect him. Most values gather their modifiers into a wide sum, clamp it,
 * cut it for burden and then let the tactic adjust the result. A caller fills in the Blow first,
 * since its hand, two-weapon modifier and sneak flag steer the melee sums, which read it and leave
 * it unchanged. The damage functions roll dice, so two calls with the same state can differ, while
 * the bonus functions they draw on add fixed terms.
 */
#include "player/combat_values.h"

#include <algorithm>
#include <cstdint>

#include "core/helpers.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_stats.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/mindcraft.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"

namespace varn {

namespace {

// Indexed by class number, so the entries must keep the order of the class constants. A small
// divisor grows faster: at level 20 a divisor of 2 adds 10 to melee to-hit, a divisor of 6 adds 3.
constexpr int kClassDivisors[kClassCount] = {2, 3, 3, 3, 3, 5, 4, 4, 3, 6, 3, 3, 4, 4, 6, 2, 3, 4, 5, 3};

constexpr int32_t kSpearTypes[] = {kItemSpear,      kItemSpearOfTheFirstHunt, kItemShortSpear, kItemAdamantSpear,
                                   kItemOrcishSpear, kItemMithrilSpear,       kItemBoarSpear,  kItemHeavySpear};

// Pivots of the attribute terms.
constexpr int kStrengthHigh = 12, kStrengthLow = 9;
constexpr int kKickStrengthHigh = 13, kKickStrengthLow = 10;
constexpr int kDexterityHigh = 12, kDexterityLow = 9;
constexpr int kToughnessPivot = 18;
// Reached at toughness 58, where (58 - 18) / 2 = 20.
constexpr int kToughnessBonusCap = 20;

// Alertness gives DV at these values.
constexpr int kAlertnessSome = 75, kAlertnessMore = 90, kAlertnessFull = 100;

// The Dodge skill's DV bonus: values up to each limit give the bonus beside it.
constexpr struct {
    // The first step whose limit is not below the skill wins, so the limits must rise: a skill of
    // 70 passes 65, stops at 75 and gives 4.
    int upTo;
    int bonus;
} kDodgeSteps[] = {{0, 0}, {30, 1}, {50, 2}, {65, 3}, {75, 4}, {83, 5}, {90, 6}, {95, 7}, {99, 8}, {100, 10}};

// A thief's or an assassin's sneak attacks grow deadly with his level.
bool DeadlySurprise() {
    return ClassRuleHolds(ClassRule::ThiefDeadlySurprise) || ClassRuleHolds(ClassRule::AssassinDeadlySurprise);
}

// Rounded down also for a negative sum.
int FloorDivide(int64_t a, int64_t b) {
    // C++ division drops the fraction towards zero, so a negative inexact quotient needs one more
    // step down: -70 / 100 gives 0 and becomes -1.
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

// Half the int range leaves callers room to add a further modifier to the result without overflow.
int Clamp(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// Yields 0 to n - 1, and 0 for an n below 1, so callers add 1 where a die should start at 1.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }

// A hand other than the left counts as the right, so the slot lookups get one of the two hands
// whatever the blow holds.
int HandSlot(const Blow& blow) { return blow.hand == kSlotLeftHand ? kSlotLeftHand : kSlotRightHand; }
const Item* HandItem(const Blow& blow) { return ItemAtBodyPart(HandSlot(blow)); }
int OtherHandSlot(const Blow& blow) { return HandSlot(blow) == kSlotLeftHand ? kSlotRightHand : kSlotLeftHand; }

bool IsShieldAt(int slot) { return ClassAtBodyPartOrNone(slot) == kClassShield; }
bool IsWeaponAt(int slot) {
    const int32_t c = ClassAtBodyPartOrNone(slot);
    return c == kClassOneHanded || c == kClassTwoHanded;
}
bool Unburdened() { return BurdenState() == kBurdenNone; }
bool HeavilyBurdened() { return BurdenState() > kBurdenStressed; }
bool Helpless() { return IsAsleep() || IsParalysed(); }

// The melee to-hit modifiers of the armour a blow and a kick both count.
int ArmourHitMods() {
    return MeleeHitModAtBodyPart(kSlotBody) + MeleeHitModAtBodyPart(kSlotGauntlets) +
           MeleeHitModAtBodyPart(kSlotCloak) + MeleeHitModAtBodyPart(kSlotGirdle) + MeleeHitModAtBodyPart(kSlotHead) +
           MeleeHitModAtBodyPart(kSlotBoots);
}

// The arguments are added to the caller's sum, so penalties are passed as negative numbers.
int SatiationPenalty(int satiated, int stuffed) {
    switch (SatiationState()) {
        case kSatiationSatiated: return satiated;
        case kSatiationStuffed: return stuffed;
        default: return 0;
    }
}

int IronBootsPV() { return TypeAtBodyPart(kSlotBoots) == kItemIronBoots ? PVModAtBodyPart(kSlotBoots) : 0; }

}  // namespace

// Between the pivots neither term counts, which needs p to be no lower than q. With 12 and 9,
// values from 9 to 13 give 0, 14 gives 1 and 8 already gives -1, because halving rounds down.
int AttributeTerm(int a, int p, int q) { return std::max(0, HalvedDown(a - p)) + std::min(0, HalvedDown(a - q)); }

int ClassLevelDivisor(int cls) { return cls >= 0 && cls < kClassCount ? kClassDivisors[cls] : 3; }

// The quarter rules above 16 and the flat loss of 12 below it: 40 drops to 10, 8 drops to -4. The
// flat loss also keeps a negative value from improving when divided.
int BurdenedValue(int v) { return HeavilyBurdened() ? std::min(v - 12, v / 4) : v; }

// Takes the harsher of a percentage and a flat loss. With s = 20, a v of 50 gives min(40, 42) =
// 40, and a v of 10 gives min(8, 2) = 2. A negative v shrinks towards zero by percentage, so there
// the flat loss decides; s = 0 leaves v as it is.
int SurroundedValue(int v, int s) {
    return Clamp(std::min<int64_t>(static_cast<int64_t>(100 - s) * v / 100, static_cast<int64_t>(v) - 2 * (s / 5)));
}

bool IsSpearType(int32_t type) { return std::find(std::begin(kSpearTypes), std::end(kSpearTypes), type) != std::end(kSpearTypes); }

// A negative type stands for an empty hand, so a shield beside the spear ends the bonus.
bool FightsWithLoneSpear() {
    const int right = TypeAtBodyPart(kSlotRightHand);
    const int left = TypeAtBodyPart(kSlotLeftHand);
    return (IsSpearType(right) && left < 0) || (IsSpearType(left) && right < 0);
}

bool WieldsPairedDaggers() {
    const int right = TypeAtBodyPart(kSlotRightHand);
    const int left = TypeAtBodyPart(kSlotLeftHand);
    return (right == kItemBlackDagger && left == kItemAssassinsDagger) ||
           (right == kItemAssassinsDagger && left == kItemBlackDagger);
}

bool WieldsAxeAndShield() {
    const int right = TypeAtBodyPart(kSlotRightHand);
    const int left = TypeAtBodyPart(kSlotLeftHand);
    return (right == kItemDwarvenRuneAxe && left == kItemDwarvenShield) ||
           (right == kItemDwarvenShield && left == kItemDwarvenRuneAxe);
}

// The slightest burden ends this for a monk; the beastfighter's test below ignores burden.
bool MonkFightsBareHanded() { return Player.pcc == kMonk && HandsAreEmpty() && Unburdened(); }
bool BeastfighterFightsBareHanded() { return Player.pcc == kBeastfighter && HandsAreEmpty(); }
bool HasClaws() { return HasCorruption(kCorruptionSpikedArms); }

bool HoldsLitTorch(int slot) {
    const Item* item = ItemAtBodyPart(slot);
    return item != nullptr && item->id == kItemTorch && item->lit && item->special > 0;
}

bool IsFightingWithTwoWeapons() {
    return ItemAtBodyPart(kSlotRightHand) != nullptr && ItemAtBodyPart(kSlotLeftHand) != nullptr &&
           !IsShieldAt(kSlotRightHand) && !IsShieldAt(kSlotLeftHand);
}

// Needs a weapon in at least one hand and all six armour slots empty. A shield in the other hand
// or rings on the fingers do not prevent it.
bool IsBerserking() {
    if (!IsWeaponAt(kSlotRightHand) && !IsWeaponAt(kSlotLeftHand)) return false;
    for (int slot : {kSlotHead, kSlotBody, kSlotGirdle, kSlotCloak, kSlotBoots, kSlotGauntlets})
        if (ItemAtBodyPart(slot) != nullptr) return false;
    return Player.pcc != kMonk && Player.TacticSetting == kTacticBerserker;
}

int PlayerMeleeToHitBase(const Blow& blow) {
    const int level = Player.pcl;
    int64_t v = 4 * level / 5 + blow.twoWeaponModifier +
                AttributeTerm(EffectiveAttribute(kStrength), kStrengthHigh, kStrengthLow);
    v += ArmourHitMods() + MeleeHitModAtBodyPart(HandSlot(blow));
    v -= BurdenState();
    if (IsBerserking()) v += 6;
    // The shield beside the striking hand brings its own to-hit modifier; a second weapon there
    // does not, its effect coming through twoWeaponModifier.
    if (IsShieldAt(OtherHandSlot(blow))) v += MeleeHitModAtBodyPart(OtherHandSlot(blow));
    if (IsElated()) v += 2;
    if (IsInvisible()) v += 4;
    if (IsDrunk()) v -= 1;
    if (MonkFightsBareHanded() || BeastfighterFightsBareHanded()) v += level;
    if (IsStunned()) v -= 4;
    if (IsBlind()) v -= 4;
    if (FightsWithLoneSpear()) v += 2;
    v += level / ClassLevelDivisor(Player.pcc);
    v += WeaponSkillToHit(WeaponSkillAtBodyPart(HandSlot(blow)));
    v += SatiationPenalty(-1, -2);
    if (blow.sneakAttack) {
        v += 4;
        if (ClassRuleHolds(ClassRule::AssassinDeadlySurprise)) v += level;
    }
    // Quarters what has been gathered so far when a beastfighter holds anything: 30 becomes 7. A
    // negative sum is left alone, as dividing it would soften the penalty.
    if (Player.pcc == kBeastfighter && !HandsAreEmpty() && v > 0) v /= 4;
    // Added after the quartering, so that does not touch it, but burden and surrounding monsters
    // still cut it on the return line.
    if (WieldsPairedDaggers()) v += 50;
    else if (WieldsAxeAndShield()) v += 10;
    return SurroundedValue(BurdenedValue(Clamp(v)), MultipleAttackersBonus());
}

int PlayerMeleeToHit(const Blow& blow) {
    const int base = PlayerMeleeToHitBase(blow);
    // The tactic works from a base already cut for burden and surrounding monsters.
    return base + TacticToHitModifier(base);
}

int RingsDamageBonus() {
    int v = 0;
    // The ring of damage counts for more on the right hand.
    constexpr int kLeftRing[3] = {-1, 1, 3};
    // One entry for each status from cursed to blessed, which holds as long as those constants run
    // from 0 to 2. Two blessed rings of damage give 3 + 6 = 9.
    constexpr int kRightRing[3] = {-2, 3, 6};
    for (int slot : {kSlotLeftRing, kSlotRightRing}) {
        const Item* ring = ItemAtBodyPart(slot);
        if (ring == nullptr) continue;
        if (ring->id == kItemRingOfDamage) {
            const int status = std::clamp<int32_t>(ring->status, kStatusCursed, kStatusBlessed);
            v += slot == kSlotLeftRing ? kLeftRing[status] : kRightRing[status];
        } else if (ring->id == kItemRingOfTheWarrior) {
            v += MeleeDamageMod(ring);
        }
    }
    return v;
}

int PlayerMeleeDamageBonusBase(const Blow& blow) {
    const int level = Player.pcl;
    const Item* w = HandItem(blow);
    const int skill = WeaponSkillAtBodyPart(HandSlot(blow));
    // Whips draw on dexterity instead of strength, with the same pivots.
    const int attribute = skill == kWeaponSkillWhips ? kDexterity : kStrength;
    int64_t v = AttributeTerm(EffectiveAttribute(attribute), kStrengthHigh, kStrengthLow);
    if (IsElated()) v += 2;
    if (HasCorruption(kCorruptionHorns)) v += 3;
    // One source at most: an empty striking hand gets the fighting gauntlets' 3, and a
    // beastfighter's quarter level counts only without those gauntlets.
    if (w != nullptr) v += MeleeDamageMod(w);
    else if (TypeAtBodyPart(kSlotGauntlets) == kItemFightingGauntlets) v += 3;
    else if (Player.pcc == kBeastfighter) v += level / 4;
    if (FightsWithLoneSpear()) v += 2;
    v += RingsDamageBonus();
    // Here special is a damage bonus, while for a torch it is the fuel. The type test has shown
    // that the slot is filled before the item is read.
    if (TypeAtBodyPart(kSlotGauntlets) == kItemSpikedGloves) v += ItemAtBodyPart(kSlotGauntlets)->special;
    const bool berserk = IsBerserking();
    if (berserk) v += 6;
    if (HasCorruption(kCorruptionFeral)) v += 6;
    if (IsDrunk()) v += 2;
    if (Player.pcc == kBeastfighter && !HandsAreEmpty() && v > 0) v /= 4;
    else if (ClassRuleHolds(ClassRule::BarbarianBerserkDamage) && berserk) v += 10;
    // Added after the beastfighter's quartering but before the burden cut, so weapon skill escapes
    // the first and not the second.
    v += WeaponSkillDamage(skill);
    v = BurdenedValue(Clamp(v));
    // Comes after the burden cut, unlike in the to-hit sum, so a heavily burdened hero keeps this
    // bonus whole.
    if (WieldsPairedDaggers()) v += 40;
    else if (WieldsAxeAndShield()) v += 10;
    return Clamp(v);
}

int PlayerMeleeDamageBonus(const Blow& blow) {
    const int base = PlayerMeleeDamageBonusBase(blow);
    return base + TacticDamageModifier(base);
}

int PlayerMeleeDamage(const Blow& blow) {
    const int level = Player.pcl;
    const Item* w = HandItem(blow);
    int64_t d = 0;
    // The bare-handed classes come first, so claws do not replace their dice. At level 10 a monk
    // rolls 1 + (0 to 17) + 2, that is 3 to 20.
    if (MonkFightsBareHanded()) {
        d = 1 + Roll(level + 8) + level / 4;
    } else if (BeastfighterFightsBareHanded()) {
        // The level is divided before it is doubled, so the die grows every third level: level 10
        // gives 1 + (0 to 9) + 5, that is 6 to 15.
        d = 1 + Roll(2 * (level / 3) + 4) + level / 2;
    } else if (w != nullptr) {
        d = RollMeleeDamage(w);
        // A dwarf with this axe keeps the better of two rolls.
        if (Player.pcr == kDwarf && w->id == kItemDwarvenRuneAxe) d = std::max<int64_t>(d, RollMeleeDamage(w));
        if (HoldsLitTorch(HandSlot(blow))) d += RollDice("1d4");
    } else if (HasClaws()) {
        d = RollDice("3d3");
    } else {
        d = 1 + Roll(3);
    }
    d += PlayerMeleeDamageBonus(blow);
    // The halvings take in the bonus as well as the dice, and both can apply: 13 falls to 6 when
    // broken and to 3 when also rusty. The sneak multiplier follows, giving 6 at double.
    if (w != nullptr && w->broken) d = HalvedDown(Clamp(d));
    if (w != nullptr && w->rusty) d = HalvedDown(Clamp(d));
    if (blow.sneakAttack) d *= DeadlySurprise() ? 4 : 2;
    // A negative bonus can outweigh the dice, so a hit is held to at least 1.
    return std::max(1, Clamp(d));
}

int PlayerKickToHit() {
    const int level = Player.pcl;
    int64_t v = level + AttributeTerm(EffectiveAttribute(kStrength), kStrengthHigh, kStrengthLow);
    v += MeleeHitModAtBodyPart(kSlotRightRing) + MeleeHitModAtBodyPart(kSlotLeftRing) + ArmourHitMods() +
         MeleeHitModAtBodyPart(kSlotBody);
    v -= BurdenState();
    if (IsElated()) v += 2;
    if (IsInvisible()) v += 4;
    if (IsDrunk()) v -= 4;
    if (Player.pcc == kMonk && Unburdened()) v += level;
    if (IsStunned()) v -= 4;
    if (IsBlind()) v -= 4;
    v += IronBootsPV();
    // Class training counts for half as much as in melee: level 20 with a divisor of 3 adds 3 here
    // and 6 there.
    v += level / (2 * ClassLevelDivisor(Player.pcc));
    v += SatiationPenalty(-2, -4);
    const int base = BurdenedValue(Clamp(v));
    // Unlike in melee, the tactic is added before the surrounded rule, which therefore cuts the
    // tactic's share too.
    return SurroundedValue(base + TacticToHitModifier(base), MultipleAttackersBonus());
}

int PlayerKickDamageBonus() {
    int64_t v = AttributeTerm(EffectiveAttribute(kStrength), kKickStrengthHigh, kKickStrengthLow);
    if (IsElated()) v += 2;
    const int boots = TypeAtBodyPart(kSlotBoots);
    // Iron boots with a PV modifier of 3 add 4 to damage here and 3 to the kick's to-hit.
    if (boots == kItemIronBoots) v += PVModAtBodyPart(kSlotBoots) + 1;
    if (boots == kItemSpikedBoots) v += PVModAtBodyPart(kSlotBoots) + 4;
    if (HasCorruption(kCorruptionHooves)) v += 8;
    const int base = BurdenedValue(Clamp(v));
    return base + TacticDamageModifier(base);
}

int PlayerKickDamage() {
    const int level = Player.pcl;
    const int bonus = PlayerKickDamageBonus();
    // At level 10 a monk rolls 0 to 15, plus 2, plus 1 and the bonus. Holding an item or carrying
    // a burden drops him to the common 1 to 4 plus bonus.
    if (Player.pcc == kMonk && HandsAreEmpty() && Unburdened())
        return std::max(1, Roll(2 * (level / 3) + 10) + level / 4 + bonus + 1);
    return std::max(1, Roll(4) + bonus + 1);
}

int DodgeBonus() {
    const int dodge = SkillValue(kSkillDodge);
    int b = 0;
    for (const auto& step : kDodgeSteps)
        if (dodge <= step.upTo) {
            b = step.bonus;
            break;
        }
    // A skill past the last limit matches no step and would otherwise leave the bonus at 0.
    if (dodge > kDodgeSteps[std::size(kDodgeSteps) - 1].upTo) b = kDodgeSteps[std::size(kDodgeSteps) - 1].bonus;
    // The half rounds down: 5 becomes 7.
    if (ClassRuleHolds(ClassRule::FighterDodge)) b += b / 2;
    if (ClassRuleHolds(ClassRule::AssassinDodge)) b *= 2;
    return b;
}

int PlayerDefenceValueBase() {
    const int level = Player.pcl;
    const int rightSkill = WeaponSkillAtBodyPart(kSlotRightHand);
    const int leftSkill = WeaponSkillAtBodyPart(kSlotLeftHand);
    const int a = WeaponSkillDefense(rightSkill);
    const int b = WeaponSkillDefense(leftSkill);
    const int dodge = DodgeBonus();
    const auto realSkill = [](int skill) { return skill > kWeaponSkillUnarmed && skill != kWeaponSkillShields; };
    int64_t d = 10 + dodge + a;
    // With a real weapon skill in both hands, the right hand's defence counts in full and the
    // left's by half.
    if (realSkill(rightSkill) && realSkill(leftSkill) && a != 0 && b != 0) {
        d += b / 2;
    } else if (IsShieldAt(kSlotRightHand)) {
        // A shield in the right hand makes the left hand's weapon skill the one that counts, in
        // full; with two shields neither does, and the shield skill below takes over.
        d = 10 + dodge + (IsShieldAt(kSlotLeftHand) ? 0 : b);
    }
    // A shield's skill counts only while it can be raised against the blow,
    // and never for more than the shield itself is worth.
    if (!IsBlind() && !Helpless()) {
        const int skillBonus = WeaponSkillDefense(kWeaponSkillShields);
        // With a skill bonus of 9, a shield of DV 3 gives 6 and one of DV 0 still gives 1.
        const auto capped = [&](int slot) { return std::min(skillBonus, std::max(1, 2 * DVModAtBodyPart(slot))); };
        const bool right = IsShieldAt(kSlotRightHand);
        const bool left = IsShieldAt(kSlotLeftHand);
        // Two shields do not add up; the better one counts.
        if (right && left) d += std::max(capped(kSlotRightHand), capped(kSlotLeftHand));
        else if (right) d += capped(kSlotRightHand);
        else if (left) d += capped(kSlotLeftHand);
    }
    const int dexterity = EffectiveAttribute(kDexterity);
    // A sleeping or paralysed hero loses the gain from high dexterity, but the penalty for low
    // dexterity on the next line stays.
    if (!Helpless()) d += std::max(0, HalvedDown(dexterity - kDexterityHigh));
    d += std::min(0, HalvedDown(dexterity - kDexterityLow));
    if (Player.pcc == kMonk && WearsLightArmour() && !Helpless() && Unburdened()) d += 2 * level / 3;
    if (Player.pcc == kBeastfighter && !Helpless()) d += level / 3;
    d += SatiationPenalty(-1, -3);
    if (HasCorruption(kCorruptionVeryThin)) d += 6;
    if (HasCorruption(kCorruptionUnholyAura)) d += 6;
    if (HasCorruption(kCorruptionFeral)) d -= 9;
    // Walks the slot numbers from head to boots, so a slot constant inserted between them would
    // count here and in the PV loop.
    for (int slot = kSlotHead; slot <= kSlotBoots; ++slot) d += DVModAtBodyPart(slot);
    d -= BurdenState();
    if (IsDrunk()) d -= 3;
    if (MentalShieldActive()) d += (EffectiveAttribute(kWillpower) + level) / 5;
    const int alertness = SkillValue(kSkillAlertness);
    if (alertness >= kAlertnessFull) d += 4;
    else if (alertness >= kAlertnessMore) d += 2;
    else if (alertness >= kAlertnessSome) d += 1;
    return Clamp(d);
}

int PlayerDefenceValue() {
    const int base = PlayerDefenceValueBase();
    // The floor is applied after the tactic, so a reckless stance cannot bring DV below 1.
    return std::max(1, base + TacticDefenseModifier(base));
}

int WarriorPVPercent() {
    // Checked from the lowest level up, so the greater rule's level must not lie above the
    // greatest's.
    if (Player.pcl < ClassRuleLevel(ClassRule::FighterGreaterArmourShare)) return 7;
    if (Player.pcl < ClassRuleLevel(ClassRule::FighterGreatestArmourShare)) return 15;
    return 25;
}

int WarriorPVBonus() {
    if (!ClassRuleHolds(ClassRule::FighterArmourKnowledge)) return 0;
    int64_t sum = 0;
    // The girdle is left out, and hands count only when they hold a shield.
    for (int slot : {kSlotHead, kSlotBody, kSlotGauntlets, kSlotBoots, kSlotCloak}) sum += PVModAtBodyPart(slot);
    for (int slot : {kSlotRightHand, kSlotLeftHand})
        if (IsShieldAt(slot)) sum += PVModAtBodyPart(slot);
    // At 15 percent a sum of 30 adds 4; at 7 percent a sum of -10 takes off 1, as the division
    // rounds down.
    return FloorDivide(sum * WarriorPVPercent(), 100);
}

int PlayerProtectionValue() {
    // Low toughness costs nothing: 24 gives 3, and anything below 20 gives 0.
    int64_t v = std::min(kToughnessBonusCap, std::max(0, HalvedDown(EffectiveAttribute(kToughness) - kToughnessPivot)));
    for (int slot = kSlotHead; slot <= kSlotBoots; ++slot) v += PVModAtBodyPart(slot);
    // Comes on top of the armour's PV summed above, so a fighter gets a share of it a second time.
    v += WarriorPVBonus();
    if (IsElated()) v += 1;
    if (HasCorruption(kCorruptionScales)) v += 8;
    if (HasCorruption(kCorruptionHardenedMuscles)) v += 4;
    if (MentalShieldActive()) v += (EffectiveAttribute(kWillpower) + Player.pcl) / 8;
    if (HasCorruption(kCorruptionHugeSkull)) v -= 4;
    return Clamp(v);
}

}  // namespace varn
