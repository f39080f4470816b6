// One reset for everything a game keeps in globals, so that what a test leaves
// behind (monsters a level builder placed, items on the floor or in the pack,
// a half-played command loop, a used-up random sequence) never reaches the
// next test, whatever order the tests run in.
#pragma once

#include <cstdint>

namespace varn::test {

// The seed fixtures use unless a test picks its own.
constexpr int32_t kWorldSeed = 4242;

// Runs the reset every component registered (core/resets.h): frees every
// monster and item, zeroes the player record with all that belongs to him,
// empties the level of the size the maps were set up for, and puts the
// command loop, the status rows, the files of a game, the messages, the
// printer, the configuration, the keymap and the directories back as a new
// program finds them; then restarts the random sequence from `seed`. The
// screen is left to the fixture (support/virtual_screen.h), and so are the
// keymap, the directories and the level a test plays on: each sets up its own
// after the reset.
void ResetGameWorld(int32_t seed = kWorldSeed);

// Restarts the random sequence from `seed` at the generator's first position,
// so that the same seed gives the same draws however many came before.
void Reseed(int32_t seed);

// No save, level change or file operation under way and no game running. A test that ends
// the program in the middle of a save (a fatal error, the end of a run) leaves
// these set, as the real program never comes back from there; while they are
// set nothing on the map is shown or told.
void ResetRunFlags();

}  // namespace varn::test
