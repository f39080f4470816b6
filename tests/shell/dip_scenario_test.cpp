// A hero with a quiver of arrows and a potion of poison dips the arrows (!)
// through the real command loop: the worn missiles are chosen from the
// equipment list, the potion from the backpack, and the message rows tell it.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/player.h"
#include "support/play_on_map.h"

namespace varn {
namespace {

class DipScenarioTest : public test::PlayOnMapTest {};

TEST_F(DipScenarioTest, AHeroDipsHisArrowsIntoPoison) {
    ResetRandomIndices();
    SeedRandomState(9);
    test::LayFixture({"#######", "#.....#", "#.....#", "#######"});
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 4; ++y) SetLit(x, y, 1);
    OnFirstLevel();
    StandOn(3, 1);
    Item* arrows = CreateItem(kItemArrow);
    arrows->quantity = 30;
    arrows->is_poisoned = 0;
    PutItemAtBodyPart(kSlotMissiles, arrows);
    Item* poison = CreateItem(kItemPotionOfPoison);
    poison->status = kStatusUncursed;
    poison->unpaid = 0;
    AddItemToBackpack(poison);
    ResetCommandLoopState();
    ClearKeyQueue();
    // Dip, the missiles (N), the first potion (A); then leave.
    ASSERT_NO_FATAL_FAILURE(PlayKeys("!NA    Qy"));
    bool told = false;
    for (const std::string& shot : VirtualKeySnapshots())
        told = told || shot.find("covered with poison") != std::string::npos;
    EXPECT_TRUE(told) << VirtualLastKeySnapshot();
    ASSERT_NE(BodyPartItems[kSlotMissiles], nullptr);
    EXPECT_EQ(BodyPartItems[kSlotMissiles]->quantity, 30);
    EXPECT_GE(BodyPartItems[kSlotMissiles]->is_poisoned, 2);
    EXPECT_TRUE(BackpackIsEmpty()) << "the potion was spent";
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
