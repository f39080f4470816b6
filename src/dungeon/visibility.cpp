/*
 * Works out which squares the player sees and turns the result into map memory and redraw marks.
 * UpdateFieldOfView copies the current sight and torch maps to the old ones, clears them, and has
 * sight spread outwards from the player ring by ring. MarkSightChanges then compares old maps with
 * new, marks the squares to draw and records the changed ones through MakePlaceKnown. The torch
 * map holds dark squares reached by the player's own light; the visibility map holds seen squares
 * that are lit, walls or doors. The functions that change map knowledge wholesale write the same
 * memory without tracing sight.
 */
#include "dungeon/visibility.h"

#include <algorithm>
#include <cstring>

#include "core/resets.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/line_walker.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/square_marks.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/checksum_io.h"
#include "dungeon/map_colors.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "player/conditions.h"
#include "player/derived.h"

namespace varn {

int32_t PlayerHasLight = 0;
int32_t SightState[2] = {0, 0};
int32_t FullSightRedraw = 0;

// The first match wins: a hiding mimic on a lit or torch-lit square, then the top item, then the
// feature, then the bare tile.
char CellGlyph(int x, int y, DetectMode mode) {
    if (MonsterAt(x, y)) {
        const MonsterLook look = MonsterLookOfSquare(x, y);
        if (look.present && look.hidingMimic && (IsLit(x, y) || IsTorchLit(x, y))) return look.mimicGlyph;
    }
    // In mode On torch light does not count, so an item on a dark square is passed over and the
    // feature or tile beneath it is returned.
    const bool lightOk = mode == DetectMode::On ? IsLit(x, y) : (IsLit(x, y) || IsTorchLit(x, y));
    if (HasItemsAt(x, y) && IsPassable(x, y) && lightOk) return TopItemGlyph(x, y);
    if (HasFeature(x, y)) return FeatureGlyph(x, y);
    return TileGlyph(x, y);
}

namespace {

void ResetSight() {
    PlayerHasLight = 0;
    SightState[0] = SightState[1] = 0;
    FullSightRedraw = 0;
}

const ResetRegistration kSightReset{ResetStage::kLevel, "sight", ResetSight};

// A dark square reached by the torch goes into the torch map only, unless it blocks sight or is a
// door, which also count as seen. Without a carried light a dark square is left untouched here.
void SeeSquare(int x, int y) {
    if (PlayerHasLight && !IsLit(x, y)) {
        SetTorchLit(x, y);
        if (BlocksSight(x, y) || IsDoorTile(x, y)) {
            MakePlaceKnown(x, y, 1, DetectMode::On);
            MarkSeen(x, y, 1, DetectMode::On);
        }
    } else if (IsLit(x, y)) {
        MarkSeen(x, y, 1, DetectMode::On);
    }
}

// The distance of a square from the player in the doubled unit of Distance.
inline int DoubledDistance(int dx, int dy) {
    // The shorter side is halved before doubling, so the result is always even: (3, 2) gives 2 *
    // (3 + 1) = 8, and both (1, 0) and (1, 1) give 2.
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
    // The radius is in the doubled unit too. With radius 10 a square at (5, 0) or (4, 3) passes
    // with exactly 10, while (4, 4) gives 12 and is dropped.
    if (DoubledDistance(dx, dy) > radius) return;
    const int i = SquareIndex(x, y);
    // When the player's own square is neither seen nor torch-lit, sight does not spread. Only
    // adjacent squares that are lit or impassable are seen, and farther rings add nothing.
    if (!SightState[0]) {
        if (ring == 1 && ((LevelMap.FlagMap[i] & kMapFlagLit) != 0 ||
                          (TileSetBits[LevelMap.MapTiles[i]] & kTilePassableBit) == 0))
            MarkSeen(x, y, 1, DetectMode::On);
        return;
    }
    const int w = MapWidth();
    // The signs point from the square towards the player, so each index below is the square itself
    // moved one step inwards.
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const int straightX = i + sx, straightY = i + sy * w, diagonal = i + sx + sy * w;
    bool reached = false;
    if (dx == 0) {
        reached = NeighbourPasses(straightY);
    } else if (dy == 0) {
        reached = NeighbourPasses(straightX);
    } else {
        // Off the diagonal, sight may arrive along the longer axis or diagonally; on the exact
        // diagonal only the diagonal neighbour counts. For a square 3 right and 1 down of the
        // player these are the squares at (2, 1) and (2, 0). Both belong to the next inner ring,
        // so their result is already final.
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

// The rings must run from the inside out, because LineOfSightStep reads what the ring before it
// wrote into the visibility and torch maps.
void ScanRings(int radius) {
    const int px = Player.pcx, py = Player.pcy;
    if (IsOnMap(px, py)) {
        if (!PlayerHasLight || IsLit(px, py))
            MarkSeen(px, py, 1, DetectMode::On);
        else
            SetTorchLit(px, py);
    }
    // This has to be settled before the first ring, since LineOfSightStep chooses its rule by it.
    // A player on dark floor without a light gets 0 here, because MarkSeen does not set visibility
    // for such a square.
    SightState[0] = IsVisible(px, py) || IsTorchLit(px, py);
    const int w = MapWidth(), h = MapHeight();
    for (int i = 1; i <= radius; ++i) {
        // The bounds are clamped to the map, so near an edge the same border squares can be
        // visited again in later rings.
        const int x0 = std::max(0, px - i), x1 = std::min(w - 1, px + i);
        const int y0 = std::max(0, py - i), y1 = std::min(h - 1, py + i);
        for (int x = x0; x <= x1; ++x) {
            LineOfSightStep(x, y0, i, radius, px, py);
            LineOfSightStep(x, y1, i, radius, px, py);
        }
        // The corners were handled with the top and bottom rows, so the sides leave them out.
        for (int y = y0 + 1; y <= y1 - 1; ++y) {
            LineOfSightStep(x0, y, i, radius, px, py);
            LineOfSightStep(x1, y, i, radius, px, py);
        }
    }
}

// Whether any of the eight bytes from p is set.
inline bool AnyOfEight(const uint8_t* p) {
    // Copying the bytes lets them be tested as one word without needing p to be aligned for a
    // 64-bit read.
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v != 0;
}

// Scratch list of square indices, shared by all calls of MarkWindowChanges. A call adds a square
// at most once, and the static storage keeps a map-sized array off the stack.
int changedSquares[kMaxMapSquares];

// Marks the squares of the window around (cx, cy) that the update must draw:
// those whose sight changed, and (unless only the changes count) walls and
// doors, which are drawn at every update, and squares the torch left. The
// squares whose sight changed are made known in column order, as the squares
// of the window were always gone through (a square's colour may draw on the
// shimmer of the level).
void MarkWindowChanges(int cx, int cy, int b, bool whole, bool changesOnly) {
    const int w = MapWidth(), h = MapHeight();
    // The upper bounds are exclusive: cx = 40 and b = 12 cover columns 28 to 51 on a map wide
    // enough.
    const int xa = whole ? 0 : std::max(0, cx - b), xb = whole ? w : std::min(w, cx + b);
    const int ya = whole ? 0 : std::max(0, cy - b), yb = whole ? h : std::min(h, cy + b);
    int changed = 0;
    for (int y = ya; y < yb; ++y) {
        const int row = SquareIndex(0, y);
        const uint8_t* visible = LevelMap.VisibilityMap + row;
        const uint8_t* torch = LevelMap.TorchLightMap + row;
        const uint8_t* wasVisible = LevelMap.OldVisibilityMap + row;
        const uint8_t* wasTorch = LevelMap.OldTorchLightMap + row;
        const uint8_t* tiles = LevelMap.MapTiles + row;
        uint8_t* marks = SquareMarks.marks + row;
        // These start values mean an empty row: lastMark stays at -1 until something is marked,
        // and then the row is widened by a half-open range.
        int firstMark = xb, lastMark = -1;
        for (int x = xa; x < xb; ++x) {
            // Eight squares at a time where none is seen or lit by the torch,
            // now or before: only walls and doors among them are drawn.
            if (x + 8 <= xb && !AnyOfEight(visible + x) && !AnyOfEight(torch + x) && !AnyOfEight(wasVisible + x) &&
                !AnyOfEight(wasTorch + x)) {
                if (!changesOnly) {
                    for (int k = x; k < x + 8; ++k) {
                        if ((TileSetBits[tiles[k]] & (kTileOpaqueBit | kTileDoorBit)) == 0) continue;
                        marks[k] = 1;
                        firstMark = std::min(firstMark, k);
                        lastMark = k;
                    }
                }
                // The loop's own increment adds the eighth step.
                x += 7;
                continue;
            }
            // Seen and torch-lit count alike, so a square passing from torch light to its own
            // light is no change of sight; the torch test below still has it drawn.
            const bool now = (visible[x] | torch[x]) != 0;
            const bool then = (wasVisible[x] | wasTorch[x]) != 0;
            bool draw = now != then;
            if (draw) {
                // With changesOnly set, squares are marked for drawing but not listed, so their
                // memory stays as it was.
                if (!changesOnly) changedSquares[changed++] = row + x;
            } else if (!changesOnly) {
                draw = (TileSetBits[tiles[x]] & (kTileOpaqueBit | kTileDoorBit)) != 0 || (wasTorch[x] && !torch[x]);
            }
            if (!draw) continue;
            marks[x] = 1;
            firstMark = std::min(firstMark, x);
            lastMark = x;
        }
        if (lastMark >= 0) WidenMarkedRow(y, firstMark, lastMark + 1);
    }
    // Row order within each column is kept by a stable sort on the column.
    std::stable_sort(changedSquares, changedSquares + changed, [w](int a, int b) { return a % w < b % w; });
    // Mode Off leaves the memory of a dark open square alone once the torch has left it, so what
    // was seen there stays remembered.
    for (int k = 0; k < changed; ++k)
        MakePlaceKnown(changedSquares[k] % w, changedSquares[k] / w, 1, DetectMode::Off);
}

}  // namespace

void UpdateFieldOfView() {
    PlayerHasLight = PlayerCarriesLight() ? 1 : 0;
    // The copy must come before the clearing. In the other order the old maps would be empty, and
    // squares that fell out of sight would no longer be found as changes.
    SaveOrClearVisibility(0);
    SaveOrClearVisibility(1);
    const bool blind = IsBlind();
    const bool necklace = blind && PlayerWearsBlessedSightNecklace();
    if (!blind || necklace) {
        // In the doubled unit a radius of 2 reaches just the eight neighbours. That is all a blind
        // player with the necklace sees, and the least that anyone else does.
        int radius = necklace ? 2 : SightRange() + 1;
        radius = std::max(radius, 2);
        SightState[1] = radius;
        ScanRings(radius);
        const int px = Player.pcx, py = Player.pcy;
        // On a dark square the adjacent walls and doors go into memory even where the scan did not
        // see them. This does not set their visibility.
        if (IsOnMap(px, py) && !IsLit(px, py)) {
            for (int d = 0; d < 8; ++d) {
                int nx = 0, ny = 0;
                StepInDirection(px, py, nx, ny, d);
                if (IsOnMap(nx, ny) && (BlocksSight(nx, ny) || IsDoorTile(nx, ny)))
                    MakePlaceKnown(nx, ny, 1, DetectMode::On);
            }
        }
    } else {
        // The maps stay empty for a blind player, and MarkSightChanges still runs so that the
        // squares lost from sight are drawn.
        SightState[0] = 0;
    }
    MarkSightChanges();
}

void MarkSightChanges() {
    const int range = SightRange();
    // The window takes the larger of the last and the present reach, so a shrinking range still
    // clears its former edge. If the range drops from 10 to 4, this call uses 14 and the next one
    // 8.
    const int b = std::max(static_cast<int>(Player.SightRedrawRadius), range + 4);
    Player.SightRedrawRadius = range + 4;
    bool whole = false;
    // Both requests for a whole redraw are used up here and hold for one update.
    if (Player.RedoView) {
        Player.RedoView = 0;
        whole = true;
    }
    if (FullSightRedraw) {
        FullSightRedraw = 0;
        whole = true;
    }
    MarkWindowChanges(Player.pcx, Player.pcy, b, whole, false);
    const int ox = Player.LastPlayerX, oy = Player.LastPlayerY;
    // After a jump of more than one square the window around the new place may miss the old
    // surroundings. They get a second pass for changes only, and the dark square the player left
    // is marked as well.
    if (std::abs(Player.pcx - ox) > 1 || std::abs(Player.pcy - oy) > 1) {
        MarkWindowChanges(ox, oy, b, false, true);
        if (IsOnMap(ox, oy) && !IsLit(ox, oy)) MarkSquare(ox, oy);
    }
}

void MakePlaceKnown(int x, int y, int remember, DetectMode mode) {
    // Coordinates off the map end the program, so callers with unchecked coordinates must test
    // them first, as MarkSeen does.
    if (!IsOnMap(x, y)) FatalError("Trying to make a non-existent place known (%d, %d).", x, y);
    const int i = SquareIndex(x, y);
    if (mode == DetectMode::Off) {
        // In mode Off nothing is written, neither glyph nor colour, for a blind player or for a
        // dark, open square without torch light.
        if ((!IsLit(x, y) && !BlocksSight(x, y) && !LevelMap.TorchLightMap[i]) || IsBlind()) return;
    }
    const int t = LevelMap.MapTiles[i];
    const bool door = IsDoorTileCode(t);
    const bool show = IsLit(x, y) || (!IsPassableTile(t) && !door) || door || LevelMap.TorchLightMap[i];
    // Zero stands for unknown, which is what IsPlaceKnown tests. It is stored when remember is not
    // 1, and also for dark open floor without torch light; the colour is refreshed either way.
    LevelMap.KnowledgeMap[i] = static_cast<uint8_t>(remember == 1 && show ? CellGlyph(x, y, mode) : 0);
    LevelMap.ColorMap[i] = static_cast<uint8_t>(MapColorAt(x, y));
}

void RefreshCellColor(int x, int y) {
    if (!IsOnMap(x, y)) return;
    LevelMap.ColorMap[SquareIndex(x, y)] = static_cast<uint8_t>(MapColorAt(x, y));
    MarkSquare(x, y);
}

bool WasVisible(int x, int y) { return IsOnMap(x, y) && LevelMap.OldVisibilityMap[SquareIndex(x, y)] != 0; }
bool WasTorchLit(int x, int y) { return IsOnMap(x, y) && LevelMap.OldTorchLightMap[SquareIndex(x, y)] != 0; }
void SetTorchLit(int x, int y) {
    if (IsOnMap(x, y)) LevelMap.TorchLightMap[SquareIndex(x, y)] = 1;
}

// Turning a square off clears its visibility but keeps its memory. Turning it on refreshes the
// memory even if the square was already seen, and sets visibility only for lit squares, walls and
// doors.
void MarkSeen(int x, int y, int on, DetectMode mode) {
    if (!IsOnMap(x, y)) return;
    const int i = SquareIndex(x, y);
    if (!on) {
        LevelMap.VisibilityMap[i] = 0;
        return;
    }
    MakePlaceKnown(x, y, 1, mode);
    if (LevelMap.VisibilityMap[i]) return;
    const int t = LevelMap.MapTiles[i];
    if (IsLit(x, y) || (!IsPassableTile(t) && !IsDoorTileCode(t)) || IsDoorTileCode(t)) LevelMap.VisibilityMap[i] = 1;
}

void ClearVisibilityMaps() {
    // This clears the full arrays, whatever the size of the current map, and the old maps with
    // them. The next update therefore takes nothing as seen before.
    std::memset(LevelMap.VisibilityMap, 0, sizeof LevelMap.VisibilityMap);
    std::memset(LevelMap.TorchLightMap, 0, sizeof LevelMap.TorchLightMap);
    std::memset(LevelMap.OldVisibilityMap, 0, sizeof LevelMap.OldVisibilityMap);
    std::memset(LevelMap.OldTorchLightMap, 0, sizeof LevelMap.OldTorchLightMap);
}

void SaveOrClearVisibility(int clear) {
    // Rows are packed at the current map width, so the first width * height bytes are the whole
    // map in use.
    const size_t n = static_cast<size_t>(MapWidth()) * static_cast<size_t>(MapHeight());
    if (clear) {
        std::memset(LevelMap.VisibilityMap, 0, n);
        std::memset(LevelMap.TorchLightMap, 0, n);
    } else {
        std::memcpy(LevelMap.OldVisibilityMap, LevelMap.VisibilityMap, n);
        std::memcpy(LevelMap.OldTorchLightMap, LevelMap.TorchLightMap, n);
    }
}

// Adjacent walls and doors count as in view even when unseen. Elsewhere the visibility map
// decides, so dark floor lit only by the torch does not count.
bool IsInView(int x, int y) {
    if (!IsOnMap(x, y) || FileOperationInProgress != 0 || BuildingLevel || IsBlind()) return false;
    if (std::abs(x - Player.pcx) <= 1 && std::abs(y - Player.pcy) <= 1 && (BlocksSight(x, y) || IsDoorTile(x, y)))
        return true;
    return IsVisible(x, y);
}

bool ChangeMapKnowledge(MapKnowledgeChange change) {
    ClearVisibilityMaps();
    bool changed = false;
    const int w = MapWidth(), h = MapHeight();
    auto apply = [&](int x, int y, int remember) {
        const bool known = IsPlaceKnown(x, y);
        if (known != (remember != 0) && IsPassableOrDoor(x, y)) changed = true;
        MakePlaceKnown(x, y, remember, DetectMode::On);
    };
    if (change == MapKnowledgeChange::LearnAll) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) apply(x, y, 1);
        MarkWholeMap();
    } else {
        // Squares are drawn independently and may repeat, so at most a quarter of the map is
        // touched: 80 by 25 squares give 500 draws.
        const int count = w * h / 4;
        for (int i = 0; i < count; ++i) {
            const int x = Random(w), y = Random(h);
            apply(x, y, change == MapKnowledgeChange::LearnQuarter ? 1 : 0);
        }
    }
    return changed;
}

void ForgetMap() {
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) MakePlaceKnown(x, y, 0, DetectMode::Off);
}

