// Lines and compass directions between two squares, for everything that
// travels or looks from one square to another: sight, bolts, targeting.
#pragma once

namespace varn {

// Moves (x, y), a point of the line from (x0, y0) to (x1, y1), one step on.
// Start with (x, y) = (x0, y0) and call repeatedly.
void StepAlongLine(int& x, int& y, int x0, int y0, int x1, int y1);

// The direction 0-7 from the first square towards the second (4 for the same
// square).
int DirectionTowards(int x0, int y0, int x1, int y1);

}  // namespace varn
