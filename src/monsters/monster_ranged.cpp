#include "monsters/monster_ranged.h"

namespace varn {

// Not built yet: breath, missiles and summoning. No target is ever in range or
// in line, so the monster turn falls back on closing in; a summoner's call
// brings nobody.
bool TargetInMonsterRange(const Monster*) { return false; }
bool HasLineToTarget(const Monster*) { return false; }
bool IsDirectPathClear(int, int, int, int) { return false; }
int MonsterAttackDirection(const Monster*) { return 0; }
void MonsterBreathes(Monster*, int) {}
bool IsInMonsterRange(const Monster*, int, int) { return false; }
bool HasMissileLine(const Monster*) { return false; }
void MonsterShootsMissile(Monster*) {}
void SummonSupport(Monster*, int, int) {}
// Not built yet: songs; the singer keeps silent.
void MonsterSings(Monster*, int, int) {}

}  // namespace varn
