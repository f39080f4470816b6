// The target selection screen and the path it draws (the lines themselves
// are dungeon/lines.h).
#pragma once

namespace varn {

// Draws (draw 1) or erases (draw 0) the path from (x0, y0) towards (x1, y1):
// squares past the first `range` are red, the end and a visible obstacle show
// an X, and the path ends at the first visible square that blocks movement.
void TraceTargetLine(int x0, int y0, int x1, int y1, int range, int draw);

// The target selection screen. Returns the chosen square, or (-1, -1) when
// cancelled. The monsters to cycle through are the player's companions when
// `companions` is set, else all others. Choosing a monster's square locks it
// as the target (Player.LastTarget) for the next selection.
void SelectTarget(int& x, int& y, int range, int companions);

}  // namespace varn
