// Timed conditions of monsters: inflicting them, resistance rolls, and the
// countdown for monsters off the level. Timers share one rule: 0 absent,
// negative permanent, positive counting down, further effects adding to it.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

void BlessMonsterAt(int x, int y, int32_t turns);
bool IsMonsterBlessedAt(int x, int y);
void SlowMonsterAt(int x, int y, int32_t turns);
int32_t MonsterSlownessAt(int x, int y);
void BlindMonsterAt(int x, int y, int32_t turns);
bool IsMonsterBlindAt(int x, int y);
bool IsMonsterConfusedAt(int x, int y);
bool IsUnseenInvisibleMonsterAt(int x, int y);

void SetMonsterInvisible(Monster* m, int32_t turns);
void ConfuseMonster(Monster* m, int32_t turns);
void PutMonsterToSleep(Monster* m, int32_t turns);
void StunMonster(Monster* m, int32_t turns);
void ParalyseMonster(Monster* m, int32_t turns);
void PoisonMonster(Monster* m, int32_t interval, int32_t damage);
void BleedMonster(Monster* m, int32_t amount);

bool MonsterResists(const Monster* m, int32_t strength);
int32_t MonsterToughnessRoll(const Monster* m);

// Runs ticks ticks of the countdown; true when the monster died.
bool UpdateMonsterTimers(Monster* m, int32_t ticks);
void UpdateFollowerTimers(int32_t ticks);

// a + b without leaving the int32 range (timers and counters).
int32_t SaturatingAdd(int32_t a, int32_t b);

}  // namespace varn
