#include "magic/casting.h"

#include "core/print.h"

namespace varn {

// Not built yet: casting; the spell takes no shape and costs nothing.
void PayAndCastSpell(int32_t, bool, bool) { PrintMessage("Nothing happens."); }

}  // namespace varn
