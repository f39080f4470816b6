// Bushes that spread and die by their neighbours, the feeling of a level on
// arrival, and the living trees that take sides.
#include "dungeon/level_events.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config.h"
#include "core/print.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_table.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn::test {
namespace {

// The fixture gathers every message a test provokes, including those that scroll away behind a
// prompt. The key source installed in SetUp copies the two message rows into said_ when a key is
// asked for, and Said() adds what still stands on the screen.
class LevelEventTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        Player.FastMoreFlag = 1;
        // The rows are read before the space is queued, because that key answers the prompt and
        // lets the next message overwrite them.
        SetVirtualKeySource([this] {
            said_ += ScreenRow(0) + ScreenRow(1) + "|";
            QueueKeys(" ");
        });
        SetLevelFlag(kLevelHasBushes);
    }
    void TearDown() override {
        // The key source captures this, so it has to be removed before the fixture is destroyed.
        SetVirtualKeySource({});
        // The setting and the level note outlive a single test, so both are put back even when an
        // assertion left a test early.
        SetConfigValue("Verbose_Level_Messages", "false", 1);
        ClearLevelMessage();
        MonsterTest::TearDown();
    }
    // Returns the text since the previous call and empties both said_ and the message rows. Tests
    // also call it with the result dropped, to discard text from their own setup.
    std::string Said() {
        std::string all = said_ + ScreenRow(0) + ScreenRow(1);
        said_.clear();
        ClearMessages();
        return all;
    }
    // Bushes of the stage on the squares named by '*' of the rows, laid from (4, 2).
    static void Plant(const std::vector<std::string>& rows, int stage = kFeatureBush3) {
        // Column 0 of row 0 lands on (4, 2), so {"**", "*."} plants (4, 2), (5, 2) and (4, 3).
        // Other characters leave their square as it is; old bushes are not removed.
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] == '*') PlaceFeature(4 + x, 2 + y, stage);
    }
    // Draws columns 1 to 20 of rows 1 to 8 for failure messages. The first character is x = 1, so
    // a bush at (4, 2) is the fourth character of the second line.
    static std::string Bushes() {
        std::string out;
        for (int y = 1; y <= 8; ++y) {
            for (int x = 1; x <= 20; ++x) out += IsVegetationAt(x, y) ? '*' : '.';
            out += '\n';
        }
        return out;
    }
    std::string said_;
};

TEST_F(LevelEventTest, AnLOfThreeGrowsAFourthAndALoneBushDies) {
    Plant({"**", "*."});
    PlaceFeature(15, 6, kFeatureBush3);  // far from the others
    GrowVegetationStep();
    // The empty square (5, 3) touches all three bushes of the L and gets one of its own, born at
    // kFeatureBush2. The bush at (15, 6) has no neighbour and dies in the same step.
    EXPECT_TRUE(IsVegetationAt(5, 3)) << Bushes();
    EXPECT_EQ(FeatureAt(5, 3), kFeatureBush2);
    EXPECT_FALSE(IsVegetationAt(15, 6)) << Bushes();
    // The three of the L had two neighbours each and stay as they were.
    EXPECT_EQ(FeatureAt(4, 2), kFeatureBush3);
    // The square of four is stable: each has three neighbours and grows.
    GrowVegetationStep();
    // A step of growth goes from kFeatureBush3 towards kFeatureBush1, so the older bush reaches 2
    // while the one born at 2 reaches 1.
    EXPECT_EQ(FeatureAt(4, 2), kFeatureBush2);
    EXPECT_EQ(FeatureAt(5, 3), kFeatureBush1);
}

