// The player's combat values: to-hit and damage of the hand that strikes and of
// the kick, the defence value monsters must reach to hit him and the protection
// value that their damage must pass. Everything is computed afresh at every use
// from the equipment, attributes, skills, conditions, corruptions, class and
// level; nothing is cached.
#pragma once

#include <cstdint>

#include "items/inventory.h"

namespace varn {

// One blow of the hero's attack as its steps and the values they ask for see
// it: the hand that strikes (right or left), the attack's two-weapon to-hit
// modifier (0 without two weapons), whether the blow is a sneak attack and the
// attack a power blow; the blow marks that the player declined it, which calls
// off the attack's second blow. The value lines build one for a blow to come.
struct Blow {
    int32_t hand = kSlotRightHand;
    int32_t twoWeaponModifier = 0;
    bool sneakAttack = false;
    bool powerBlow = false;
    bool refused = false;
};

// max(0, (a - p) halved) + min(0, (a - q) halved), halving rounding down.
int AttributeTerm(int a, int p, int q);
// a halved, rounding down: -3 halves to -2.
constexpr int HalvedDown(int a) { return a >> 1; }
// The divisor of the level in melee, kick and missile to-hit, by class.
int ClassLevelDivisor(int cls);
// A heavily burdened hero keeps this little of a value (burden above 3).
int BurdenedValue(int v);
// The surrounded rule: the bonus S of the monsters around him taken off v.
int SurroundedValue(int v, int s);

// Melee of the blow's hand. The Base forms leave the tactic out.
int PlayerMeleeToHitBase(const Blow& blow);
int PlayerMeleeToHit(const Blow& blow);
int PlayerMeleeDamage(const Blow& blow);
int PlayerMeleeDamageBonusBase(const Blow& blow);
int PlayerMeleeDamageBonus(const Blow& blow);

int PlayerKickToHit();
int PlayerKickDamage();
int PlayerKickDamageBonus();

// DV: at least 1 with the tactic. PV: no lower bound.
int PlayerDefenceValueBase();
int PlayerDefenceValue();
int PlayerProtectionValue();

int RingsDamageBonus();
int DodgeBonus();
int WarriorPVBonus();
int WarriorPVPercent();
bool IsBerserking();
// Both hands hold items and neither is a shield.
bool IsFightingWithTwoWeapons();

// Small tests of the hands that the values, the blow and the value lines share.
bool IsSpearType(int32_t type);
// One hand holds a spear and the other nothing.
bool FightsWithLoneSpear();
// The paired artifact daggers, one in each hand.
bool WieldsPairedDaggers();
// The dwarven rune axe with the dwarven shield.
bool WieldsAxeAndShield();
// A monk whose hands are empty and who carries no burden.
bool MonkFightsBareHanded();
bool BeastfighterFightsBareHanded();
// The claws of spiked arms.
bool HasClaws();
// A lit torch with fuel left in the slot.
bool HoldsLitTorch(int slot);

}  // namespace varn
