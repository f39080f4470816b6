// Breath and ranged attacks of monsters: breathing, shooting and throwing,
// calling for support and singing, and the range and line tests the monster
// turn asks before it chooses one of them.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"
#include "player/conditions.h"

namespace varn {

// The two scales of the type's kind word: how far its breath and missiles
// reach, and how much its breath multiplies its damage. Fatal for a type
// without either.
int MonsterAttackRange(const Monster* m);
int MonsterBreathMultiplier(const Monster* m);

// What a breathing type breathes. The petrifying gas has no element
// (Element::None); the chaos stream carries one of its random elements.
// Types that breathe every energy pick the element anew at each call.
// Fatal for a type that does not breathe.
Element MonsterBreathElement(const Monster* m);
bool BreathesPetrifyingGas(const Monster* m);
bool BreathesChaos(const Monster* m);
// The colour of a breath of the element; fatal for crushing and blast.
int MonsterBreathColour(const Monster* m, Element element);
// The texts of a breath: its name in the exhale message, its name where it
// reaches another monster, the word of its effect on the player ("burnt"),
// and the death cause it leaves. Each is fatal for a type that does not breathe.
const char* MonsterBreathName(const Monster* m, Element element);
const char* MonsterBreathNameInPath(const Monster* m, Element element);
const char* MonsterBreathEffect(const Monster* m);
const char* MonsterBreathDeathCause(const Monster* m);

// The square lies within the monster's attack range (both distances).
bool IsInMonsterRange(const Monster* m, int x, int y);
// The monster's tactic target lies within its range and is no edge square.
bool TargetInMonsterRange(const Monster* m);
// A straight or diagonal line joins the monster and its tactic target, and
// the monster can see along it.
bool HasLineToTarget(const Monster* m);
bool HasStraightLineTo(const Monster* m, int x, int y);
// A missile from the monster could reach its tactic target.
bool HasMissileLine(const Monster* m);
// Every square stepped from the first towards the second is passable.
bool IsDirectPathClear(int x0, int y0, int x1, int y1);
// The same from the monster to the square of its tactic target.
bool HasClearPathToTarget(const Monster* m);
// The direction 0-7 from the monster towards its tactic target.
int MonsterAttackDirection(const Monster* m);

// What a breath of that damage hands to the player's element damage, which
// takes his PV off again: only half his PV protects, and a breath no
// stronger than that half does nothing (0).
int BreathDamageToPlayer(int damage, int pv);

// The monster breathes in the direction.
void MonsterBreathes(Monster* m, int direction);
// The monster shoots or throws its missile at its tactic target; false when
// no shot was made (no missile of its own, no hero or monster to aim at), so
// that the caller's turn goes on to its other means.
bool MonsterShootsMissile(Monster* m);
// The to-hit roll of the missile of the monster at (x, y) against the
// player; true is a hit. Fatal without a monster there.
bool MissileHitsPlayer(int x, int y);

// The summoner (nullptr: nobody, a trap) calls its supporters around (x, y).
void SummonSupport(Monster* m, int x, int y);
// The singer at (x, y) sings to the player.
void MonsterSings(Monster* m, int x, int y);

}  // namespace varn
