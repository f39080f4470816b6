// Turning the level map into characters on the screen.
#pragma once

namespace varn {

char CellGlyph(int x, int y);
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
};
void DrawCellInBatch(CellBatch& batch, int x, int y);
void EndCellBatch(CellBatch& batch);
void DrawAllCells();
void RedrawMap();
void DrawPlayerCell();
void DrawCellUnderPlayer();
void DrawCharAtMapCell(int x, int y, char ch);
// A flying thing drawn on the square in the colour on the highlight
// background (a bolt, a breath, a missile); true when the player sees the
// square and so the glyph.
bool DrawHighlightedAtMapCell(int x, int y, char glyph, int colour);
void RefreshCellColor(int x, int y);
void BlankMapArea();
void ShowChaosScreen(int hole);

}  // namespace varn
