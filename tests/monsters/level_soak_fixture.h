// What the soaks on generated levels share: one command through the real
// command loop at a time, a freshly built ordinary level crowded with extra
// monsters and the hero on its first free floor square, and the world's
// invariants as one text.
#pragma once

#include <string>

#include "core/helpers.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "support/play_on_map.h"
#include "support/world_invariants.h"

namespace varn::test {

class LevelSoakTest : public PlayOnMapTest {
protected:
    static constexpr int kMoreAnswers = 64;

    // One command of the loop, then a confirmed quit (twice, in case a
    // question of the command took the first). Any key answers a (more): the
    // blanks after the command are there for them (a hero put to sleep by a
    // song hears many monsters act in one command), and a blank that finds no
    // prompt is no command.
    void Play(const std::string& keys) {
        Player.FastMoreFlag = 1;
        ResetCommandLoopState();
        ClearKeyQueue();
        std::string blanks;
        for (int i = 0; i < kMoreAnswers; ++i) blanks += "\\S";
        PlayKeys(keys + blanks + "QyQy");
        Player.GameEndCode = 0;
    }

    // Level `level` of the main branch built anew with `extra` draws of a
    // square for one more monster each (on floor), every `hostileEvery`-th of
    // them after the hero from the start.
    static void NewLevel(int level, int extra, int hostileEvery) {
        DeleteAllMonsters();
        ClearItemMap();
        Player.mdl = level;
        Player.sdl = 0;
        LevelRecordAt(level, 0).linfo = kLevelTypeOrdinary;
        LevelRecordAt(level, 0).depth = level;
        QueueKeys(std::string(50, ' '));
        BuildLevel();
        ClearKeyQueue();
        for (int i = 0; i < extra; ++i) {
            const int x = Random(MapWidth()), y = Random(MapHeight());
            if (!IsPassable(x, y) || MonsterAt(x, y) || TileAt(x, y) == kTileWater) continue;
            Monster* m = CreateMonster(-1);
            if (i % hostileEvery == 0) m->attitude = kAttitudeAggravated;
            PutMonsterAt(x, y, &m);
        }
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (IsPassable(x, y) && !MonsterAt(x, y) && TileAt(x, y) != kTileWater && !HasFeature(x, y)) {
                    StandOn(x, y);
                    return;
                }
    }

    static std::string Faults() {
        std::string all;
        for (const std::string& f : WorldInvariantFaults()) all += f + "\n";
        return all;
    }
};

}  // namespace varn::test
