// Levels laid from the built-in 77 x 18 maps.
#pragma once

namespace varn {

void SetupSpecialLocation();
// Lays one character of a fixed map on the square by the legend of the level
// type: its monsters, items and features first, its tile last. A character
// that means nothing on the level type is fatal.
void ApplyFixedMapCharacter(char c, int levelType, int x, int y);
// Fills the map with the type's default tile; the template number, -1 for
// the type that has none.
int SpecialLocationMap(int levelType);

// The centred 77 x 18 area of the screen's map in which the fixed maps stand.
int MapOriginX();
int MapOriginY();
int MapRightColumn();
int MapBottomRow();

}  // namespace varn
