// Hives: the ant nests and beehives of some levels.
#pragma once

#include <cstdint>

namespace varn {

// The hive types of the level record: a nest of giant ants or a huge beehive.
enum : int32_t { kHiveAnts = 0, kHiveBees = 1 };

// The starting population of a hive: at least the first, below the second.
int32_t HiveMinPopulation(int32_t hiveType);
int32_t HiveMaxPopulation(int32_t hiveType);
// The feature a hive of the type shows on the map.
int HiveFeature(int32_t hiveType);

// A kick against the beehive at (x, y).
void KickHive(int x, int y);
// Whether a monster type belongs to the current level's hive type (whether
// or not the level has a hive).
bool IsHiveMonsterKind(int32_t type);

// A monster of the type was harmed or killed: the level's hive may take alarm.
void AlarmHive(int type);
// Once per turn: the hive of the current level grows and sends out its creatures.
void UpdateHive();

}  // namespace varn
