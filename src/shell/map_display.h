// Turning the level map into characters on the screen. Only the top floor
// draws the map: the rules below mark the squares they change
// (dungeon/square_marks.h), and DrawMarkedSquares draws them at the update.
#pragma once

#include <cstdint>

#include "core/curses_layer.h"

namespace varn {

char ShownGlyphAt(int x, int y);
int ShownColorAt(int x, int y);
void DrawCell(int x, int y);

// Drawing many squares at once, each with the result DrawCell gives it, but
// with cursor moves and colour changes only where they are needed. The
// squares may come in any order; after the last one call EndCellBatch.
struct CellBatch {
    int nextX = -1, nextY = -1;  // where the cursor stands, -1 unknown
    int colour = -1;             // the colour and highlight last set
    int inverse = -1;
    int drawn = 0;
    int covered = -1;         // the game view covered, -1 not yet asked
    bool canCompare = false;  // the screen tells what a cell shows
    int shadowY = -1;         // the map row whose screen cells are at hand
    const ScreenCell* shadowRow = nullptr;
    // The last square was left as it stood on the screen.
    bool skipped = false;
    int skippedX = 0, skippedY = 0, skippedColour = 0;
    bool skippedHighlight = false;
};
void DrawCellInBatch(CellBatch& batch, int x, int y);
void EndCellBatch(CellBatch& batch);
// The squares of map row y from xa to xb - 1 whose marks[x] is set, drawn as
// DrawCellInBatch draws them.
void DrawMarkedCellsInBatch(CellBatch& batch, int y, int xa, int xb, const uint8_t* marks);
void DrawAllCells();
void RedrawMap();
void DrawPlayerCell();
void DrawCellUnderPlayer();
// These draw over the map at once (as ShowFlyingGlyph does,
// dungeon/square_marks.h): the marked squares are drawn first, so that
// drawing them at the next update does not hide what is drawn over them.
void DrawCharAtMapCell(int x, int y, char ch);
// Draws the squares the rules marked and clears the marks (nothing under a
// menu: uncovering the view draws every square).
void DrawMarkedSquares();
// The map area blanked, or filled with the noise of chaos around a hole.
void BlankMapArea();
void ShowChaosScreen(int hole);

}  // namespace varn
