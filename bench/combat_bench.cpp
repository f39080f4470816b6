// Close combat: one melee exchange, the hero's blow at a goblin and the
// goblin's answer, messages included (target under 20 us).
#include <benchmark/benchmark.h>

#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/items.h"
#include "player/combat.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"

namespace {

using namespace varn;

// The hero and one goblin stand side by side in a small lit room and trade blows, one call for
// each side per timed pass. The room, the sword and the goblin are set up once, before timing
// starts. Each pass first restores both sides' hit points, so damage does not carry over from one
// pass to the next.
constexpr int32_t kGoblin = 0;

void OneMeleeExchange(benchmark::State& state) {
    UseVirtualTerminal(25, 80);
    ScreenHeight = 25;
    ScreenWidth = 80;
    OpenScreen();
    ClearPlayerRecord();
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    Player.pcst = 1000;
    Player.pcl = 10;
    Player.HitPointDivisor = 1;
    Player.MaxHitPointsBonus = 1000;
    Player.TacticSetting = kTacticNormal;
    SeedRandomState(23);
    InitializeMapper();
    InitializeDungeon();
    InitializeMonsterList();
    InitializeInventory();
    InitializeWeaponSkills();
    Player.mdl = 5;
    Player.sdl = 0;
    Player.LevelTable[5][0].linfo = kLevelTypeOrdinary;
    Player.LevelTable[5][0].depth = 5;
    ClearLevel();
    // Floor covers x 1 to 19 and y 1 to 7, which takes in both the hero's square (4, 4) and the
    // goblin's (5, 4).
    for (int x = 1; x < 20; ++x)
        for (int y = 1; y < 8; ++y) {
            PlaceTile(x, y, kTileRoomFloor);
            SetLit(x, y, true);
        }
    Player.pcx = Player.pcy = 4;
    Item* sword = CreateItem(kItemSword);
    PutItemAtBodyPart(kSlotRightHand, sword);
    Monster* m = CreateMonster(kGoblin);
    m->attitude = kAttitudeAggravated;
    // The loop finds the goblin by this id, so it does not depend on m after PutMonsterAt has been
    // given its address.
    const int32_t id = m->id;
    PutMonsterAt(5, 4, &m);
    // The messages go to the rows as in play; nobody answers their (more).
    SkipMorePrompts = 1;
    MoreSkipLocked = 1;
    for (auto _ : state) {
        Monster* goblin = FindMonsterById(id);
        // Refilled every pass, so that blows cannot add up to a kill over a long run and end the
        // exchange.
        goblin->hitPoints = goblin->maxHitPoints = 1000000;
        goblin->trainingBudget = 0;
        Player.PlayerHitPoints = 1000;
        Player.ActionTookTime = 1;
        // Both calls take the goblin's square: it is the target here and the attacker in the next.
        PlayerMeleeAttack(5, 4);
        MonsterAttacksPlayer(5, 4);
        benchmark::DoNotOptimize(Player.PlayerHitPoints);
    }
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    ResetMonsterList();
    DoneInventory();
    CloseScreen();
}
BENCHMARK(OneMeleeExchange)->Unit(benchmark::kMicrosecond);

}  // namespace
