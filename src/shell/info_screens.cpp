#include "shell/info_screens.h"

#include "core/helpers.h"
#include "player/hero_information.h"

namespace varn {

// Not built yet: the information screens. The direction names are the compass
// words as messages print them, the diagonals hyphenated.
const char* DirectionName(int d) {
    static const char* const names[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    return d >= 0 && d < 8 ? names[d] : "nowhere";
}

}  // namespace varn

namespace varn {

void BiographyCommand() {
    ShowBiography();
    RestoreScreenAfterMenu();
}

}  // namespace varn
