// The earthquake of the spell (a third of the squares come down, the most of
// any earthquake) over a 127 x 60 map in view of the hero, with a hundred
// monsters on it: under 3 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/lit_room.h"
#include "dungeon/level_map.h"
#include "items/item_lists.h"
#include "magic/wands.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;

void EarthquakeOnAWideLevel(benchmark::State& state) {
    varn::bench::SetUpLitRoom(65, 127, true);
    // A goblin on every twelfth square of every sixth row: a hundred of them.
    std::vector<int32_t> ids;
    for (int y = 3; y < MapHeight() - 1; y += 6)
        for (int x = 3; x < MapWidth() - 1 && ids.size() < 100; x += 12) {
            Monster* m = CreateMonster(kGoblin);
            ids.push_back(m->id);
            PutMonsterAt(x, y, &m);
        }
    state.counters["monsters"] = static_cast<double>(ids.size());
    for (auto _ : state) {
        // Each round meets the same crowd on a floor without stones.
        state.PauseTiming();
        ClearItemMap();
        Player.PlayerHitPoints = 2000000000;
        for (int32_t id : ids)
            if (Monster* m = FindMonsterById(id)) m->hitPoints = m->maxHitPoints = 2000000000;
        state.ResumeTiming();
        CauseEarthquake(nullptr);
        benchmark::ClobberMemory();
    }
    ClearItemMap();
    varn::bench::TearDownLitRoom();
}
BENCHMARK(EarthquakeOnAWideLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
