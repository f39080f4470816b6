#include "monsters/monster_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "dungeon/level_map.h"
#include "monsters/monster_list.h"
#include "player/player.h"

namespace varn {

namespace {

enum : uint8_t { kCellFree = 0, kCellBlocked = 1, kCellMonster = 2, kCellPlayer = 3 };
constexpr int kUnreached = 1000;
// Diagonals first, then north, south, east, west.
constexpr int kPathDirectionOrder[8] = {1, 3, 7, 5, 0, 4, 2, 6};
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct PathWindow {
    int originX = 0, originY = 0;
    uint8_t cells[kPathWindow][kPathWindow];  // column outer
    int32_t bestDepth[kPathWindow][kPathWindow];
};
PathWindow Window;

int WindowOrigin(int monster, int player) {
    const int spread = std::max(0, kPathWindow - 1 - std::abs(player - monster));
    return std::max(0, std::min(monster, player) - spread / 2);
}

bool InWindow(int cx, int cy) { return cx >= 0 && cx < kPathWindow && cy >= 0 && cy < kPathWindow; }

}  // namespace

void SearchPathStep(int firstX, int firstY, int cellX, int cellY, int depth, int& best, int& stepX, int& stepY) {
    if (!InWindow(cellX, cellY)) return;
    const uint8_t cell = Window.cells[cellX][cellY];
    if (cell == kCellBlocked || cell == kCellMonster) return;
    if (depth > best || depth >= Window.bestDepth[cellX][cellY]) return;
    if (!IsOnMap(Window.originX + cellX, Window.originY + cellY)) return;
    Window.bestDepth[cellX][cellY] = depth;
    if (cell == kCellPlayer) {
        if (depth < best) {
            best = depth;
            stepX = firstX;
            stepY = firstY;
        }
        return;
    }
    for (int d : kPathDirectionOrder)
        SearchPathStep(firstX, firstY, cellX + kDx[d], cellY + kDy[d], depth + 1, best, stepX, stepY);
}

bool PathStepTowardsPlayer(const Monster* m, int x, int y, int& stepX, int& stepY) {
    const int px = Player.pcx, py = Player.pcy;
    Window.originX = WindowOrigin(x, px);
    Window.originY = WindowOrigin(y, py);
    for (int i = 0; i < kPathWindow; ++i)
        for (int j = 0; j < kPathWindow; ++j) {
            const int mx = Window.originX + i, my = Window.originY + j;
            uint8_t cell = kCellFree;
            if (mx == px && my == py) cell = kCellPlayer;
            else if (mx == x && my == y) cell = kCellMonster;
            else if (!CanMonsterEnter(m, mx, my) || MonsterAt(mx, my) || TileAt(mx, my) == kTileMapEdge) cell = kCellBlocked;
            Window.cells[i][j] = cell;
            Window.bestDepth[i][j] = kUnreached;
        }
    int best = kUnreached;
    int cellStepX = -1, cellStepY = -1;
    const int cx = x - Window.originX, cy = y - Window.originY;
    for (int d : kPathDirectionOrder) {
        const int nx = cx + kDx[d], ny = cy + kDy[d];
        SearchPathStep(nx, ny, nx, ny, 1, best, cellStepX, cellStepY);
    }
    if (cellStepX < 0) {
        stepX = stepY = -1;
        return false;
    }
    stepX = cellStepX + Window.originX;
    stepY = cellStepY + Window.originY;
    return true;
}

}  // namespace varn
