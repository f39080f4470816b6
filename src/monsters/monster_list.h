// The live monsters of the current level: the monster map (one record per
// square at most), the speed list the game clock walks, the level's monster
// count, the id counter, the kill counters, the follower slots and travellers,
// and the two save records of monsters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "monsters/monster_types.h"
#include "monsters/monsters.h"

namespace varn {

constexpr int kFollowerSlots = 8;
constexpr int kMaxTravellers = 100;

// The record on a square, nullptr when none (or outside the map).
Monster* MonsterMapAt(int x, int y);

extern int32_t LevelMonsterCount;
extern int32_t tuid;  // the next monster id, from 1
extern int32_t PlayerKillsByType[NUM_MONSTER_TYPES];
extern int32_t DeathsByType[NUM_MONSTER_TYPES];
extern int32_t WyrmNameIndex;
// Followers waiting off the level and monsters that left it; both own their
// records (which are on no speed list).
extern Monster* FollowerSlots[kFollowerSlots];
extern Monster* Travellers[kMaxTravellers];
extern int32_t TravellerTotal;
// Frees the record in a follower slot with its inventory and empties the slot.
void DeleteFollower(int slot);

// Records.
Monster* AllocateMonster();
Monster* CopyMonster(const Monster* m);
void DeleteMonster(Monster** m);
// Gives a record on the speed list its id; FindMonsterById finds it by it.
void AssignMonsterId(Monster* m, int32_t id);

// Map.
bool MonsterAt(int x, int y);
// MonsterAt of any square of row y from x0 to x1, all on the map.
bool MonsterOnRowOfMap(int y, int x0, int x1);
void PutMonsterAt(int x, int y, Monster** m);
void SetMonsterMapAt(int x, int y, Monster* m);
void ClearMonsterMapAt(int x, int y);
void RemoveMonsterAt(int x, int y);
void DeleteMonsterAt(int x, int y);
int32_t MonsterCount();
void IncrementMonsterCount();
void DecrementMonsterCount();
Monster* FindMonsterOfTypeOnMap(int32_t type);
Monster* AdjacentMonsterOfType(int32_t type, int x, int y);
Monster* FindAdjacentMonsterOfType(int32_t type);
bool AnyCompanionOnLevel();
Monster* ArenaOpponent();

// Speed list.
void AddToSpeedList(Monster* m);
void RemoveFromSpeedList(Monster* m);
void RewindSpeedList();
Monster* NextInSpeedList();
bool SpeedListAtEnd();
// The live record with the id (never a byte copy), nullptr when none; constant time.
Monster* FindMonsterById(int32_t id);
// Whether the id index holds exactly the records of the speed list (tests and soak runs).
bool MonsterIdIndexAgrees();
Monster* FindMonsterOfType(int32_t type);
int CountBeasts(bool companions);
Monster* NthBeast(int n, bool companions);
void SortSpeedListByDistance();
Monster* FindHostileForGuards();
Monster* FindShopkeeper(int& x, int& y);
int SpeedListLength();
// Visits every record of the speed list in list order without moving the
// clock's cursor; the visitor must not add or delete monsters.
void ForEachInSpeedList(const std::function<void(Monster*)>& visit);

// Kill counters.
int32_t PlayerKillsOfType(int32_t type);
int32_t DeathsOfType(int32_t type);
void CountDeath(int32_t type);

// Save records: the level file's monsters (a count, then the records) and the
// saved game's monster data (kill counts, name and id counters, the waiting
// followers and the travellers). The FILE forms run on a stream of their own.
void SaveLevelMonsters(RecordStream& out);
void RestoreLevelMonsters(RecordStream& in);
void SaveMonsterData(RecordStream& out);
void RestoreMonsterData(RecordStream& in);
void SaveLevelMonsters(std::FILE* file);
void RestoreLevelMonsters(std::FILE* file);
void SaveMonsterData(std::FILE* file);
void RestoreMonsterData(std::FILE* file);

// Puts every global of the monster list back to its start (tests): all
// records freed, map and lists empty, counters zero, tuid 1.
void ResetMonsterList();

}  // namespace varn
