// Combat values of monsters: to-hit, damage, DV, PV, attacks, level, speed,
// hit points, and the count of attacks on a surrounded player.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

int MonsterLevel(const Monster* m);
int MonsterLevelAt(int x, int y);
int MonsterLevelBonus(const Monster* m);
int MonsterPowerLevel(const Monster* m);
int MonsterHitDiceAt(int x, int y);
int MonsterSizeAt(int x, int y);
int MonsterHitMods(const Monster* m);
int MonsterDamage(const Monster* m);
int MonsterDamageAt(int x, int y);
int MonsterMinDamage(const Monster* m);
int MonsterMinDamageAt(int x, int y);
int MonsterMaxDamage(const Monster* m);
int MonsterMaxDamageAt(int x, int y);
int MonsterDV(const Monster* m);
int MonsterDVAt(int x, int y);
int MonsterPV(const Monster* m);
int MonsterPVAt(int x, int y);
int MonsterAttackCount(const Monster* m);
int MonsterAttackCountAt(int x, int y);
int MonsterSpeed(const Monster* m);
int RollMonsterHitPoints(int32_t type, int n);
// The side of the hit die by the player's level (unique types at least 7).
int MonsterHitDieSides(int32_t type);
bool HitChanceBySize(const Monster* m);
int MultipleAttackersBonus();
bool CountAttackReceived();
void ResetAttacksReceived();
extern int32_t AttacksReceived;

// Parses a damage dice text "NdM", "NdM+K", "NdM-K" or "N"; false when it is
// none of them.
bool ParseDamageDice(const char* text, int& n, int& m, int& k);

}  // namespace varn
