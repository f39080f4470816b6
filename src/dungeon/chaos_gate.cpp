#include "dungeon/chaos_gate.h"

namespace varn {

// Not built yet: the gate; it never opens, so there is nothing to reopen.
void ReopenChaosGate() {}

// Not built yet: the gate; the stone circle shows no portal.
bool IsStoneCirclePortalOpen() { return false; }

// Not built yet: the guardians' alarm; only the one who noticed wakes.
void WakeGuardiansNear(int, int, int) {}

}  // namespace varn
