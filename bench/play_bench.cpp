// Play through the real ncurses backend on a pseudo-terminal: a step from the
// key to the screen through the command loop, with the hero carrying his
// starting kit on a built level with its monsters; a level change down and
// back up through the stair commands; a level file written and read back.
// The bytes sent to the terminal are reported beside the time.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "bench/new_fighter.h"
#include "bench/real_terminal.h"
#include "core/config.h"
#include "core/exit.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/message_history.h"
#include "core/print.h"
#include "core/random.h"
#include "core/system.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "shell/map_display.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/creation.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"
#include "shell/command_loop.h"
#include "shell/hero_turn.h"
#include "shell/save_file.h"
#include "shell/stairs.h"
#include "shell/startup.h"
#include "shell/status_rows.h"

namespace {

using namespace varn;
using bench::BenchHome;
using bench::RealTerminal;

// The keys of the standard keymap that step in direction d (DirectionDx order).
char StepKey(int d) {
    for (char key : std::string("12346789")) {
        const int k = key - '1';
        const int dx = k % 3 - 1, dy = 1 - k / 3;
        if (DirectionDx[d] == dx && DirectionDy[d] == dy) return key;
    }
    return '5';
}

// A fighter with his kit, as a new game makes him, on main level `depth`
// built with its monsters; the screen open on the real terminal.
void StartHeroOnBuiltLevel(int depth, uint32_t seed) {
    ResetPrinterState();
    OpenScreen();
    ScreenHeight = ScreenLines();
    ScreenWidth = ScreenColumns();
    InitializeColors();
    DoneConfiguration();
    InitializeMessageBuffer();
    Player.UseStandardKeymap = 1;
    InitializeKeymap();
    bench::StartNewFighter(seed);
    Player.mdl = depth;
    Player.sdl = 0;
    Player.LevelVisited[depth][0] = 1;
    Player.LevelTable[depth][0].linfo = -1;
    Player.LevelTable[depth][0].hthere = 0;
    BuildLevel();
    PopulateLevel(CurrentDepth());
}

// The first square, in reading order, that `fits` and has a neighbour that
// fits too; the direction to it in `d`.
template <typename Fits>
bool FindWalk(Fits fits, int& x, int& y, int& d) {
    for (int sy = 0; sy < MapHeight(); ++sy)
        for (int sx = 0; sx < MapWidth(); ++sx) {
            if (!fits(sx, sy)) continue;
            for (int k = 0; k < 8; ++k)
                if (fits(sx + DirectionDx[k], sy + DirectionDy[k])) {
                    x = sx;
                    y = sy;
                    d = k;
                    return true;
                }
        }
    return false;
}

bool FreeSquare(int x, int y) {
    return IsOnMap(x, y) && IsPassable(x, y) && !MonsterAt(x, y) && !HasItemsAt(x, y) &&
           FeatureAt(x, y) == 0;
}

// The hero on the square, the screen drawn as play begins.
void PlaceHero(int x, int y) {
    Player.pcx = Player.LastPlayerX = Player.PreviousX = x;
    Player.pcy = Player.LastPlayerY = Player.PreviousY = y;
    ClearScreen();
    StatusAllDirty = 1;
    UpdateFieldOfView();
    RedrawMap();
    Player.ActionTookTime = 0;
}

void ReportBytes(benchmark::State& state, RealTerminal& terminal, int64_t before) {
    terminal.Settle();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(terminal.BytesSent() - before), benchmark::Counter::kAvgIterations);
    state.counters["prompts"] = static_cast<double>(terminal.PromptsAnswered());
}

