// The quests that mark places on the overland map: which place each stage
// hands out, the stage it moves on to, and that a place is handed out once.
#include "world/quests.h"

#include <gtest/gtest.h>

#include <string>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"

namespace varn {
namespace {

// Writes places as "(dx,dy:tile)" one after another, so a single string comparison covers their
// number, order, position and tile. No places give an empty string.
std::string Show(const OverlandPlaces& places) {
    std::string text;
    for (int k = 0; k < places.count; ++k)
        text += "(" + std::to_string(places.place[k].dx) + "," + std::to_string(places.place[k].dy) + ":" +
                std::to_string(places.place[k].tile) + ")";
    return text;
}

// Player is one global record, so it is cleared before and after each test and no quest stage
// leaks into another.
class QuestsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearPlayerRecord(); }
    void TearDown() override { ClearPlayerRecord(); }
};

TEST_F(QuestsTest, ArrivingOnTheOverlandMapMarksTheCavesOfTheQuestsGiven) {
    struct Case {
        int32_t headman, druid;
        int8_t errand;
        std::string places;
        int32_t headmanAfter, druidAfter;
        int8_t errandAfter;
    };
    // Built from the tile's constant, so the expected text follows if its number changes.
    const std::string carpenter = "(71,8:" + std::to_string(kTileOldHillStairs) + ")";
    const std::string druid = "(72,9:" + std::to_string(kTileCreepyCave) + ")";
    const std::string fear = "(3,9:" + std::to_string(kTileSparklingCave) + ")";
    // A quest hands out its cave at one stage only and then moves up by one. In the fourth row all
    // three are due at once: 1, 1, 2 become 2, 2, 3, with the places in the order headman, druid,
    // errand.
    const Case cases[] = {
        {0, 0, 0, "", 0, 0, 0},
        {1, 0, 0, carpenter, 2, 0, 0},
        {0, 1, 0, druid, 0, 2, 0},
        {1, 1, 2, carpenter + druid + fear, 2, 2, 3},
        {2, 2, 3, "", 2, 2, 3},  // already marked
        {0, 0, 1, "", 0, 0, 1},  // the errand is open, the bard has not paid yet
    };
    // Each row sets all three stages itself, so the rows do not depend on one another.
    for (const Case& c : cases) {
        Player.HeadmanQuest = c.headman;
        Player.DruidQuest = c.druid;
        Player.AssassinErrand = c.errand;
        // The errand is an int8_t and would print as a character without the int.
        EXPECT_EQ(Show(TakePlacesToMarkOnArrival()), c.places) << c.headman << c.druid << int{c.errand};
        EXPECT_EQ(Player.HeadmanQuest, c.headmanAfter);
        EXPECT_EQ(Player.DruidQuest, c.druidAfter);
        EXPECT_EQ(Player.AssassinErrand, c.errandAfter);
        // The second call starts from the stages the first one left, which must hand out nothing.
        EXPECT_EQ(Show(TakePlacesToMarkOnArrival()), "") << "a place is marked once";
    }
}

TEST_F(QuestsTest, LeavingALocationMarksThePuppysCaveAndTheUnicornsPlaces) {
    struct Case {
        int32_t puppy, unicorn;
        std::string places;
        int32_t puppyAfter, unicornAfter;
    };
    const std::string cave = "(70,3:" + std::to_string(kTileMountainCave) + ")";
    const std::string park = "(34,11:" + std::to_string(kTilePark) + ")";
    const std::string glade = "(36,11:" + std::to_string(kTileDistortedClearing) + ")";
    // The puppy's cave is due at stage 1, the park at unicorn stage 0 and the glade at 3. A
    // unicorn stage of -1 comes before the park is due, so the second row marks the cave alone and
    // the third marks both.
    const Case cases[] = {
        {0, -1, "", 0, -1},           // nobody told of anything
        {1, -1, cave, 2, -1},
        {1, 0, cave + park, 2, 1},
        {3, 3, glade, 3, 4},          // the puppy is home; the white unicorn's quest taken
        {2, 1, "", 2, 1},
        {0, 5, "", 0, 5},
    };
    for (const Case& c : cases) {
        Player.PuppyQuest = c.puppy;
        Player.UnicornQuest = c.unicorn;
        EXPECT_EQ(Show(TakePlacesToMarkOnReturn()), c.places) << c.puppy << "," << c.unicorn;
        EXPECT_EQ(Player.PuppyQuest, c.puppyAfter);
        EXPECT_EQ(Player.UnicornQuest, c.unicornAfter);
        EXPECT_EQ(Show(TakePlacesToMarkOnReturn()), "") << "a place is marked once";
    }
}

TEST_F(QuestsTest, EnteringTheParkOrTheGladeMovesTheUnicornsQuestOn) {
    struct Case {
        int levelType;
        int32_t unicorn, after;
    };
    // Level type and stage must fit together: the park moves 1 to 2 and the clearing 3 to 4. The
    // other rows fit in one or neither and must stay as they are.
    const Case cases[] = {
        {kLevelTypePark, 1, 2},
        {kLevelTypePark, 0, 0},  // not yet marked on the map
        {kLevelTypePark, 3, 3},
        {kLevelTypeDistortedClearing, 3, 4},
        {kLevelTypeDistortedClearing, 1, 1},
        {kLevelTypeVillage, 1, 1},
    };
    for (const Case& c : cases) {
        Player.UnicornQuest = c.unicorn;
        NoteLevelEntered(c.levelType);
        EXPECT_EQ(Player.UnicornQuest, c.after) << c.levelType << "," << c.unicorn;
    }
}

}  // namespace
}  // namespace varn
