// A hero digs through the rock north of his room with a blessed pick-axe, the
// direction typed at the terminal, and walks through the passage he made.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/digging.h"
#include "player/player.h"
#include "support/play_on_map.h"

namespace varn {
namespace {

class DigScenarioTest : public test::PlayOnMapTest {};

TEST_F(DigScenarioTest, AHeroDigsThroughRockAndWalksIntoThePassage) {
    ResetRandomIndices();
    SeedRandomState(5);
    //   0123456
    // 0 %%%%%%%
    // 1 %%%%%%%   but (3, 1), above the hero, is rock a pick breaks
    // 2 #.....#
    // 3 #######
    test::LayFixture({"%%%%%%%", "%%%%%%%", "#.....#", "#######"});
    PlaceTile(3, 1, kTileRock);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 4; ++y) SetLit(x, y, 1);
    OnFirstLevel();
    StandOn(3, 2);
    Player.pcmovl = 1000000;  // long on the level: no newcomer cuts the digging short
    Item* pick = CreateItem(kItemPickAxe);
    pick->status = kStatusBlessed;
    pick->broken = 0;
    pick->rusty = 0;
    // Strength 14 against a blessed pick's bonus of 1: a few digs at most.
    for (int k = 0; k < 10 && TileAt(3, 1) == kTileRock; ++k) {
        ClearKeyQueue();
        QueueKeys("8     ");
        DigWithPickAxe(pick);
    }
    ClearKeyQueue();
    EXPECT_EQ(TileAt(3, 1), kTileCorridor);
    EXPECT_NE(VirtualScreenText().find("You smash the stone."), std::string::npos) << VirtualScreenText();
    ResetCommandLoopState();
    ASSERT_NO_FATAL_FAILURE(PlayKeys("8Qy"));
    EXPECT_EQ(Player.pcy, 1) << "he stepped into the passage";
    EXPECT_EQ(TileAt(3, 0), kTilePermanentRock);
    DeleteItem(pick);
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
