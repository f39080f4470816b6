// One step of a monster on the map: its last chances to blink, call for help
// or cast, doors, digging, picking up, territories, meeting another monster
// or the player, leaving a fixed map by its edge, webs and altars; and the
// step helpers the monster turn uses (towards a goal, around an obstacle, at
// random, and away from a threat to the best scored square).
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

struct MonsterTurn;

// Set when two monsters could have swapped, so that no fight follows.
extern int32_t SwapAttempted;

// Carries out the step to (x, y), the monster's own square or a neighbour, in
// the turn whose requests (a blink, a call for help) may take its place. The
// monster may be gone afterwards (a trap, a door, the map's edge).
void MoveMonster(Monster* m, int x, int y, MonsterTurn& turn);

// Replaces the goal (x, y) by the next step towards it.
void MonsterStepTowards(Monster* m, int& x, int& y);
// The first free neighbour roughly towards the goal; (x, y) stays when none is.
void MonsterStepAround(const Monster* m, int goalX, int goalY, int& x, int& y);
void RandomMonsterStep(const Monster* m, int& x, int& y);
// The step of a fleeing monster; cornered, it may ask to blink or to call for help.
void UpdateFlightGoal(Monster* m, int& x, int& y, MonsterTurn& turn);
// How good (x, y) is to flee to from the threat; the turn's think roll says
// whether the monster weighs known traps and the map's edge.
int FlightSquareScore(const Monster* m, int x, int y, int threatX, int threatY, const MonsterTurn& turn);
bool CanFleeLevel(const Monster* m);

void MonsterMeetsMonster(Monster* m, int x, int y);
// True when the meeting is settled without a fight (swapped or not).
bool MonsterSwapsPlaces(Monster* m, Monster* other);
bool WillNotFightMonster(const Monster* m, const Monster* other);
void MonsterMeetsPlayer(Monster* m);

// True when the monster spent its move at the door on (x, y); a door in the
// player's view that changed is marked in the turn.
bool MonsterOpensDoor(Monster* m, int x, int y, MonsterTurn& turn);
// The square is forbidden to the monster (shops, rooms, village edges).
bool MonsterMayNotEnter(const Monster* m, int x, int y);
bool MonsterBlinks(Monster* m);

}  // namespace varn
