// Hives: the ant nests and beehives of some levels.
#pragma once

namespace varn {

// A kick against the beehive at (x, y).
void KickHive(int x, int y);

}  // namespace varn
