// The byte generator against an independent formulation (standard RC4 started
// one step early) and against the published RC4 test vector for an all-zero key.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/helpers.h"
#include "core/random.h"

namespace varn {
namespace {

// Textbook RC4: the index is advanced before use. Starting it at 255 makes the
// first draw use index 0, which is what the game's generator does.
struct ReferenceRc4 {
    std::array<uint8_t, 256> s{};
    unsigned i = 255, j = 0;

    explicit ReferenceRc4(uint32_t seed) {
        for (unsigned k = 0; k < 256; ++k) s[k] = static_cast<uint8_t>(k);
        unsigned t = 0;
        for (unsigned k = 0; k < 256; ++k) {
            t = (t + s[k] + ((seed >> (8 * (k % 4))) & 0xFF)) % 256;
            std::swap(s[k], s[t]);
        }
    }
    uint8_t Next() {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        return s[(s[i] + s[j]) % 256];
    }
};

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRandomIndices(); }
    void TearDown() override { ResetRandomIndices(); }
};

std::vector<int> Draw(int n) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(NextRandomByte());
    return out;
}

TEST_F(RandomTest, SeedZeroGivesTheZeroKeyRc4VectorAfterOneExtraByte) {
    // RC4 with an all-zero key starts DE 18 89 41 A3 37 5D 3A; the game's first
    // byte comes from index 0, one step before the textbook stream begins.
    SeedRandomState(0);
    EXPECT_EQ(Draw(9), (std::vector<int>{0x00, 0xDE, 0x18, 0x89, 0x41, 0xA3, 0x37, 0x5D, 0x3A}));
}

TEST_F(RandomTest, MatchesReferenceForSeveralSeeds) {
    for (int32_t seed : {0, 1, 0x12345678, -1, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u)}) {
        ResetRandomIndices();
        SeedRandomState(seed);
        ReferenceRc4 ref(static_cast<uint32_t>(seed));
        for (int k = 0; k < 1000; ++k) ASSERT_EQ(NextRandomByte(), ref.Next()) << "seed " << seed << " byte " << k;
        EXPECT_EQ(LastRandomSeed(), seed);
    }
}

TEST_F(RandomTest, HighestSeedByteTakesPart) {
    SeedRandomState(0x00000005);
    const auto a = Draw(16);
    ResetRandomIndices();
    SeedRandomState(0x01000005);
    EXPECT_NE(Draw(16), a);
}

TEST_F(RandomTest, ReseedingRebuildsThePermutationButKeepsTheIndices) {
    SeedRandomState(99);
    ReferenceRc4 ref(99);
    for (int k = 0; k < 5; ++k) ref.Next();
    Draw(5);
    SeedRandomState(99);
    ReferenceRc4 rebuilt(99);
    rebuilt.i = ref.i;
    rebuilt.j = ref.j;
    for (int k = 0; k < 20; ++k) ASSERT_EQ(NextRandomByte(), rebuilt.Next());
}

TEST_F(RandomTest, UnsignedIsFourBytesLeastSignificantFirst) {
    SeedRandomState(0);
    EXPECT_EQ(RandomUnsigned(0), 0x8918DE00u);
    EXPECT_EQ(RandomUnsigned(1000), 0x5D37A341u % 1000);
    ResetRandomIndices();
    SeedRandomState(0);
    EXPECT_EQ(RandomBelow(0), static_cast<int32_t>(0x8918DE00u));
    EXPECT_EQ(Random(0), static_cast<int32_t>(0x5D37A341u));
}

TEST_F(RandomTest, RangesStayInsideAndOneAlwaysGivesZero) {
    SeedRandomState(1234);
    bool seen[7] = {};
    for (int k = 0; k < 2000; ++k) {
        ASSERT_EQ(RandomBelow(1), 0);
        const int r = Random(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        seen[r] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
}  // namespace varn
