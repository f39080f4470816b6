// Keys and locks: what a key does to the door it is turned in.
#pragma once

#include "items/items.h"

namespace varn {

// The key (one, the caller's) is tried on a door next to the hero, whose
// direction the player is asked for; 1 when the key was used up. A cancelled
// direction takes no time.
int UseKey(Item* key);
// The key is tried on the lock of the door at (x, y): a broken key, a square
// without a lock, an open door or a lock of another shape refuse it; 1 when
// it was used up.
int UseKeyOnLock(Item* key, int x, int y);
// The key turns in the lock at (x, y): a closed door is locked, a locked one
// unlocked (a cursed key sets off a hidden trap). The key may break (it is
// then marked broken) or crumble: 1 when it crumbled and is to be deleted.
// The silver key never suffers.
int TurnKeyInLock(Item* key, int x, int y);

// The handle command: the lever, machine or gate on the hero's own square.
void HandleFeature();

}  // namespace varn
