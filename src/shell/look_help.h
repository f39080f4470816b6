// Looking at the map, the help menu and the online manual.
#pragma once

namespace varn {

// The online manual's chapter chooser.
void ShowOnlineManual();

}  // namespace varn
