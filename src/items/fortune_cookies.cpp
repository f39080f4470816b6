#include "items/fortune_cookies.h"

namespace varn {

// Not built yet: the table of fortune texts; every fortune is this one.
const char* RandomFortune() { return "You will find what you seek where you least expect it."; }

}  // namespace varn
