/*
 * Builds a maze level in a fixed order on a map first filled with permanent rock. CarveMaze cuts a
 * maze without loops, BuildMazeLevel then opens some walls and, on the higher maze numbers, blocks
 * some corridors, and after that come stairs, the emperor's group and hidden traps. The squares
 * for these changes are mostly found by handing FindRandomSquare a test function and, where
 * needed, a StairRule as its context. The order matters because each step reads the tiles,
 * features and monsters left by the earlier ones.
 */
#include "dungeon/mazes.h"

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"

namespace varn {

namespace {

// Leaves out the outer border, so the tests below can look at all four neighbours without leaving
// the map.
bool IsInside(int x, int y) { return x > 0 && y > 0 && x < MapWidth() - 1 && y < MapHeight() - 1; }

// A wall square between two corridors in a line, that opening joins them.
bool IsMazeOpening(int x, int y, void*) {
    if (!IsInside(x, y) || TileAt(x, y) != kTilePermanentRock) return false;
    const bool across = TileAt(x - 1, y) == kTilePermanentRock && TileAt(x + 1, y) == kTilePermanentRock &&
                        TileAt(x, y - 1) == kTileCorridor && TileAt(x, y + 1) == kTileCorridor;
    const bool along = TileAt(x, y - 1) == kTilePermanentRock && TileAt(x, y + 1) == kTilePermanentRock &&
                       TileAt(x - 1, y) == kTileCorridor && TileAt(x + 1, y) == kTileCorridor;
    return across || along;
}

// Accepts only a straight piece of corridor, with rock on two opposite sides and corridor on the
// other two. Bends, junctions and dead ends fail both tests.
bool IsBlockableCorridor(int x, int y, void*) {
    if (!IsInside(x, y) || TileAt(x, y) != kTileCorridor) return false;
    const bool across = TileAt(x - 1, y) == kTilePermanentRock && TileAt(x + 1, y) == kTilePermanentRock &&
                        TileAt(x, y - 1) == kTileCorridor && TileAt(x, y + 1) == kTileCorridor;
    const bool along = TileAt(x, y - 1) == kTilePermanentRock && TileAt(x, y + 1) == kTilePermanentRock &&
                       TileAt(x - 1, y) == kTileCorridor && TileAt(x + 1, y) == kTileCorridor;
    return across || along;
}

struct StairRule {
    int awayX = -1, awayY = -1;  // the stairs this one must keep away from, -1 none
};

bool IsStairCorridor(int x, int y, void* context) {
    // The context must point to a StairRule; a negative awayX alone switches the distance test
    // off.
    const StairRule* rule = static_cast<const StairRule*>(context);
    if (TileAt(x, y) != kTileCorridor || HasFeature(x, y) || MonsterAt(x, y)) return false;
    return rule->awayX < 0 || !WithinRange(x, y, rule->awayX, rule->awayY, 20);
}

void PlaceMazeStairs(int feature, int awayFeature) {
    StairRule rule;
    if (awayFeature != 0) FindFeature(awayFeature, rule.awayX, rule.awayY);
    int x = -1, y = -1;
    if (!FindRandomSquare(0, 0, MapWidth() - 1, MapHeight() - 1, IsStairCorridor, &rule, x, y)) {
        // A maze too small to keep the stairs apart still gets them.
        rule.awayX = -1;
        if (!FindRandomSquare(0, 0, MapWidth() - 1, MapHeight() - 1, IsStairCorridor, &rule, x, y)) return;
    }
    PlaceFeature(x, y, feature);
}

bool IsEmperorSquare(int x, int y, void* context) {
    const StairRule* away = static_cast<const StairRule*>(context);
    // Keeps two squares from each edge: x runs from 2 to MapWidth() - 3, so the mages' diagonal
    // squares, from 1 to MapWidth() - 2, never touch the border.
    if (!(x > 1 && x <= MapWidth() - 3 && y > 1 && y <= MapHeight() - 3)) return false;
    if (TileAt(x, y) != kTileCorridor || HasFeature(x, y) || MonsterAt(x, y)) return false;
    // The context here is an array of two StairRules, not a single one as in IsStairCorridor.
    for (int i = 0; i < 2; ++i)
        if (away[i].awayX >= 0 && WithinRange(x, y, away[i].awayX, away[i].awayY, 20)) return false;
    return true;
}

void PlaceMinotaurEmperor() {
    StairRule away[2];
    FindFeature(kFeatureStairsUp, away[0].awayX, away[0].awayY);
    FindFeature(kFeatureStairsDown, away[1].awayX, away[1].awayY);
    const int w = MapWidth(), h = MapHeight();
    int x = -1, y = -1;
    // During the first hundred fitting squares the emperor keeps away from the
    // stairs; after that any fitting square will do.
    StairRule none[2];
    int fitting = 0;
    bool found = false;
    for (int i = 0; i < 100000 && !found; ++i) {
        const int cx = Random(w), cy = Random(h);
        if (!IsEmperorSquare(cx, cy, none)) continue;
        ++fitting;
        // Squares are counted in fitting whether or not they are far enough from the stairs, so
        // the 101st one that fits is taken even right beside them.
        if (fitting > 100 || IsEmperorSquare(cx, cy, away)) {
            x = cx;
            y = cy;
            found = true;
        }
    }
    // Reached when 100000 random draws gave no square; this last search ignores the stairs as
    // well.
    if (!found && !FindRandomSquare(0, 0, w - 1, h - 1, IsEmperorSquare, none, x, y)) return;
    CreateMonsterOnSquare(kMonsterMinotaurEmperor, x, y, kAttitudeAmbushing);
    const int dx[4] = {-1, 1, -1, 1}, dy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const int mx = x + dx[i], my = y + dy[i];
        if (MonsterAt(mx, my)) continue;
        // The diagonal squares are often rock in a maze, so each is turned into corridor before
        // its mage is put there.
        PlaceTile(mx, my, kTileCorridor);
        CreateMonsterOnSquare(kMonsterMinotaurMage, mx, my, kAttitudeAmbushing);
    }
}

}  // namespace

