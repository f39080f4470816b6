// A hero rests on a level whose monster pit stirs his feeling for magic: the
// feeling is told, but the rest runs to its end without a (more) to answer,
// since a feeling is none of the things that end a rest.
#include <gtest/gtest.h>

#include <string>

#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "player/attributes.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

class RestScenarioTest : public test::PlayOnMapTest {};

TEST_F(RestScenarioTest, ARestOnAPitLevelIsNotInterruptedByItsFeeling) {
    SeedRandomState(515);
    test::LayFixture({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) SetLit(x, y, 1);
    LevelRecordAt(Player.mdl, Player.sdl).linfo = kLevelTypeOrdinary;
    SetLevelFlag(kLevelHasPit);
    StandOn(3, 2);
    // Much mana: the feeling comes about one turn in four. Far below his
    // hit points, so that healing does not end the rest first.
    Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 60;
    Player.MaxHitPointsBonus = 100000;
    Player.PlayerHitPoints = 10;
    Player.pcst = 5000;
    Player.FastMoreFlag = 0;
    // One turn first, for his hunger to settle: a change of it ends a rest.
    ResetCommandLoopState();
    ClearKeyQueue();
    ASSERT_NO_FATAL_FAILURE(PlayKeys("5Qy"));
    Player.GameEndCode = 0;
    ClearMessages();
    const int32_t start = Player.pcmov;
    // Rest; no key is left for a (more): the rest must end by its own limit.
    ResetCommandLoopState();
    ClearKeyQueue();
    ASSERT_NO_FATAL_FAILURE(PlayKeys("w5Qy"));
    EXPECT_GE(Player.pcmov - start, 50) << "the rest ran to the limit of its repeats";
    bool told = false, more = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        told = told || shot.find("slightly excited") != std::string::npos;
        more = more || shot.find("(more)") != std::string::npos;
    }
    EXPECT_TRUE(told);
    EXPECT_FALSE(more) << VirtualLastKeySnapshot();
    Player.GameEndCode = 0;
}

}  // namespace
}  // namespace varn
