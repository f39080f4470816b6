#include "support/game_world.h"

#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "magic/spells.h"
#include "magic/reading.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_stats.h"
#include "monsters/monsters.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/upkeep.h"
#include "player/skills.h"
#include "player/weapon_skills.h"
#include "core/checksum_io.h"
#include "core/config.h"
#include "dungeon/square_marks.h"
#include "dungeon/weather.h"
#include "shell/command_loop.h"
#include "shell/hero_turn.h"
#include "shell/look_help.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "dungeon/map_colors.h"
#include "core/random.h"
#include "shell/status_rows.h"

namespace varn::test {

void ResetGameWorld(int32_t seed) {
    // Monsters first: a monster's death or removal may still look at the floor.
    ResetMonsterList();
    VaultFillingActive = 0;
    ResetAttacksReceived();
    BuildLevelGroupTables();
    ClearItemMap();
    ForgetSquareMarks();
    DoneInventory();
    InitializeInventory();
    ResetItemGeneration();
    ResetItemKnowledge();
    ResetSpellKnowledge();
    NextItemId = -1;
    ClearPlayerRecord();
    ResetCorruptionOrder();
    ResetUpkeepState();
    LookRecallMonster = -1;
    EmptySkillSlots();
    InitializeWeaponSkills();
    ResetWeather();
    DoneConfiguration();
    ResetCommandLoopState();
    ResetHeroTurnState();
    ResetReadingState();
    ResetStatusRows();
    ResetPCColor();
    ResetRunFlags();
    ResetRandomIndices();
    SeedRandomState(seed);
}

void ResetRunFlags() {
    SaveInProgress = 0;
    FileOperationInProgress = 0;
    GameRunning = 0;
    EndLevelChange();
}

}  // namespace varn::test
