#include "monsters/monster_growth.h"

namespace varn {

// Not built yet: growth; a growing monster stays at its level.
void LevelUpMonsterToPlayer(Monster*) {}

}  // namespace varn
