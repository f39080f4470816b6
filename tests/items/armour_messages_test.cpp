// Changing body armour where time passes: each step of the change is
// announced once, with its subject once ("You begin ...", never "You You ...").
#include <gtest/gtest.h>

#include <string>

#include "dungeon/visibility.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/items.h"
#include "player/player.h"
#include "shell/hero_turn.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn::test {
namespace {

class ArmourTurnsMessagesTest : public HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        ResetHeroTurnState();
        Player.pcl = 10;
        Player.MaxHitPointsBonus = 40;
        Player.PlayerHitPoints = 10;
        LayFixture({"#####", "#...#", "#...#", "#...#", "#####"});
        StandAt(1, 1);
    }
    void TearDown() override {
        ResetHeroTurnState();
        HeroOnLevelTest::TearDown();
    }
};

TEST_F(ArmourTurnsMessagesTest, PuttingOnAndTakingOffAnnounceEachStepOnce) {
    AddItemToBackpack(CreateItemKnown(kItemChainMail, 1, 1, kStatusUncursed));
    QueueKeys("A" + std::string(40, ' '));
    ClearMessages();
    const size_t before = VirtualKeySnapshots().size();
    ASSERT_TRUE(PutOnItemAt(kSlotBody)) << VirtualScreenText();
    ASSERT_TRUE(TakeOffItemAt(kSlotBody));
    std::string seen;
    const auto& snapshots = VirtualKeySnapshots();
    for (size_t i = before; i < snapshots.size(); ++i) seen += snapshots[i] + "\n";
    seen += VirtualScreenText();
    // Messages wrap from the first message row to the second between words;
    // join the rows again.
    for (char& c : seen)
        if (c == '\n') c = ' ';
    EXPECT_EQ(CountOf(seen, "You You"), 0) << seen;
    for (const char* step : {"You begin to put on your armour.", "You are wearing your armour now.",
                             "You begin to take off your armour.", "You have taken off your armour."}) {
        EXPECT_NE(seen.find(step), std::string::npos) << step << "\n" << seen;
    }
}

}  // namespace
}  // namespace varn::test
