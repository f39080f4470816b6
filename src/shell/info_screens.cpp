#include "shell/info_screens.h"

#include "core/helpers.h"
#include "player/hero_information.h"

namespace varn {

void BiographyCommand() {
    ShowBiography();
    RestoreScreenAfterMenu();
}

}  // namespace varn
