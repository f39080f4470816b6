#include "monsters/monster_damage.h"

#include <algorithm>

#include "monsters/monster_list.h"
#include "monsters/monster_conditions.h"
#include "core/fatal.h"

namespace varn {

// Not built yet: experience, alignment and memory of a kill; only the counters.
void PlayerKillsMonster(const Monster* m) {
    if (m == nullptr || !IsValidMonsterType(m->type)) return;
    if (PlayerKillsByType[m->type] < INT32_MAX) ++PlayerKillsByType[m->type];
}

// Not built yet: the death events of special monsters; only the death count.
void MonsterDeathSpecials(Monster* m, bool) {
    if (m != nullptr && IsValidMonsterType(m->type)) CountDeath(m->type);
}

// Not built yet: the death of a monster (corpse, drops, memory, quest hooks);
// a monster brought to 0 hit points is counted dead and taken off the level.
bool DamageMonsterIgnoringPV(int x, int y, int amount) {
    if (!MonsterAt(x, y)) FatalError("No monster to damage at (%d, %d).", x, y);
    Monster* m = MonsterMapAt(x, y);
    m->hitPoints = SaturatingAdd(m->hitPoints, -std::max(0, amount));
    if (m->hitPoints > 0) return false;
    MonsterDeathSpecials(m, false);
    DeleteMonsterAt(x, y);
    return true;
}

}  // namespace varn
