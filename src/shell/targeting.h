// Lines between squares, compass directions, the centred area of the fixed
// maps and the target selection screen.
#pragma once

namespace varn {

// Moves (x, y), a point of the line from (x0, y0) to (x1, y1), one step on.
void StepAlongLine(int& x, int& y, int x0, int y0, int x1, int y1);
int DirectionTowards(int x0, int y0, int x1, int y1);

// The centred 77 x 18 area in which the fixed maps stand.
int MapOriginX();
int MapOriginY();
int MapRightColumn();
int MapBottomRow();

}  // namespace varn
