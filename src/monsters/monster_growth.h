// Monster growth and chaos: monsters that grow with the player's level.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// A growing monster gains levels until it matches the player.
void LevelUpMonsterToPlayer(Monster* m);

}  // namespace varn
