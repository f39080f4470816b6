// Damage, death and kill credit of monsters.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// Credits the player with the kill of the monster (a copy made before its death).
void PlayerKillsMonster(const Monster* m);
// What happens when a monster dies outside the map (a follower in its slot).
void MonsterDeathSpecials(Monster* m, bool follower);

}  // namespace varn