void RevealWholeMap() {
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) MakePlaceKnown(x, y, 1, DetectMode::On);
    MarkWholeMap();
}

// The result is true when at least one square in range was unknown before the call. Squares
// already known keep their glyph and colour.
bool DetectMapCells(int range) {
    ClearVisibilityMaps();
    bool any = false;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (!IsPlaceKnown(x, y) && WithinRangeOfPc(x, y, range)) {
                MakePlaceKnown(x, y, 1, DetectMode::On);
                MarkSquare(x, y);
                any = true;
            }
    return any;
}

void ChangeAreaLight(int radius, int on) {
    // The first update makes IsVisible current for the loop. The second works out sight again
    // under the changed light.
    UpdateFieldOfView();
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!WithinRangeOfPc(x, y, radius)) continue;
            SetLit(x, y, on != 0);
            if (IsVisible(x, y)) MakePlaceKnown(x, y, 1, DetectMode::On);
            if (on) BurnGremlinAt(x, y);
        }
    UpdateFieldOfView();
    MarkWholeMap();
}

void ForceFullSightRedraw() { FullSightRedraw = 1; }

bool IsClearLine(int x1, int y1, int x2, int y2) {
    // A square always has a clear line to itself, even if it is impassable.
    if (x1 == x2 && y1 == y2) return true;
    bool clear = false;
    // A line across the map is never longer than its width plus height.
    const Line line{.x = x1, .y = y1, .targetX = x2, .targetY = y2, .range = 2 * (kMaxMapWidth + kMaxMapHeight),
                    .aim = LineAim::Line};
    WalkLine(line, [&](const LineStep& at) {
        // The target must be passable too, since this test comes before the arrival test. If the
        // walk ends short of the target, the result stays false.
        if (!IsPassable(at.x, at.y)) return false;
        clear = at.x == x2 && at.y == y2;
        return !clear;
    });
    return clear;
}

}  // namespace varn
