// The per-turn upkeep: one pass of EndOfTurnUpkeep with the usual conditions
// running (a poison, bleeding, slowness, a speed bonus, a hungry hero who
// regenerates) in the dungeon (target under 10 us), and the same on the
// overland map, where one turn is thirty rounds (target under 100 us).
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/print.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/upkeep.h"
#include "player/weapon_skills.h"

namespace {

using namespace varn;

void SetUpHero(int32_t levelType) {
    bench::SetUpLitRoom(25, 80, false);
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    Player.pcc = kFighter;
    Player.HitPointDivisor = 1;
    Player.MaxHitPointsBonus = 100000;
    Player.HitPointRegenInterval = 10;
    Player.PowerRegenInterval = 10;
    Player.Birthday = 7 * 30;
    Player.AttributeTrainingCountdown = 1000;
    Player.SkillTrainingCountdown = 300;
    InitializeInventory();
    EmptySkillSlots();
    InitializeWeaponSkills();
    // Too shallow for the level to corrupt: the passes measure the hero alone.
    CurrentLevelRecord().linfo = levelType;
    CurrentLevelRecord().depth = 5;
    UpdateFieldOfView();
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
    ResetUpkeepState();
    DoneInventory();
    bench::TearDownLitRoom();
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
