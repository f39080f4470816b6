// Wishes: the wish prompt and its grant.
#pragma once

namespace varn {

// Asks for the wish and grants it; distorted (a wand's) chooses the message
// of a near match. True when a wish was granted or refused for good, false
// when nothing matched (the caller then says that nothing happens).
bool MakeWish(int distorted);

}  // namespace varn
