// A monster's own turn: conditions, goal and tactic, and its action.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// Runs one turn of the monster, which holds at least 1000 energy.
void ExecuteMonsterTurn(Monster* m);

}  // namespace varn