int MazeLevelNumber() {
    // Tested before the branch, so the labyrinth centre is 7 wherever it lies. Otherwise -1 means
    // that the level has no maze number.
    if (CurrentLevelType() == kLevelTypeLabyrinthCentre) return 7;
    if (Player.sdl != kBranchMazes) return -1;
    switch (Player.mdl) {
        case 2: return 1;
        case 3: case 9: return 2;
        case 4: case 10: case 11: case 17: return 3;
        case 5: case 12: case 13: case 18: case 19: return 4;
        case 6: case 14: case 15: case 16: case 20: return 5;
        case 7: case 21: case 22: return 6;
        case 8: FatalError("Invalid maze level: %d/%d", Player.mdl, Player.sdl);
        default: return -1;
    }
}

void CarveMaze(int x, int y) {
    // The back-tracker runs on an explicit stack so that the largest maps do
    // not depend on the depth of the call stack; the draws are the same.
    static int stackX[kMaxMapSquares / 4 + 8], stackY[kMaxMapSquares / 4 + 8];
    const int w = MapWidth(), h = MapHeight();
    int top = 0;
    PlaceTile(x, y, kTileCorridor);
    stackX[top] = x;
    stackY[top] = y;
    ++top;
    while (top > 0) {
        const int cx = stackX[top - 1], cy = stackY[top - 1];
        int open[4];
        int count = 0;
        // Rock two squares away marks a cell not yet visited, which is why the map must be filled
        // with rock beforehand. The limits keep the border whole: from x = 3 the cell at 1 can
        // still be reached, from x = 1 nothing to the left can.
        if (cx >= 3 && TileAt(cx - 2, cy) == kTilePermanentRock) open[count++] = 6;
        if (cx + 2 < w - 1 && TileAt(cx + 2, cy) == kTilePermanentRock) open[count++] = 2;
        if (cy >= 3 && TileAt(cx, cy - 2) == kTilePermanentRock) open[count++] = 0;
        if (cy + 2 < h - 1 && TileAt(cx, cy + 2) == kTilePermanentRock) open[count++] = 4;
        // A dead end: dropping the top cell goes back to the one before it, and the maze is done
        // when the start itself is dropped.
        if (count == 0) {
            --top;
            continue;
        }
        const int d = open[Random(count)];
        int mx = 0, my = 0, nx = 0, ny = 0;
        StepInDirection(cx, cy, mx, my, d);
        StepInDirection(mx, my, nx, ny, d);
        // Both the wall between the cells and the new cell are opened, which joins the new cell to
        // the maze by exactly one way.
        PlaceTile(mx, my, kTileCorridor);
        PlaceTile(nx, ny, kTileCorridor);
        stackX[top] = nx;
        stackY[top] = ny;
        ++top;
    }
}

void BuildMazeLevel() {
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) PlaceTile(x, y, kTilePermanentRock);
    CarveMaze(1, 1);

    // Two to four openings. Each joins two corridors that were already connected, so it adds a
    // loop; one in three is hidden behind a secret door.
    const int openings = Random(3) + 2;
    for (int i = 0; i < openings; ++i) {
        int x = -1, y = -1;
        if (!FindRandomSquare(0, 0, w - 1, h - 1, IsMazeOpening, nullptr, x, y)) break;
        PlaceTile(x, y, Random(3) == 0 ? kTileSecretDoor : kTileCorridor);
    }

    if (MazeLevelNumber() > 3) {
        // Three to seven walls, from maze number 4 upwards. An opening made above as plain
        // corridor can be closed again here.
        const int walls = Random(5) + 3;
        for (int i = 0; i < walls; ++i) {
            int x = -1, y = -1;
            if (!FindRandomSquare(0, 0, w - 1, h - 1, IsBlockableCorridor, nullptr, x, y)) break;
            PlaceTile(x, y, kTileMazeWall);
        }
    }

    // Each up staircase is placed before its down staircase, which looks it up to keep its
    // distance. The two pairs take no account of each other.
    const bool up = HasUpLink(0), up2 = HasUpLink(1);
    if (up) PlaceMazeStairs(kFeatureStairsUp, 0);
    if (HasDownLink(0)) PlaceMazeStairs(kFeatureStairsDown, up ? kFeatureStairsUp : 0);
    if (up2) PlaceMazeStairs(kFeatureStairsUp2, 0);
    if (HasDownLink(1)) PlaceMazeStairs(kFeatureStairsDown2, up2 ? kFeatureStairsUp2 : 0);

    // Must follow the stairs, whose squares the emperor's search avoids.
    if (CurrentLevelType() == kLevelTypeLabyrinthCentre) PlaceMinotaurEmperor();

    // Traps come last and skip squares with a feature or a monster, so they cannot replace stairs.
    // About one in fifteen of the remaining corridor squares gets one.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (TileAt(x, y) == kTileCorridor && !MonsterAt(x, y) && !HasFeature(x, y) && Random(15) == 0)
                PlaceFeature(x, y, kFeatureHiddenTrap);
}

}  // namespace varn
