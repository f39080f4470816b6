// The arena of level type 0 and its fights.
#pragma once

namespace varn {

// Whether an arena fighter still lives in the arena room.
bool IsArenaFightOn();
// Settles a won fight.
void ArenaFightResult();

// A square of the arena room of the arena level.
bool IsArenaSquare(int x, int y);

}  // namespace varn
