// Building ordinary levels and updating sight.
#include <benchmark/benchmark.h>

#include "dungeon/dungeon_services.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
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

namespace {

using namespace varn;

void SetUpScreen(int rows, int cols) {
    UseVirtualTerminal(rows, cols);
    ScreenHeight = rows;
    ScreenWidth = cols;
    OpenScreen();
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
    SetUpScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QueueKeys("   ");
        BuildLevel();
        benchmark::ClobberMemory();
    }
    CloseScreen();
}
BENCHMARK(BuildOrdinaryLevel)->Args({25, 80})->Args({60, 127})->Unit(benchmark::kMicrosecond);

void FieldOfView(benchmark::State& state) {
    SetUpScreen(25, 80);
    ClearLevel();
    // 1 a lit room; 0 a dark corridor without light; 2 the same with a torch.
    const bool litRoom = state.range(0) == 1;
    if (state.range(0) == 2) {
        Item* torch = CreateItem(kItemTorch);
        torch->lit = 1;
        PutItemAtBodyPart(kSlotRightHand, torch);
    }
    if (litRoom) {
        BuildRoom(20, 4, 13, 9);
        Player.pcx = 26;
        Player.pcy = 8;
    } else {
        for (int x = 5; x < 75; ++x) {
            PlaceTile(x, 10, kTileCorridor);
            SetLit(x, 10, false);
        }
        Player.pcx = 40;
        Player.pcy = 10;
    }
    Player.LastPlayerX = Player.pcx;
    Player.LastPlayerY = Player.pcy;
    for (auto _ : state) {
        UpdateFieldOfView();
        benchmark::ClobberMemory();
    }
    if (ItemAtBodyPart(kSlotRightHand) != nullptr) DeleteItemAtBodyPart(kSlotRightHand);
    CloseScreen();
}
BENCHMARK(FieldOfView)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
