// The detections of monsters and of items on a 127 x 60 map holding 100
// monsters and 300 stacks: the blank map, the picture and its message (under
// 300 us each). The map drawn again after the (more) is the next terminal
// update's, the full redraw that closing a menu costs as well; the second pair
// times it with the detection.
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/helpers.h"
#include "dungeon/level_map.h"
#include "core/core_services.h"
#include "dungeon/square_marks.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/scrolls.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;

// The lit room of the benchmarks with a crowd of monsters and a floor strewn
// with stacks, none of them on the hero's square.
void SetUpCrowdedLevel() {
    varn::bench::SetUpLitRoom(65, 127, true);
    InitializeItemList();
    InitializeInventory();
    int monsters = 0;
    while (monsters < 100) {
        const int x = 1 + Random(MapWidth() - 2), y = 1 + Random(MapHeight() - 2);
        if (MonsterAt(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
        Monster* m = CreateMonster(kGoblin);
        PutMonsterAt(x, y, &m);
        ++monsters;
    }
    int stacks = 0;
    while (stacks < 300) {
        const int x = 1 + Random(MapWidth() - 2), y = 1 + Random(MapHeight() - 2);
        if (HasItemsAt(x, y)) continue;
        PlaceItemAt(x, y, CreateItem(stacks % 2 == 0 ? kItemApple : kItemArrow));
        ++stacks;
    }
}

void TearDownCrowdedLevel() {
    ClearItemMap();
    DoneInventory();
    DoneItemList();
    varn::bench::TearDownLitRoom();
}

// One detection, its marks put aside (detect) or drawn as the update draws them.
void Detect(benchmark::State& state, void (*detect)(), bool redraw) {
    SetUpCrowdedLevel();
    for (auto _ : state) {
        detect();
        if (redraw) {
            ShowMarkedChanges();
        } else {
            ClearSquareMarks();
        }
    }
    TearDownCrowdedLevel();
}

void SenseMonsters() { DetectMonsters(false); }

void DetectMonstersOnACrowdedLevel(benchmark::State& state) { Detect(state, SenseMonsters, false); }
BENCHMARK(DetectMonstersOnACrowdedLevel)->Unit(benchmark::kMicrosecond);

void DetectItemsOnACrowdedLevel(benchmark::State& state) { Detect(state, DetectItems, false); }
BENCHMARK(DetectItemsOnACrowdedLevel)->Unit(benchmark::kMicrosecond);

void DetectMonstersAndRedrawTheMap(benchmark::State& state) { Detect(state, SenseMonsters, true); }
BENCHMARK(DetectMonstersAndRedrawTheMap)->Unit(benchmark::kMicrosecond);

void DetectItemsAndRedrawTheMap(benchmark::State& state) { Detect(state, DetectItems, true); }
BENCHMARK(DetectItemsAndRedrawTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace
