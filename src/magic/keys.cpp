#include "magic/keys.h"

#include "dungeon/level_map.h"
#include "core/print.h"

namespace varn {

// Not built yet: the lock mechanics (broken and cursed keys, traps set off by
// the key, wear). Any key unlocks a locked door and is never used up.
int UseKeyOnLock(Item*, int x, int y) {
    const int tile = TileAt(x, y);
    if (tile == kTileLockedDoor || tile == kTileTrappedDoor || tile == kTileFoundTrapDoor) {
        PrintYouMessage("unlock the door.");
        ChangeTile(x, y, tile == kTileLockedDoor ? kTileClosedDoor : tile);
    }
    return 0;
}

// Not built yet: the lock mechanics. Any key locks a closed door and never crumbles.
int TurnKeyInLock(Item*, int x, int y) {
    if (TileAt(x, y) == kTileClosedDoor) {
        PrintYouMessage("lock the door.");
        ChangeTile(x, y, kTileLockedDoor);
    }
    return 0;
}

}  // namespace varn
