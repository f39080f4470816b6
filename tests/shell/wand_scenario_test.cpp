// Wands zapped through the command loop on the virtual terminal, as a player
// has it: the zap key, the wand chosen from the backpack's menu, the
// direction, and what the screen shows afterwards.
#include <gtest/gtest.h>

#include <string>

#include "core/curses_layer.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/attributes.h"
#include "player/player.h"
#include "support/message_log.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::ScreenRow;

// A lit room of six by two squares in the rock; the hero at its east wall.
//   0123456789
// 0 ########
// 1 #......#
// 2 #......#
// 3 ########
class WandScenarioTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        OnFirstLevel();
        Player.LevelTable[1][0].linfo = kLevelTypeOrdinary;
        test::LayFixture({"########", "#......#", "#......#", "########"});
        Player.pcl = 10;
        StandOn(6, 1);
    }
    static Item* Wand(int32_t type, int32_t charges) {
        Item* wand = CreateItemKnown(type, 1, 1, kStatusUncursed);
        wand->charges = charges;
        IdentifyItem(wand);
        return wand;
    }
};

TEST_F(WandScenarioTest, AWandOfDiggingOpensTheWallAndTheRockBehindIt) {
    AddItemToBackpack(Wand(kItemWandOfDigging, 3));
    // Zap, the first wand of the menu, east; then quit.
    PlayKeys("zA6\\S\\SQy");
    // Six squares: the wall and five of rock, which the map now shows as
    // corridor beside the hero.
    for (int x = 7; x <= 12; ++x) EXPECT_EQ(TileAt(x, 1), kTileCorridor) << x;
    EXPECT_EQ(TileAt(13, 1), kTileRock);
    EXPECT_EQ(TileAt(7, 2), kTileRoomWall);
    EXPECT_EQ(ScreenRow(MapScreenRow(1)), "#.....@......") << VirtualScreenText();
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->charges, 2);
}

// Each zap takes one charge, never a second one for the earthquake itself:
// two zaps of a wand of three charges leave it one.
TEST_F(WandScenarioTest, AnEarthquakeWandSpendsOneChargeAZap) {
    AddItemToBackpack(Wand(kItemWandOfEarthquakes, 3));
    Player.PlayerHitPoints = Player.MaxHitPointsBonus = 500;
    PlayKeys("zA\\S\\S\\S\\SzA\\S\\S\\S\\SQy");
    EXPECT_NE(test::SaidSoFar().find("mighty earthquake"), std::string::npos);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->charges, 1);
}

// What a player may type when the wand of energy asks how much: nothing,
// words, no energy, a debt, more than he has, a number too long for any
// counter. The wand does not work, and no power point is spent.
TEST_F(WandScenarioTest, TheWandOfEnergyRefusesWhatCannotBeSpent) {
    for (const char* typed : {"", "abc", "0", "-5", "21", "123456789012345678901234567890"}) {
        SCOPED_TRACE(typed);
        TearDown();
        SetUp();
        AddItemToBackpack(Wand(kItemWandOfEnergy, 4));
        Player.MaxPowerPointsBonus = 20;
        Player.PlayerPowerPoints = 20;
        test::ForgetMessages();
        PlayKeys(std::string("zA") + typed + "\\Cm\\SQy");
        EXPECT_NE(test::SaidSoFar().find("does not work"), std::string::npos) << VirtualScreenText();
        EXPECT_EQ(test::SaidSoFar().find("direction"), std::string::npos);
        EXPECT_EQ(CurrentPowerPoints(), 20);
        ASSERT_EQ(CountBackpackItems(), 1);
        EXPECT_EQ(BackpackItem(0)->charges, 3);
    }
}

}  // namespace
}  // namespace varn
