/*
 * Draws the level map on the terminal square by square. DrawCell settles what a square shows, in
 * the order player, monster, map, and takes the map part from ShownGlyphAt and ShownColorAt, which
 * choose between what LevelMap remembers and what is worked out now. It leaves the refresh to its
 * callers, as RedrawMap does once for the whole map. BlankMapArea, DrawCharAtMapCell and
 * ShowChaosScreen write characters directly and leave the remembered map alone.
 */
#include "dungeon/map_display.h"

#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "player/player.h"
#include "shell/curses_layer.h"
#include "shell/helpers.h"

namespace varn {

char CellGlyph(int x, int y) {
    const MonsterLook look = MonsterLookAt(x, y);
    if (look.present && look.hidingMimic && (IsLit(x, y) || IsTorchLit(x, y))) return look.mimicGlyph;
    // With DetectMode on, torchlight is not enough to show items, so a square lit only by the
    // torch gives its feature or tile instead.
    const bool lightOk = DetectMode ? IsLit(x, y) : (IsLit(x, y) || IsTorchLit(x, y));
    if (SquareHasItems(x, y) && IsPassable(x, y) && lightOk) return TopItemGlyph(x, y);
    if (HasFeature(x, y)) return FeatureGlyph(x, y);
    return TileGlyph(x, y);
}

char ShownGlyphAt(int x, int y) {
    if (IsOnMap(x, y) && IsPlaceKnown(x, y)) {
        const int i = SquareIndex(x, y);
        const int t = LevelMap.MapTiles[i];
        const bool door = IsDoorTileCode(t);
        // The remembered glyph serves lit squares, solid ones, and doors outside the torchlight. A
        // known but unlit passable square falls through, so it goes blank once neither torch nor
        // sight reaches it.
        if (IsLit(x, y) || (!IsPassableTile(t) && !door) || (door && !IsTorchLit(x, y)))
            return static_cast<char>(LevelMap.KnowledgeMap[i]);
    }
    if (IsTorchLit(x, y)) return CellGlyph(x, y);
    if (IsVisible(x, y)) return '#';
    return ' ';
}

int ShownColorAt(int x, int y) {
    if (IsOnMap(x, y) && IsPlaceKnown(x, y)) {
        const int i = SquareIndex(x, y);
        const int t = LevelMap.MapTiles[i];
        if (IsLit(x, y) || (!IsPassableTile(t) && !IsDoorTileCode(t))) return LevelMap.ColorMap[i];
    }
    if (IsTorchLit(x, y) || IsDoorTile(x, y)) return MapColorAtSquare(x, y);
    return 7;
}

void DrawCell(int x, int y) {
    if (!IsOnMap(x, y)) return;
    MoveCursorToMap(x, y);
    SetMapHighlight(IsVisible(x, y));
    char glyph = 0;
    int colour = 7;
    if (x == Player.pcx && y == Player.pcy && PlayerShownOnMap()) {
        colour = PlayerSymbolColour();
        glyph = PlayerSymbol();
    } else {
        const MonsterLook look = MonsterLookAt(x, y);
        // Tested before the visible monster, so that on a known square the disguise wins over the
        // monster's own glyph and colour.
        if (look.present && look.hidingMimic && IsPlaceKnown(x, y)) {
            colour = FixedColorAtSquare(x, y);
            glyph = look.mimicGlyph;
        } else if (look.present && look.visible) {
            colour = look.colour;
            glyph = look.glyph;
        } else {
            colour = ShownColorAt(x, y);
            glyph = ShownGlyphAt(x, y);
        }
    }
    SetColor(colour);
    PutChar(static_cast<unsigned char>(glyph == 0 ? ' ' : glyph));
    SetMapHighlight(false);
}

void DrawAllCells() {
    const int w = MapWidth(), h = MapHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) DrawCell(x, y);
}

void RedrawMap() {
    DrawAllCells();
    RefreshScreen();
}

void DrawPlayerCell() { DrawCell(Player.pcx, Player.pcy); }

void DrawCellUnderPlayer() {
    const int x = Player.pcx, y = Player.pcy;
    // With the player at -1, -1 the position test in DrawCell fails, and the square is drawn as if
    // nobody stood there.
    Player.pcx = -1;
    Player.pcy = -1;
    DrawCell(x, y);
    Player.pcx = x;
    Player.pcy = y;
}

void DrawCharAtMapCell(int x, int y, char ch) {
    if (!IsOnMap(x, y) || !IsInView(x, y)) return;
    MoveCursorToMap(x, y);
    // No colour is set here, so the character takes the one last set.
    PutChar(static_cast<unsigned char>(ch));
    RefreshScreen();
}

void RefreshCellColor(int x, int y) {
    if (!IsOnMap(x, y)) return;
    // The stored colour must change first, because DrawCell may read it back through ShownColorAt.
    LevelMap.ColorMap[SquareIndex(x, y)] = static_cast<uint8_t>(MapColorAtSquare(x, y));
    DrawCell(x, y);
}

void BlankMapArea() {
    SetColor(7);
    SetMapHighlight(false);
    const int w = MapWidth(), h = MapHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            MoveCursorToMap(x, y);
            PutChar(' ');
        }
    RefreshScreen();
}

void ShowChaosScreen(int hole) {
    const int px = Player.pcx, py = Player.pcy;
    const int cx = MapWidth() / 2, cy = MapHeight() / 2;
    Player.pcx = cx;
    Player.pcy = cy;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            MoveCursorToMap(x, y);
            if (hole && Distance(x, y, cx, cy) < 20) {
                SetColor(0);
                PutChar(' ');
            } else {
                // Random(96) gives 0 to 95, so the codes run from 32 to 127.
                const int ch = 32 + Random(96);
                SetColor(1 + Random(15));
                // Code 127 has no glyph on a terminal; show it as a blank.
                PutChar(ch == 127 ? ' ' : ch);
            }
        }
    MoveCursorToMap(cx, cy);
    SetColor(PlayerSymbolColour());
    PutChar('@');
    Player.pcx = px;
    Player.pcy = py;
    RefreshScreen();
}

}  // namespace varn
