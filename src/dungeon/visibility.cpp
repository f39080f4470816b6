#include "dungeon/visibility.h"

#include <algorithm>
#include <cstring>

#include "core/resets.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/lines.h"
#include "dungeon/map_display.h"
#include "dungeon/dungeon_services.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"

namespace varn {

int32_t PlayerHasLight = 0;
int32_t SightState[2] = {0, 0};
int32_t DetectMode = 0;
int32_t FullSightRedraw = 0;

namespace {

void ResetSight() {
    PlayerHasLight = 0;
    SightState[0] = SightState[1] = 0;
    FullSightRedraw = 0;
}

const ResetRegistration kSightReset{ResetStage::kLevel, "sight", ResetSight};

void SeeSquare(int x, int y) {
    if (PlayerHasLight && !IsLit(x, y)) {
        SetTorchLit(x, y);
        if (BlocksSight(x, y) || IsDoorTile(x, y)) {
            MakePlaceKnown(x, y, 1);
            MarkSeen(x, y, 1);
        }
    } else if (IsLit(x, y)) {
        MarkSeen(x, y, 1);
    }
}

// The distance of a square from the player in the doubled unit of Distance.
inline int DoubledDistance(int dx, int dy) {
    const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    return ax > ay ? 2 * (ax + ay / 2) : 2 * (ay + ax / 2);
}

// Sight spreads through passable squares seen by their own light or by the torch.
inline bool NeighbourPasses(int i) {
    return (LevelMap.VisibilityMap[i] | LevelMap.TorchLightMap[i]) != 0 &&
           (TileSetBits[LevelMap.MapTiles[i]] & kTilePassableBit) != 0;
}

// Past the first test the neighbour one step towards the player lies on the
// map: it lies between the square and the player, whose own square is seen.
inline void LineOfSightStep(int x, int y, int ring, int radius, int px, int py) {
    if (!IsOnMap(x, y)) return;
    const int dx = px - x, dy = py - y;
    if (DoubledDistance(dx, dy) > radius) return;
    const int i = SquareIndex(x, y);
    if (!SightState[0]) {
        if (ring == 1 && ((LevelMap.FlagMap[i] & kMapFlagLit) != 0 ||
                          (TileSetBits[LevelMap.MapTiles[i]] & kTilePassableBit) == 0))
            MarkSeen(x, y, 1);
        return;
    }
    const int w = MapWidth();
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const int straightX = i + sx, straightY = i + sy * w, diagonal = i + sx + sy * w;
    bool reached = false;
    if (dx == 0) {
        reached = NeighbourPasses(straightY);
    } else if (dy == 0) {
        reached = NeighbourPasses(straightX);
    } else {
        const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        if (ax > ay)
            reached = NeighbourPasses(straightX) || NeighbourPasses(diagonal);
        else if (ax < ay)
            reached = NeighbourPasses(straightY) || NeighbourPasses(diagonal);
        else
            reached = NeighbourPasses(diagonal);
    }
    if (reached) SeeSquare(x, y);
}

void ScanRings(int radius) {
    const int px = Player.pcx, py = Player.pcy;
    if (IsOnMap(px, py)) {
        if (!PlayerHasLight || IsLit(px, py))
            MarkSeen(px, py, 1);
        else
            SetTorchLit(px, py);
    }
    SightState[0] = IsVisible(px, py) || IsTorchLit(px, py);
    const int w = MapWidth(), h = MapHeight();
    for (int i = 1; i <= radius; ++i) {
        const int x0 = std::max(0, px - i), x1 = std::min(w - 1, px + i);
        const int y0 = std::max(0, py - i), y1 = std::min(h - 1, py + i);
        for (int x = x0; x <= x1; ++x) {
            LineOfSightStep(x, y0, i, radius, px, py);
            LineOfSightStep(x, y1, i, radius, px, py);
        }
        for (int y = y0 + 1; y <= y1 - 1; ++y) {
            LineOfSightStep(x0, y, i, radius, px, py);
            LineOfSightStep(x1, y, i, radius, px, py);
        }
    }
}

// Squares whose sight changed are made known in column order, as the squares
// of the window were always gone through (a square's colour may draw on the
// shimmer of the level); drawing them row by row gives the same screen with
// far fewer cursor moves and colour changes (what a square shows depends on
// its own maps only). The last square in column order is drawn once more at
// the end so that the cursor and colours are left as a square-by-square
// redraw in column order leaves them. The marks of the squares to draw stay
// allocated between calls; only the window's are used.
// Whether any of the eight bytes from p is set.
inline bool AnyOfEight(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v != 0;
}

uint8_t redrawMarks[kMaxMapSquares];
int changedSquares[kMaxMapSquares];
bool rowMarked[kMaxMapHeight];

void RedrawWindowChanges(int cx, int cy, int b, bool whole, bool changesOnly) {
    const int w = MapWidth(), h = MapHeight();
    const int xa = whole ? 0 : std::max(0, cx - b), xb = whole ? w : std::min(w, cx + b);
    const int ya = whole ? 0 : std::max(0, cy - b), yb = whole ? h : std::min(h, cy + b);
    int lastX = -1, lastY = -1;
    int changed = 0;
    // Most of the window is rock nobody knows, marked only because walls are
    // drawn at every update: where the screen shows such a square as the
    // blank it is, drawing it would change nothing, and the mark is left
    // off (the same test the drawing makes, done before it; the square
    // still counts for the one drawn last). Not where the backend cannot
    // tell what a cell shows, nor on a row with a monster, which may stand
    // in the rock.
    const bool canCompare = !changesOnly && ScreenRowShadow(0) != nullptr;
    const int shadowColumns = ScreenRowShadowColumns();
    const ScreenCell blank = ScreenCellOf(' ', kColorGrey, 0);
    for (int y = ya; y < yb; ++y) {
        const int row = SquareIndex(0, y);
        const ScreenCell* shadow =
            canCompare && xa < xb && !MonsterOnRow(y, xa, xb - 1) ? ScreenRowShadow(MapScreenRow(y)) : nullptr;
        // The player's square and the last columns are never left unmarked.
        const int playerX = y == Player.pcy ? Player.pcx : -1;
        const int compareEnd = shadow != nullptr ? std::min(xb, shadowColumns) : xa;
        const uint8_t* visible = LevelMap.VisibilityMap + row;
        const uint8_t* torch = LevelMap.TorchLightMap + row;
        const uint8_t* wasVisible = LevelMap.OldVisibilityMap + row;
        const uint8_t* wasTorch = LevelMap.OldTorchLightMap + row;
        const uint8_t* known = LevelMap.KnowledgeMap + row;
        const uint8_t* tiles = LevelMap.MapTiles + row;
        uint8_t* marks = redrawMarks + row;
        bool anyMark = false;
        int lastInRow = -1;
        for (int x = xa; x < xb; ++x) {
            // Eight squares at a time where none is seen, lit by the torch
            // or known, now or before: only their tiles and the screen count.
            if (x + 8 <= compareEnd && (playerX < x || playerX >= x + 8) && !AnyOfEight(visible + x) &&
                !AnyOfEight(torch + x) && !AnyOfEight(wasVisible + x) && !AnyOfEight(wasTorch + x) &&
                !AnyOfEight(known + x)) {
                for (int k = x; k < x + 8; ++k) {
                    const uint8_t sets = TileSetBits[tiles[k]];
                    const bool draw = (sets & (kTileOpaqueBit | kTileDoorBit)) != 0;
                    const bool mark = draw && ((sets & kTileDoorBit) != 0 || !(shadow[k] == blank));
                    marks[k] = mark ? 1 : 0;
                    anyMark = anyMark || mark;
                    if (draw) lastInRow = k;
                }
                x += 7;
                continue;
            }
            const bool now = (visible[x] | torch[x]) != 0;
            const bool then = (wasVisible[x] | wasTorch[x]) != 0;
            bool draw = now != then;
            bool mark = draw;
            if (draw) {
                if (!changesOnly) changedSquares[changed++] = row + x;
            } else if (!changesOnly) {
                const uint8_t sets = TileSetBits[tiles[x]];
                draw = (sets & (kTileOpaqueBit | kTileDoorBit)) != 0 || (wasTorch[x] && !torch[x]);
                mark = draw && (now || (sets & kTileDoorBit) != 0 || known[x] != 0 || x >= compareEnd ||
                                x == playerX || !(shadow[x] == blank));
            }
            marks[x] = mark ? 1 : 0;
            anyMark = anyMark || mark;
            if (draw) lastInRow = x;
        }
        rowMarked[y] = anyMark;
        // Later rows win a tie: the last square in column order.
        if (lastInRow >= 0 && lastInRow >= lastX) {
            lastX = lastInRow;
            lastY = y;
        }
    }
    if (lastX < 0) return;
    // Row order within each column is kept by a stable sort on the column.
    std::stable_sort(changedSquares, changedSquares + changed,
                     [w](int a, int b) { return a % w < b % w; });
    for (int k = 0; k < changed; ++k) MakePlaceKnown(changedSquares[k] % w, changedSquares[k] / w, 1);
    CellBatch batch;
    // A row without a mark has nothing to draw.
    for (int y = ya; y < yb; ++y)
        if (rowMarked[y]) DrawMarkedCellsInBatch(batch, y, xa, xb, redrawMarks + SquareIndex(0, y));
    EndCellBatch(batch);
    DrawCell(lastX, lastY);
}

}  // namespace

void UpdateFieldOfView() {
    DetectMode = 1;
    PlayerHasLight = PlayerCarriesLight() ? 1 : 0;
    SaveOrClearVisibility(0);
    SaveOrClearVisibility(1);
    const bool blind = PlayerIsBlind();
    const bool necklace = blind && PlayerWearsBlessedSightNecklace();
    if (!blind || necklace) {
        int radius = necklace ? 2 : PlayerSightRange() + 1;
        radius = std::max(radius, 2);
        SightState[1] = radius;
        ScanRings(radius);
        const int px = Player.pcx, py = Player.pcy;
        if (IsOnMap(px, py) && !IsLit(px, py)) {
            for (int d = 0; d < 8; ++d) {
                int nx = 0, ny = 0;
                StepInDirection(px, py, nx, ny, d);
                if (IsOnMap(nx, ny) && (BlocksSight(nx, ny) || IsDoorTile(nx, ny))) MakePlaceKnown(nx, ny, 1);
            }
        }
    } else {
        SightState[0] = 0;
    }
    DetectMode = 0;
    RedrawSightChanges();
}

void RedrawSightChanges() {
    const int range = PlayerSightRange();
    const int b = std::max(static_cast<int>(Player.SightRedrawRadius), range + 4);
    Player.SightRedrawRadius = range + 4;
    bool whole = false;
    if (Player.RedoView) {
        Player.RedoView = 0;
        whole = true;
    }
    if (FullSightRedraw) {
        FullSightRedraw = 0;
        whole = true;
    }
    RedrawWindowChanges(Player.pcx, Player.pcy, b, whole, false);
    const int ox = Player.LastPlayerX, oy = Player.LastPlayerY;
    if (std::abs(Player.pcx - ox) > 1 || std::abs(Player.pcy - oy) > 1) {
        RedrawWindowChanges(ox, oy, b, false, true);
        if (IsOnMap(ox, oy) && !IsLit(ox, oy)) DrawCell(ox, oy);
    }
    ResetMapDrawingColours();
}

void MakePlaceKnown(int x, int y, int remember) {
    if (!IsOnMap(x, y)) FatalError("Trying to make a non-existent place known (%d, %d).", x, y);
    const int i = SquareIndex(x, y);
    if (!DetectMode) {
        if ((!IsLit(x, y) && !BlocksSight(x, y) && !LevelMap.TorchLightMap[i]) || PlayerIsBlind()) return;
    }
    const int t = LevelMap.MapTiles[i];
    const bool door = IsDoorTileCode(t);
    const bool show = IsLit(x, y) || (!IsPassableTile(t) && !door) || door || LevelMap.TorchLightMap[i];
    LevelMap.KnowledgeMap[i] = static_cast<uint8_t>(remember == 1 && show ? CellGlyph(x, y) : 0);
    LevelMap.ColorMap[i] = static_cast<uint8_t>(MapColorAtSquare(x, y));
}

bool WasVisible(int x, int y) { return IsOnMap(x, y) && LevelMap.OldVisibilityMap[SquareIndex(x, y)] != 0; }
bool WasTorchLit(int x, int y) { return IsOnMap(x, y) && LevelMap.OldTorchLightMap[SquareIndex(x, y)] != 0; }
void SetTorchLit(int x, int y) {
    if (IsOnMap(x, y)) LevelMap.TorchLightMap[SquareIndex(x, y)] = 1;
}

void MarkSeen(int x, int y, int on) {
    if (!IsOnMap(x, y)) return;
    const int i = SquareIndex(x, y);
    if (!on) {
        LevelMap.VisibilityMap[i] = 0;
        return;
    }
    MakePlaceKnown(x, y, 1);
    if (LevelMap.VisibilityMap[i]) return;
    const int t = LevelMap.MapTiles[i];
    if (IsLit(x, y) || (!IsPassableTile(t) && !IsDoorTileCode(t)) || IsDoorTileCode(t)) LevelMap.VisibilityMap[i] = 1;
}

void ClearVisibilityMaps() {
    std::memset(LevelMap.VisibilityMap, 0, sizeof LevelMap.VisibilityMap);
    std::memset(LevelMap.TorchLightMap, 0, sizeof LevelMap.TorchLightMap);
    std::memset(LevelMap.OldVisibilityMap, 0, sizeof LevelMap.OldVisibilityMap);
    std::memset(LevelMap.OldTorchLightMap, 0, sizeof LevelMap.OldTorchLightMap);
}

void SaveOrClearVisibility(int clear) {
    const size_t n = static_cast<size_t>(MapWidth()) * static_cast<size_t>(MapHeight());
    if (clear) {
        std::memset(LevelMap.VisibilityMap, 0, n);
        std::memset(LevelMap.TorchLightMap, 0, n);
    } else {
        std::memcpy(LevelMap.OldVisibilityMap, LevelMap.VisibilityMap, n);
        std::memcpy(LevelMap.OldTorchLightMap, LevelMap.TorchLightMap, n);
    }
}

bool IsInView(int x, int y) {
    if (!IsOnMap(x, y) || FileOperationRunning() || BuildingLevel || PlayerIsBlind()) return false;
    if (std::abs(x - Player.pcx) <= 1 && std::abs(y - Player.pcy) <= 1 && (BlocksSight(x, y) || IsDoorTile(x, y)))
        return true;
    return IsVisible(x, y);
}

bool ChangeMapKnowledge(MapKnowledgeChange change) {
    DetectMode = 1;
    ClearVisibilityMaps();
    bool changed = false;
    const int w = MapWidth(), h = MapHeight();
    auto apply = [&](int x, int y, int remember, bool draw) {
        const bool known = IsPlaceKnown(x, y);
        if (known != (remember != 0) && IsPassableOrDoor(x, y)) changed = true;
        MakePlaceKnown(x, y, remember);
        if (draw) DrawCell(x, y);
    };
    if (change == MapKnowledgeChange::LearnAll) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) apply(x, y, 1, true);
    } else {
        const int count = w * h / 4;
        for (int i = 0; i < count; ++i) {
            const int x = Random(w), y = Random(h);
            apply(x, y, change == MapKnowledgeChange::LearnQuarter ? 1 : 0, false);
        }
    }
    DetectMode = 0;
    return changed;
}

