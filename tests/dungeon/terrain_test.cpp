// The ground and the features the hero meets: slow ground, place names,
// graves, the dwarven smith's forge, caving walls and the shifting level.
#include "dungeon/terrain.h"

#include <gtest/gtest.h>

#include "dungeon/living_level_fixture.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/game_clock.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// Puts the hero on one floor square of a small lit room, changes the tile, feature or level type
// there, calls a single terrain function and reads the outcome from the maps, the clock sums, the
// pack or the top screen rows. The fixture, the global Player and the message rows are shared
// state, so loops that try several cases clear what the last one left before they act. Tests that
// roll dice either reseed for each try or repeat until the outcome is clear.
class TerrainTest : public LivingLevelTest {
protected:
    // The map must be laid before the hero is placed, and sight is computed last because it
    // depends on both. Current and last position are set alike so that no step seems to be
    // pending. Floor spans x 1 to 8 and y 1 to 4, with the hero at (4, 2).
    void SetUp() override {
        LivingLevelTest::SetUp();
        LayFixture({"##########", "#........#", "#........#", "#........#", "#........#", "##########"});
        Player.pcx = Player.LastPlayerX = 4;
        Player.pcy = Player.LastPlayerY = 2;
        UpdateFieldOfView();
    }
};

TEST_F(TerrainTest, SlowGroundCostsTimeAndSaysSoButNotToASeasonedRanger) {
    struct Case {
        int tile;
        int cls;
        int level;
        int32_t slowSum;  // what the step adds to the clock's slow sum
    };
    // The two swamp rows for the ranger pin the threshold: level 11 still pays the full cost,
    // level 12 pays nothing. A step costing 1500 would add (1500 - 1000) / 10 = 50.
    const Case cases[] = {
        {kTileSwamp, kFighter, 1, (kSwampStepCost - 1000) / 10},
        {kTileRoughGround, kFighter, 1, (kRoughGroundStepCost - 1000) / 10},
        {kTileRockyGround, kFighter, 1, (kRockyGroundStepCost - 1000) / 10},
        {kTileSwamp, kRanger, 11, (kSwampStepCost - 1000) / 10},
        {kTileSwamp, kRanger, 12, 0},
        {kTileRockyGround, kRanger, 12, 0},
        {kTileRoomFloor, kFighter, 1, 0},
    };
    for (const Case& c : cases) {
        // The sums accumulate over steps, so without this reset a case would also count the ground
        // of the earlier ones.
        ActionSlowSum() = 0;
        ActionFastSum() = 0;
        ClearMessages();
        Player.pcc = c.cls;
        Player.pcl = c.level;
        PlaceTile(4, 2, c.tile);
        EnterTerrain(4, 2);
        EXPECT_EQ(ActionSlowSum(), c.slowSum) << c.tile << " " << c.cls << " " << c.level;
        // A message must appear exactly when the step was slowed; a free step stays silent.
        EXPECT_EQ(ScreenRow(0).find_first_not_of(' ') != std::string::npos, c.slowSum != 0) << ScreenRow(0);
    }
}

TEST_F(TerrainTest, PlacesOfTheOverlandMapSpeakOnlyThereButTheStoneCircleAndRuinsEverywhere) {
    struct Case {
        int levelType;
        int tile;
        bool speaks;
    };
    const Case cases[] = {
        {kLevelTypeWilderness, kTileForest, true},  {kLevelTypeVillage, kTileForest, false},
        {kLevelTypeWilderness, kTileVillage, true}, {kLevelTypeVillage, kTileVillage, false},
        {kLevelTypeVillage, kTileStoneCircle, true}, {kLevelTypeOrdinary, kTileRuins, true},
        {kLevelTypeWilderness, kTileMapEdge, false}, {kLevelTypeWilderness, kTileBridge, false},
    };
    for (const Case& c : cases) {
        ClearMessages();
        // The same tile is tried under different level types, so this entry has to be the level
        // the hero is on.
        Player.LevelTable[3][0].linfo = c.levelType;
        PlaceTile(4, 2, c.tile);
        EnterTerrain(4, 2);
        EXPECT_EQ(ScreenRow(0).find_first_not_of(' ') != std::string::npos, c.speaks) << c.levelType << " " << c.tile;
    }
}

