// Special abilities of monsters: digging, dissolving items, the deadly song,
// and the guardian that rises from a slain guardian.
#pragma once

#include "monsters/monsters.h"

namespace varn {

void MonsterDigsAt(Monster* m, int x, int y);
void MonsterDissolvesItems(int x, int y);
void MonsterWails(Monster* m, int x, int y);
void CreateGuardianIncarnation();
// A guardian of the hoard on the hero's square may forbid what he is about to
// do there (`action` names it; `defaultYes` is the default of his answer when
// he is asked whether he dares); true when it is forbidden.
bool GuardianForbidsAction(const char* action, int defaultYes);

}  // namespace varn
