// The game's sixteen colours, apart from the terminal that shows them, so that
// the tables and rules that name a colour need not include the terminal layer.
#pragma once

namespace varn {

// Colours (GameColor 0-15; 8-15 are bold versions of 0-7).
enum GameColor : int {
    kColorBlack = 0,
    kColorBlue = 1,
    kColorGreen = 2,
    kColorCyan = 3,
    kColorRed = 4,
    kColorMagenta = 5,
    kColorBrown = 6,
    kColorGrey = 7,  // the normal colour of text
    kColorDarkGrey = 8,
    kColorLightBlue = 9,
    kColorLightGreen = 10,
    kColorLightCyan = 11,
    kColorLightRed = 12,
    kColorLightMagenta = 13,
    kColorYellow = 14,
    kColorWhite = 15,
};

}  // namespace varn
