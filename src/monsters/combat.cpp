#include "monsters/combat.h"

#include "core/print.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn {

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

// Not built yet: monster blows and touches. The attack is seen and stops what
// the player keeps doing, but no blow lands.
void MonsterAttacksPlayer(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) return;
    Player.CommandRepeatActive = 0;
    IsHelpless();
    PrintMessage("%s attacks you.", IsMonsterVisible(m) ? MonsterNameCapitalised(m) : "Something");
}

// Not built yet: monster blows against monsters; the attack is seen, no blow lands.
void MonsterAttacksMonster(int x, int y, int targetX, int targetY) {
    const Monster* m = MonsterMapAt(x, y);
    const Monster* target = MonsterMapAt(targetX, targetY);
    if (m == nullptr || target == nullptr) return;
    if (!IsMonsterVisible(m) && !IsMonsterVisible(target)) return;
    const char* attacker = IsMonsterVisible(m) ? MonsterNameCapitalised(m) : "Something";
    const char* victim = IsMonsterVisible(target) ? MonsterName(target) : "something";
    PrintMessage("%s attacks %s.", attacker, victim);
}

}  // namespace varn