TEST_F(TerrainTest, EpitaphsFollowTheSquareAndShareTheirShortText) {
    // (7x + 13y) mod 17.
    EXPECT_EQ(GraveKindAt(0, 0), 0);
    EXPECT_EQ(GraveKindAt(1, 0), 7);
    EXPECT_EQ(GraveKindAt(0, 1), 13);
    // 74 mod 17 is 6, the first of the kinds that share the short text.
    EXPECT_EQ(GraveKindAt(5, 3), (35 + 39) % 17);
    LearnSkill(kSkillLiteracy, 100);
    std::string texts[kGraveKinds];
    // At fixed y, 17 consecutive x values reach each of the 17 kinds once, because 7 and 17 have
    // no common factor; thus every slot of texts is filled. The later x values lie outside the
    // room, as only the hero's coordinates matter here.
    for (int x = 0; x < kGraveKinds; ++x) {
        const int kind = GraveKindAt(x + 1, 2);
        Player.pcx = x + 1;
        std::string read;
        // One attempt may fail to read the stone, so it is repeated until "reads" appears, at most
        // 50 times. Two rows are joined because the text can run past the first.
        for (int tries = 0; tries < 50 && read.find("reads") == std::string::npos; ++tries) {
            ClearMessages();
            ReadGravestone();
            read = ScreenRow(0) + ScreenRow(1);
        }
        texts[kind] = read;
    }
    // Kinds 6 to 10 share one text; the neighbours 5 and 11 must differ, which fixes both ends of
    // the range.
    for (int k = 7; k <= 10; ++k) EXPECT_EQ(texts[k], texts[6]) << k;
    EXPECT_NE(texts[5], texts[6]);
    EXPECT_NE(texts[11], texts[6]);
}

TEST_F(TerrainTest, AGraveInTheDarkIsFeltButNotRead) {
    LearnSkill(kSkillLiteracy, 100);
    PlaceFeature(4, 2, kFeatureGrave);
    // Sight has to be updated after the light is removed. Literacy is at 100, so darkness is what
    // keeps the epitaph unread.
    SetLit(4, 2, false);
    UpdateFieldOfView();
    ClearMessages();
    DescribeFeatureAt(4, 2);
    const std::string shown = ScreenRow(0) + ScreenRow(1);
    EXPECT_NE(shown.find("grave"), std::string::npos);
    EXPECT_EQ(shown.find("reads"), std::string::npos);
}

TEST_F(TerrainTest, TheStrongGraveAlwaysHoldsAStrongUndead) {
    // (3, 1): 21 + 13 = 34, kind 0; (5, 3)... the square of kind 16.
    int gx = -1, gy = -1;
    // Both loops stop once gx is set, so the first match is kept. For kind 16 that is (1, 2): 7 +
    // 26 = 33, and 33 mod 17 = 16. The hero's own square is passed over.
    for (int x = 1; x <= 8 && gx < 0; ++x)
        for (int y = 1; y <= 4 && gx < 0; ++y)
            if (GraveKindAt(x, y) == kStrongUndeadGrave && (x != 4 || y != 2)) {
                gx = x;
                gy = y;
            }
    ASSERT_GE(gx, 0);
    for (int seed = 1; seed <= 20; ++seed) {
        SeedRandomState(seed);
        // Monsters and items of the previous seed must go, or the scan and the item count below
        // could pass on leftovers.
        DeleteAllMonsters();
        ClearItemMap();
        DigUpGrave(gx, gy);
        int found = -1;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (const Monster* m = MonsterMapAt(x, y)) found = m->type;
        EXPECT_TRUE(found == kMonsterGraveLord || found == kMonsterBarrowKing || found == kMonsterLich) << found;
        EXPECT_GE(CountItemsAt(gx, gy), 1);
    }
}

