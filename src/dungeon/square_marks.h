// The squares of the map whose look may have changed since they were last
// drawn. A rule that changes what a square shows (a monster moves or dies, an
// item falls, a door opens, the sight changes) marks the square and draws
// nothing; the terminal update before each key read and each delay draws the
// marked squares and clears the marks (shell/map_display.cpp). So a square is
// drawn once however often it changed, with what it shows by then. What must
// be seen at once goes through ShowMarkedChanges and ShowFlyingGlyph
// (core/core_services.h).
#pragma once

#include <cstdint>

#include "dungeon/level_map.h"

namespace varn {

struct SquareMarkSet {
    uint8_t marks[kMaxMapSquares];   // 1: the square is drawn at the next update
    int16_t first[kMaxMapHeight];    // the marks of row y lie in [first[y], end[y])
    int16_t end[kMaxMapHeight];
    int16_t firstRow, endRow;        // the rows with marks lie in [firstRow, endRow)
    bool any;                        // some row has marks
    bool wholeMap;                   // every square is drawn at the next update
};
extern SquareMarkSet SquareMarks;

// The marks of row y from xa to xb - 1 are in SquareMarks.marks; only the
// sight update writes whole rows of them at a time.
inline void WidenMarkedRow(int y, int xa, int xb) {
    int16_t& first = SquareMarks.first[y];
    int16_t& end = SquareMarks.end[y];
    if (first >= end) {
        first = static_cast<int16_t>(xa);
        end = static_cast<int16_t>(xb);
    } else {
        if (xa < first) first = static_cast<int16_t>(xa);
        if (xb > end) end = static_cast<int16_t>(xb);
    }
    if (!SquareMarks.any) {
        SquareMarks.firstRow = static_cast<int16_t>(y);
        SquareMarks.endRow = static_cast<int16_t>(y + 1);
        SquareMarks.any = true;
    } else {
        if (y < SquareMarks.firstRow) SquareMarks.firstRow = static_cast<int16_t>(y);
        if (y >= SquareMarks.endRow) SquareMarks.endRow = static_cast<int16_t>(y + 1);
    }
}

inline void MarkSquare(int x, int y) {
    if (!IsOnMap(x, y)) return;
    SquareMarks.marks[SquareIndex(x, y)] = 1;
    WidenMarkedRow(y, x, x + 1);
}

// The player's own square as he stands now.
void MarkPlayerSquare();
// The whole map, as after a change of the light over all of it.
void MarkWholeMap();
inline bool AnySquareMarked() { return SquareMarks.any || SquareMarks.wholeMap; }
// Forgets every mark: the squares are drawn, or nothing shows them.
void ClearSquareMarks();
// The same when (x, y) holds the only mark.
inline void ClearOnlyMark(int x, int y) {
    SquareMarks.marks[SquareIndex(x, y)] = 0;
    SquareMarks.first[y] = SquareMarks.end[y] = 0;
    SquareMarks.firstRow = SquareMarks.endRow = 0;
    SquareMarks.any = false;
}
// Forgets them when the rows of the maps are laid out anew.
void ForgetSquareMarks();

}  // namespace varn
