// Monster growth and chaos: monsters that grow with the player's level.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// A growing monster gains levels until it matches the player.
void LevelUpMonsterToPlayer(Monster* m);

// A monster that killed another gains its worth as experience.
void MonsterGainsExperience(Monster* m, int32_t points);
// A monster hit by chaos; the caller's pointer may be replaced by a new record.
void ExposeMonsterToChaos(Monster** m, int32_t amount);

}  // namespace varn
