#include "shell/info_screens.h"

namespace varn {

// Not built yet: the information screens. The direction names are the plain
// compass words.
const char* DirectionName(int d) {
    static const char* const names[] = {"north", "northeast", "east", "southeast",
                                        "south", "southwest", "west", "northwest"};
    return d >= 0 && d < 8 ? names[d] : "nowhere";
}

}  // namespace varn
