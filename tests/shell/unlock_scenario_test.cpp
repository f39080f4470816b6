// A hero with the key of a locked door's shape unlocks it through the unlock
// command, opens it and walks through; the message rows tell each step.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/player.h"
#include "support/play_on_map.h"

namespace varn {
namespace {

class UnlockScenarioTest : public test::PlayOnMapTest {};

TEST_F(UnlockScenarioTest, AHeroUnlocksADoorWithHisKeyAndWalksThrough) {
    ResetRandomIndices();
    SeedRandomState(27);
    //   0123456
    // 0 #######
    // 1 #.....#
    // 2 ###+###
    // 3 #.....#
    // 4 #######
    test::LayFixture({"#######", "#.....#", "###+###", "#.....#", "#######"});
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) SetLit(x, y, 1);
    PlaceTile(3, 2, kTileLockedDoor);
    OnFirstLevel();
    StandOn(3, 1);
    Item* key = CreateItem(kItemHexagonalKey + DoorLockShapeAt(3, 2));
    key->status = kStatusBlessed;
    key->rusty = 0;
    AddItemToBackpack(key);
    ResetCommandLoopState();
    ClearKeyQueue();
    ASSERT_NO_FATAL_FAILURE(PlayKeys("\\Cu2o2o2o2222Qy"));
    bool unlocked = false;
    for (const std::string& shot : VirtualKeySnapshots())
        unlocked = unlocked || shot.find("You unlock the door.") != std::string::npos;
    EXPECT_TRUE(unlocked) << VirtualLastKeySnapshot();
    EXPECT_EQ(TileAt(3, 2), kTileOpenDoor);
    EXPECT_EQ(Player.pcy, 3) << "he walked through the open door";
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
