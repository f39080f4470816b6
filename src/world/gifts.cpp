#include "world/gifts.h"

namespace varn {

// Not built yet: gifts. No monster reacts to an item; a thrown one hits it as
// any missile does, and one that still reached it is handed back untouched.
bool CanInteractWith(const Monster*, const Item*) { return false; }
Item* InteractWithMonster(Monster*, Item* item, int) { return item; }

}  // namespace varn
