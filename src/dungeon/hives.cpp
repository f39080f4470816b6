#include "dungeon/hives.h"

#include "core/fatal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_types.h"
#include "core/print.h"

namespace varn {

namespace {

// The least starting population and the bound below which it stays, by hive type.
constexpr int32_t kHiveMinPopulation[kHiveTypeCount] = {10, 20};
constexpr int32_t kHiveMaxPopulation[kHiveTypeCount] = {40, 100};

void CheckHiveType(int32_t t) {
    if (t < 0 || t >= kHiveTypeCount) FatalError("Illegal hive type.");
}

}  // namespace

int32_t HiveMinPopulation(int32_t t) {
    CheckHiveType(t);
    return kHiveMinPopulation[t];
}

int32_t HiveMaxPopulation(int32_t t) {
    CheckHiveType(t);
    return kHiveMaxPopulation[t];
}

int HiveFeature(int32_t t) {
    CheckHiveType(t);
    return t == kHiveAnts ? kFeatureHiveHole : kFeatureBeehive;
}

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

// Not built yet: the hives' growth; a hive neither grows nor spawns.
void UpdateHive() {}

}  // namespace varn
