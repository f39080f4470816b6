/*
 * Integer geometry on the square grid: stepping along a straight line between two squares, and
 * naming the compass direction, numbered clockwise from 0 at smaller y.
 */
#include "dungeon/lines.h"

#include <cstdlib>

namespace varn {

void StepAlongLine(int& x, int& y, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    if (ax == 0 && ay == 0) return;
    if (ay == 0) {
        x += sx;
    } else if (ax == 0) {
        y += sy;
    } else if (ax == ay) {
        x += sx;
        y += sy;
    } else if (ax > ay) {
        const int t = std::abs(x - x0);
        x += sx;
        // Recomputed from the start, so rounding never adds up: from (0, 0) to (5, 2), successive
        // steps give y = 0, 0, 1, 1, 2.
        y = y0 + sy * (((t + ax / (ay + 1)) * ay) / ax);
    } else {
        const int t = std::abs(y - y0);
        x = x0 + sx * (((t + ay / (ax + 1)) * ax) / ay);
        y += sy;
    }
}

int DirectionTowards(int x0, int y0, int x1, int y1) {
    if (x0 != x1 && y0 != y1) {
        if (x1 > x0) return y1 > y0 ? 3 : 1;
        return y1 > y0 ? 5 : 7;
    }
    if (y0 == y1 && x0 != x1) return x1 < x0 ? 6 : 2;
    return y1 < y0 ? 0 : 4;
}

}  // namespace varn
