// Monster generation: random types by depth and level type, the starting
// population of a level, monsters appearing during play, summoned groups,
// supporters and the types of random corpses.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

constexpr int kLevelGroups = 50;
extern int64_t GroupFrequencySum[kLevelGroups];
extern int64_t GroupCorpseWeightSum[kLevelGroups];
extern int32_t SummonLevelBonus;
// Builds the running sums from the type table (start-up).
void BuildLevelGroupTables();

// A random monster type whose level group is at most index + 1 (index 0..49).
int32_t RandomMonsterType(int32_t index);
int32_t RandomSupportMonsterType(int32_t index);
int32_t RandomMonsterTypeNearLevel(int32_t tries, int32_t danger);
int32_t RandomMonsterTypeForLevelType(int32_t levelType);
// The monster type of a corpse found lying on a new level.
int32_t RandomCorpseMonsterType();
int32_t SupportMonsterType(const Monster* summoner);

Monster* CreateMonsterForDanger(int32_t danger);
Monster* CreateMonsterNearDanger(int32_t danger);
Monster* CreateMonsterForLevelGroup(int32_t danger);
Monster* CreateRandomUndead();
Monster* CreateRandomLesserUndead();
Monster* CreateRandomVillager();

int32_t MaxMonstersOnLevel();
bool RoomForMoreMonsters();
bool TooManyBreeders();
// How many monsters PopulateLevel makes on a level type with danger and the
// random part r (0..19).
int32_t StartingMonsterCount(int32_t levelType, int32_t danger, int32_t r);

// The starting monsters of a level just built, by its danger value.
void PopulateLevel(int danger);
// A random monster appearing now and then while the player acts.
void GenerateRandomMonster();
// Up to count aggravated monsters of the type on floor squares near (x, y).
void SummonMonsterGroup(int x, int y, int count, int type, int announce, int needLine);
void SetSummonLevelBonus(int32_t n);

}  // namespace varn
