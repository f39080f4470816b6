#include "items/fortune_cookies.h"

#include "core/print.h"

namespace varn {

// Not built yet: the table of fortune texts; every fortune is this one.
const char* RandomFortune() { return "You will find what you seek where you least expect it."; }

// Not built yet: reading the scrap (sight, light and literacy); the hero only
// finds it.
void ReadFortuneCookie() { PrintMessage("The cookie contains a scrap of paper."); }

}  // namespace varn
