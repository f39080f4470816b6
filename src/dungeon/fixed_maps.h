// Levels laid from the built-in 77 x 18 maps.
#pragma once

#include <cstdint>

namespace varn {

void SetupSpecialLocation();
// Lays one character of a fixed map on the square by the legend of the level
// type: its monsters, items and features first, its tile last. A character
// that means nothing on the level type is fatal.
void ApplyFixedMapCharacter(char c, int levelType, int x, int y);
// Whether the level type is laid from a fixed map (the encounter area, laid
// from none, counts).
bool IsFixedMapLevelType(int levelType);
// Fills the map with the type's default tile; the template number, -1 for
// the type that has none.
int SpecialLocationMap(int levelType);

// The skeleton king of the fire lake is stronger than his kind.
constexpr int32_t kSkeletonKingHitPoints = 50;
constexpr int32_t kSkeletonKingLevels = 15;
// The beasts of the mountain village's cage are drawn again while they are
// unfit for a cage, up to this many times.
constexpr int kCageDrawBound = 1000;

// The centred 77 x 18 area of the screen's map in which the fixed maps stand.
int MapOriginX();
int MapOriginY();
int MapRightColumn();
int MapBottomRow();

}  // namespace varn
