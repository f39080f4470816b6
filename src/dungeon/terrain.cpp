#include "dungeon/terrain.h"

namespace varn {

// Not built yet: terrain effects; the ground costs no time and says nothing.
void EnterTerrain(int, int) {}

// Not built yet: features say nothing and do nothing when met.
void DescribeFeatureAt(int, int) {}

// Not built yet: caving in; the walls stand.
void CollapseWallsAround(int, int) {}

// Not built yet: the shifting ground; the level of chaos keeps its shape.
void ShiftTerrain() {}

}  // namespace varn
