// A fresh level with an empty monster list: a lit 20 x 8 room of floor at
// (1, 1) - (20, 8), the player at (2, 2), an ordinary level of depth 5.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_table.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_stats.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/virtual_terminal.h"

namespace varn::test {

// The first monster type whose row the test accepts, -1 when none.
inline int32_t FindType(const std::function<bool(const MonsterType&)>& accept) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (accept(MonsterTypeRow(t))) return t;
    return -1;
}

class MonsterTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        Player.pcl = 1;
        Player.PlayerHitPoints = 10;
        SetLevel(5, -1);
        std::vector<std::string> rows(10, std::string(22, '#'));
        for (int y = 1; y <= 8; ++y) rows[y] = "#" + std::string(20, '.') + "#";
        LayFixture(rows);
        std::memset(LevelMap.VisibilityMap, 0, sizeof LevelMap.VisibilityMap);
        Player.pcx = Player.pcy = 2;
    }
    // The current level becomes level `depth` of the main branch with the type.
    static void SetLevel(int depth, int levelType) {
        Player.mdl = depth;
        Player.sdl = 0;
        LevelRecordAt(depth, 0).depth = depth;
        LevelRecordAt(depth, 0).linfo = levelType;
    }
    // A monster of the type put on the square; the test owns it through the map.
    static Monster* Place(int type, int x, int y) {
        Monster* m = CreateMonster(type);
        PutMonsterAt(x, y, &m);
        EXPECT_NE(m, nullptr);
        return m;
    }
    static void See(int x, int y) { LevelMap.VisibilityMap[SquareIndex(x, y)] = 1; }
    // Answers the next n (more) prompts.
    static void AnswerMorePrompts(int n) {
        std::string keys;
        for (int i = 0; i < n; ++i) keys += "\\S";
        QueueKeys(keys);
    }
    // Whether any screen shown while a key was read held the text.
    static bool ScreenShowed(const std::string& text) {
        for (const std::string& s : VirtualKeySnapshots())
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace varn::test
