#include "dungeon/arena.h"

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"

namespace varn {

// Not built yet: arena fighters; no fight is ever won, it lasts until the
// player leaves the arena.
bool IsArenaFightOn() { return true; }

// Not built yet: the prizes; with no fight won there is nothing to settle.
void ArenaFightResult() {}

bool IsArenaSquare(int x, int y) {
    if (CurrentLevelType() != kLevelTypeArena || !IsOnMap(x, y)) return false;
    const Room* r = RoomAt(x, y);
    return r != nullptr && HasRoomFlag(r, kRoomArena);
}

}  // namespace varn
