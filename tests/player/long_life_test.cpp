// A long life through the real command loop: a hero rests on the overland map
// and then walks and rests in the dungeon for thousands of turns, eats nothing,
// grows hungry and starves; an amulet of life saving brings him back once.
#include <gtest/gtest.h>

#include <string>

#include "core/config.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "support/game_world.h"
#include "support/play_on_map.h"

namespace varn {
namespace {

// Turns on the overland map before the hero goes down, and the most a life
// may last before the test gives up on it.
constexpr long kOverlandTurns = 500;
constexpr long kMostTurns = 30000;

class LongLifeTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        test::LayFixture({"##########", "#........#", "#........#", "#........#", "##########"});
        StandOn(4, 2);
        OnFirstLevel();
        Player.pcl = 1;
        Player.pcc = kFighter;
        SetConfigValue("Fast_More", "true", 1);  // any key answers a (more)
    }
    void TearDown() override {
        SetVirtualKeySource(nullptr);
        PlayOnMapTest::TearDown();
    }

    // Plays until the game ends: the hero rests on the overland map first,
    // then walks to and fro and rests below. Nothing else lives on the level.
    // Returns the turns played.
    long LiveOnRestAndWalk() {
        long keys = 0;
        SetVirtualKeySource([this, &keys] {
            if (!AwaitingCommand || Player.PlayerHitPoints <= 0) {
                QueueKeys("\\S");  // (more) prompts and the questions of a death
                return;
            }
            DeleteAllMonsters();
            ++keys;
            const bool overland = Player.pcmovl < kOverlandTurns;
            CurrentLevelRecord().linfo = overland ? kLevelTypeWilderness : kLevelTypeOrdinary;
            if (keys > kMostTurns) {
                QueueKeys("Qy");
                return;
            }
            static const char* const walk = "666555444555";
            QueueKeys(overland ? "5" : std::string(1, walk[keys % 12]));
        });
        PlayGame();
        SetVirtualKeySource(nullptr);
        return keys;
    }
};

TEST_F(LongLifeTest, AHeroWhoEatsNothingStarvesOfHunger) {
    Player.pcst = 28000;
    const long turns = LiveOnRestAndWalk();
    EXPECT_EQ(Player.GameEndCode, kGameEndDeath) << "after " << turns << " turns";
    EXPECT_STREQ(DeathCause(), "starved to death");
    EXPECT_GT(Player.pcmov, 20000);
    EXPECT_LT(turns, kMostTurns);
    EXPECT_EQ(Player.LifeSavedCount, 0);
}

TEST_F(LongLifeTest, LifeSavingBringsAStarvedHeroBackOnce) {
    Player.pcst = 3000;
    PutItemAtBodyPart(kSlotNeck, CreateItemKnown(kItemAmuletOfLifeSaving, 1, 1, kStatusUncursed));
    const long turns = LiveOnRestAndWalk();
    EXPECT_EQ(Player.LifeSavedCount, 1) << "after " << turns << " turns";
    EXPECT_EQ(Player.GameEndCode, kGameEndDeath);
    EXPECT_STREQ(DeathCause(), "starved to death");
    EXPECT_NE(TypeAtBodyPart(kSlotNeck), kItemAmuletOfLifeSaving) << "the amulet is spent";
}

}  // namespace
}  // namespace varn
