// A long walk among acting monsters: generated levels one after another, the
// hero waiting, searching, resting or walking through the real command loop,
// and after every turn the world's invariants: every monster on the map a
// live record on the speed list, standing where its record says on a square
// it may stand on, with hit points left and an id of its own; the speed list,
// the map and the level's count agreeing. Under the sanitizers a freed record
// that is still read ends the run. VARN_SOAK_TURNS sets the turns per level
// for a longer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/config.h"
#include "core/exit.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/helpers.h"
#include "core/random.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_types.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "shell/save_file.h"
#include "shell/startup.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 50;
constexpr int kTurnsPerLevel = 40;
constexpr int kExtraMonsters = 60;  // draws of a square; those on floor get a monster

int TurnsPerLevel() {
    const char* text = std::getenv("VARN_SOAK_TURNS");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : kTurnsPerLevel;
}

class BehaviourSoakTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        DeleteAllMonsters();
        DoneConfiguration();
        ResetCommandLoopState();
        fs::create_directory(tempDir_ + "/tmpdat");
        SetDirectoryPath(TemporaryDirectory, (tempDir_ + "/tmpdat").c_str());
        SetDirectoryPath(StartDirectory, tempDir_.c_str());
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        InitializeDungeon();
        Player.HitPointDivisor = 1;
        Player.MaxHitPointsBonus = 30000;
        Player.PlayerHitPoints = 30000;
        Player.pcst = 5000;
        Player.BaseSpeed = 100;
        Player.TacticSetting = 3;
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
        GameRestored = 1;
        // Any key answers a (more); the blanks after each command are there
        // for them, and a blank that finds no prompt is no command.
        Player.FastMoreFlag = 1;
    }
    void TearDown() override {
        ClearKeyQueue();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        GameRestored = 0;
        DoneConfiguration();
        ResetCommandLoopState();
        DungeonTest::TearDown();
    }

    // One command of the loop, then a confirmed quit (twice, in case a
    // question of the command took the first).
    void Play(const std::string& keys) {
        ResetCommandLoopState();
        ClearKeyQueue();
        QueueKeys(keys + "\\S\\S\\S\\S\\S\\S\\S\\SQyQy");
        try {
            PlayGame();
        } catch (const ProgramExit& exit) {
            FAIL() << "the game ended with status " << exit.status << ": " << exit.message << "\n"
                   << VirtualScreenText();
        }
        Player.GameEndCode = 0;
    }

    static void NewLevel(int level) {
        DeleteAllMonsters();
        ClearItemMap();
        Player.mdl = level;
        Player.sdl = 0;
        LevelRecordAt(level, 0).linfo = kLevelTypeOrdinary;
        LevelRecordAt(level, 0).depth = level;
        QueueKeys(std::string(50, ' '));
        BuildLevel();
        ClearKeyQueue();
        // A crowd on top of the level's own monsters, every third one after
        // the hero from the start.
        for (int i = 0; i < kExtraMonsters; ++i) {
            const int x = Random(MapWidth()), y = Random(MapHeight());
            if (!IsPassable(x, y) || MonsterAt(x, y) || TileAt(x, y) == kTileWater) continue;
            Monster* m = CreateMonster(-1);
            if (i % 3 == 0) m->attitude = kAttitudeAggravated;
            PutMonsterAt(x, y, &m);
        }
        // The hero on the first free floor square.
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (IsPassable(x, y) && !MonsterAt(x, y) && TileAt(x, y) != kTileWater && !HasFeature(x, y)) {
                    Player.pcx = Player.LastPlayerX = Player.PreviousX = x;
                    Player.pcy = Player.LastPlayerY = Player.PreviousY = y;
                    return;
                }
    }

    static void CheckWorld(int level, int turn) {
        SCOPED_TRACE("level " + std::to_string(level) + ", turn " + std::to_string(turn));
        std::set<const Monster*> listed;
        int onList = 0;
        ForEachInSpeedList([&](Monster* m) {
            listed.insert(m);
            ++onList;
        });
        ASSERT_EQ(static_cast<int>(listed.size()), onList) << "a record twice on the speed list";
        EXPECT_EQ(onList, MonsterCount());
        std::set<int32_t> ids;
        int onMap = 0;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) {
                const Monster* m = MonsterMapAt(x, y);
                if (m == nullptr) continue;
                ++onMap;
                ASSERT_TRUE(listed.count(m)) << "a monster on the map that is on no list at " << x << "," << y;
                EXPECT_EQ(m->x, x);
                EXPECT_EQ(m->y, y);
                EXPECT_TRUE(CanMonsterEnter(m, x, y)) << MonsterTypeName(m->type) << " at " << x << "," << y;
                EXPECT_GT(m->hitPoints, 0) << MonsterTypeName(m->type);
                EXPECT_EQ(m->isCopy, 0);
                EXPECT_TRUE(ids.insert(m->id).second) << "id " << m->id << " twice";
                EXPECT_FALSE(x == Player.pcx && y == Player.pcy) << "a monster on the hero's square";
            }
        EXPECT_EQ(onMap, onList) << "every monster of the list stands on the map";
    }
};

TEST_F(BehaviourSoakTest, MonstersActOnFiftyLevelsAndTheWorldHoldsTogether) {
    static const char* const kCommands[] = {"5", "5", "s", "w5", "1", "2", "3", "4", "6", "7", "8", "9"};
    const int turns = TurnsPerLevel();
    SeedRandomState(20261227);
    int64_t monsterTurns = 0;
    for (int level = 1; level <= kLevels; ++level) {
        NewLevel(level);
        ASSERT_NO_FATAL_FAILURE(CheckWorld(level, 0));
        for (int turn = 1; turn <= turns; ++turn) {
            const int pick = Random(static_cast<int>(sizeof kCommands / sizeof kCommands[0]));
            ASSERT_NO_FATAL_FAILURE(Play(kCommands[pick]));
            ASSERT_NO_FATAL_FAILURE(CheckWorld(level, turn));
            monsterTurns += MonsterCount();
        }
    }
    EXPECT_GT(monsterTurns, 0) << "the levels had monsters";
}

}  // namespace
}  // namespace varn::test
