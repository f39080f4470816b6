// Stairs, locations and changing level: only the current level is in memory,
// every other visited level lies in its level file.
#pragma once

#include <cstdint>

#include "dungeon/level_table.h"

namespace varn {

void DescendCommand();
void AscendCommand();
void LeaveEncounterArea();
void EnterWildernessLocation();
void ReturnToWilderness();

// Builds a level entered for the first time, with its followers and monsters.
void BuildEnteredLevel(const Arrival& arrival);
// Places the player on the level just entered.
void ArriveOnLevel(const Arrival& arrival);
int DescendShaft();
void LeaveLevelMessages();
void ShiftStairsAway();

// On the overland map, when the player has not moved since arriving, the
// weather is described.
void ShowWeatherOnArrival();

// The shared level change: file the level left, load or build the target,
// arrive as `arrival` says. `gather` runs GatherFollowers first. A level left
// that cannot be filed (a full disk) keeps the hero where he is, the player
// told why and no time taken: false. A target whose file cannot be read is
// refused with its message and built anew.
bool ChangeLevel(int level, int branch, const Arrival& arrival, int gather);

}  // namespace varn
