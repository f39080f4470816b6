// One pass of the command loop for a single step, a level file written and
// read back, and a level change down and back up through the stair commands.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "shell/hero_move.h"
#include "shell/hero_turn.h"
#include "core/random.h"
#include "shell/save_file.h"
#include "shell/stairs.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"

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
        Player.ActionTookTime = 1;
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

// The game's data tree under a fresh VARN_HOME, made as start-up makes it.
// The benchmark library calls a benchmark function several times, so the
// tree is made and removed per call, and the working directory is left where
// it was: a directory removed while current makes getcwd fail for every later
// directory save.
class BenchHome {
public:
    BenchHome() {
        char pattern[] = "/tmp/varn-bench-home-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        home_ = pattern;
        setenv("VARN_HOME", home_.c_str(), 1);
        InitializeDirectories();
        InitializeSaveFileHandler();
    }
    ~BenchHome() {
        if (home_.empty()) return;
        DoneSaveFileHandler();  // removes the level files, back to the start directory
        unsetenv("VARN_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
    bool ok() const { return !home_.empty(); }

private:
    std::string home_;
};

// Down the stairs of main level 1 and up again, both levels already built, so
// each pass files one level and loads the other, twice.
void BM_LevelChangeDownAndUp(benchmark::State& state) {
    BenchHome home;
    if (!home.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    DeleteAllMonsters();
    ResetCommandLoopState();
    for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
    Player.HitPointDivisor = 1;
    Player.PlayerHitPoints = 50;
    Player.pcst = 1000;
    SeedRandomState(7);
    InitializeMapper();
    InitializeDungeon();
    Player.mdl = 1;
    Player.sdl = 0;
    QueueKeys(std::string(40, ' '));
    BuildLevel();
    Player.LevelVisited[1][0] = 1;
    int x = -1;
    int y = -1;
    FindFeature(kFeatureStairsDown, x, y);
    if (x < 0 || DownLinkLevel(0) < 0) {
        state.SkipWithError("no stairs down on level 1");
        CloseScreen();
        return;
    }
    Player.pcx = x;
    Player.pcy = y;
    const int lower = DownLinkLevel(0);
    // The first descent builds the lower level; the timed ones only load it.
    DescendCommand();
    AscendCommand();
    if (Player.mdl != 1 || !Player.LevelVisited[lower][DownLinkBranch(0)]) {
        state.SkipWithError("the stairs did not lead down and back");
        CloseScreen();
        return;
    }
    for (auto _ : state) {
        ClearKeyQueue();
        QueueKeys(std::string(40, ' '));  // for any (more) on arrival
        Player.ActionTookTime = 1;
        DescendCommand();
        AscendCommand();
    }
    if (Player.mdl != 1) state.SkipWithError("the round trip did not end on level 1");
    ClearKeyQueue();
    CloseScreen();
}
BENCHMARK(BM_LevelChangeDownAndUp);

}  // namespace
