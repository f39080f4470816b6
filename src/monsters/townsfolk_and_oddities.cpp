#include "monsters/townsfolk_and_oddities.h"

#include "core/helpers.h"
#include "monsters/monster_turn.h"

namespace varn {

// Not built yet: the town folk and the special monsters' own rules, but for
// the folk who shun a crowned chaotic hero: they run from him.
void TownsfolkBehaviour(Monster* m) {
    if (!VillagerStaysQuiet(m)) return;
    m->tactic = kTacticFlee;
    m->tacticTarget = kTargetPlayer;
    m->tacticTimer = static_cast<int16_t>(150 + Random(30));
}

int MonsterSpecialEvents(Monster*) { return 0; }

// Not built yet: the ghostly priest; no ghost comes for the priest's killer.
void GhostPriestCurse() {}

}  // namespace varn
