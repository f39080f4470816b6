#include "monsters/monster_abilities.h"

namespace varn {

// Not built yet: the special abilities. A digger finds the rock as hard as
// anyone does, items do not dissolve, the song is not heard and no guardian
// rises again.
void MonsterDigsAt(Monster*, int, int) {}
void MonsterDissolvesItems(int, int) {}
void MonsterWails(Monster*, int, int) {}
void CreateGuardianIncarnation() {}

// Not built yet: the hoard's guardian; nothing is ever forbidden.
bool GuardianForbidsAction(const char*, int) { return false; }

}  // namespace varn
