#include "dungeon/wilderness_encounters.h"

#include "core/print.h"

namespace varn {

// Not built yet: encounters; nobody is met on the way.
bool CheckWildernessEncounter() { return false; }

// Not built yet: encounter maps; open terrain has nothing to enter.
void StartFixedEncounter() { PrintMessage("There is nothing here to enter."); }

}  // namespace varn
