// A long walk among acting monsters: generated levels one after another, each
// with a breather, a shooter, a summoner and a singer after the hero, who
// waits, searches, rests or walks through the real command loop,
// and after every turn the world's invariants: every monster on the map a
// live record on the speed list, standing where its record says on a square
// it may stand on, with hit points left and an id of its own; the speed list,
// the map and the level's count agreeing; plans within their codes (the
// shared checker of the soak tests).
// Under the sanitizers a freed record that is still read ends the run.
// VARN_SOAK_TURNS sets the turns per level for a longer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "level_soak_fixture.h"

namespace varn::test {
namespace {

constexpr int kLevels = 50;
constexpr int kTurnsPerLevel = 40;
constexpr int kExtraMonsters = 60;  // draws of a square; those on floor get a monster

// One type of each ranged kind: a breather, a shooter, a summoner and a singer.
std::vector<int32_t> RangedTypes() {
    std::vector<int32_t> types;
    for (uint32_t bit : {kAttackBreath, kAttackMissiles, kAttackSummons, kAttackCharmingSong}) {
        std::vector<int32_t> of;
        for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
            if ((MonsterTypeRow(t).specialAttacks & bit) && !MonsterTypeIsUnique(t)) of.push_back(t);
        if (!of.empty()) types.push_back(of[static_cast<size_t>(Random(static_cast<int>(of.size())))]);
    }
    return types;
}

// Each level gets its breather, shooter, summoner and singer after the hero,
// on free floor near him.
void PlaceRangedAttackers() {
    for (int32_t type : RangedTypes()) {
        for (int tries = 0; tries < 200; ++tries) {
            const int x = Player.pcx + Random(17) - 8, y = Player.pcy + Random(11) - 5;
            if (!IsOnMap(x, y) || !IsPassable(x, y) || MonsterAt(x, y) || TileAt(x, y) == kTileWater ||
                (x == Player.pcx && y == Player.pcy))
                continue;
            Monster* m = CreateMonster(type);
            m->attitude = kAttitudeAggravated;
            PutMonsterAt(x, y, &m);
            break;
        }
    }
}

class BehaviourSoakTest : public LevelSoakTest {
protected:
    void SetUp() override {
        LevelSoakTest::SetUp();
        // A hero nobody's blows can end, so the walk goes on to its last turn,
        // and whom no song lulls to sleep: a harpy singing at his side would
        // keep him asleep for ever, and one command would never end.
        GrantIntrinsic(kResistSleep);
        Player.pcl = 1;
        Player.MaxHitPointsBonus = 9000;
        Player.PlayerHitPoints = 9000;
        Player.pcst = 5000;
    }
};

TEST_F(BehaviourSoakTest, MonstersActOnFiftyLevelsAndTheWorldHoldsTogether) {
    static const char* const kCommands[] = {"5", "5", "s", "w5", "1", "2", "3", "4", "6", "7", "8", "9"};
    const int turns = TurnsPerLevel(kTurnsPerLevel);
    SeedRandomState(20261227);
    int64_t monsterTurns = 0;
    const int32_t heroClass = Player.pcc;
    for (int level = 1; level <= kLevels; ++level) {
        // On every third level the hero is an archer, who may step out of a
        // missile's way and let it fly on past him.
        Player.pcc = level % 3 == 0 ? kArcher : heroClass;
        NewLevel(level, kExtraMonsters, 3);
        PlaceRangedAttackers();
        ASSERT_EQ(Faults(), "") << "level " << level << " as built";
        for (int turn = 1; turn <= turns; ++turn) {
            const int pick = Random(static_cast<int>(sizeof kCommands / sizeof kCommands[0]));
            ASSERT_NO_FATAL_FAILURE(Play(kCommands[pick]));
            ASSERT_EQ(Faults(), "") << "level " << level << ", turn " << turn << ", command " << kCommands[pick];
            monsterTurns += MonsterCount();
        }
    }
    EXPECT_GT(monsterTurns, 0) << "the levels had monsters";
}

}  // namespace
}  // namespace varn::test
