// The realm of Chaos, entered through the open Chaos gate.
#pragma once

namespace varn {

// The hero steps through the gate: the scene in the realm, which ends his life
// or leads him to the final battle.
void EnterChaosRealm();

}  // namespace varn
