#include "shell/map_display.h"

#include <cstring>

#include "core/core_services.h"
#include "dungeon/level_map.h"
#include "dungeon/map_colors.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "magic/magic_services.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "shell/hero_turn.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// The hero is drawn as his symbol when he sees himself and is not blind.
bool PlayerShownOnMap() { return (!IsInvisible() || HasProperty(kSeeInvisible)) && !IsBlind(); }
char PlayerSymbol() { return HasCorruption(kCorruptionCreatureOfChaos) ? 'j' : '@'; }

// True when a monster stands on a square of row y from x0 to x1.
bool MonsterOnRow(int y, int x0, int x1) {
    if (!IsOnMap(x0, y) || !IsOnMap(x1, y)) {
        for (int x = x0; x <= x1; ++x)
            if (MonsterAt(x, y)) return true;
        return false;
    }
    return MonsterOnRowOfMap(y, x0, x1);
}

void SetMapHighlight(bool on) { SetHighlightBackground(on ? 1 : 0); }

// Glyph and colour of square i = (x, y) on the map, mixing memory and sight,
// without the player or a visible monster on it.
struct Shown {
    char glyph;
    int colour;
};

inline __attribute__((always_inline)) Shown ShownAt(int i, int x, int y) {
    const int t = LevelMap.MapTiles[i];
    const uint8_t sets = TileSetBits[t];
    const bool door = (sets & kTileDoorBit) != 0;
    const bool wallLike = (sets & (kTilePassableBit | kTileDoorBit)) == 0;
    const bool lit = (LevelMap.FlagMap[i] & kMapFlagLit) != 0;
    const bool torch = LevelMap.TorchLightMap[i] != 0;
    const bool known = LevelMap.KnowledgeMap[i] != 0;
    Shown out{' ', 7};
    if (known && (lit || wallLike || (door && !torch)))
        out.glyph = static_cast<char>(LevelMap.KnowledgeMap[i]);
    else if (torch)
        out.glyph = CellGlyph(x, y, DetectMode::Off);
    else if (LevelMap.VisibilityMap[i])
        out.glyph = '#';
    if (known && (lit || wallLike))
        out.colour = LevelMap.ColorMap[i];
    else if (torch || door)
        out.colour = MapColorAt(x, y);
    return out;
}

// ShownAt for the squares whose look is read off their own maps alone, which
// is most of them; false for those that need the items, features or colours
// of the square worked out (those may change the shimmer of a level).
inline bool PlainShownAt(int i, Shown& out) {
    const uint8_t sets = TileSetBits[LevelMap.MapTiles[i]];
    const bool door = (sets & kTileDoorBit) != 0;
    const bool wallLike = (sets & (kTilePassableBit | kTileDoorBit)) == 0;
    const bool lit = (LevelMap.FlagMap[i] & kMapFlagLit) != 0;
    const bool torch = LevelMap.TorchLightMap[i] != 0;
    const bool known = LevelMap.KnowledgeMap[i] != 0;
    if (known && (lit || wallLike)) {
        out.glyph = static_cast<char>(LevelMap.KnowledgeMap[i]);
        out.colour = LevelMap.ColorMap[i];
        return true;
    }
    if (torch || door) return false;
    out.glyph = LevelMap.VisibilityMap[i] ? '#' : ' ';
    out.colour = 7;
    return true;
}

}  // namespace

char ShownGlyphAt(int x, int y) {
    if (!IsOnMap(x, y)) return ' ';
    return ShownAt(SquareIndex(x, y), x, y).glyph;
}

int ShownColorAt(int x, int y) {
    // Off the map nothing is known, lit or a door.
    if (!IsOnMap(x, y)) return 7;
    return ShownAt(SquareIndex(x, y), x, y).colour;
}

