// Spells of monsters: the spell bits of a type, the power and range of a
// caster, and the three groups of spells a monster may cast in its turn.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// Bits of the type's spell word.
uint32_t MonsterHasSpell(const Monster* m, uint32_t mask);
// The range of the monster's spells in squares.
int MonsterSpellRange(const Monster* m);

// An attack spell at the target code; 1 when cast.
int CastMonsterSpell(Monster* m, int32_t target);
// A healing, invisibility or darkness spell on itself; 1 when cast.
int CastMonsterSelfSpell(Monster* m);
// A spell against the square of its tactic target; 1 when cast.
int CastMonsterSupportSpell(Monster* m, int x, int y);

}  // namespace varn
