// The game's single source of randomness: an RC4-style byte generator seeded
// once from the clock. Its state is not part of saved games.
#pragma once

#include <cstdint>

namespace varn {

// Seeds the runtime generator with the time in seconds and passes one of its
// numbers to SeedRandomState.
void SeedRandomFromTime();

// Tests: while a fixed seed is set, SeedRandomFromTime uses it instead of the
// clock (and starts both indices from 0), so that a whole run of the program,
// start-up included, can be played again exactly.
void SetFixedClockSeed(int32_t seed);
void ClearFixedClockSeed();

// Rebuilds the permutation from the four bytes of the seed (least significant
// first). The two indices are kept as they are.
void SeedRandomState(int32_t seed);

// The seed last given to SeedRandomState.
int32_t LastRandomSeed();

// The next byte, 0..255.
uint8_t NextRandomByte();

// Four bytes as one 32-bit number (first byte least significant); the whole
// number when n is 0, else the number modulo n.
uint32_t RandomUnsigned(uint32_t n);

// RandomUnsigned of n taken as signed: 0..n-1 for n >= 1.
int32_t RandomBelow(int32_t n);

// Puts both indices back to 0, as at program start, so that a test that seeds
// the generator gets the same sequence whatever ran before it.
void ResetRandomIndices();

}  // namespace varn
