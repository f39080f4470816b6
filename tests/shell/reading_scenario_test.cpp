// A Wizard studies his spell book through the command loop: the read key,
// the book chosen from the menu, the turns of study passing, and the spell
// learnt with the book's readings one fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/spells.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/command_loop.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

constexpr int32_t kLightSpell = 3;

class ReadingScenarioTest : public test::PlayOnMapTest {};

TEST_F(ReadingScenarioTest, AWizardStudiesHisBook) {
    SeedRandomState(808);
    test::LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) SetLit(x, y, 1);
    OnFirstLevel();
    LevelRecordAt(Player.mdl, Player.sdl).linfo = kLevelTypeOrdinary;
    StandOn(3, 2);
    Player.pcc = kWizard;
    Player.pcl = 1;
    Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 60;
    LearnSkill(kSkillLiteracy, 100);
    Item* book = CreateItem(kItemSpellBook);
    book->status = kStatusUncursed;
    book->special = kLightSpell;
    book->special2 = 2;
    AddItemToBackpack(book);
    const int32_t start = Player.pcmov;
    ASSERT_NO_FATAL_FAILURE(PlayKeys("rA  Qy"));
    bool asked = false, learnt = false;
    for (std::string shot : VirtualKeySnapshots()) {
        // A long message wraps onto the next row.
        std::replace(shot.begin(), shot.end(), '\n', ' ');
        asked = asked || shot.find("What do you want to read?") != std::string::npos;
        learnt = learnt || shot.find("You learn the spell Light.") != std::string::npos;
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(learnt) << VirtualLastKeySnapshot();
    EXPECT_GT(GetSpellMemory(kLightSpell), 0);
    EXPECT_GE(Player.pcmov - start, 6) << "the study takes the spell's cost and three turns";
    ASSERT_NE(Backpack->next, nullptr);
    EXPECT_EQ(Backpack->next->item->special2, 1);
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
