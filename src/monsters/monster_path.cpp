#include "monsters/monster_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "dungeon/level_map.h"
#include "monsters/monster_list.h"
#include "player/player.h"

namespace varn {

namespace {

constexpr int kCells = kPathWindow * kPathWindow;
constexpr int16_t kUnreached = 1000;
// Diagonals first, then north, south, east, west.
constexpr int kPathDirectionOrder[8] = {1, 3, 7, 5, 0, 4, 2, 6};
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

int WindowOrigin(int monster, int player) {
    const int spread = std::max(0, kPathWindow - 1 - std::abs(player - monster));
    return std::max(0, std::min(monster, player) - spread / 2);
}

bool InWindow(int cx, int cy) { return cx >= 0 && cx < kPathWindow && cy >= 0 && cy < kPathWindow; }

}  // namespace

// A depth-first walk of every path from each first step in turn, keeping a
// first step only for a strictly shorter path, answers with the first step, in
// the direction order, of the shortest paths there are. That is found here in
// one sweep: the steps from every free cell of the window to the
// player (a breadth-first search outwards from him), then the first of the
// monster's neighbours with the fewest.
bool PathStepTowardsPlayer(const Monster* m, int x, int y, int& stepX, int& stepY) {
    stepX = stepY = -1;
    const int px = Player.pcx, py = Player.pcy;
    const int ox = WindowOrigin(x, px), oy = WindowOrigin(y, py);
    const int pcx = px - ox, pcy = py - oy;
    if (!InWindow(pcx, pcy)) return false;

    bool open[kPathWindow][kPathWindow];
    int16_t steps[kPathWindow][kPathWindow];
    for (int i = 0; i < kPathWindow; ++i)
        for (int j = 0; j < kPathWindow; ++j) {
            const int mx = ox + i, my = oy + j;
            steps[i][j] = kUnreached;
            // The monster's own square and squares it may not pass are closed.
            open[i][j] = !(mx == x && my == y) && CanMonsterEnter(m, mx, my) && !MonsterAt(mx, my) &&
                         TileAt(mx, my) != kTileMapEdge;
        }
    open[pcx][pcy] = true;

    int16_t queue[kCells];
    int head = 0, tail = 0;
    steps[pcx][pcy] = 0;
    queue[tail++] = static_cast<int16_t>(pcx * kPathWindow + pcy);
    while (head < tail) {
        const int cell = queue[head++];
        const int cx = cell / kPathWindow, cy = cell % kPathWindow;
        const int16_t next = static_cast<int16_t>(steps[cx][cy] + 1);
        for (int d = 0; d < 8; ++d) {
            const int nx = cx + kDx[d], ny = cy + kDy[d];
            if (!InWindow(nx, ny) || !open[nx][ny] || steps[nx][ny] != kUnreached) continue;
            steps[nx][ny] = next;
            queue[tail++] = static_cast<int16_t>(nx * kPathWindow + ny);
        }
    }

    int best = kUnreached;
    for (int d : kPathDirectionOrder) {
        const int nx = x - ox + kDx[d], ny = y - oy + kDy[d];
        if (!InWindow(nx, ny) || !open[nx][ny] || steps[nx][ny] >= best) continue;
        best = steps[nx][ny];
        stepX = nx + ox;
        stepY = ny + oy;
    }
    return stepX >= 0;
}

}  // namespace varn
