// Monster records, the monster map, the speed list, followers and travellers.
#pragma once

#include <cstdint>

#include <cstdio>

namespace varn {

// Allocates the monster map, builds the frequency tables, clears the kill
// counters and the follower and traveller slots.
void InitializeMonsterList();
// Deletes every monster with its inventory and frees the map.
void DoneMonsterList();

// The starting companion of bards and farmers, waiting in follower slot 0.
void CreateStartingPet();
// The starting monsters of a level just built, by its danger value.
void PopulateLevel(int danger);

// Counters the error report prints: travellers (mt), waiting followers (sc)
// and the next unique monster id (tuid).
int TravellerCount();
int WaitingFollowerCount();
long NextUniqueMonsterId();

// The monsters of the current level in a level file; deleting them all before
// a level is read. Followers leaving with the player and arriving with him.
void SaveLevelMonsters(std::FILE* file);
void RestoreLevelMonsters(std::FILE* file);
void DeleteAllMonsters();
void GatherFollowers();
void PlaceFollowers(int mode);
void DismissFollowers();
void FollowerArrives();
// Whether a monster hostile to the player stands next to him (counted only
// when the target level is the overland map or the first depth of the
// endless dungeon).
int HostileMonsterAdjacent(int targetLevel, int targetBranch);
// A random monster appearing now and then while the player acts.
void GenerateRandomMonster();

// The id of the monster on a square, -1 when none; its attitude (6 companion)
// and whether it is asleep or paralysed.
int32_t MonsterIdAt(int x, int y);
int MonsterAttitudeOf(int32_t id);
bool MonsterIsHelpless(int32_t id);
// Moves a monster to a square (it loses its next turn when asked).
void MoveMonsterTo(int32_t id, int x, int y, int losesTurn);

}  // namespace varn
