// Stairs, locations and changing level: only the current level is in memory,
// every other visited level lies in its level file.
#pragma once

#include <cstdint>

namespace varn {

void DescendCommand();
void AscendCommand();
void LeaveEncounterArea();
void EnterWildernessLocation();
void ReturnToWilderness();

// Builds a level entered for the first time, with its followers and monsters.
void BuildEnteredLevel(int mode);
// Places the player on the level just entered (mode: 0 by the level type,
// 1-4 on that stairs feature, on the overland map a tile code, 61 stay).
void ArriveOnLevel(int mode);
int DescendShaft();
void LeaveLevelMessages();
void ShiftStairsAway();

// On the overland map, when the player has not moved since arriving, the
// weather is described.
void ShowWeatherOnArrival();

// The shared level change: file the level left, load or build the target,
// arrive with `mode`. `gather` runs GatherFollowers first.
void ChangeLevel(int level, int branch, int mode, int gather);

}  // namespace varn
