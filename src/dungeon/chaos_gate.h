// The Chaos gate and the stone circle's portal.
#pragma once

namespace varn {

// After each player action that took time, when the clock charges its cost.
void ReopenChaosGate();
// Whether the portal of the stone circle on the overland map shows.
bool IsStoneCirclePortalOpen();

// Ambushing monsters of the type near (x, y) in a vault or half map wake.
void WakeGuardiansNear(int type, int x, int y);

}  // namespace varn
