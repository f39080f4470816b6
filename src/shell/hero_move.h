// Moving the player on foot by one square, and the step commands.
#pragma once

#include <cstdint>

namespace varn {

// A swap with a companion was announced during the current run.
extern int32_t SwapAnnounced;

// One step onto (x, y), an adjacent square or the player's own; `forced` for
// a push the player did not walk; d the direction 0-7 or -1.
void MoveHeroTo(int32_t x, int32_t y, int32_t forced, int32_t d);

void StepSouthWest();
void StepSouth();
void StepSouthEast();
void StepWest();
void StepEast();
void StepNorthWest();
void StepNorth();
void StepNorthEast();
void WaitCommand();

// The step command number of direction d (0-7).
int StepCommandOfDirection(int d);
int DangerousMonsterAdjacent();
void PassThroughWall(int x, int y);
void SpiderSwarmInWeb(int seen);
const char* FleeOrLeaveWord();

}  // namespace varn
