// Generating the items of a level and describing items.
#include <benchmark/benchmark.h>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/random.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"

namespace {

using namespace varn;

void SetUpItemWorld(int danger) {
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    InitializeSkills();
    SeedRandomState(11);
    InitializeMapper();
    ClearLevel();
    Player.ItemSpecialisation = -1;
    CurrentLevelRecord().linfo = -1;
    CurrentLevelRecord().depth = danger;
    ResetItemGeneration();
    InitializeItemList();
    InitializeInventory();
}

// A level's worth of floor items: 40 random items placed on the map, then
// cleared for the next round (as a level change does).
void GenerateLevelItems(benchmark::State& state) {
    SetUpItemWorld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int k = 0; k < 40; ++k) {
            Item* item = CreateRandomItem();
            PlaceItemAt(Random(MapWidth()), Random(MapHeight()), item);
        }
        ClearItemMap();
        // Artifacts made in this round may come again in the next.
        ResetItemGeneration();
    }
    CloseScreen();
}
BENCHMARK(GenerateLevelItems)->Arg(3)->Arg(25)->Unit(benchmark::kMicrosecond);

void DescribeItems(benchmark::State& state) {
    SetUpItemWorld(20);
    Item* items[16];
    for (Item*& item : items) {
        item = CreateRandomItem();
        item->known = Random(2);
        item->status_known = Random(2);
        if (Random(3) == 0) item->quantity = 7;
    }
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DescribeItem(items[k]));
        k = (k + 1) % 16;
    }
    for (Item* item : items) DeleteItem(item);
    CloseScreen();
}
BENCHMARK(DescribeItems);

}  // namespace
