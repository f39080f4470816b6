// Keys and locks: what a key does to the door it is turned in.
#pragma once

#include "items/items.h"

namespace varn {

// The key is turned in the lock of a door the player chooses; 1 when it
// crumbled (the caller deletes it).
int UseKey(Item* key);
// The key is tried on the lock of the door at (x, y); 1 when it was used up.
int UseKeyOnLock(Item* key, int x, int y);
// The key turns in the lock at (x, y), locking or unlocking it; 1 when it crumbled.
int TurnKeyInLock(Item* key, int x, int y);

// The handle command: the lever, machine or gate on the hero's own square.
void HandleFeature();

}  // namespace varn
