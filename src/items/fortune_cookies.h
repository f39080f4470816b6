// Fortune cookies and the fortune texts they hold.
#pragma once

namespace varn {

// One of the fortune texts, at random.
const char* RandomFortune();

// The hero has eaten a fortune cookie and finds what it holds.
void ReadFortuneCookie();

}  // namespace varn
