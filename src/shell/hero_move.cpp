#include "shell/hero_move.h"

namespace varn {

int32_t SwapAnnounced = 0;

void MoveHeroTo(int32_t, int32_t, int32_t, int32_t) {}
void StepSouthWest() {}
void StepSouth() {}
void StepSouthEast() {}
void StepWest() {}
void StepEast() {}
void StepNorthWest() {}
void StepNorth() {}
void StepNorthEast() {}
void WaitCommand() {}
int StepCommandOfDirection(int d) {
    static const int commands[8] = {53, 54, 51, 49, 48, 47, 50, 52};
    return d >= 0 && d < 8 ? commands[d] : -1;
}
int DangerousMonsterAdjacent() { return 0; }
void PassThroughWall(int, int) {}
void SpiderSwarmInWeb(int) {}
const char* FleeOrLeaveWord() { return "leave"; }

}  // namespace varn
