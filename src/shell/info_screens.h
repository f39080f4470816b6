// Information screens and small commands.
#pragma once

namespace varn {

// The name of direction d (0 north, clockwise), as in "to the north".
const char* DirectionName(int d);

// Command BKG: the biography, then the map again.
void BiographyCommand();

}  // namespace varn
