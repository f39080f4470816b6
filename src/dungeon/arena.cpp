#include "dungeon/arena.h"

namespace varn {

// Not built yet: arena fighters; no fight is ever won, it lasts until the
// player leaves the arena.
bool IsArenaFightOn() { return true; }

// Not built yet: the prizes; with no fight won there is nothing to settle.
void ArenaFightResult() {}

}  // namespace varn