TEST_F(LevelEventTest, ThreeNeighboursStrengthenABushStageByStage) {
    struct Case {
        int from, to;
        const char* said;  // "" for nothing
    };
    // Two separate ladders: the plain bushes climb from 3 to 1 without a message, the dry bush
    // turns lush and then flowering with one. The last stage of each ladder stays what it is.
    const Case cases[] = {
        {kFeatureBush3, kFeatureBush2, ""},        {kFeatureBush2, kFeatureBush1, ""},
        {kFeatureBush1, kFeatureBush1, ""},        {kFeatureDryBush, kFeatureLushBush, "stronger"},
        {kFeatureLushBush, kFeatureFloweringBush, "Flowers"}, {kFeatureFloweringBush, kFeatureFloweringBush, ""},
    };
    for (const Case& c : cases) {
        // The previous case may have grown new bushes, for instance on (4, 3), which touches three
        // of the planted ones. Left standing, they would change the neighbour count of (5, 3).
        for (int x = 1; x <= 20; ++x)
            for (int y = 1; y <= 8; ++y) PlaceFeature(x, y, kFeatureNone);
        // A bush with three neighbours on one side; each of those has two.
        Plant({"***", ".*."});
        // Replaces the kFeatureBush3 that Plant put on the middle square with the stage under
        // test.
        PlaceFeature(5, 3, c.from);
        See(5, 3);
        Said();
        GrowVegetationStep();
        EXPECT_EQ(FeatureAt(5, 3), c.to) << c.from;
        const std::string said = Said();
        if (*c.said != '\0') {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.from << ": " << said;
        }
    }
}

TEST_F(LevelEventTest, ABushInTheDarkDiesAndTheLastBushEndsTheGrowth) {
    Plant({"**", "*."});
    // This bush has two neighbours, enough to keep it alive in the light, so its death here comes
    // from the darkness alone.
    SetLit(4, 2, false);
    GrowVegetationStep();
    EXPECT_FALSE(IsVegetationAt(4, 2));
    // Nothing left: the step after the last bush has died clears the mark.
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 8; ++y) PlaceFeature(x, y, kFeatureNone);
    PlaceFeature(10, 5, kFeatureBush3);
    GrowVegetationStep();
    EXPECT_FALSE(IsVegetationAt(10, 5));
    // The step that kills the last bush still found one at its start, so the mark survives it.
    // Only the following step, which finds none, clears it.
    EXPECT_TRUE(TestLevelFlag(kLevelHasBushes));
    GrowVegetationStep();
    EXPECT_FALSE(TestLevelFlag(kLevelHasBushes));
}

