#include "shell/look_help.h"

#include "player/player_services.h"

namespace varn {

// Not built yet: the online manual; choosing it shows nothing.
void ShowOnlineManual() {}

void ShowManual() { ShowOnlineManual(); }

}  // namespace varn
