// The living level as a player meets it through the command loop: a room
// whose atmosphere is told on every entry but waited on only the first, and
// an open pit he walks into.
#include <gtest/gtest.h>

#include <string>

#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "player/player.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn::test {
namespace {

class LivingLevelScenarioTest : public PlayOnMapTest {
protected:
    void Play(const std::string& keys) {
        ResetCommandLoopState();
        ClearKeyQueue();
        PlayKeys(keys + "Qy");
    }
    // How many screens shown while a key was read held both texts.
    static int ScreensWith(const std::string& a, const std::string& b) {
        int n = 0;
        for (const std::string& s : VirtualKeySnapshots())
            if (s.find(a) != std::string::npos && s.find(b) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LivingLevelScenarioTest, ARoomIsDescribedOnEveryEntryAndWaitsOnlyTheFirstTime) {
    // A corridor from the west into a lit room.
    LayFixture({"   #######", "   #.....#", ",,,......#", "   #.....#", "   #######"});
    Room* room = CreateRoom(3, 0, 9, 4);
    room->permanent_feature = kRoomFeatureVeryOld;
    StandOn(1, 2);
    UpdateFieldOfView();
    // In, out, in again: two steps east, back west, east again; a blank for
    // the one (more).
    Play("66 4 6");
    EXPECT_TRUE(HasRoomFlag(room, kRoomEntered));
    EXPECT_EQ(ScreensWith("very old", "(more)"), 1) << VirtualScreenText();
    int told = 0;
    for (const std::string& s : VirtualKeySnapshots()) told += s.find("very old") != std::string::npos;
    EXPECT_GE(told, 2) << "told on the second entry as well";
}

TEST_F(LivingLevelScenarioTest, AHeroWalksIntoAnOpenPit) {
    LayFixture({"#######", "#.....#", "#######"});
    PlaceFeature(3, 1, kFeaturePit);
    StandOn(2, 1);
    UpdateFieldOfView();
    Play("6   ");
    EXPECT_EQ(Player.pcx, 3);
    EXPECT_EQ(ScreensWith("fall into the pit", ""), 1) << VirtualScreenText();
    EXPECT_NE(Player.InPit, 0);
}

}  // namespace
}  // namespace varn::test
