#include "monsters/monster_damage.h"

#include "monsters/monster_list.h"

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

}  // namespace varn
