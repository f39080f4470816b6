// A meal as a player has it, every key through the command loop: a hero
// strikes down a lapdog next to him, whose corpse falls where it died,
// steps onto it, eats it from the ground and reads on the message rows what
// the meal did to him.
#include <gtest/gtest.h>

#include <string>

#include "core/message_history.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn::test {
namespace {

class EatingScenarioTest : public PlayOnMapTest {
protected:
    void TearDown() override {
        SetVirtualKeySource({});
        PlayOnMapTest::TearDown();
    }
};

TEST_F(EatingScenarioTest, AHeroEatsTheCorpseOfHisKill) {
    OnFirstLevel();
    LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    LevelRecordAt(Player.mdl, Player.sdl).linfo = kLevelTypeOrdinary;
    StandOn(2, 2);
    // Every lapdog leaves its corpse.
    Monster* dog = CreateMonster(kMonsterLapdog);
    dog->attitude = kAttitudeAggravated;
    dog->hitPoints = dog->maxHitPoints = 1;
    const int32_t id = dog->id;
    PutMonsterAt(3, 2, &dog);
    Player.pcst = 1000;

    enum class Stage { Fighting, Stepping, Eating, Done } stage = Stage::Fighting;
    int keys = 0;
    SetVirtualKeySource([&] {
        if (++keys > 400) return;  // the keys run out and the test fails below
        if (VirtualRowText(0).find("(more)") != std::string::npos ||
            VirtualRowText(1).find("(more)") != std::string::npos) {
            QueueKeys("\\S");
            return;
        }
        switch (stage) {
            case Stage::Fighting:
                if (FindMonsterById(id) != nullptr) {
                    QueueKeys("6");
                    return;
                }
                stage = Stage::Stepping;
                [[fallthrough]];
            case Stage::Stepping:
                if (Player.pcx != 3) {
                    QueueKeys("6");
                    return;
                }
                stage = Stage::Eating;
                QueueKeys("ea");  // eat, the first food of the ground
                return;
            case Stage::Eating:
                stage = Stage::Done;
                [[fallthrough]];
            case Stage::Done:
                QueueKeys("Qy");
                return;
        }
    });
    PlayKeys("");
    ASSERT_EQ(Player.GameEndCode, kGameEndQuit) << VirtualScreenText();
    std::string said;
    // The history wraps a long line; joined again, a sentence is found whole.
    for (int i = 0; i < MessageHistoryCount(); ++i) said += MessageHistoryLine(i) + " ";
    EXPECT_NE(said.find("You start eating the lapdog corpse."), std::string::npos) << said;
    EXPECT_NE(said.find("You finish eating the lapdog corpse."), std::string::npos) << said;
    EXPECT_NE(said.find("You feel guilty."), std::string::npos) << said;
    EXPECT_TRUE(HasIntrinsic(kCursed) && HasIntrinsic(kDoomed));
    EXPECT_GT(Player.pcst, 1000) << "the meat fed him";
    EXPECT_FALSE(HasItemsAt(3, 2) && CountItemsAt(3, 2) > 0) << "the corpse is eaten";
    EXPECT_EQ(Player.LastingActivity, 0);
}

}  // namespace
}  // namespace varn::test
