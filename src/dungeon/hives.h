// Hives: the ant nests and beehives of some levels.
#pragma once

#include <cstdint>

#include "core/source.h"

namespace varn {

// The hive types of the level record: a nest of giant ants or a huge beehive.
enum : int32_t { kHiveAnts = 0, kHiveBees = 1 };

// A hive grows no larger than this.
constexpr int32_t kHivePopulationCap = UINT16_MAX;

// A column of the hive type's row: least starting population (0), the bound
// of the starting population and divisor of growth (1), growth period (2),
// spawn divisor (4) and calming chance (5).
int32_t HiveTypeTable(int32_t hiveType, int column);
// The starting population of a hive: at least the first, below the second.
int32_t HiveMinPopulation(int32_t hiveType);
int32_t HiveMaxPopulation(int32_t hiveType);
// One turn in this many a hive of the type sends a creature, at the least;
// an alarmed hive calms down one turn in this many.
int32_t HiveSpawnDivisor(int32_t hiveType);
int32_t HiveCalmChance(int32_t hiveType);
// The feature a hive of the type shows on the map.
int HiveFeature(int32_t hiveType);

// A kick against the beehive at (x, y).
void KickHive(int x, int y);
// Whether a monster type belongs to the current level's hive type (whether
// or not the level has a hive).
bool IsHiveMonsterKind(int32_t type);

// Once a turn: the level's hive grows, calms down and now and then sends
// out a creature, the queen last.
void UpdateHive();
// A monster of the type was harmed or killed by the source: the level's hive
// may take alarm.
void AlarmHive(int type, Source source);
// Every hive creature of the level turns on the monster the harm came from,
// or on the hero for any other harm.
void RouseHiveMonsters(Source source);

}  // namespace varn
