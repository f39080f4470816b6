#include "shell/look_help.h"

namespace varn {

// Not built yet: the text-page viewer; the lines are not shown.
void ShowTextPages(const char*, const std::vector<std::string>&, int, char, int, int, int) {}

// Not built yet: the online manual; choosing it shows nothing.
void ShowOnlineManual() {}

}  // namespace varn
