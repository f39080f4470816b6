// Fifty fluffy balls dipped into blessed water on a lit level of 127 x 60:
// every free square in the balls' reach is counted, and the creatures that
// jump out are placed (target under 2 ms). The creatures go between runs.
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/curses_layer.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/dipping.h"
#include "monsters/monster_list.h"
#include "player/player.h"

namespace {

using namespace varn;

void FiftyFluffyBallsBurst(benchmark::State& state) {
    bench::SetUpLitRoom(65, 127, true);
    Item* balls = CreateItem(kItemFluffyBall);
    balls->quantity = 50;
    Item* water = CreateItem(kItemPotionOfWater);
    water->status = kStatusBlessed;
    for (auto _ : state) {
        DipExplosion(balls, water);
        state.PauseTiming();
        DeleteAllMonsters();
        state.ResumeTiming();
    }
    DeleteItem(balls);
    DeleteItem(water);
    ClearLevel();
    CloseScreen();
}
BENCHMARK(FiftyFluffyBallsBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
