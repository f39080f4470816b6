#include "monsters/monster_growth.h"

namespace varn {

// Not built yet: growth; a growing monster stays at its level.
void LevelUpMonsterToPlayer(Monster*) {}

// Not built yet: growth and chaos; a killer gains nothing and chaos changes
// nobody.
void MonsterGainsExperience(Monster*, int32_t) {}
void ExposeMonsterToChaos(Monster**, int32_t) {}

}  // namespace varn
