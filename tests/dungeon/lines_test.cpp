#include "dungeon/lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers.h"

namespace varn {
namespace {

using Squares = std::vector<std::pair<int, int>>;

Squares WalkLine(int x0, int y0, int x1, int y1) {
    Squares path;
    int x = x0, y = y0;
    // Generous bound: a faulty step must fail the test, not hang it.
    for (int k = 0; k < 300 && (x != x1 || y != y1); ++k) {
        StepAlongLine(x, y, x0, y0, x1, y1);
        path.emplace_back(x, y);
    }
    return path;
}

std::string Show(const Squares& path) {
    std::ostringstream out;
    for (const auto& [x, y] : path) out << "(" << x << "," << y << ")";
    return out.str();
}

TEST(StepAlongLineTest, ExactPathsOfTheTwoLeadingCases) {
    struct Case {
        int x0, y0, x1, y1;
        Squares path;
    };
    const std::vector<Case> cases = {
        // x leads: the sideways steps fall in the middle of each run.
        {0, 0, 10, 3, {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
        // y leads: the same line transposed.
        {0, 0, 3, 10, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}}},
        // Walked backwards the line is the point reflection of the forward one,
        // not the same squares.
        {10, 3, 0, 0, {{9, 3}, {8, 3}, {7, 2}, {6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {5, 5, 8, 5, {{6, 5}, {7, 5}, {8, 5}}},
        {5, 5, 5, 2, {{5, 4}, {5, 3}, {5, 2}}},
        {5, 5, 2, 8, {{4, 6}, {3, 7}, {2, 8}}},
        {4, 4, 6, 5, {{5, 4}, {6, 5}}},
        {7, 7, 7, 7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(WalkLine(c.x0, c.y0, c.x1, c.y1)), Show(c.path))
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;

    int x = 3, y = 3;
    StepAlongLine(x, y, 3, 3, 3, 3);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
}

// Every line, in all four quadrants: it arrives after max(|dx|, |dy|) king
// moves that never step back, and mirroring the target mirrors the path.
TEST(StepAlongLineTest, EveryLineArrivesByKingMovesAndMirrors) {
    const int x0 = 40, y0 = 30;
    for (int dx = 0; dx <= 20; ++dx)
        for (int dy = 0; dy <= 20; ++dy) {
            const Squares base = WalkLine(x0, y0, x0 + dx, y0 + dy);
            ASSERT_EQ(static_cast<int>(base.size()), std::max(dx, dy)) << dx << "," << dy;
            int px = x0, py = y0;
            for (const auto& [x, y] : base) {
                ASSERT_TRUE(x - px >= 0 && x - px <= 1 && y - py >= 0 && y - py <= 1)
                    << dx << "," << dy << ": " << Show(base);
                px = x;
                py = y;
            }
            for (const int mx : {1, -1})
                for (const int my : {1, -1}) {
                    const Squares mirrored = WalkLine(x0, y0, x0 + mx * dx, y0 + my * dy);
                    Squares expected;
                    for (const auto& [x, y] : base) expected.emplace_back(x0 + mx * (x - x0), y0 + my * (y - y0));
                    ASSERT_EQ(Show(mirrored), Show(expected)) << dx << "," << dy << " mirrored " << mx << my;
                }
        }
}

TEST(DirectionTowardsTest, CompassOfEveryNeighbourAndBeyond) {
    struct Case {
        int x1, y1, direction;
    };
    const std::vector<Case> cases = {
        {5, 2, 0}, {9, 1, 1}, {6, 0, 1}, {12, 5, 2}, {6, 9, 3}, {5, 20, 4},
        {4, 6, 5}, {0, 20, 5}, {1, 5, 6}, {4, 4, 7}, {0, 4, 7},
        {5, 5, 4},  // the own square
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionTowards(5, 5, c.x1, c.y1), c.direction) << c.x1 << "," << c.y1;
    // Towards a neighbour it is the direction whose step reaches it.
    for (int d = 0; d < 8; ++d) EXPECT_EQ(DirectionTowards(5, 5, 5 + DirectionDx[d], 5 + DirectionDy[d]), d);
}

}  // namespace
}  // namespace varn
