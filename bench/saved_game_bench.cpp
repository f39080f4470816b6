// Saving and loading a whole game: a fighter with his kit who has been down
// twenty levels of the main dungeon, each built with its monsters and with
// items on its floor. The saved game is written as SAV writes it (synced to
// the disk of the benchmark's temporary home) and read back as a load does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/new_fighter.h"
#include "bench/real_terminal.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monsters.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"
#include "shell/command_loop.h"
#include "shell/save_file.h"

namespace {

using namespace varn;
using bench::BenchHome;

constexpr int kVisitedLevels = 20;
constexpr int kItemsPerLevel = 12;
// Kinds laid on the floors, a few of each class that travels in stacks or alone.
constexpr int32_t kFloorKinds[] = {kItemTravelRation, kItemPotionOfHealing, kItemScrollOfIdentify,
                                   kItemLeatherArmour, kItemSpellBook, kItemPotionOfPoison};

// Every level from 1 to 20 built and left, the hero standing on level 20.
void PlayDownTwentyLevels() {
    UseVirtualTerminal(25, 80);
    ResetPrinterState();
    OpenScreen();
    DoneConfiguration();
    ResetRandomIndices();
    bench::StartNewFighter(11);
    SetPlayerName("Benchmark");
    // The builders' arrival messages wait for a key; blanks answer them.
    QueueKeys(std::string(400, ' '));
    for (int depth = 1; depth <= kVisitedLevels; ++depth) {
        Player.mdl = depth;
        Player.sdl = kBranchMain;
        Player.LevelVisited[depth][kBranchMain] = 1;
        BuildLevel();
        PopulateLevel(CurrentDepth());
        int laid = 0;
        for (int x = 1; x < MapWidth() && laid < kItemsPerLevel; x += 3)
            for (int y = 1; y < MapHeight() && laid < kItemsPerLevel; y += 2)
                if (IsPassable(x, y) && !HasItemsAt(x, y)) {
                    PlaceItemAt(x, y, CreateItem(kFloorKinds[laid % std::size(kFloorKinds)]));
                    ++laid;
                }
        if (depth < kVisitedLevels) SaveTemporaryLevel();
    }
    ClearKeyQueue();
}

std::string SavedGamePath() { return std::string(DirectoryPath(SaveDirectory)) + "/" + SaveFileName(); }

void SaveWholeGame(benchmark::State& state) {
    BenchHome home;
    if (!home.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    PlayDownTwentyLevels();
    for (auto _ : state) SaveGame();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(SavedGamePath()));
    state.counters["monsters"] = static_cast<double>(MonsterCount());
    CloseScreen();
}
BENCHMARK(SaveWholeGame)->Unit(benchmark::kMillisecond);

void LoadWholeGame(benchmark::State& state) {
    BenchHome home;
    if (!home.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    PlayDownTwentyLevels();
    SaveGame();
    const std::string path = SavedGamePath();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        // Every load gives up the saved game; it is put back untimed, and the
        // level files go, as the start of the program removes them before a
        // load.
        state.PauseTiming();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        InitializeSaveFileHandler();
        state.ResumeTiming();
        LoadGame();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    CloseScreen();
}
BENCHMARK(LoadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
