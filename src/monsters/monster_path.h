// The path a tracking monster finds round obstacles towards the player: a
// search over a 15 x 15 window spanning the monster and the player that gives
// only the first step of the shortest path found.
#pragma once

#include "monsters/monsters.h"

namespace varn {

constexpr int kPathWindow = 15;

// From the monster at (x, y): true with the map square of the first step when
// a path to the player lies inside the window; false with (-1, -1) otherwise.
// Squares the monster cannot enter, squares with a monster on them and the
// edge of a fixed map block the way. Of first steps that begin equally short
// paths, the first in the direction order 1, 3, 7, 5, 0, 4, 2, 6 (the
// diagonals first) is taken.
bool PathStepTowardsPlayer(const Monster* m, int x, int y, int& stepX, int& stepY);

}  // namespace varn
