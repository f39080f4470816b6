// Monsters on the screen, through the virtual terminal and the command loop:
// the hero walks from a dark corridor into a lit room, a goblin lying in wait
// in its far corner notices him and closes in, and every screen read at a key
// shows it one step nearer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/virtual_terminal.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn::test {
namespace {

constexpr int32_t kGoblin = 0;

struct Spot {
    int x = -1, y = -1;
};

// Where a glyph stands on a screen, (-1, -1) when it does not.
Spot Find(const std::string& screen, char glyph) {
    const std::vector<std::string> rows = ScreenRows(screen);
    // The two message rows above the map and the three status rows below it
    // are no part of the map.
    for (int y = 2; y + 3 < static_cast<int>(rows.size()); ++y) {
        const size_t x = rows[y].find(glyph);
        if (x != std::string::npos) return {static_cast<int>(x), y};
    }
    return {};
}

int StepsApart(Spot a, Spot b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

class MonsterScenarioTest : public PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        OnFirstLevel();
        LayFixture({
            "############",
            "#..........#",
            "#..........#",
            "#..........#",
            "#####.######",
            "     ,",
            "     ,",
            "     ,",
        });
        StandOn(5, 7);
    }
};

TEST_F(MonsterScenarioTest, AGoblinInWaitNoticesTheHeroAndClosesIn) {
    Monster* goblin = CreateMonster(kGoblin);
    goblin->attitude = kAttitudeAmbushing;
    const int32_t id = goblin->id;
    PutMonsterAt(10, 1, &goblin);
    // North up the corridor and through the door, then waiting for it.
    PlayKeys("8888555555Qy");
    ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();

    std::vector<int> distances;
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (shot.find("(more)") != std::string::npos) continue;
        const Spot hero = Find(shot, '@'), monster = Find(shot, 'g');
        if (hero.x < 0 || monster.x < 0) continue;
        distances.push_back(StepsApart(hero, monster));
    }
    ASSERT_GE(distances.size(), 4u) << VirtualLastKeySnapshot();
    // Seen first across the room, then nearer at every look until it stands
    // next to the hero.
    EXPECT_GE(distances.front(), 4);
    int closer = 0;
    for (size_t i = 1; i < distances.size(); ++i) {
        EXPECT_LE(distances[i], distances[i - 1]) << "it never backs away";
        closer += distances[i] < distances[i - 1];
    }
    EXPECT_GE(closer, 3) << "the screen shows it come nearer step by step";
    EXPECT_EQ(distances.back(), 1);
    const Monster* after = FindMonsterById(id);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->attitude, kAttitudeAggravated) << "it noticed him";
}

// Resting ends when a monster comes for the hero, not when the rest is over.
TEST_F(MonsterScenarioTest, RestStopsWhenAMonsterComesNextToTheHero) {
    StandOn(5, 2);
    Player.PlayerHitPoints = 5;
    PlayKeys("w5Qy");
    ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();
    const int32_t quietRest = Player.pcmov;
    ASSERT_GT(quietRest, 20) << "alone, the hero rests a long while";

    ResetCommandLoopState();
    Player.GameEndCode = 0;
    Player.pcmov = 0;
    Player.PlayerHitPoints = 5;
    Monster* goblin = CreateMonster(kGoblin);
    goblin->attitude = kAttitudeAggravated;
    const int32_t id = goblin->id;
    PutMonsterAt(10, 2, &goblin);
    PlayKeys("w5Qy");
    ASSERT_EQ(Player.GameEndCode, 3) << VirtualScreenText();
    EXPECT_LT(Player.pcmov, 12) << "the rest ended as the goblin came";
    const Monster* after = FindMonsterById(id);
    ASSERT_NE(after, nullptr);
    EXPECT_LE(std::max(std::abs(after->x - Player.pcx), std::abs(after->y - Player.pcy)), 1);
}

}  // namespace
}  // namespace varn::test
