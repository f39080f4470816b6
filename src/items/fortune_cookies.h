// Fortune cookies and the fortune texts they hold.
#pragma once

namespace varn {

// One of the fortune texts, at random.
const char* RandomFortune();

}  // namespace varn
