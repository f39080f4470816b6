// The per-turn upkeep: one pass of EndOfTurnUpkeep with the usual conditions
// running (a poison, bleeding, slowness, a speed bonus, a hungry hero who
// regenerates) in the dungeon (target under 10 us), and the same on the
// overland map, where one turn is thirty rounds (target under 100 us).
#include <benchmark/benchmark.h>

#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "monsters/monster_list.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/upkeep.h"
#include "player/weapon_skills.h"

namespace {

using namespace varn;

void SetUpHero(int32_t levelType) {
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    Player.pcl = 10;
    Player.pcc = kFighter;
    Player.HitPointDivisor = 1;
    Player.MaxHitPointsBonus = 100000;
    Player.HitPointRegenInterval = 10;
    Player.PowerRegenInterval = 10;
    Player.Birthday = 7 * 30;
    Player.AttributeTrainingCountdown = 1000;
    Player.SkillTrainingCountdown = 300;
    SeedRandomState(31);
    InitializeMapper();
    InitializeDungeon();
    InitializeMonsterList();
    InitializeInventory();
    EmptySkillSlots();
    InitializeWeaponSkills();
    Player.mdl = 5;
    Player.sdl = 0;
    Player.LevelTable[5][0].linfo = levelType;
    Player.LevelTable[5][0].depth = 5;
    ClearLevel();
    for (int x = 1; x < 20; ++x)
        for (int y = 1; y < 8; ++y) {
            PlaceTile(x, y, kTileRoomFloor);
            SetLit(x, y, true);
        }
    Player.pcx = Player.pcy = 4;
    UpdateFieldOfView();
    SkipMorePrompts = 1;
    MoreSkipLocked = 1;
}

// The conditions of a hero having a bad day, renewed before every pass so that
// none of them runs out.
void RenewConditions() {
    Player.PlayerHitPoints = MaxHitPoints() / 2;
    Player.pcst = 180;  // hungry
    Player.PoisonInterval = 7;
    Player.PoisonStrength = 3;
    Player.BleedingAmount = 1;
    Player.ConditionTimers[kTimerSlowed] = 50;
    Player.SpeedBonusTimer = 50;
    Player.ConditionTimers[kTimerStunned] = 50;
    ++Player.pcmov;
}

void TearDownHero() {
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    ResetUpkeepState();
    ResetMonsterList();
    DoneInventory();
    CloseScreen();
}

void UpkeepPass(benchmark::State& state, int32_t levelType) {
    SetUpHero(levelType);
    for (auto _ : state) {
        RenewConditions();
        EndOfTurnUpkeep();
        ClearMessages();
        benchmark::DoNotOptimize(Player.PlayerHitPoints);
    }
    TearDownHero();
}

void UpkeepInTheDungeon(benchmark::State& state) { UpkeepPass(state, kLevelTypeOrdinary); }
void UpkeepOnTheOverlandMap(benchmark::State& state) { UpkeepPass(state, kLevelTypeWilderness); }
BENCHMARK(UpkeepInTheDungeon)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpkeepOnTheOverlandMap)->Unit(benchmark::kMicrosecond);

}  // namespace
