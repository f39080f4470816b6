// The text-page viewer: long texts (the keymap, the highscore list, logs, the
// manual) shown a screen at a time.
#pragma once

#include <string>
#include <vector>

namespace varn {

// Shows lines under a title framed by the border character; lines
// firstMarked..lastMarked are highlighted (-1 for none); restore 1 redraws the
// game screen on leaving; fromTop 0 opens on the last page. Keys: '+' a page
// on, '-' a page back, '*' a line on, '/' or '_' a line back, Z or SPACE leave.
void ShowTextPages(const char* title, const std::vector<std::string>& lines, int restore,
                   char border, int firstMarked, int lastMarked, int fromTop);

// The next viewer opens with this line first (-1: as its caller asks); every
// viewer forgets it when it closes.
void SetTextPagesStart(int line);
int TextPagesStart();

}  // namespace varn
