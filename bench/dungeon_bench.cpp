// Building ordinary levels, and updating sight on the real terminal backend
// (the squares that change drawn and sent, once per update).
#include <benchmark/benchmark.h>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/level_type_builders.h"
#include "monsters/monster_generation.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/random.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"
#include "core/curses_layer.h"
#include "bench/real_terminal.h"

namespace {

using namespace varn;

void SetUpScreen(int rows, int cols) {
    if (IsVirtualTerminal()) SetVirtualTerminalSize(rows, cols);
    OpenScreen();
    ScreenHeight = std::min(rows, ScreenLines());
    ScreenWidth = std::min(cols, ScreenColumns());
    InitializeColors();
    ClearPlayerRecord();
    // Keen eyes: the widest sight an ordinary level gives without magic.
    Player.CurrentAttributes[kPerception] = 15;
    SeedRandomState(7);
    InitializeMapper();
    InitializeDungeon();
    InitializeItemList();
    InitializeInventory();
    InitializeMonsterList();
    Player.mdl = 2;
    Player.sdl = 0;
    Player.LevelTable[2][0].linfo = -1;
    Player.LevelTable[2][0].hthere = 0;
}

void BuildOrdinaryLevel(benchmark::State& state) {
    UseVirtualTerminal(25, 80);
    SetUpScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QueueKeys("   ");
        BuildLevel();
        benchmark::ClobberMemory();
    }
    CloseScreen();
}
BENCHMARK(BuildOrdinaryLevel)->Args({25, 80})->Args({60, 127})->Unit(benchmark::kMicrosecond);

// Building a special level of each type at 80 x 25, on the level and branch
// the dungeon's layout gives it (so its stairs follow their links), with the
// population it gets when it is entered.
void BuildSpecialLevel(benchmark::State& state) {
    UseVirtualTerminal(25, 80);
    SetUpScreen(25, 80);
    const int type = static_cast<int>(state.range(0));
    // A few types are there in some layouts only.
    for (int layout = 1; layout <= 50 && CurrentLevelType() != type; ++layout) {
        SeedRandomState(layout);
        InitializeDungeon();
        for (int l = 0; l < kDungeonLevels; ++l)
            for (int b = 0; b < kDungeonBranches; ++b)
                if (LevelRecordAt(l, b).linfo == type) {
                    Player.mdl = l;
                    Player.sdl = b;
                }
    }
    if (CurrentLevelType() != type) {
        state.SkipWithError("the layout has no level of this type");
        CloseScreen();
        return;
    }
    for (auto _ : state) {
        QueueKeys("   ");
        BuildLevel();
        if (!BuilderPopulatesLevel(type)) PopulateLevel(CurrentDepth());
        benchmark::ClobberMemory();
    }
    CloseScreen();
}
BENCHMARK(BuildSpecialLevel)
    ->ArgName("type")
    ->DenseRange(0, 16)
    ->DenseRange(19, 21)
    ->DenseRange(24, 28)
    ->DenseRange(30, 54)
    ->Arg(63)->Arg(64)->Arg(65)->Arg(67)->Arg(68)->Arg(69)->Arg(70)->Arg(71)->Arg(77)->Arg(78)->Arg(79)
    ->Arg(80)->Arg(81)->Arg(82)->Arg(83)->Arg(84)->Arg(85)
    ->Unit(benchmark::kMicrosecond);

// A sight update after a step: 1 in a lit room, 0 in a dark corridor without
// light, 2 the same with a torch; on a terminal of rows x columns.
void FieldOfView(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(1)), cols = static_cast<int>(state.range(2));
    bench::RealTerminal terminal(rows, cols);
    if (!terminal.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    SetUpScreen(rows, cols);
    ClearLevel();
    const bool litRoom = state.range(0) == 1;
    if (state.range(0) == 2) {
        Item* torch = CreateItem(kItemTorch);
        torch->lit = 1;
        PutItemAtBodyPart(kSlotRightHand, torch);
    }
    int x = 0, y = 0;
    if (litRoom) {
        BuildRoom(20, 4, 13, 9);
        x = 26;
        y = 8;
    } else {
        for (int cx = 5; cx < 75; ++cx) {
            PlaceTile(cx, 10, kTileCorridor);
            SetLit(cx, 10, false);
        }
        x = 40;
        y = 10;
    }
    Player.pcx = Player.LastPlayerX = x;
    Player.pcy = Player.LastPlayerY = y;
    UpdateFieldOfView();
    UpdateTerminal(true);
    const int64_t before = terminal.BytesSent();
    int step = 1;
    for (auto _ : state) {
        // A step east and back, and the screen brought up to date.
        Player.LastPlayerX = Player.pcx;
        Player.pcx += step;
        step = -step;
        UpdateFieldOfView();
        UpdateTerminal(true);
    }
    terminal.Settle();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(terminal.BytesSent() - before), benchmark::Counter::kAvgIterations);
    if (ItemAtBodyPart(kSlotRightHand) != nullptr) DeleteItemAtBodyPart(kSlotRightHand);
    CloseScreen();
}
BENCHMARK(FieldOfView)
    ->Args({1, 25, 80})
    ->Args({0, 25, 80})
    ->Args({2, 25, 80})
    ->Args({1, 60, 127})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
