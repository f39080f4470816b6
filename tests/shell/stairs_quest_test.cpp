// The stairs that quest and deed words of the player record open, guard or
// reward: the endless dungeon's bottom, the wall of fire on main level 27, the
// guards of the elder's stairs and the champion's reward.
#include "shell/stairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "shell/stairs_fixture.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr int kOrbOfFire = 304;
constexpr int kChampionGift = 654;

class StairsQuestTest : public test::StairsWorldTest {
protected:
    void SetUp() override { SetUpStairsWorld(60); }
    void TearDown() override {
        std::fill(std::begin(DeathsByType), std::end(DeathsByType), 0);
        StairsWorldTest::TearDown();
    }
    // The first (level, branch) of the table with the level type.
    static bool FindLevelOfType(int type, int& level, int& branch) {
        for (int l = 0; l < kDungeonLevels; ++l)
            for (int b = 0; b < kDungeonBranches; ++b)
                if (LevelRecordAt(l, b).linfo == type) {
                    level = l;
                    branch = b;
                    return true;
                }
        return false;
    }
    static int CountOfTypeAt(int x, int y, int type) {
        int n = 0;
        for (ItemListNode* node = ItemsAt(x, y); node != nullptr; node = node->next)
            if (node->item != nullptr && node->item->id == type) ++n;
        return n;
    }
};

TEST_F(StairsQuestTest, EndlessDungeonReachesItsBottomOnceAndKeepsTheWordInTheRecord) {
    ASSERT_EQ(LevelRecordAt(44, 1).linfo, 65);
    struct Case {
        int depth;
        int32_t bottomReached;
        int wantLevel, wantBranch, wantDepth;
    };
    const Case cases[] = {
        {65, 0, 48, 1, 66},  // the first descent from depth 65 finds the bottom
        {65, 1, 44, 1, 66},  // afterwards depth 65 leads on like any other
        {7, 0, 44, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth * 10 + c.bottomReached);
        QueueKeys(std::string(20, ' '));
        EnterBuilt(44, 1);
        Player.LevelVisited[44][1] = 0;  // the endless dungeon is never filed
        Player.LevelVisited[48][1] = 0;
        StandOnFeature(kFeatureStairsDown);
        Player.pcil = c.depth;
        Player.pcmil = c.depth;
        Player.StairWord = c.bottomReached;
        DescendCommand();
        EXPECT_EQ(Player.mdl, c.wantLevel);
        EXPECT_EQ(Player.sdl, c.wantBranch);
        EXPECT_EQ(Player.pcil, c.wantDepth);
        EXPECT_EQ(Player.pcmil, c.wantDepth);
        // The word lives in the record, so a saved game remembers it.
        EXPECT_EQ(Player.StairWord, 1 - (c.depth != 65 && !c.bottomReached));
    }
}

TEST_F(StairsQuestTest, EndlessDungeonIsLeftAtDepthOneOntoItsOverlandTile) {
    EnterBuilt(44, 1);
    Player.LevelVisited[44][1] = 0;
    StandOnFeature(kFeatureStairsUp);
    Player.pcil = 1;
    AscendCommand();
    ASSERT_EQ(Player.mdl, 4);
    ASSERT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.pcil, 0);
    EXPECT_EQ(TileAt(Player.pcx, Player.pcy), 48);
}

TEST_F(StairsQuestTest, FireWallOnLevel27HoldsUntilTheOrbIsCarriedOnce) {
    EnterBuilt(27, 0);
    StandOnFeature(kFeatureStairsUp);
    const int above = UpLinkLevel(0);
    ASSERT_GE(above, 0);
    ASSERT_NE(above, 27);

    // Without the orb: refused, the action spent, the wall still burning.
    AscendCommand();
    EXPECT_EQ(Player.mdl, 27);
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_EQ(Player.StairCommandFlag, 0);

    // With it the flame dies for good...
    ASSERT_EQ(AddItemToBackpack(CreateItem(kOrbOfFire)), 1);
    ASSERT_TRUE(IsTypeWorn(kOrbOfFire));
    AscendCommand();
    ASSERT_EQ(Player.mdl, above);
    EXPECT_EQ(Player.StairCommandFlag, 1);

    // ...so the way stays open after the orb is gone.
    DoneInventory();
    InitializeInventory();
    ASSERT_FALSE(IsTypeWorn(kOrbOfFire));
    DescendCommand();
    ASSERT_EQ(Player.mdl, 27);
    AscendCommand();
    EXPECT_EQ(Player.mdl, above);
}

