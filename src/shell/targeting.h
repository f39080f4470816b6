// Lines between squares, compass directions, the centred area of the fixed
// maps and the target selection screen.
#pragma once

namespace varn {

// Moves (x, y), a point of the line from (x0, y0) to (x1, y1), one step on.
// Start with (x, y) = (x0, y0) and call repeatedly.
void StepAlongLine(int& x, int& y, int x0, int y0, int x1, int y1);
// The direction 0-7 from the first square towards the second (4 for the same
// square).
int DirectionTowards(int x0, int y0, int x1, int y1);

// Draws (draw 1) or erases (draw 0) the path from (x0, y0) towards (x1, y1):
// squares past the first `range` are red, the end and a visible obstacle show
// an X, and the path ends at the first visible square that blocks movement.
void TraceTargetLine(int x0, int y0, int x1, int y1, int range, int draw);

// The target selection screen. Returns the chosen square, or (-1, -1) when
// cancelled. The monsters to cycle through are the player's companions when
// `companions` is set, else all others. Choosing a monster's square locks it
// as the target (Player.LastTarget) for the next selection.
void SelectTarget(int& x, int& y, int range, int companions);

// The centred 77 x 18 area in which the fixed maps stand.
int MapOriginX();
int MapOriginY();
int MapRightColumn();
int MapBottomRow();

}  // namespace varn
