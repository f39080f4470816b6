// A new hero drinks a potion of his kit, every action a key through the
// command loop: a priest walks to the dungeon, drinks one of his bottles of
// holy water, looks at the rest without drinking and quits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/virtual_terminal.h"
#include "player/player.h"
#include "support/program_run.h"

namespace varn {
namespace {

using DrinkScenarioTest = test::ScriptedWalkTest;

bool Shows(const std::string& screen, const char* text) { return screen.find(text) != std::string::npos; }

TEST_F(DrinkScenarioTest, ANewPriestDrinksOneOfHisBottlesOfHolyWater) {
    // A male human priest; the road to the deep tunnel as the new game walks it.
    const std::string create = "\\S\\Sg\\Ssmag\\SThalion\\Cm";
    const std::string road = "861" + std::string(32, '4') + ">\\S";
    // D A drinks the first potion; D Z looks at the potions again and leaves.
    const int status = RunProgram({}, create + road + "DA" + "DZ" + "QynnnZ\\S");
    ASSERT_EQ(status, 0) << console_ << "\n" << VirtualLastKeySnapshot();

    // The bottles the menu offers at A, each time it is shown.
    std::vector<int> bottles;
    int told = 0;
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (Shows(shot, "What do you want to drink?")) {
            const size_t at = shot.find("A - ");
            ASSERT_NE(at, std::string::npos) << shot;
            int count = 0;
            char rest[32] = {};
            if (std::sscanf(shot.c_str() + at, "A - %d bottles of holy %31s", &count, rest) == 2 &&
                std::string(rest) == "water")
                bottles.push_back(count);
            else
                ADD_FAILURE() << shot;
        }
        if (Shows(shot, "This tastes like pure spring water.")) {
            ++told;
            EXPECT_TRUE(Shows(shot, "D: 1")) << shot;
            EXPECT_FALSE(Shows(shot, "not available")) << shot;
        }
    }
    ASSERT_EQ(bottles.size(), 2u) << VirtualLastKeySnapshot();
    EXPECT_EQ(bottles[1], bottles[0] - 1);
    EXPECT_GE(told, 1);
    // 34 steps, the way down, the drink and the quit took a turn each; the
    // bump into the cliffs and the second look at the potions none.
    EXPECT_EQ(Player.pcmov, 37);
}

}  // namespace
}  // namespace varn