TEST_F(TerrainTest, TheDwarvenForgeIsFreeOnceItsSmithIsDead) {
    PlaceFeature(4, 2, kFeatureForge);
    Player.LevelTable[3][0].linfo = kLevelTypeDwarvenTown;
    // No smith has been placed yet, so the forge is granted without any key being queued.
    EXPECT_TRUE(PayForge());
    Monster* smith = CreateMonster(kMonsterDwarfSmith);
    PutMonsterAt(6, 2, &smith);
    // He asks his fee; no gold, no forge.
    QueueKeys("y");
    EXPECT_FALSE(PayForge());
    Item* gold = CreateItem(kItemGold);
    // Ten pieces above the fee make the remainder checked below show that exactly one fee was
    // taken.
    gold->quantity = kForgeFee + 10;
    AddItemToBackpack(gold);
    QueueKeys("y");
    EXPECT_TRUE(PayForge());
    EXPECT_EQ(MoneyInBackpack(), 10);
    QueueKeys("n");
    EXPECT_FALSE(PayForge());
    // Anywhere but on a forge the question is an internal error.
    PlaceFeature(4, 2, kFeatureNone);
    EXPECT_TRUE(EndsProgramWith([] { PayForge(); }, "Never checked for a forge"));
}

TEST_F(TerrainTest, WallsAndDoorsAroundASquareCaveIn) {
    PlaceTile(5, 0, kTileClosedDoor);
    // The centre is a door in the top wall, so its upper neighbours lie off the map. The door and
    // the wall on either side become corridor, while the floor below is left as it was.
    CollapseWallsAround(5, 0);
    for (int x = 4; x <= 6; ++x) EXPECT_EQ(TileAt(x, 0), kTileCorridor) << x;
    EXPECT_EQ(TileAt(5, 1), kTileRoomFloor);
}

TEST_F(TerrainTest, TheShiftingLevelNeverBuriesTheHeroHisArrivalStairsOrTraps) {
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 4; ++y) PlaceTile(x, y, kTileCorridor);
    Player.ArrivalX = 2;
    Player.ArrivalY = 3;
    PlaceFeature(7, 4, kFeatureStairsDown);
    PlaceFeature(8, 1, kFeatureKnownTrap);
    // Many rounds give the random shifting ample chance to hit a protected square: the hero's, the
    // arrival point, the stairs and the trap.
    for (int i = 0; i < 60; ++i) ShiftTerrain();
    EXPECT_EQ(TileAt(4, 2), kTileCorridor);
    EXPECT_EQ(TileAt(2, 3), kTileCorridor);
    EXPECT_EQ(TileAt(7, 4), kTileCorridor);
    EXPECT_EQ(TileAt(8, 1), kTileCorridor);
    int rock = 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 4; ++y) rock += TileAt(x, y) == kTileRock;
    // Some of the 32 squares must have turned to rock, otherwise the checks above would also pass
    // if nothing had shifted at all.
    EXPECT_GT(rock, 3);
}

TEST_F(TerrainTest, FeaturesTellWhatTheyAre) {
    EXPECT_TRUE(EndsProgramWith([] { DescribeFeatureAt(-1, 2); }, "illegal position (-1, 2)"));
    // The hero's square holds no feature yet, and describing type 0 ends the program rather than
    // printing nothing.
    EXPECT_TRUE(EndsProgramWith([] { DescribeFeatureAt(4, 2); }, "Unknown feature type (0) at (4, 2)"));
    PlaceFeature(4, 2, kFeatureWeb);
    DescribeFeatureAt(4, 2);
    // Describing a web does more than print: it also marks the hero as caught.
    EXPECT_EQ(Player.InWeb, 1);
    PlaceFeature(4, 2, kFeaturePool);
    ClearMessages();
    DescribeFeatureAt(4, 2);
    EXPECT_NE(ScreenRow(0).find("pool"), std::string::npos);
}

}  // namespace
}  // namespace varn::test
