// Scrolls: what reading each kind of scroll or note does.
#pragma once

namespace varn {

struct Item;

// Reads the scroll (one split off its stack); true when it is used up, and
// the read command then deletes it.
bool ReadScroll(Item* scroll);

}  // namespace varn
