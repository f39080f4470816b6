// Pools: their colours by square and what a drink does.
#include "dungeon/pools.h"

#include <gtest/gtest.h>

#include <string>

#include "dungeon/living_level_fixture.h"
#include "dungeon/map_colors.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// Checks pools in a walled room of 8 by 3 floor squares, with the hero standing on a pool at (4,
// 2). Most tests hand ApplyPoolEffect a fixed roll, so the outcome is chosen and not left to
// chance; DrinkFromPool serves where the result must hold whatever the seed brings. Effects are
// read back from shared state: the Player fields, the feature and item maps, the monster map and
// the level's pool flag. Tests that need another depth or level type write it into
// Player.LevelTable[3][0] before the effect runs.
class PoolTest : public LivingLevelTest {
protected:
    void SetUp() override {
        SetUpLivingLevel(100);
        LayFixture({"##########", "#........#", "#........#", "#........#", "##########"});
        Player.pcx = Player.LastPlayerX = 4;
        Player.pcy = Player.LastPlayerY = 2;
        PlaceFeature(4, 2, kFeaturePool);
        SetLevelFlag(kLevelHasPool);
        UpdateFieldOfView();
    }
    static int MonstersOfType(int type) {
        int n = 0;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (const Monster* m = MonsterMapAt(x, y)) n += m->type == type;
        return n;
    }
};

TEST_F(PoolTest, ColoursFollowTheSquare) {
    struct Case {
        int x, y;
        const char* word;
        int colour;
    };
    const Case cases[] = {
        {0, 0, "green", 2}, {1, 0, "muddy", 6}, {0, 1, "milky", 15}, {1, 1, "yellow", 14}, {2, 0, "blue", 1},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(PoolColorName(c.x, c.y), c.word) << c.x << "," << c.y;
        EXPECT_EQ(PoolColor(c.x, c.y), c.colour) << c.x << "," << c.y;
        // Four of the five squares lie on the room's wall; the pool laid there must still show on
        // the map in the colour PoolColor gives for its coordinates.
        PlaceFeature(c.x, c.y, kFeaturePool);
        EXPECT_EQ(MapColorAt(c.x, c.y), c.colour);
    }
}

TEST_F(PoolTest, ADriedPoolClearsTheLevelsPoolFlagOnlyWhenItWasTheLast) {
    PlaceFeature(6, 3, kFeaturePool);
    // Two pools stand here. Roll 15 dries the one at (4, 2) and the flag stays for (6, 3); roll 44
    // then dries that one and the flag goes.
    ApplyPoolEffect(15, 4, 2);
    EXPECT_EQ(FeatureAt(4, 2), kFeatureNone);
    EXPECT_TRUE(TestLevelFlag(kLevelHasPool));
    ApplyPoolEffect(44, 6, 3);
    EXPECT_EQ(FeatureAt(6, 3), kFeatureNone);
    EXPECT_FALSE(TestLevelFlag(kLevelHasPool));
}

TEST_F(PoolTest, YouthNeedsYearsOfMagicalAgeing) {
    // With no added years there is nothing to take off, so the count must stay at 0 and not turn
    // negative.
    Player.AddedYears = 0;
    ApplyPoolEffect(12, 4, 2);
    EXPECT_EQ(Player.AddedYears, 0);
    EXPECT_NE(ScreenRow(0).find("childhood"), std::string::npos);
    Player.AddedYears = 40;
    ApplyPoolEffect(12, 4, 2);
    EXPECT_LT(Player.AddedYears, 40);
}

TEST_F(PoolTest, BelowDepthEightAWaterElementalRisesAboveItVipers) {
    struct Case {
        int depth;
        int type;
    };
    for (const Case c : {Case{9, kMonsterWaterElemental}, Case{8, kMonsterViper}}) {
        // Clears the first case's monsters, so that the count shows only what this depth brought:
        // 9 is the first depth with the elemental, 8 still gives vipers.
        DeleteAllMonsters();
        Player.LevelTable[3][0].depth = c.depth;
        ApplyPoolEffect(10, 4, 2);
        EXPECT_GE(MonstersOfType(c.type), 1) << c.depth;
    }
}

TEST_F(PoolTest, OnTheChaosDragonsLevelEveryDrinkCorruptsFirst) {
    Player.LevelTable[3][0].linfo = kLevelTypeChaosDragonRealm;
    for (int seed = 1; seed <= 10; ++seed) {
        SeedRandomState(seed);
        const int32_t before = Player.pcs;
        // Laid anew for each seed, since some outcomes dry the pool up.
        PlaceFeature(4, 2, kFeaturePool);
        DrinkFromPool(4, 2);
        EXPECT_GE(Player.pcs - before, 10) << seed;
    }
}

TEST_F(PoolTest, TheIntrinsicsToggle) {
    struct Case {
        int roll;
        uint32_t bit;
    };
    const Case cases[] = {{17, kResistFire}, {26, kDoomed}, {30, kTeleportControl}, {35, kSeeInvisible}};
    for (const Case& c : cases) {
        Player.IntrinsicBits = 0;
        ApplyPoolEffect(c.roll, 4, 2);
        EXPECT_TRUE(HasIntrinsic(c.bit)) << c.roll;
        ApplyPoolEffect(c.roll, 4, 2);
        EXPECT_FALSE(HasIntrinsic(c.bit)) << c.roll;
    }
    // The paralysis roll takes the petrification resistance away with it.
    Player.IntrinsicBits = kResistPetrification;
    ApplyPoolEffect(33, 4, 2);
    // Comparing the whole word with 0 also shows that the roll sets no other intrinsic.
    EXPECT_EQ(Player.IntrinsicBits, 0u);
}

TEST_F(PoolTest, TheFrogTalksToPrincessesAndExplodesBeforeDeafMen) {
    Player.PlayerGender = kFemale;
    PoolFrog();
    ASSERT_TRUE(HasItemsAt(4, 2));
    // The ball is looked for in the second node of the square's list, behind its head.
    EXPECT_EQ(ItemsAt(4, 2)->next->item->id, kItemGoldenBall);
    ClearItemMap();

    Player.PlayerGender = kMale;
    Player.ConditionTimers[kTimerDeaf] = 10;
    // With one hit point left, any damage from the blast kills, whatever its size.
    Player.PlayerHitPoints = 1;
    PoolFrog();
    EXPECT_LE(Player.PlayerHitPoints, 0);
    EXPECT_STREQ(DeathCause(), "was killed by an exploding frog");
}

}  // namespace
}  // namespace varn::test
