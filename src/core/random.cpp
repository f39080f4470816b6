/*
 * Keeps one permutation of the 256 byte values and draws bytes from it, swapping two entries at
 * each draw. Seeding rebuilds the permutation but leaves the two indices alone, so the sequence
 * after a seed also depends on earlier draws unless the indices are reset too. Wider numbers are
 * put together from four draws.
 */
#include "core/random.h"

#include <cstdlib>
#include <ctime>

#include "core/resets.h"

namespace varn {

namespace {

struct ByteGenerator {
    uint8_t s[256];
    uint8_t i;
    uint8_t j;
    int32_t seed;
};

// Until the first seeding the permutation is the identity, so a draw before it
// is still well defined.
ByteGenerator MakeInitialGenerator() {
    ByteGenerator g{};
    for (int k = 0; k < 256; ++k) g.s[k] = static_cast<uint8_t>(k);
    return g;
}

ByteGenerator generator = MakeInitialGenerator();

bool clockSeedFixed = false;
int32_t fixedClockSeed = 0;

// The indices are bytes, so they wrap from 255 to 0 and stay inside s. i moves on after the draw:
// the first one after an index reset reads s[0].
inline uint8_t NextByte() {
    ByteGenerator& g = generator;
    const uint8_t a = g.s[g.i];
    g.j = static_cast<uint8_t>(g.j + a);
    const uint8_t b = g.s[g.j];
    g.s[g.i] = b;
    g.s[g.j] = a;
    const uint8_t result = g.s[static_cast<uint8_t>(a + b)];
    g.i = static_cast<uint8_t>(g.i + 1);
    return result;
}

}  // namespace

void SeedRandomFromTime() {
    if (clockSeedFixed) {
        ResetRandomIndices();
        SeedRandomState(fixedClockSeed);
        return;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SeedRandomState(static_cast<int32_t>(std::rand()));
}

void SetFixedClockSeed(int32_t seed) {
    clockSeedFixed = true;
    fixedClockSeed = seed;
}

void ClearFixedClockSeed() { clockSeedFixed = false; }

void SeedRandomState(int32_t seed) {
    ByteGenerator& g = generator;
    g.seed = seed;
    for (int k = 0; k < 256; ++k) g.s[k] = static_cast<uint8_t>(k);
    const uint32_t u = static_cast<uint32_t>(seed);
    const uint8_t key[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                            static_cast<uint8_t>(u >> 24)};
    uint8_t t = 0;
    for (int k = 0; k < 256; ++k) {
        t = static_cast<uint8_t>(t + g.s[k] + key[k & 3]);
        const uint8_t swap = g.s[k];
        g.s[k] = g.s[t];
        g.s[t] = swap;
    }
}

int32_t LastRandomSeed() { return generator.seed; }

uint8_t NextRandomByte() { return NextByte(); }

uint32_t RandomUnsigned(uint32_t n) {
    // Separate statements fix the order of the four draws; inside one expression it would be
    // unspecified. The bytes 1, 2, 0, 0 give 513, and with n = 10 the result is 3.
    const uint32_t b0 = NextByte();
    const uint32_t b1 = NextByte();
    const uint32_t b2 = NextByte();
    const uint32_t b3 = NextByte();
    const uint32_t v = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    return n == 0 ? v : v % n;
}

// With n = 0 the full 32 bits come back as signed, so the result can be negative.
int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(RandomUnsigned(static_cast<uint32_t>(n))); }

void ResetRandomIndices() {
    generator.i = 0;
    generator.j = 0;
}

namespace {

// The generator as the program starts with it, seeded from the clock again.
void ResetRandomState() {
    generator = MakeInitialGenerator();
    clockSeedFixed = false;
    fixedClockSeed = 0;
}

const ResetRegistration kRandomReset{ResetStage::kCore, "random numbers", ResetRandomState};

}  // namespace

}  // namespace varn
