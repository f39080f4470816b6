/*
 * Empties the set of marked squares, either by walking the recorded row and column bounds or by
 * overwriting all of it. MarkSquare widens those bounds around each new mark, which lets the
 * cheaper clearing find them.
 */
#include "dungeon/square_marks.h"

#include <cstring>

#include "core/resets.h"
#include "player/player.h"

namespace varn {

SquareMarkSet SquareMarks = {};

void MarkPlayerSquare() { MarkSquare(Player.pcx, Player.pcy); }

void MarkWholeMap() { SquareMarks.wholeMap = true; }

// Once the rows are laid out anew, SquareIndex may no longer lead to the old marks, so the whole
// array is zeroed.
void ForgetSquareMarks() { SquareMarks = SquareMarkSet{}; }

namespace {
const ResetRegistration kSquareMarksReset{ResetStage::kLevel, "square marks", ForgetSquareMarks};
}  // namespace

void ClearSquareMarks() {
    if (SquareMarks.any) {
        for (int y = SquareMarks.firstRow; y < SquareMarks.endRow; ++y) {
            const int first = SquareMarks.first[y], end = SquareMarks.end[y];
            uint8_t* row = SquareMarks.marks + SquareIndex(0, y);
            // Most rows hold a mark or two: a call to memset would cost more.
            if (end - first <= 8) {
                for (int x = first; x < end; ++x) row[x] = 0;
            } else {
                std::memset(row + first, 0, static_cast<size_t>(end - first));
            }
            SquareMarks.first[y] = SquareMarks.end[y] = 0;
        }
        SquareMarks.firstRow = SquareMarks.endRow = 0;
        SquareMarks.any = false;
    }
    SquareMarks.wholeMap = false;
}

}  // namespace varn
