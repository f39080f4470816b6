// The path a tracking monster finds round obstacles towards the player: a
// search over a 15 x 15 window spanning the monster and the player that gives
// only the first step of the shortest path found.
#pragma once

#include "monsters/monsters.h"

namespace varn {

constexpr int kPathWindow = 15;

// From the monster at (x, y): true with the map square of the first step when
// a path to the player lies inside the window; false with (-1, -1) otherwise.
// Paths of equal length go to the first found in the direction order
// 1, 3, 7, 5, 0, 4, 2, 6 (the diagonals first).
bool PathStepTowardsPlayer(const Monster* m, int x, int y, int& stepX, int& stepY);

// One step of the search at window cell (cellX, cellY), reached with `depth`
// steps from the monster through the first step (firstX, firstY); `best` is the
// shortest length found so far, (stepX, stepY) the first step of that path.
void SearchPathStep(int firstX, int firstY, int cellX, int cellY, int depth, int& best, int& stepX, int& stepY);

}  // namespace varn
