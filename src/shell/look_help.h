// Looking at the map, the help menu, the online manual and the text-page viewer.
#pragma once

#include <string>
#include <vector>

namespace varn {

// The text-page viewer: shows lines under a title framed by the border
// character; lines firstMarked..lastMarked are highlighted (-1 for none);
// restore 1 redraws the game screen on leaving; fromTop 0 opens on the last page.
void ShowTextPages(const char* title, const std::vector<std::string>& lines, int restore,
                   char border, int firstMarked, int lastMarked, int fromTop);

// The online manual's chapter chooser.
void ShowOnlineManual();

}  // namespace varn
