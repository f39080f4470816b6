#include "monsters/monster_spells.h"

#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"

namespace varn {

uint32_t MonsterHasSpell(const Monster* m, uint32_t mask) { return MonsterTypeRow(m->type).spells & mask; }

// Not built yet: the moon's change of the range; the base range and the level.
int MonsterSpellRange(const Monster* m) {
    return static_cast<int>((MonsterTypeRow(m->type).spellPower >> 6) & 0xF) + MonsterLevelBonus(m) / 4;
}

// Not built yet: monster spells; no spell is ever cast.
int CastMonsterSpell(Monster*, int32_t) { return 0; }
int CastMonsterSelfSpell(Monster*) { return 0; }
int CastMonsterSupportSpell(Monster*, int, int) { return 0; }

}  // namespace varn