void ForgetMap() {
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) MakePlaceKnown(x, y, 0);
}

void RevealWholeMap() {
    const int32_t saved = DetectMode;
    DetectMode = 1;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            MakePlaceKnown(x, y, 1);
            DrawCell(x, y);
        }
    DetectMode = saved;
}

bool DetectMapCells(int range) {
    DetectMode = 1;
    ClearVisibilityMaps();
    bool any = false;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (!IsPlaceKnown(x, y) && WithinRangeOfPc(x, y, range)) {
                MakePlaceKnown(x, y, 1);
                DrawCell(x, y);
                any = true;
            }
    DetectMode = 0;
    return any;
}

void ChangeAreaLight(int radius, int on) {
    UpdateFieldOfView();
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!WithinRangeOfPc(x, y, radius)) continue;
            SetLit(x, y, on != 0);
            if (IsVisible(x, y)) {
                const int32_t saved = DetectMode;
                DetectMode = 1;
                MakePlaceKnown(x, y, 1);
                DetectMode = saved;
                DrawCell(x, y);
            }
            if (on) BurnGremlinWithLight(x, y);
        }
    UpdateFieldOfView();
    RedrawMap();
}

void ForceFullSightRedraw() { FullSightRedraw = 1; }

bool IsClearLine(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return true;
    int x = x1, y = y1;
    // A line across the map is never longer than its width plus height.
    for (int steps = 0; steps < 2 * (kMaxMapWidth + kMaxMapHeight); ++steps) {
        StepAlongLine(x, y, x1, y1, x2, y2);
        if (!IsPassable(x, y)) return false;
        if (x == x2 && y == y2) return true;
    }
    return false;
}

}  // namespace varn
