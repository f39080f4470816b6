#include "monsters/combat.h"

namespace varn {

// Not built yet: no armour counts until combat lands.
int PlayerDefenceValue() { return 0; }
// Not built yet: no armour counts until combat lands.
int PlayerProtectionValue() { return 0; }

// Not built yet: no weapon bonus counts until combat lands.
int MeleeToHitBase() { return 0; }
// Not built yet.
int MeleeDamageBase() { return 0; }
// Not built yet: nobody answers the summons until monsters land.
void SummonMonsterGroup(int, int, int, int, int, int) {}

// Not built yet: melee; the blow is only told.
void PlayerMeleeAttack(int, int) {}

}  // namespace varn
