// Monster behaviour: one full round of turns of a hundred monsters chasing the
// hero on an 80 x 25 level (target under 200 us), and the tracker's path
// search for one monster (target under 10 us).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/lit_room.h"
#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_list.h"
#include "monsters/monster_path.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;
constexpr int32_t kStalker = 74;  // finds its path round walls

void SetUpRoom() { varn::bench::SetUpLitRoom(25, 80, false); }
void TearDownRoom() { varn::bench::TearDownLitRoom(); }

void HundredMonstersChaseTheHero(benchmark::State& state) {
    SetUpRoom();
    // A hundred goblins after the hero, all within their sight of him.
    std::vector<std::pair<int, int>> start;
    for (int dy = -7; dy <= 7 && start.size() < 100; ++dy)
        for (int dx = -8; dx <= 8 && start.size() < 100; ++dx) {
            if ((dx + dy) % 2 != 0 || (dx == 0 && dy == 0)) continue;
            start.push_back({Player.pcx + dx, Player.pcy + dy});
        }
    std::vector<int32_t> ids;
    for (const auto& [x, y] : start) {
        Monster* m = CreateMonster(kGoblin);
        m->attitude = kAttitudeAggravated;
        ids.push_back(m->id);
        PutMonsterAt(x, y, &m);
    }
    state.counters["monsters"] = static_cast<double>(ids.size());
    for (auto _ : state) {
        // Every round starts from the same crowd, so that it measures the chase
        // and not a ring of monsters standing round the hero.
        state.PauseTiming();
        for (size_t i = 0; i < ids.size(); ++i) {
            Monster* m = FindMonsterById(ids[i]);
            ClearMonsterMapAt(m->x, m->y);
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            Monster* m = FindMonsterById(ids[i]);
            SetMonsterMapAt(start[i].first, start[i].second, m);
            m->energy = 1000;
        }
        state.ResumeTiming();
        for (int32_t id : ids)
            if (Monster* m = FindMonsterById(id)) benchmark::DoNotOptimize(ExecuteMonsterTurn(m));
    }
    TearDownRoom();
}
BENCHMARK(HundredMonstersChaseTheHero)->Unit(benchmark::kMicrosecond);

void PathSearchForOneMonster(benchmark::State& state) {
    SetUpRoom();
    // A wall between the tracker and the hero with a gap at its far end.
    const int wallX = Player.pcx - 3;
    for (int y = Player.pcy - 6; y <= Player.pcy + 5; ++y) PlaceTile(wallX, y, kTileRoomWall);
    Monster* m = CreateMonster(kStalker);
    m->attitude = kAttitudeAggravated;
    PutMonsterAt(wallX - 3, Player.pcy, &m);
    int sx = -1, sy = -1;
    for (auto _ : state) benchmark::DoNotOptimize(PathStepTowardsPlayer(m, m->x, m->y, sx, sy));
    state.counters["found"] = sx >= 0 ? 1 : 0;
    TearDownRoom();
}
BENCHMARK(PathSearchForOneMonster)->Unit(benchmark::kMicrosecond);

}  // namespace
