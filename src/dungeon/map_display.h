// Turning the level map into characters on the screen.
#pragma once

namespace varn {

char CellGlyph(int x, int y);
char ShownGlyphAt(int x, int y);
int ShownColorAt(int x, int y);
void DrawCell(int x, int y);
void DrawAllCells();
void RedrawMap();
void DrawPlayerCell();
void DrawCellUnderPlayer();
void DrawCharAtMapCell(int x, int y, char ch);
void RefreshCellColor(int x, int y);
void BlankMapArea();
void ShowChaosScreen(int hole);

}  // namespace varn
