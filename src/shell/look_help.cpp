#include "shell/look_help.h"

namespace varn {

// Not built yet: the online manual; choosing it shows nothing.
void ShowOnlineManual() {}

}  // namespace varn
