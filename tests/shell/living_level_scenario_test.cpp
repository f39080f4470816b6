// The living level as a player meets it through the command loop: a room
// whose atmosphere is told on every entry but waited on only the first, and
// an open pit he walks into.
#include <gtest/gtest.h>

#include <string>

#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "player/conditions.h"
#include "player/player.h"
#include "monsters/monster_list.h"
#include "shell/command_loop.h"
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

namespace varn::test {
namespace {

// A doomed hero walks west along the overland road until a band finds him:
// he stands and fights and is taken to the encounter map, or he runs, a
// ranger of experience, and walks on.
TEST_F(LivingLevelScenarioTest, AWalkAlongTheRoadMeetsABandToFightOrToEscape) {
    struct Case {
        int cls, level;
        const char* answer;
        bool fights;
    };
    const Case cases[] = {{kFighter, 3, "F", true}, {kRanger, 25, "E", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        DeleteAllMonsters();
        Player.mdl = kWildernessLevel;
        Player.sdl = kWildernessBranch;
        Player.LevelVisited[kWildernessLevel][kWildernessBranch] = 0;
        BuildLevel();
        Player.LevelVisited[kWildernessLevel][kWildernessBranch] = 1;
        ASSERT_EQ(CurrentLevelType(), kLevelTypeWilderness);
        int tunnelX = -1, tunnelY = -1;
        FindTile(kTileDeepTunnel, tunnelX, tunnelY);
        ASSERT_GE(tunnelX, 0);
        // Twenty squares east of the tunnel, on the road.
        StandOn(tunnelX + 20, tunnelY);
        ASSERT_EQ(TileAt(Player.pcx, Player.pcy), kTileRoad);
        Player.pcc = c.cls;
        Player.pcl = c.level;
        Player.IntrinsicBits = kDoomed;
        Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 99;
        UpdateFieldOfView();
        int steps = 0;
        bool asked = false;
        SetVirtualKeySource([&] {
            const std::string rows = VirtualRowText(0) + VirtualRowText(1);
            if (rows.find("[E]scape or [F]ight") != std::string::npos) {
                asked = true;
                QueueKeys(c.answer);
            } else if (rows.find("(more)") != std::string::npos) {
                QueueKeys(" ");
            } else if (CurrentLevelType() == kLevelTypeWilderness && steps < 12 && !(asked && !c.fights)) {
                ++steps;
                QueueKeys("4");
            } else {
                QueueKeys("Qy");
            }
        });
        ResetCommandLoopState();
        ClearKeyQueue();
        try {
            PlayGame();
        } catch (const ProgramExit& exit) {
            FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
        }
        SetVirtualKeySource({});
        EXPECT_TRUE(asked) << "no band in " << steps << " steps";
        EXPECT_EQ(CurrentLevelType() == kLevelTypeEncounterArea, c.fights);
        if (c.fights) {
            EXPECT_GT(MonsterCount(), 0);
            EXPECT_EQ(Player.EncounterArea, kTileRoad);
            EXPECT_EQ(Player.pcx, MapWidth() / 2);
        }
        Player.IntrinsicBits = 0;
        Player.GameEndCode = kGameGoesOn;
    }
}

}  // namespace
}  // namespace varn::test
