// Levels laid from the built-in 77 x 18 maps.
#pragma once

namespace varn {

void SetupSpecialLocation();
// Fills the map with the type's default tile; the template number, -1 for
// the type that has none.
int SpecialLocationMap(int levelType);

}  // namespace varn