// One pass of the command loop per step key: the key read, the keymap, the
// step, the monsters' turns, the sight update and the one terminal update.
// Arg 1: in a lit room; 0: in a dark corridor.
void StepFromKey(benchmark::State& state) {
    const bool litRoom = state.range(0) == 1;
    RealTerminal terminal(25, 80);
    BenchHome home;
    if (!terminal.ok() || !home.ok()) {
        state.SkipWithError("no pseudo-terminal or temporary directory");
        return;
    }
    terminal.AnswerStalledPrompts();
    int x = -1, y = -1, d = -1;
    bool found = false;
    for (uint32_t seed = 7; seed < 40 && !found; ++seed) {
        // The benchmark library calls this function several times: each call
        // plays on the same level, whatever the earlier ones drew.
        ResetRandomIndices();
        StartHeroOnBuiltLevel(3, seed);
        if (litRoom) {
            found = FindWalk([](int sx, int sy) { return FreeSquare(sx, sy) && IsRoomSquare(sx, sy) && IsLit(sx, sy); },
                             x, y, d);
        } else {
            // The builder lights the corridors of shallow levels; these are
            // made dark, as deeper down.
            for (int sy = 0; sy < MapHeight(); ++sy)
                for (int sx = 0; sx < MapWidth(); ++sx)
                    if (TileAt(sx, sy) == kTileCorridor) SetLit(sx, sy, false);
            found = FindWalk([](int sx, int sy) { return FreeSquare(sx, sy) && TileAt(sx, sy) == kTileCorridor; },
                             x, y, d);
        }
        if (!found) CloseScreen();
    }
    if (!found) {
        state.SkipWithError("no level with such a walk");
        return;
    }
    PlaceHero(x, y);
    const std::string keys[2] = {std::string(1, StepKey(d)), std::string(1, StepKey(OppositeDirection(d)))};
    state.counters["monsters"] = static_cast<double>(MonsterCount());
    int k = 0;
    // The first pass draws the screen whole; the timed ones are steps.
    terminal.Type(keys[k]);
    RunCommandPass();
    terminal.Passed();
    const int64_t before = terminal.BytesSent();
    const int walkX[2] = {x, x + DirectionDx[d]}, walkY[2] = {y, y + DirectionDy[d]};
    for (auto _ : state) {
        // He is here to walk: whatever the monsters do, he lives on and is
        // never hungry, and what a monster killed on his way leaves there is
        // taken away, so that each pass is a step and not the message of what
        // lies there or of his hunger.
        Player.PlayerHitPoints = MaxHitPoints();
        Player.pcst = bench::kNewFighterSatiation;
        if (HasItemsAt(walkX[0], walkY[0]) || HasItemsAt(walkX[1], walkY[1])) {
            state.PauseTiming();
            for (int i = 0; i < 2; ++i)
                if (HasItemsAt(walkX[i], walkY[i])) DeleteItemsAt(walkX[i], walkY[i]);
            state.ResumeTiming();
        }
        k = 1 - k;
        terminal.Type(keys[k]);
        RunCommandPass();
        terminal.Passed();
    }
    ReportBytes(state, terminal, before);
    CloseScreen();
}
BENCHMARK(StepFromKey)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Down the stairs of main level 1 and up again through the command loop, both
// levels already built, so each pass files one level and loads the other.
void LevelChangeDownAndUp(benchmark::State& state) {
    RealTerminal terminal(25, 80);
    BenchHome home;
    if (!terminal.ok() || !home.ok()) {
        state.SkipWithError("no pseudo-terminal or temporary directory");
        return;
    }
    terminal.AnswerStalledPrompts();
    StartHeroOnBuiltLevel(1, 7);
    int x = -1;
    int y = -1;
    FindFeature(kFeatureStairsDown, x, y);
    if (x < 0 || DownLinkLevel(0) < 0) {
        state.SkipWithError("no stairs down on level 1");
        CloseScreen();
        return;
    }
    PlaceHero(x, y);
    // The first descent builds the lower level; the timed ones only load it.
    // The pass that reads '>' ends before the next redraw, so one more pass
    // shows the level the hero arrived on.
    // Each change says where the hero went and waits for a key.
    auto pass = [&terminal](const char* key) {
        terminal.Type(key);
        RunCommandPass();
        terminal.Passed();
    };
    pass("> ");
    pass("< ");
    if (Player.mdl != 1) {
        state.SkipWithError("the stairs did not lead down and back");
        CloseScreen();
        return;
    }
    // Now and then the life of a level puts a prompt before the stairs key,
    // which then answers it; the hero is walked to where he should be, with
    // the clock stopped, and the prompts answered by the watchdog.
    int recoveries = 0;
    auto arriveOn = [&](int level) {
        for (int tries = 0; tries < 10 && Player.mdl != level; ++tries) {
            state.PauseTiming();
            ++recoveries;
            pass(Player.mdl < level ? ">" : "<");
            state.ResumeTiming();
        }
    };
    const int64_t before = terminal.BytesSent();
    for (auto _ : state) {
        Player.PlayerHitPoints = MaxHitPoints();
        pass("> ");
        arriveOn(2);
        pass("< ");
        arriveOn(1);
    }
    ReportBytes(state, terminal, before);
    state.counters["recoveries"] = static_cast<double>(recoveries);
    if (Player.mdl != 1) state.SkipWithError("the round trip did not end on level 1");
    CloseScreen();
}
BENCHMARK(LevelChangeDownAndUp)->Unit(benchmark::kMicrosecond);

// The current level written to its file and read back (no screen).
void LevelFileRoundTrip(benchmark::State& state) {
    BenchHome home;
    UseVirtualTerminal(25, 80);
    // What the level's monsters say as they are made is told in messages
    // nobody reads: each (more) is given a blank.
    SetVirtualKeySource([] { QueueKeys(" "); });
    StartHeroOnBuiltLevel(2, 7);
    char pattern[] = "/tmp/varn-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        state.SkipWithError("no temporary directory");
        SetVirtualKeySource(nullptr);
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
    SetVirtualKeySource(nullptr);
}
BENCHMARK(LevelFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
