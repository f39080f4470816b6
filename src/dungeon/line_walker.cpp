#include "dungeon/line_walker.h"

#include "core/fatal.h"

namespace varn {

void LineStep::Turn() {
    if (turn == LineTurn::Back) {
        direction = OppositeDirection(direction);
        return;
    }
    int bx = x, by = y, bd = direction;
    BounceBolt(x, y, direction, bx, by, bd);
    x = bx;
    y = by;
    direction = bd;
}

bool IsBoltBlocked(int x, int y) { return !IsPassable(x, y); }

void BounceBolt(int x, int y, int direction, int& outX, int& outY, int& outDirection) {
    if (direction < 0 || direction > 7)
        FatalError("Illegal bounce direction requested (%d, %d -> %d)", x, y, direction);
    outX = x;
    outY = y;
    outDirection = OppositeDirection(direction);
    if (direction % 2 == 0) return;
    const int dx = DirectionDx[direction], dy = DirectionDy[direction];
    const bool sideBlocked = IsBoltBlocked(x - dx, y);   // the square beside it in its row
    const bool aboveBlocked = IsBoltBlocked(x, y - dy);  // and in its column
    if (sideBlocked == aboveBlocked) return;
    // A straight wall: the bolt glances off it, keeping the part of its
    // motion along the wall.
    const int ndx = sideBlocked ? dx : -dx;
    const int ndy = sideBlocked ? -dy : dy;
    if (sideBlocked)
        outX = x - dx;
    else
        outY = y - dy;
    for (int d = 0; d < 8; ++d)
        if (DirectionDx[d] == ndx && DirectionDy[d] == ndy) outDirection = d;
}

}  // namespace varn
