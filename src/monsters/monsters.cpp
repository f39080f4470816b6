#include "monsters/monsters.h"

namespace varn {

// Not built yet: there is no monster map.
void InitializeMonsterList() {}

void DoneMonsterList() {}

// Not built yet: no companion joins the player.
void CreateStartingPet() {}

// Not built yet: levels stay empty of monsters.
void PopulateLevel(int) {}

// Not built yet: no travellers, followers or unique ids exist.
int TravellerCount() { return 0; }
int WaitingFollowerCount() { return 0; }
long NextUniqueMonsterId() { return 0; }

// Not built yet: the monster records; a level holds none, so its record is
// empty and nobody follows the player.
void SaveLevelMonsters(std::FILE*) {}
void RestoreLevelMonsters(std::FILE*) {}
void DeleteAllMonsters() {}
void GatherFollowers() {}
void PlaceFollowers(int) {}
void DismissFollowers() {}
void FollowerArrives() {}
int HostileMonsterAdjacent(int, int) { return 0; }
void GenerateRandomMonster() {}

// Not built yet: the monster map; no square holds a monster.
int32_t MonsterIdAt(int, int) { return -1; }
int MonsterAttitudeOf(int32_t) { return 0; }
bool MonsterIsHelpless(int32_t) { return false; }
void MoveMonsterTo(int32_t, int, int, int) {}

}  // namespace varn
