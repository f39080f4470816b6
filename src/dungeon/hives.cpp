#include "dungeon/hives.h"

#include "dungeon/level_table.h"
#include "monsters/monster_types.h"
#include "core/print.h"

namespace varn {

// Not built yet: the bees' answer to a kick; the hive only hums.
void KickHive(int, int) { PrintMessage("The hive hums angrily."); }

bool IsHiveMonsterKind(int32_t type) {
    switch (CurrentLevelRecord().ht) {
        case kHiveAnts:
            return type == kMonsterGiantWorkerAnt || type == kMonsterGiantWarriorAnt || type == kMonsterGiantQueenAnt;
        case kHiveBees:
            return type == kMonsterGiantWorkerBee || type == kMonsterGiantWarriorBee || type == kMonsterGiantQueenBee;
        default:
            return false;
    }
}

// Not built yet: the hives' alarm; the hive does not notice.
void AlarmHive(int) {}

}  // namespace varn
