// A hero on the road meets the gang. Its members come with the attitudes any
// monster of the encounter map is made with, and what looking says of each
// one agrees with what it does and with whether striking it asks first: one
// that is set on the hero is an enemy, one that may turn on him at any time
// is unfriendly and is struck without a question, a friendly one is neutral
// and the hero is asked before he strikes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/random.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/wilderness_encounters.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

class EncounterScenarioTest : public test::PlayOnMapTest {
protected:
    void TearDown() override {
        DeleteAllMonsters();
        PlayOnMapTest::TearDown();
        test::ResetGameWorld();
    }
    // One go of the loop with these keys, ended by a confirmed quit.
    void Play(const std::string& keys) {
        Player.FastMoreFlag = 1;
        ResetCommandLoopState();
        ClearKeyQueue();
        PlayKeys(keys + "Qy");
        Player.GameEndCode = 0;
    }
    static bool Shown(const std::string& text) {
        for (const std::string& shot : VirtualKeySnapshots())
            if (shot.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EncounterScenarioTest, TheGangIsLookedAtAndStruckAsItStands) {
    SeedRandomState(4242);
    Player.mdl = kWildernessLevel;
    Player.sdl = kWildernessBranch;
    BuildLevel();
    Player.LevelVisited[kWildernessLevel][kWildernessBranch] = 1;
    int rx = -1, ry = -1;
    FindTile(kTileRoad, rx, ry);
    ASSERT_GE(rx, 0);
    StandOn(rx, ry);
    std::memcpy(Player.PlayerName, "Wren", 4);
    Player.pcl = 1;
    Player.GangQuest = 1;
    Player.MaxHitPointsBonus = 5000;
    Player.PlayerHitPoints = 5000;
    EncounterChoice choice;
    for (int k = 0; k < 200 && choice.layer != EncounterLayer::Gang; ++k) choice = ChooseWildernessEncounter();
    ASSERT_EQ(choice.layer, EncounterLayer::Gang);
    QueueKeys(std::string(20, ' '));
    StartWildernessEncounter(choice);
    ClearKeyQueue();
    ASSERT_EQ(CurrentLevelType(), kLevelTypeEncounterArea);

    // The band as it arrives: hostile, standard or (rarely) friendly, as every
    // monster made on the encounter map; the gang leader among them.
    std::vector<Monster*> band;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (MonsterAt(x, y)) band.push_back(MonsterMapAt(x, y));
    ASSERT_GT(band.size(), 3u);
    int standard = 0;
    bool leader = false;
    for (const Monster* m : band) {
        EXPECT_TRUE(m->attitude == kAttitudeAggravated || m->attitude == kAttitudeStandard ||
                    m->attitude == kAttitudeFriendly)
            << m->attitude;
        standard += m->attitude == kAttitudeStandard;
        leader = leader || m->type == kMonsterGangLeader;
    }
    EXPECT_TRUE(leader);
    EXPECT_GT(standard, 0) << "most of a band are standard, neither hostile nor friendly";

    // One gang member alone beside the hero, the others gone.
    Monster* member = nullptr;
    for (Monster* m : band)
        if (m->type != kMonsterGangLeader && member == nullptr) member = m;
    ASSERT_NE(member, nullptr);
    const int32_t id = member->id;
    for (Monster* m : band)
        if (m->id != id) DeleteMonsterAt(m->x, m->y);
    const int ex = Player.pcx + 1, ey = Player.pcy;
    PlaceTile(ex, ey, kTileGrass);
    RelocateMonster(member->x, member->y, ex, ey, member);
    member = MonsterMapAt(ex, ey);
    ASSERT_NE(member, nullptr);
    member->hitPoints = member->maxHitPoints = 2000;  // it outlasts every blow here

    struct Case {
        const char* what;
        int attitude;
        bool setOnHero;  // its goal and tactic are to attack the hero
        const char* looked;
        bool asked;
    };
    const Case cases[] = {
        {"a standard member that has turned on the hero", kAttitudeStandard, true, "is an enemy.", false},
        {"a standard member between its attacks", kAttitudeStandard, false, "is unfriendly.", false},
        {"an aggravated member", kAttitudeAggravated, false, "is an enemy.", false},
        {"a friendly member", kAttitudeFriendly, false, "is neutral.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        member = MonsterMapAt(ex, ey);
        ASSERT_NE(member, nullptr);
        member->attitude = c.attitude;
        member->goal = c.setOnHero ? kGoalAttack : kGoalIdle;
        member->goalTarget = c.setOnHero ? kTargetPlayer : kTargetNone;
        member->tactic = c.setOnHero ? kTacticAttack : kTacticWait;
        member->tacticTarget = c.setOnHero ? kTargetPlayer : kTargetNone;
        member->goalTimer = member->tacticTimer = -1;
        // Looking east names its standing; no time passes.
        ASSERT_NO_FATAL_FAILURE(Play("l6Z"));
        EXPECT_TRUE(Shown(c.looked)) << VirtualLastKeySnapshot();
        // Walking into it strikes it, after a question only where looking said neutral.
        const int32_t hp = member->hitPoints;
        ASSERT_NO_FATAL_FAILURE(Play(c.asked ? "6n" : "6"));
        EXPECT_EQ(Shown("really want to attack"), c.asked) << VirtualLastKeySnapshot();
        if (c.asked) {
            EXPECT_EQ(member->hitPoints, hp) << "the blow was refused";
        } else {
            EXPECT_TRUE(Shown("You hit") || Shown("You miss")) << VirtualLastKeySnapshot();
        }
        member = MonsterMapAt(ex, ey);
        if (member == nullptr || member->id != id) break;  // struck down, or stepped away
        member->hitPoints = member->maxHitPoints;
    }
}

}  // namespace
}  // namespace varn
