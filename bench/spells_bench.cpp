// What the spell menu and the log ask for every known spell: the cost of all
// 47 for a Wizard of level 20 who knows them all, on a level of twelve rooms
// with the hero in the last (target under 5 us for the 47).
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/curses_layer.h"
#include "dungeon/rooms.h"
#include "magic/spells.h"
#include "player/player.h"

namespace {

using namespace varn;

void CostOfEverySpell(benchmark::State& state) {
    bench::SetUpLitRoom(25, 80, false);
    ResetSpellKnowledge();
    Player.pcc = kWizard;
    Player.pcl = 20;
    for (int32_t s = 0; s < kSpellCount; ++s) AddSpellMemory(s, 20 + 5 * s);
    // The hero stands in the last room the look-up finds.
    for (int k = 0; k < 12; ++k) CreateRoom(1 + 6 * k, 1, 5 + 6 * k, 4);
    Room* last = CreateRoom(Player.pcx - 2, Player.pcy - 2, Player.pcx + 2, Player.pcy + 2);
    last->permanent_feature = kRoomFeatureItchingAir;
    for (auto _ : state) {
        int64_t total = 0;
        for (int32_t s = 0; s < kSpellCount; ++s) total += GetSpellCost(s);
        benchmark::DoNotOptimize(total);
    }
    ClearLevel();
    ResetSpellKnowledge();
    CloseScreen();
}
BENCHMARK(CostOfEverySpell)->Unit(benchmark::kMicrosecond);

}  // namespace
