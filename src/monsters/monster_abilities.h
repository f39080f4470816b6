// Special abilities of monsters: digging, dissolving items, the deadly song,
// and the guardian that rises from a slain guardian.
#pragma once

#include "monsters/monsters.h"

namespace varn {

void MonsterDigsAt(Monster* m, int x, int y);
void MonsterDissolvesItems(int x, int y);
void MonsterWails(Monster* m, int x, int y);
void CreateGuardianIncarnation();

}  // namespace varn
