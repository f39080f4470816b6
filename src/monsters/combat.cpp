#include "monsters/combat.h"
#include "core/print.h"

namespace varn {

// Not built yet: no armour counts until combat lands.
int PlayerDefenceValue() { return 0; }
// Not built yet: no armour counts until combat lands.
int PlayerProtectionValue() { return 0; }

// Not built yet: no weapon bonus counts until combat lands.
int MeleeToHitBase() { return 0; }
// Not built yet.
int MeleeDamageBase() { return 0; }
// Not built yet: the hands' own to-hit; the base value for either hand.
int PlayerMeleeToHitWithHand(int) { return MeleeToHitBase(); }

// Not built yet: the combat values; the information screen shows none.
void DescribeMeleeValues(std::string& right, std::string& left) {
    right.clear();
    left.clear();
}
void DescribeMissileValues(std::string& out, int) { out.clear(); }
void FormatKickValues(std::string& out) { out.clear(); }

// Not built yet: melee; a blow at a monster in the way does nothing.
void PlayerMeleeAttack(int, int) {}

// Not built yet: the kick's own to-hit and damage; the monster is only told of it.
void KickMonster(int, int) { PrintMessage("You kick at the monster."); }

}  // namespace varn
