// The living level: a growth step of the bushes over a whole 127 x 60 level,
// and a step on the overland road with the encounter check that follows it.
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "core/curses_layer.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "bench/new_fighter.h"
#include "bench/real_terminal.h"
#include "shell/hero_move.h"
#include "dungeon/level_table.h"
#include "dungeon/level_builder.h"
#include "dungeon/visibility.h"
#include "dungeon/wilderness_encounters.h"
#include "core/helpers.h"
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

// A fighter on the overland road, twenty squares east of the deep tunnel,
// steps west and east again: the move and the encounter check's rolls on the
// square reached (none is met, so that the hero stays on the road; the sight
// update after a step is the command loop's, measured by StepFromKey).
void OverlandStep(benchmark::State& state) {
    bench::BenchHome home;
    if (!home.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    UseVirtualTerminal(25, 80);
    OpenScreen();
    ScreenHeight = std::min(25, ScreenLines());
    ScreenWidth = std::min(80, ScreenColumns());
    bench::StartNewFighter(11);
    Player.mdl = kWildernessLevel;
    Player.sdl = kWildernessBranch;
    BuildLevel();
    int x = -1, y = -1;
    FindTile(kTileDeepTunnel, x, y);
    Player.pcx = Player.LastPlayerX = x + 20;
    Player.pcy = Player.LastPlayerY = y;
    UpdateFieldOfView();
    const int start = Player.pcx;
    EncountersSuspended = 1;
    MoveHeroTo(start - 1, Player.pcy, 0, 6);
    const bool walked = Player.pcx == start - 1;
    MoveHeroTo(start, Player.pcy, 0, 2);
    EncountersSuspended = 0;
    if (!walked || Player.pcx != start) {
        state.SkipWithError("the hero does not walk the road");
        CloseScreen();
        return;
    }
    int d = 6;
    for (auto _ : state) {
        EncountersSuspended = 1;
        MoveHeroTo(Player.pcx + (d == 6 ? -1 : 1), Player.pcy, 0, d);
        EncountersSuspended = 0;
        // The check itself, with its rolls, on the square he reached.
        benchmark::DoNotOptimize(HostileEncounterChance(TileAt(Player.pcx, Player.pcy)) < Random(1000) + 1);
        d = d == 6 ? 2 : 6;
    }
    CloseScreen();
}
BENCHMARK(OverlandStep)->Unit(benchmark::kMicrosecond);

}  // namespace
