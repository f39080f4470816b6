// Breath and ranged attacks of monsters: breathing, shooting and throwing,
// calling for support, and the range and line tests the monster turn asks
// before it chooses one of them.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// The monster's tactic target lies within its breath range.
bool TargetInMonsterRange(const Monster* m);
// A straight or diagonal line joins the monster and its tactic target.
bool HasLineToTarget(const Monster* m);
// Nothing stands between the two squares.
bool IsDirectPathClear(int x0, int y0, int x1, int y1);
// The direction 0-7 from the monster towards its tactic target.
int MonsterAttackDirection(const Monster* m);
void MonsterBreathes(Monster* m, int direction);

// The square lies within the monster's missile range.
bool IsInMonsterRange(const Monster* m, int x, int y);
bool HasMissileLine(const Monster* m);
void MonsterShootsMissile(Monster* m);

// The summoner at (x, y) calls its supporters.
void SummonSupport(Monster* m, int x, int y);

// The singer at (x, y) sings to the player.
void MonsterSings(Monster* m, int x, int y);

}  // namespace varn
