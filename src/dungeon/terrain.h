// What the ground does to the player who walks onto it: slow ground, the
// names of the overland places, the features he meets; and the ground that
// changes on its own (caving walls, the shifting level of chaos).
#pragma once

namespace varn {

// Effects and message of the tile the player has entered at (x, y).
void EnterTerrain(int x, int y);
// The message of the feature at a square the player steps on or bumps into,
// and what the feature does on contact.
void DescribeFeatureAt(int x, int y);
// The walls around a square cave in.
void CollapseWallsAround(int x, int y);
// The ground of the level of chaos shifts.
void ShiftTerrain();

}  // namespace varn
