// What the ground does to the player who walks onto it: slow ground, the
// names of the overland places, the features he meets; the graves and the
// dwarven smith's forge; and the ground that changes on its own (caving
// walls, the shifting level of chaos).
#pragma once

namespace varn {

// The cost of a step onto slow ground (1000 a normal action).
constexpr int kSwampStepCost = 1500;
constexpr int kRoughGroundStepCost = 1250;
constexpr int kRockyGroundStepCost = 1100;

// Graves: a grave's contents and its epitaph follow from its square; the
// remainder that holds a strong undead; the Literacy check of an epitaph.
constexpr int kGraveKinds = 17;
constexpr int kStrongUndeadGrave = 16;
constexpr int kEpitaphDifficulty = 120;
constexpr int kGraveRobberyAlignment = -100;
constexpr int kEmptyGraveAlignment = -50;
constexpr int kWarriorsGraveAlignment = -250;

// The dwarven smith's fee for his forge.
constexpr int kForgeFee = 2500;

// The kind of a grave at (x, y), 0 .. kGraveKinds - 1.
int GraveKindAt(int x, int y);
// Whether the pyramid of the overland map shows its black gate.
bool PyramidGateShows();

// Effects and message of the tile the player has entered at (x, y).
void EnterTerrain(int x, int y);
// The message of the feature at a square the player steps on or bumps into,
// and what the feature does on contact. Only for a square with a feature.
void DescribeFeatureAt(int x, int y);
// The player reads the grave he stands at.
void ReadGravestone();
// The grave at (x, y) is opened by digging or by magic.
void DigUpGrave(int x, int y);
// Before the forge under the player is used: whether he may use it (the smith
// of the dwarven town asks his fee). Callers test for a forge first.
bool PayForge();
// The walls around a square cave in.
void CollapseWallsAround(int x, int y);
// The ground of the level of chaos shifts.
void ShiftTerrain();

}  // namespace varn
