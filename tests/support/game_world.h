// One reset for everything a game keeps in globals, so that what a test leaves
// behind (monsters a level builder placed, items on the floor or in the pack,
// a half-played command loop, a used-up random sequence) never reaches the
// next test, whatever order the tests run in.
#pragma once

#include <cstdint>

namespace varn::test {

// The seed fixtures use unless a test picks its own.
constexpr int32_t kWorldSeed = 4242;

// Frees every monster (map, speed list, followers, travellers; counters and
// ids back to start) and every item (floor, body-part slots, backpack), zeroes
// the player record, his skills and weapon skills, drops every configuration
// value, puts the command loop, the hero's turn, the status rows
// and the item and monster tables back to their start values, and restarts the
// random sequence from `seed`. The level map and the screen are left to the
// fixture: each lays its own.
void ResetGameWorld(int32_t seed = kWorldSeed);

// No save, level change or file operation under way and no game running. A test that ends
// the program in the middle of a save (a fatal error, the end of a run) leaves
// these set, as the real program never comes back from there; while they are
// set nothing on the map is shown or told.
void ResetRunFlags();

}  // namespace varn::test