TEST_F(StairsQuestTest, ElderStairsAreGuardedByFireAndTheAncientKnight) {
    // A main level with ordinary stairs that is then given the elder's type,
    // so the guards are checked whatever its own builder lays.
    const int level = 1;
    const int branch = 0;
    struct Case {
        bool orb;
        int32_t fireOpened;
        int32_t guardianAppeased;
        bool passes;
    };
    const Case cases[] = {
        {false, 0, 1, false},  // the fire spirit
        {false, 1, 0, false},  // the ancient knight
        {true, 0, 0, false},   // the orb gets past the fire, not the knight
        {true, 0, 1, true},
        {false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orb * 100 + c.fireOpened * 10 + c.guardianAppeased);
        QueueKeys(std::string(20, ' '));
        DoneInventory();
        InitializeInventory();
        Player.LevelTable[level][branch].linfo = -1;
        EnterBuilt(level, branch);
        Player.LevelTable[level][branch].linfo = 40;
        StandOnFeature(kFeatureStairsDown);
        const int target = DownLinkLevel(0);
        ASSERT_GE(target, 0);
        Player.LevelVisited[target][DownLinkBranch(0)] = 0;  // built anew each case
        if (c.orb) {
            ASSERT_EQ(AddItemToBackpack(CreateItem(kOrbOfFire)), 1);
        }
        Player.StairCommandFlag = c.fireOpened;
        Player.EternalGuardianMet = c.guardianAppeased;
        Player.ActionTookTime = 1;
        DescendCommand();
        EXPECT_EQ(Player.mdl, c.passes ? target : level);
        EXPECT_EQ(Player.ActionTookTime, 1);  // a refusal spends the action too
        EXPECT_EQ(Player.StairCommandFlag, c.fireOpened);  // only the wall on 27 goes out
    }
}

TEST_F(StairsQuestTest, ChampionIsRewardedOnceAndOnlyWithCleanHands) {
    int bottom = -1;
    int bottomBranch = -1;
    ASSERT_TRUE(FindLevelOfType(17, bottom, bottomBranch));
    // The stairs that lead down to the bottom level.
    int from = -1;
    int fromBranch = -1;
    int pair = -1;
    const StairLinkTable& links = StairLinks();
    for (int l = 0; l < kDungeonLevels && from < 0; ++l)
        for (int b = 0; b < kDungeonBranches && from < 0; ++b)
            for (int k = 0; k < 2; ++k)
                if (links.DownLevel[l][b][k] == bottom && links.DownBranch[l][b][k] == bottomBranch) {
                    from = l;
                    fromBranch = b;
                    pair = k;
                    break;
                }
    ASSERT_GE(from, 0);
    int lawful = 0;
    while (MonsterTypeAlignment(lawful) != kAlignmentLawful) ++lawful;

    struct Case {
        int32_t crowned;
        int alignment;
        int pcl;
        int32_t badDeed;
        bool lawfulDied;
        bool rewarded;
    };
    const Case cases[] = {
        {0, 1000, 21, 0, false, false},   // not crowned
        {1, 999, 21, 0, false, false},    // not lawful
        {1, 1000, 20, 0, false, false},   // too low a level
        {1, 1000, 21, 1, false, false},   // alignment once lost
        {1, 1000, 21, 0, true, false},    // a lawful being was slain
        {1, 1000, 21, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        QueueKeys(std::string(30, ' '));
        std::fill(std::begin(DeathsByType), std::end(DeathsByType), 0);
        if (c.lawfulDied) DeathsByType[lawful] = 1;
        Player.Crowned = c.crowned;
        Player.pcms = c.alignment;
        Player.pcl = c.pcl;
        Player.BadDeedDone = c.badDeed;
        Player.StairDeedFlag = 0;
        Player.LevelVisited[bottom][bottomBranch] = 0;
        EnterBuilt(from, fromBranch);
        StandOnFeature(pair == 0 ? kFeatureStairsDown : kFeatureStairsDown2);
        DescendCommand();
        ASSERT_EQ(Player.mdl, bottom);
        EXPECT_EQ(CountOfTypeAt(Player.pcx, Player.pcy, kChampionGift), c.rewarded ? 1 : 0);
        EXPECT_EQ(Player.StairDeedFlag, c.rewarded ? 1 : 0);
    }

    // Up and down again: the gift is not given a second time.
    QueueKeys(std::string(30, ' '));
    const int x = Player.pcx;
    const int y = Player.pcy;
    AscendCommand();
    ASSERT_EQ(Player.mdl, from);
    DescendCommand();
    ASSERT_EQ(Player.mdl, bottom);
    int gifts = CountOfTypeAt(x, y, kChampionGift);
    if (x != Player.pcx || y != Player.pcy) gifts += CountOfTypeAt(Player.pcx, Player.pcy, kChampionGift);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(Player.StairDeedFlag, 1);
}

}  // namespace
}  // namespace varn
