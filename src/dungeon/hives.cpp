#include "dungeon/hives.h"

#include "core/print.h"

namespace varn {

// Not built yet: the bees' answer to a kick; the hive only hums.
void KickHive(int, int) { PrintMessage("The hive hums angrily."); }

}  // namespace varn
