#include "player/starting_kit.h"

namespace varn {

// Not built yet: the starting kit comes with the item issues; until then a new
// character starts with nothing.
void GiveStartingKit() {}

// Not built yet: without a kit there is no starting weapon to be skilled in.
void GiveStartingWeaponSkills() {}

}  // namespace varn
