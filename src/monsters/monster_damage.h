// Damage, death and kill credit of monsters.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// Credits the player with the kill of the monster (a copy made before its death).
void PlayerKillsMonster(const Monster* m);
// What happens when a monster dies outside the map (a follower in its slot).
void MonsterDeathSpecials(Monster* m, bool follower);

// Damage to the monster on the square that its PV does not lessen; whether
// it died. No monster there is an internal error.
bool DamageMonsterIgnoringPV(int x, int y, int amount);

}  // namespace varn
