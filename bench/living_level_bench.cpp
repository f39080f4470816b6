// The living level: a growth step of the bushes over a whole 127 x 60 level.
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "core/curses_layer.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "player/player.h"

namespace {

using namespace varn;

// One lit floor from wall to wall, with square blocks of four bushes, each
// of which keeps its three neighbours, so that every step finds them all.
void GrowBushes(benchmark::State& state) {
    UseVirtualTerminal(65, 127);
    OpenScreen();
    ScreenHeight = std::min(65, ScreenLines());
    ScreenWidth = std::min(127, ScreenColumns());
    ClearPlayerRecord();
    SeedRandomState(7);
    InitializeMapper();
    InitializeDungeon();
    Player.mdl = 5;
    Player.sdl = 0;
    ClearLevel();
    for (int x = 1; x < MapWidth() - 1; ++x)
        for (int y = 1; y < MapHeight() - 1; ++y) {
            PlaceTile(x, y, kTileRoomFloor);
            SetLit(x, y, true);
        }
    for (int x = 2; x + 1 < MapWidth() - 1; x += 4)
        for (int y = 2; y + 1 < MapHeight() - 1; y += 4)
            for (int k = 0; k < 4; ++k) PlaceFeature(x + k % 2, y + k / 2, kFeatureFloweringBush);
    SetLevelFlag(kLevelHasBushes);
    Player.pcx = 1;
    Player.pcy = 1;
    for (auto _ : state) {
        GrowVegetationStep();
        benchmark::ClobberMemory();
    }
    CloseScreen();
}
BENCHMARK(GrowBushes)->Unit(benchmark::kMicrosecond);

}  // namespace
