#include "dungeon/terrain.h"

#include "dungeon/chaos_gate.h"
#include "dungeon/level_map.h"
#include "player/player.h"

namespace varn {

// Not built yet: terrain effects; the ground costs no time and says nothing.
void EnterTerrain(int, int) {}

// Not built yet: the features' messages and effects; of them all only the
// Chaos gate acts, so that it can be entered.
void DescribeFeatureAt(int x, int y) {
    if (FeatureAt(x, y) == kFeatureChaosGate && x == Player.pcx && y == Player.pcy) StepOntoChaosGate();
}

// Not built yet: caving in; the walls stand.
void CollapseWallsAround(int, int) {}

// Not built yet: the shifting ground; the level of chaos keeps its shape.
void ShiftTerrain() {}

}  // namespace varn
