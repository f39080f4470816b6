// Special monsters and town folk: the per-turn behaviour of village and town
// people and the timed events of particular monsters.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// The town folk's own conduct in the monster's turn.
void TownsfolkBehaviour(Monster* m);
// Events of particular monsters; non-zero when the monster's turn is over.
int MonsterSpecialEvents(Monster* m);
// After every move: the ghost of a slain temple priest may curse the player.
void GhostPriestCurse();

}  // namespace varn
