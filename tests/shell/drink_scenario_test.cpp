// A new hero drinks a potion of his kit, every action a key through the
// command loop: a priest walks to the dungeon, drinks one of his bottles of
// holy water, looks at the rest without drinking and quits.
#include <gtest/gtest.h>

#include <string>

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

    int menusBefore = 0, menusAfter = 0, told = 0;
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (Shows(shot, "What do you want to drink?")) {
            menusBefore += Shows(shot, "A - 5 bottles of holy water");
            menusAfter += Shows(shot, "A - 4 bottles of holy water");
        }
        if (Shows(shot, "This tastes like pure spring water.")) {
            ++told;
            EXPECT_TRUE(Shows(shot, "D: 1")) << shot;
            EXPECT_FALSE(Shows(shot, "not available")) << shot;
        }
    }
    EXPECT_EQ(menusBefore, 1) << VirtualLastKeySnapshot();
    EXPECT_EQ(menusAfter, 1) << VirtualLastKeySnapshot();
    EXPECT_GE(told, 1);
    // 34 steps, the way down, the drink and the quit took a turn each; the
    // bump into the cliffs and the second look at the potions none.
    EXPECT_EQ(Player.pcmov, 37);
}

}  // namespace
}  // namespace varn
