// Reading through the command loop: a Wizard studies his spell book (the
// read key, the book chosen from the menu, the turns of study passing, and
// the spell learnt with the book's readings one fewer), and a scroll of
// greater identification shows the lore page of the item it is read on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/identification.h"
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

class ReadingScenarioTest : public test::PlayOnMapTest {
protected:
    // The hero in the middle of a small lit room of level 1, where one can read.
    static void StandInLitRoom() {
        test::LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) SetLit(x, y, 1);
        OnFirstLevel();
        LevelRecordAt(Player.mdl, Player.sdl).linfo = kLevelTypeOrdinary;
        StandOn(3, 2);
    }
};

TEST_F(ReadingScenarioTest, AWizardStudiesHisBook) {
    SeedRandomState(808);
    StandInLitRoom();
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

TEST_F(ReadingScenarioTest, GreaterIdentificationShowsTheLorePage) {
    SeedRandomState(809);
    StandInLitRoom();
    LearnSkill(kSkillLiteracy, 100);
    Item* ring = CreateItem(kItemRingOfLuck);
    ring->status = kStatusUncursed;
    ring->known = ring->status_known = 0;
    AddItemToBackpack(ring);
    Item* scroll = CreateItem(kItemScrollOfGreaterIdentify);
    scroll->status = kStatusBlessed;
    AddItemToBackpack(scroll);
    // The scroll is the only thing to read; the ring is then the backpack's
    // first item, and the page waits for SPACE.
    ASSERT_NO_FATAL_FAILURE(PlayKeys("rAVA  Qy"));
    std::string page;
    for (const std::string& shot : VirtualKeySnapshots())
        if (shot.find("This is an uncursed ring of luck.") != std::string::npos) page = shot;
    ASSERT_FALSE(page.empty()) << VirtualLastKeySnapshot();
    const std::string title = test::ScreenRows(page)[0];
    EXPECT_EQ(title.front(), '-') << title;
    EXPECT_NE(title.find("ring"), std::string::npos) << title;
    EXPECT_NE(page.find("It raises your luck."), std::string::npos) << page;
    EXPECT_TRUE(IsTypeIdentified(kItemRingOfLuck));
    EXPECT_EQ(ring->known, 1);
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
