// The world a new game starts from, for the benchmarks that play: the tables
// set up, the dungeon laid out, and a human fighter with his kit, weapon
// skills, hit points, skills and experience table. The screen is the
// caller's, and so is the level he stands on.
#pragma once

#include <cstdint>

#include "core/random.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "player/creation.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"
#include "shell/command_loop.h"

namespace varn::bench {

// The satiation a new fighter is given.
inline constexpr int32_t kNewFighterSatiation = 1000;

inline void StartNewFighter(uint32_t seed) {
    ClearPlayerRecord();
    DeleteAllMonsters();
    ResetCommandLoopState();
    SeedRandomState(seed);
    InitializeMapper();
    InitializeMonsterList();
    InitializeMonsterMemory();
    InitializeItemList();
    InitializeInventory();
    InitializeWeaponSkills();
    InitializeMonsterInventories();
    InitializeDungeon();
    Player.pcc = kFighter;
    Player.pcr = kHuman;
    Player.pcl = 1;
    Player.HitPointDivisor = 1;
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    InitializePlayerState();
    StartingKitMode = 1;
    GiveStartingKit();
    StartingKitMode = 0;
    UncurseAndKnowCarried();
    GiveStartingWeaponSkills();
    RollStartingHitPoints();
    InitializeSkills();
    ComputeExperienceTable();
    Player.pcst = kNewFighterSatiation;
}

}  // namespace varn::bench
