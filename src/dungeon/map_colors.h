// The colour in which each square of the map is drawn: terrain, features,
// items, monsters and the player's own symbol. Every operation returns a
// GameColor 0-15; drawing is the caller's.
#pragma once

namespace varn {

int MapColorAt(int x, int y);
int TerrainColor(int x, int y);
int FeatureColor(int x, int y);
int ItemColor(int x, int y);
// The colour of an item of this type; `special` names the monster type of a
// corpse.
int ColorOfItem(int type, int special);
int MaterialColor(int material);
int PCColor();
// Whether the current level's colours shimmer: each colour worked out there
// takes the next number of the shimmer sequence.
bool LevelColoursShimmer();
// A colour fixed to a square, never 0.
int FixedColorAt(int x, int y);

// Forgets the cached colour of the player (a new run of the program, tests).
void ResetPCColor();

}  // namespace varn