TEST_F(LevelEventTest, OnlyDeepOrdinaryLevelsSometimesAndTheHugeCaveAlwaysGrowBushes) {
    struct Case {
        int32_t type;
        int depth;
        int flags;
        int atLeast, atMost;  // of 60 levels
    };
    // Planting on ordinary levels is left to chance, so that case accepts a wide band of 3 to 25
    // out of 60. The others are certain, with equal bounds: depth 3 is enough for the huge cave
    // and depth 2 is not, while a shop, a forge or a casino rules bushes out.
    const Case cases[] = {
        {kLevelTypeHugeCave, 3, 0, 60, 60},  {kLevelTypeHugeCave, 2, 0, 0, 0},
        {kLevelTypeOrdinary, 5, 0, 3, 25},   {kLevelTypeOrdinary, 5, kLevelHasShop, 0, 0},
        {kLevelTypeHugeCave, 5, kLevelHasForge, 0, 0}, {kLevelTypeCasino, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int grew = 0;
        for (int k = 0; k < 60; ++k) {
            for (int x = 1; x <= 20; ++x)
                for (int y = 1; y <= 8; ++y) PlaceFeature(x, y, kFeatureNone);
            SetLevel(c.depth, c.type);
            // Assigning the whole field also wipes the bush mark of the previous round, so it must
            // come before PlantVegetation.
            LevelRecordAt(c.depth, 0).LevelFlags = static_cast<int16_t>(c.flags);
            PlantVegetation();
            if (TestLevelFlag(kLevelHasBushes)) {
                ++grew;
                // The mark must not be set without a bush on the map, since the squares were
                // emptied at the start of the round.
                EXPECT_NE(Bushes().find('*'), std::string::npos);
            }
        }
        EXPECT_GE(grew, c.atLeast) << c.type << " " << c.depth;
        EXPECT_LE(grew, c.atMost) << c.type << " " << c.depth;
    }
}

TEST_F(LevelEventTest, ArrivalFeelingsBySensesAndOnlyOnTheFirstVisitUnlessVerbose) {
    struct Case {
        int32_t type;
        bool blind, deaf;
        const char* said;      // a piece that shows
        const char* notSaid;   // a piece that does not, or ""
    };
    // Sight comes first; a blind hero gets what can be heard, and one who is also deaf gets what
    // can be smelled. The unwanted piece belongs to another sense, so it shows that the texts
    // replace each other.
    const Case cases[] = {
        {kLevelTypeHugeCave, false, false, "huge cave", "echo"},
        {kLevelTypeHugeCave, true, false, "echo", "huge cave"},
        {kLevelTypeLivingForest, true, false, "rustling", "forest"},
        {kLevelTypeLivingForest, true, true, "smells of wood", "rustling"},
        {kLevelTypeIceCorridors, false, false, "slippery", ""},
        {kLevelTypeMineLast, false, false, "*very*", ""},
        {kLevelTypeClearing, true, false, "feel at peace", "beautiful"},
        {kLevelTypeGremlinCave, false, false, "afraid", ""},
    };
    for (const Case& c : cases) {
        SetLevel(5, c.type);
        // All cases share level 5, so the visit has to be forgotten each time or only the first
        // case would speak.
        Player.LevelVisited[5][0] = 0;
        Player.ConditionTimers[kTimerBlind] = c.blind ? 50 : 0;
        Player.ConditionTimers[kTimerDeaf] = c.deaf ? 50 : 0;
        Said();
        ShowLevelFeeling();
        const std::string said = Said();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.type << ": " << said;
        if (*c.notSaid != '\0') {
            EXPECT_EQ(said.find(c.notSaid), std::string::npos) << c.type << ": " << said;
        }
    }
    Player.ConditionTimers[kTimerBlind] = Player.ConditionTimers[kTimerDeaf] = 0;
    // Back on a level seen before: nothing, unless the player asks for it.
    SetLevel(5, kLevelTypeEndlessCaves);
    Player.LevelVisited[5][0] = 1;
    Said();
    ShowLevelFeeling();
    EXPECT_EQ(Said().find("never to end"), std::string::npos);
    // The level still counts as visited, so the feeling can only come back through this setting.
    SetConfigValue("Verbose_Level_Messages", "true", 1);
    ShowLevelFeeling();
    EXPECT_NE(Said().find("never to end"), std::string::npos);
    // An ordinary level has no feeling, but the note its building left shows.
    SetConfigValue("Verbose_Level_Messages", "false", 1);
    SetLevel(5, kLevelTypeOrdinary);
    Player.LevelVisited[5][0] = 0;
    AppendLevelMessage("You hear a buzzing. ");
    ShowLevelFeeling();
    EXPECT_NE(Said().find("buzzing"), std::string::npos);
}

TEST_F(LevelEventTest, LivingTreesTurnOnTheMonsterThatUsedMagicOrOnTheHero) {
    SetLevel(5, kLevelTypeLivingForest);
    Monster* tree = Place(kMonsterLivingTree, 10, 4);
    Monster* caster = Place(kMonsterGiantRat, 12, 4);
    // The tree is looked up afresh by this id after each call, so the checks do not depend on the
    // pointer from Place.
    const int32_t treeId = tree->id;
    AngerLivingTrees(Source::Monster(caster->id));
    // Against a monster the tree only takes a target; its attitude changes once the hero is the
    // source.
    EXPECT_EQ(FindMonsterById(treeId)->tacticTarget, caster->id);
    EXPECT_NE(Said().find("someone"), std::string::npos);
    AngerLivingTrees(Source::Hero());
    EXPECT_EQ(FindMonsterById(treeId)->attitude, kAttitudeAggravated);
    EXPECT_NE(Said().find("towards you"), std::string::npos);
    // Once aggravated, a tree takes no further side; elsewhere no tree cares.
    AngerLivingTrees(Source::Hero());
    EXPECT_EQ(Said().find("trees"), std::string::npos);
}

}  // namespace
}  // namespace varn::test