namespace {

struct Appearance {
    char glyph;
    int colour;
    bool highlight;
};

// What DrawCell puts on square i = (x, y) of the map.
inline __attribute__((always_inline)) Appearance AppearanceAt(int i, int x, int y) {
    const bool highlight = LevelMap.VisibilityMap[i] != 0;
    if (x == Player.pcx && y == Player.pcy && PlayerShownOnMap())
        return Appearance{PlayerSymbol(), PCColor(), highlight};
    if (MonsterAt(x, y)) {
        const MonsterLook look = MonsterLookOfSquare(x, y);
        if (look.present && look.hidingMimic && LevelMap.KnowledgeMap[i] != 0)
            return Appearance{look.mimicGlyph ? look.mimicGlyph : ' ', FixedColorAt(x, y), highlight};
        if (look.present && look.visible) return Appearance{look.glyph ? look.glyph : ' ', look.colour, highlight};
    }
    const Shown shown = ShownAt(i, x, y);
    return Appearance{shown.glyph ? shown.glyph : ' ', shown.colour, highlight};
}

}  // namespace

void DrawCell(int x, int y) {
    if (!IsOnMap(x, y) || GameViewCovered()) return;
    const int i = SquareIndex(x, y);
    MoveCursorToMap(x, y);
    const Appearance a = AppearanceAt(i, x, y);
    SetMapHighlight(a.highlight);
    SetColor(a.colour);
    PutChar(static_cast<unsigned char>(a.glyph));
    SetMapHighlight(false);
}

void DrawCellInBatch(CellBatch& batch, int x, int y) {
    if (!IsOnMap(x, y)) return;
    // Nothing the batch draws uncovers the game view or changes the backend.
    if (batch.covered < 0) {
        batch.covered = GameViewCovered() ? 1 : 0;
        batch.canCompare = ScreenRowShadow(0) != nullptr;
    }
    if (batch.covered) return;
    const Appearance a = AppearanceAt(SquareIndex(x, y), x, y);
    const int inverse = a.highlight && HighlightMode ? 1 : 0;
    ++batch.drawn;
    if (batch.canCompare && y != batch.shadowY) {
        batch.shadowY = y;
        batch.shadowRow = ScreenRowShadow(MapScreenRow(y));
    }
    const int byte = static_cast<unsigned char>(a.glyph);
    if (batch.shadowRow != nullptr && x < ScreenRowShadowColumns() && byte >= 32 && byte != 127 &&
        batch.shadowRow[x] == ScreenCellOf(byte, a.colour, inverse)) {
        // Most squares a sight update or a redraw goes over show what they
        // showed: they cost neither a cursor move nor a colour change.
        batch.skipped = true;
        batch.skippedX = x;
        batch.skippedY = y;
        batch.skippedColour = a.colour;
        batch.skippedHighlight = a.highlight;
        return;
    }
    batch.skipped = false;
    if (batch.nextX != x || batch.nextY != y) MoveCursorToMap(x, y);
    if (inverse != batch.inverse || a.colour != batch.colour) {
        SetMapHighlight(a.highlight);
        SetColor(a.colour);
        batch.inverse = inverse;
        batch.colour = a.colour;
    }
    PutChar(static_cast<unsigned char>(a.glyph));
    // At the last column the cursor may wrap; then its place is not known.
    batch.nextX = x + 1 < ScreenWidth ? x + 1 : -1;
    batch.nextY = y;
}

namespace {

// Whether any of the eight bytes from p is set.
inline bool AnyOfEight(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v != 0;
}

// Whether the eight screen cells from p are blanks in grey, as rock nobody
// knows or sees is drawn.
inline bool EightBlanks(const ScreenCell* p) {
    static_assert(sizeof(ScreenCell) == 2);
    const ScreenCell blank = ScreenCellOf(' ', kColorGrey, 0);
    uint16_t one;
    std::memcpy(&one, &blank, sizeof one);
    const uint64_t four = 0x0001000100010001ull * one;
    uint64_t a, b;
    std::memcpy(&a, p, sizeof a);
    std::memcpy(&b, p + 4, sizeof b);
    return a == four && b == four;
}

// Whether one of the squares from i to i + 7 whose mark is set is a door,
// which is drawn with the colour its tile and features work out.
inline bool MarkedDoorAmongEight(int i, const uint8_t* marks) {
    for (int k = 0; k < 8; ++k)
        if (marks[k] && (TileSetBits[LevelMap.MapTiles[i + k]] & kTileDoorBit) != 0) return true;
    return false;
}

}  // namespace

