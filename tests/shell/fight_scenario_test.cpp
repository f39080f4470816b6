// A first fight as a player has it: a new fighter walks the road to the deep
// tunnel and goes down; a goblin waits two steps away; he walks up to it and
// strikes until one of them lies dead, every key through the command loop,
// and the message and status rows are read off the screen as he saw them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/message_history.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/wilderness_encounters.h"
#include "player/combat_values.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "support/game_world.h"
#include "support/program_run.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

// Keypad digits by direction 0 north .. 7 north-west.
constexpr char kDigits[8] = {'8', '9', '6', '3', '2', '1', '4', '7'};
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

bool FreeFloor(int x, int y) {
    return IsOnMap(x, y) && IsPassable(x, y) && !MonsterAt(x, y) && TileAt(x, y) != kTileWater &&
           !(x == Player.pcx && y == Player.pcy);
}

bool MoreWaits() {
    return VirtualRowText(0).find("(more)") != std::string::npos ||
           VirtualRowText(1).find("(more)") != std::string::npos;
}

// The walk to the deep tunnel is a fixed script.
class FightScenarioTest : public test::ScriptedWalkTest {
protected:
    void TearDown() override {
        SetVirtualKeySource({});
        ScriptedWalkTest::TearDown();
    }

    // Puts a hostile goblin two steps from the hero in a straight line of
    // free floor; false when no direction has one.
    bool PlaceGoblin() {
        for (int d = 0; d < 8; ++d) {
            const int x1 = Player.pcx + kDx[d], y1 = Player.pcy + kDy[d];
            const int x2 = x1 + kDx[d], y2 = y1 + kDy[d];
            if (!FreeFloor(x1, y1) || !FreeFloor(x2, y2)) continue;
            Monster* m = CreateMonster(kMonsterGoblin);
            m->attitude = kAttitudeAggravated;
            goblin_ = m->id;
            PutMonsterAt(x2, y2, &m);
            return true;
        }
        return false;
    }

    // The key toward the goblin, or "" when it is gone.
    std::string TowardsGoblin() const {
        const Monster* m = FindMonsterById(goblin_);
        if (m == nullptr) return "";
        const int dx = m->x > Player.pcx ? 1 : m->x < Player.pcx ? -1 : 0;
        const int dy = m->y > Player.pcy ? 1 : m->y < Player.pcy ? -1 : 0;
        for (int d = 0; d < 8; ++d)
            if (kDx[d] == dx && kDy[d] == dy) return std::string(1, kDigits[d]);
        return "5";
    }

    // Called whenever the game wants a key and none is queued.
    void Feed() {
        if (MoreWaits()) {
            QueueKeys("\\S");
            return;
        }
        if (!GameRunning || BuildingLevel || FileOperationInProgress) {
            QueueKeys("\\S");
            return;
        }
        if (stage_ == Stage::Going) {
            // The opening keys are queued up front; the first key wanted below
            // the overland map finds the hero in the dungeon.
            if (CurrentLevelType() == kLevelTypeWilderness) {
                QueueKeys("\\S");
                return;
            }
            ASSERT_TRUE(PlaceGoblin()) << VirtualScreenText();
            stage_ = Stage::Fighting;
        }
        if (stage_ == Stage::Fighting) {
            const bool heroDown = Player.PlayerHitPoints <= 0 || Player.GameEndCode != kGameGoesOn;
            const std::string key = heroDown ? "" : TowardsGoblin();
            if (!key.empty() && ++blows_ < 300) {
                QueueKeys(key);
                return;
            }
            // One of them is down: the screen as the player sees it now.
            stage_ = Stage::Leaving;
            endScreen_ = VirtualScreenText();
            goblinDied_ = FindMonsterById(goblin_) == nullptr;
            heroDied_ = heroDown;
            experience_ = Player.ExperiencePoints;
            shownDefence_ = PlayerDefenceValue();
            shownProtection_ = PlayerProtectionValue();
            hitPoints_ = Player.PlayerHitPoints;
            for (int i = 0; i < MessageHistoryCount(); ++i) messages_ += MessageHistoryLine(i) + "\n";
            messages_ += VirtualRowText(0) + "\n" + VirtualRowText(1) + "\n";
        }
        static const char* const kLeave[] = {"Z", "\\Cm", "Z", "Q", "y", "n", "n", "n", "Z", "\\S"};
        QueueKeys(kLeave[leaveKeys_++ % (sizeof kLeave / sizeof kLeave[0])]);
    }

    enum class Stage { Going, Fighting, Leaving };
    Stage stage_ = Stage::Going;
    int32_t goblin_ = -1;
    int blows_ = 0;
    int leaveKeys_ = 0;
    bool goblinDied_ = false;
    bool heroDied_ = false;
    uint32_t experience_ = 0;
    int shownDefence_ = 0;
    int shownProtection_ = 0;
    int hitPoints_ = 0;
    std::string endScreen_;
    std::string messages_;
};

TEST_F(FightScenarioTest, ANewFighterWalksUpToAGoblinAndFightsItToTheEnd) {
    // A human fighter, then the road west to the deep tunnel and down.
    const std::string create = "\\S\\Sg\\Ssmaa\\SBrand\\Cm";
    const std::string road(33, '4');
    SetVirtualKeySource([this] { Feed(); });
    const int status = RunProgram({}, create + road + ">");
    ASSERT_EQ(status, 0) << console_ << "\n" << VirtualLastKeySnapshot();
    ASSERT_NE(stage_, Stage::Going) << "the hero never reached the dungeon";
    ASSERT_TRUE(goblinDied_ || heroDied_) << "after " << blows_ << " keys\n" << endScreen_;

    // The blows as the message rows told them.
    const bool struck = messages_.find("You hit the goblin") != std::string::npos ||
                        messages_.find("You miss the goblin") != std::string::npos;
    EXPECT_TRUE(struck) << messages_;
    if (goblinDied_) {
        EXPECT_TRUE(messages_.find("You kill the goblin") != std::string::npos ||
                    messages_.find("The goblin is reduced to a bloody mess") != std::string::npos)
            << messages_;
        EXPECT_GT(experience_, 0u);
    }
    // The status rows show the hero's fighting values as they stood.
    const std::vector<std::string> rows = test::ScreenRows(endScreen_, 25);
    EXPECT_NE(rows[23].find("DV/PV: " + std::to_string(shownDefence_) + "/" + std::to_string(shownProtection_)),
              std::string::npos)
        << endScreen_;
    EXPECT_NE(rows[23].find(" H: " + std::to_string(hitPoints_) + "("), std::string::npos) << endScreen_;
}

}  // namespace
}  // namespace varn
