#include "monsters/monster_turn.h"

namespace varn {

// Not built yet: monsters do nothing in their turn; the turn's 1000 energy is
// spent all the same so the clock keeps its order.
void ExecuteMonsterTurn(Monster* m) {
    if (m != nullptr) m->energy = static_cast<int16_t>(m->energy - 1000);
}

}  // namespace varn
