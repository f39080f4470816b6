#include "player/chaos_realm.h"

#include "core/print.h"

namespace varn {

// Not built yet: the realm of Chaos; the gate throws the hero back, so he
// stays on the level he came from.
void EnterChaosRealm() { PrintMessage("A wave of raw chaos throws you back from the gate!"); }

}  // namespace varn
