// A hero uses his tools through the command loop: he lights the torch in his
// tool slot with the flint and tinder of his pack, and listens with his
// stethoscope to the monster beside him; the message rows tell each.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "support/play_on_map.h"

namespace varn {
namespace {

// Each test starts from the same state: a lit seven by five room, a human fighter at (2, 2), a
// fixed random seed and an empty key queue. A test then places its tools, plays one string of keys
// that ends in Qy, and searches the screens captured along the way for the expected words.
class UseScenarioTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        ResetRandomIndices();
        SeedRandomState(27);
        test::LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) SetLit(x, y, 1);
        OnFirstLevel();
        StandOn(2, 2);
        Player.pcc = kFighter;
        Player.pcr = kHuman;
        ResetCommandLoopState();
        ClearKeyQueue();
    }
    // The end code is global state, so it is cleared here before the base class cleans up.
    void TearDown() override {
        Player.GameEndCode = 0;
        PlayOnMapTest::TearDown();
    }
    // Sets status, quantity and unpaid explicitly, so a test does not depend on what CreateItem
    // chose for them.
    static Item* Tool(int32_t type) {
        Item* item = CreateItem(type);
        item->status = kStatusUncursed;
        item->quantity = 1;
        item->unpaid = 0;
        return item;
    }
    // Searches every snapshot, because the keys that follow may have replaced the message by the
    // last screen.
    static bool ScreensSaid(const std::string& text) {
        for (const std::string& shot : VirtualKeySnapshots())
            if (shot.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(UseScenarioTest, AHeroLightsTheTorchInHisToolSlot) {
    Item* flint = Tool(kItemFlint);
    flint->charges = 5;
    Item* tinder = Tool(kItemTinderbox);
    tinder->charges = 5;
    AddItemToBackpack(flint);
    AddItemToBackpack(tinder);
    Item* torch = Tool(kItemTorch);
    // Starts unlit, so the 1 expected at the end must come from the played keys.
    torch->lit = 0;
    torch->special = 0;
    PutItemAtBodyPart(kSlotTool, torch);
    ASSERT_NO_FATAL_FAILURE(PlayKeys("u Qy"));
    EXPECT_TRUE(ScreensSaid("You light the torch.")) << VirtualLastKeySnapshot();
    ASSERT_NE(ItemAtBodyPart(kSlotTool), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotTool)->lit, 1);
}

TEST_F(UseScenarioTest, AHeroListensToAMonsterWithHisStethoscope) {
    PutItemAtBodyPart(kSlotTool, Tool(kItemStethoscope));
    Monster* m = CreateMonster(0);
    m->attitude = kAttitudePeaceful;
    // One square east of the hero at (2, 2), which is the direction the 6 in the keys gives.
    PutMonsterAt(3, 2, &m);
    ASSERT_NO_FATAL_FAILURE(PlayKeys("u6 Qy"));
    EXPECT_TRUE(ScreensSaid("hit points")) << VirtualLastKeySnapshot();
    EXPECT_TRUE(ScreensSaid("DV")) << VirtualLastKeySnapshot();
}

}  // namespace
}  // namespace varn
