// The starting population of a deep level and one round of the game clock
// with a level full of monsters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/game_clock.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"

namespace {

using namespace varn;

void SetUpLevel(int depth) {
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
    Player.pcst = 1000;
    Player.PlayerHitPoints = 50;
    Player.pcl = 20;
    SeedRandomState(11);
    InitializeMapper();
    InitializeDungeon();
    InitializeMonsterList();
    Player.mdl = depth;
    Player.sdl = 0;
    Player.LevelTable[depth][0].linfo = -1;
    Player.LevelTable[depth][0].depth = depth;
    Player.LevelTable[depth][0].hthere = 0;
}

// A level of depth 10 that is one open floor, the player in its corner.
void SetUpOpenFloor() {
    SetUpLevel(10);
    ClearLevel();
    for (int x = 1; x < 79; ++x)
        for (int y = 1; y < 19; ++y) PlaceTile(x, y, kTileRoomFloor);
    Player.pcx = Player.pcy = 1;
}

void PopulateDeepLevel(benchmark::State& state) {
    SetUpLevel(40);
    QueueKeys(std::string(50, ' '));
    BuildLevel();
    DeleteAllMonsters();
    int64_t made = 0;
    for (auto _ : state) {
        // A sense of danger asks for a key now and then.
        QueueKeys(std::string(20, ' '));
        PopulateLevel(40);
        state.PauseTiming();
        made += MonsterCount();
        DeleteAllMonsters();
        ClearKeyQueue();
        state.ResumeTiming();
    }
    // The monsters made per call, so a population that went empty shows.
    state.counters["monsters"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    ResetMonsterList();
    CloseScreen();
}
BENCHMARK(PopulateDeepLevel)->Unit(benchmark::kMicrosecond);

void ClockWithHundredMonsters(benchmark::State& state) {
    SetUpOpenFloor();
    for (int i = 0; i < 100; ++i) {
        Monster* m = CreateMonster(0);
        PutMonsterAt(10 + i % 50, 3 + i / 50 * 5, &m);
    }
    Player.BaseSpeed = 100;
    // The monsters that reach the player tell of their blows; nobody reads them.
    SkipMorePrompts = 1;
    MoreSkipLocked = 1;
    state.counters["monsters"] = SpeedListLength();
    for (auto _ : state) benchmark::DoNotOptimize(AdvanceTimeToPlayerTurn());
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    ResetMonsterList();
    CloseScreen();
}
BENCHMARK(ClockWithHundredMonsters)->Unit(benchmark::kMicrosecond);

// Monsters are held by id and looked up again every turn: one look-up among
// 200 monsters, half of them asked for by an id that is gone (target under 50 ns).
void FindMonsterByIdAmongTwoHundred(benchmark::State& state) {
    SetUpOpenFloor();
    std::vector<int32_t> ids;
    for (int i = 0; i < 400; ++i) {
        Monster* m = CreateMonster(0);
        ids.push_back(m->id);
        PutMonsterAt(2 + i % 70, 2 + i / 70, &m);
    }
    // Every second monster dies, so the look-ups both find and miss.
    for (int i = 1; i < 400; i += 2) DeleteMonsterAt(2 + i % 70, 2 + i / 70);
    state.counters["monsters"] = SpeedListLength();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindMonsterById(ids[k]));
        k = (k + 7) % ids.size();
    }
    ResetMonsterList();
    CloseScreen();
}
BENCHMARK(FindMonsterByIdAmongTwoHundred);

}  // namespace