void DrawMarkedCellsInBatch(CellBatch& batch, int y, int xa, int xb, const uint8_t* marks) {
    if (xa >= xb) return;
    if (batch.covered < 0) {
        batch.covered = GameViewCovered() ? 1 : 0;
        batch.canCompare = ScreenRowShadow(0) != nullptr;
    }
    if (batch.covered) return;
    // A square that is neither the player's nor a monster's and shows what
    // its maps say is compared with the screen here, without drawing.
    const ScreenCell* shadowRow = nullptr;
    if (batch.canCompare && IsOnMap(xa, y) && IsOnMap(xb - 1, y) && !MonsterOnRow(y, xa, xb - 1))
        shadowRow = ScreenRowShadow(MapScreenRow(y));
    const int columns = ScreenRowShadowColumns();
    const int compareEnd = shadowRow != nullptr ? std::min(xb, columns) : xa;
    const int playerX = y == Player.pcy ? Player.pcx : -1;
    const int row = SquareIndex(0, y);
    for (int x = xa; x < xb; ++x) {
        if (x + 8 <= xb && !AnyOfEight(marks + x)) {
            x += 7;
            continue;
        }
        // Eight squares at a time where none is seen, lit by the torch or
        // known, nor a marked door: they show blanks, and where the screen
        // shows blanks there, nothing is drawn. Most of a sight update's
        // marks are such rock, marked only because walls are drawn at every
        // update.
        if (x + 8 <= compareEnd && (playerX < x || playerX >= x + 8) && !AnyOfEight(LevelMap.VisibilityMap + row + x) &&
            !AnyOfEight(LevelMap.TorchLightMap + row + x) && !AnyOfEight(LevelMap.KnowledgeMap + row + x) &&
            EightBlanks(shadowRow + x) && !MarkedDoorAmongEight(row + x, marks + x)) {
            x += 7;
            continue;
        }
        if (!marks[x]) continue;
        Shown shown{' ', 7};
        if (shadowRow != nullptr && x != playerX && x < columns && PlainShownAt(row + x, shown)) {
            const bool highlight = LevelMap.VisibilityMap[row + x] != 0;
            const int byte = static_cast<unsigned char>(shown.glyph);
            if (byte >= 32 && byte != 127 &&
                shadowRow[x] == ScreenCellOf(byte, shown.colour, highlight && HighlightMode ? 1 : 0)) {
                ++batch.drawn;
                batch.skipped = true;
                batch.skippedX = x;
                batch.skippedY = y;
                batch.skippedColour = shown.colour;
                batch.skippedHighlight = highlight;
                continue;
            }
        }
        DrawCellInBatch(batch, x, y);
    }
}

void EndCellBatch(CellBatch& batch) {
    if (batch.skipped) {
        // The cursor and colours are left as drawing the last square would
        // have left them (never at the last column: see CellAlreadyShows).
        MoveCursorToMap(batch.skippedX + 1, batch.skippedY);
        SetMapHighlight(batch.skippedHighlight);
        SetColor(batch.skippedColour);
    }
    if (batch.drawn > 0) SetMapHighlight(false);
    batch = CellBatch{};
}

void DrawAllCells() {
    // The whole map drawn gives the screen back to the game view, and
    // leaves no marked square to draw.
    UncoverGameView();
    ClearSquareMarks();
    const int w = MapWidth(), h = MapHeight();
    CellBatch batch;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) DrawCellInBatch(batch, x, y);
    EndCellBatch(batch);
}

void RedrawMap() {
    DrawAllCells();
    RefreshScreen();
}

void DrawPlayerCell() { DrawCell(Player.pcx, Player.pcy); }

void DrawCellUnderPlayer() {
    DrawMarkedSquares();
    const int x = Player.pcx, y = Player.pcy;
    Player.pcx = -1;
    Player.pcy = -1;
    DrawCell(x, y);
    Player.pcx = x;
    Player.pcy = y;
}

void DrawCharAtMapCell(int x, int y, char ch) {
    if (!IsOnMap(x, y) || !IsInView(x, y) || GameViewCovered()) return;
    DrawMarkedSquares();
    MoveCursorToMap(x, y);
    PutChar(static_cast<unsigned char>(ch));
    RefreshScreen();
}

bool ShowFlyingGlyph(int x, int y, char glyph, int colour) {
    if (!IsOnMap(x, y) || !IsInView(x, y) || GameViewCovered()) return false;
    DrawMarkedSquares();
    SetHighlightBackground(1);
    SetColor(colour);
    MoveCursorToMap(x, y);
    PutChar(static_cast<unsigned char>(glyph));
    SetHighlightBackground(0);
    SetColor(kColorGrey);
    RefreshScreen();
    return true;
}

void DrawMarkedSquares() {
    if (!AnySquareMarked()) return;
    // Under a menu nothing is drawn; the redraw that uncovers the view
    // draws every square.
    if (GameViewCovered()) {
        ClearSquareMarks();
        return;
    }
    if (SquareMarks.wholeMap) {
        RedrawMap();
        return;
    }
    const int y0 = SquareMarks.firstRow;
    if (y0 + 1 == SquareMarks.endRow && SquareMarks.first[y0] + 1 == SquareMarks.end[y0]) {
        // One square, as a monster's step or a missile's flight leaves.
        const int x = SquareMarks.first[y0];
        ClearOnlyMark(x, y0);
        DrawCell(x, y0);
        return;
    }
    const int w = MapWidth(), h = std::min<int>(SquareMarks.endRow, MapHeight());
    CellBatch batch;
    for (int y = SquareMarks.firstRow; y < h; ++y) {
        const int first = SquareMarks.first[y], end = std::min<int>(SquareMarks.end[y], w);
        // A row with one mark (a monster's step, a missile's square) is
        // drawn straight away.
        if (end - first == 1)
            DrawCellInBatch(batch, first, y);
        else if (first < end)
            DrawMarkedCellsInBatch(batch, y, first, end, SquareMarks.marks + SquareIndex(0, y));
    }
    EndCellBatch(batch);
    ClearSquareMarks();
}

void BlankMapArea() {
    DrawMarkedSquares();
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

void ShowSensedGlyphs(const SensedGlyph* glyphs, int count) {
    // A detection read from a menu shows its picture in the game's own view.
    UncoverGameViewAfterMenu();
    BlankMapArea();
    for (int i = 0; i < count; ++i) {
        const SensedGlyph& g = glyphs[i];
        if (!IsOnMap(g.x, g.y)) continue;
        SetColor(g.colour);
        MoveCursorToMap(g.x, g.y);
        PutChar(static_cast<unsigned char>(g.glyph));
    }
    SetColor(kColorGrey);
    RefreshScreen();
}

void ShowChaosScreen(int hole) {
    DrawMarkedSquares();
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
                const int ch = 32 + Random(96);
                SetColor(1 + Random(15));
                // Code 127 has no glyph on a terminal; show it as a blank.
                PutChar(ch == 127 ? ' ' : ch);
            }
        }
    MoveCursorToMap(cx, cy);
    SetColor(PCColor());
    PutChar('@');
    Player.pcx = px;
    Player.pcy = py;
    RefreshScreen();
}

}  // namespace varn
