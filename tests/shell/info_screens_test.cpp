/*
 * Checks the text DirectionName gives for directions 0 to 7, numbered clockwise from north, so 2
 * is east.
 */
#include "core/helpers.h"
#include "shell/info_screens.h"

#include <gtest/gtest.h>

#include <string>

namespace varn {
namespace {

TEST(DirectionNameTest, NamesEveryDirectionWithHyphenatedDiagonals) {
    const char* const expected[] = {"north", "north-east", "east", "south-east",
                                    "south", "south-west", "west", "north-west"};
    // The std::string makes EXPECT_EQ compare characters; two plain char pointers would compare
    // addresses.
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(std::string(DirectionName(d)), expected[d]) << "direction " << d;
    }
}

}  // namespace
}  // namespace varn
