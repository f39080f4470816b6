// One pass of the command loop for a single step, and a level change down
// and back up (level file out, level file in).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "shell/curses_layer.h"
#include "shell/helpers.h"
#include "shell/hero_move.h"
#include "shell/hero_turn.h"
#include "shell/random.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "shell/system.h"
#include "shell/virtual_terminal.h"

namespace {

using namespace varn;

void SetUpLevel() {
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    Player.CurrentAttributes[kPerception] = 15;
    Player.HitPointDivisor = 1;
    Player.PlayerHitPoints = 50;
    Player.pcst = 1000;
    SeedRandomState(7);
    InitializeMapper();
    InitializeDungeon();
    Player.mdl = 2;
    Player.sdl = 0;
    Player.LevelTable[2][0].linfo = -1;
    Player.LevelTable[2][0].hthere = 0;
    QueueKeys("     ");
    BuildLevel();
    int x = -1;
    int y = -1;
    FindFeature(kFeatureStairsUp, x, y);
    Player.pcx = x;
    Player.pcy = y;
    UpdateFieldOfView();
}

// A step to a passable neighbour and back, each a full pass of the loop.
void StepPass(benchmark::State& state) {
    SetUpLevel();
    int d = 0;
    while (d < 8 && !IsPassable(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d])) ++d;
    if (d == 8) {
        state.SkipWithError("no free neighbour");
        return;
    }
    for (auto _ : state) {
        ActionTookTime = 1;
        MoveHeroTo(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d], 0, d);
        RedrawForTurn();
        RunTurnAfterAction();
        d = OppositeDirection(d);
        ClearKeyQueue();
    }
    CloseScreen();
}
BENCHMARK(StepPass);

// The current level written to its file and read back.
void LevelFileRoundTrip(benchmark::State& state) {
    SetUpLevel();
    char pattern[] = "/tmp/varn-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    SetDirectoryPath(TemporaryDirectory, dir);
    for (auto _ : state) {
        SaveTemporaryLevel();
        LoadTemporaryLevel();
    }
    RemoveFile((std::string(dir) + "/" + TemporaryLevelFileName(2, 0)).c_str());
    rmdir(dir);
    CloseScreen();
}
BENCHMARK(LevelFileRoundTrip);

}  // namespace
