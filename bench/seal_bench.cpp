// The seal of elemental fire opened among 100 monsters on a 127 x 60 level:
// the hero answers the question, the flames reach every monster and the kills
// are counted (target under 200 us). The crowd and the seal are put back
// between runs.
//
// The question waits for Y or N and ignores Escape, so its answer is queued:
// an empty queue answers Escape, and after 50 of them the virtual terminal
// ends the program (status 86). Answering the question also turns the
// skipping of (more) prompts off, so the first (more) is answered with Enter,
// which skips the rest as it would for a player.
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/use_command.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;

// A hundred goblins anywhere on the level, a third of them friendly, and the
// hero on a whole seal with hit points to spare for its flames.
void GatherCrowdAtSeal() {
    DeleteAllMonsters();
    int monsters = 0;
    while (monsters < 100) {
        const int x = 1 + Random(MapWidth() - 2), y = 1 + Random(MapHeight() - 2);
        if (MonsterAt(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
        Monster* m = CreateMonster(kGoblin);
        m->attitude = monsters % 3 == 0 ? kAttitudeFriendly : kAttitudeStandard;
        m->hitPoints = m->maxHitPoints = 20;
        PutMonsterAt(x, y, &m);
        ++monsters;
    }
    PlaceFeature(Player.pcx, Player.pcy, kFeatureClotOfFire);
    Player.PlayerHitPoints = 1000;
    ClearKeyQueue();
    QueueKeys("y\\Cm");
}

void OpenTheFireSealAmongAHundredMonsters(benchmark::State& state) {
    bench::SetUpLitRoom(65, 127, true);
    InitializeItemList();
    InitializeInventory();
    MoreSkipLocked = 0;
    Item* orb = CreateItem(kItemOrbOfFire);
    int64_t killed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GatherCrowdAtSeal();
        state.ResumeTiming();
        ApplyItem(orb, kSlotBackpack);
        state.PauseTiming();
        if (FeatureAt(Player.pcx, Player.pcy) != kFeatureSpentPlace2 || PendingKeyCount() != 0) {
            state.SkipWithError("the seal was not opened as answered");
            break;
        }
        killed += 100 - SpeedListLength();
        state.ResumeTiming();
    }
    state.counters["killed"] = benchmark::Counter(static_cast<double>(killed), benchmark::Counter::kAvgIterations);
    DeleteItem(orb);
    DoneInventory();
    DoneItemList();
    bench::TearDownLitRoom();
}
BENCHMARK(OpenTheFireSealAmongAHundredMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace
