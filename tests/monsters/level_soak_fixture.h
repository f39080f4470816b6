// What the soaks on generated levels share: one command through the real
// command loop at a time, a freshly built ordinary level crowded with extra
// monsters and the hero on its first free floor square, and the world's
// invariants as one text.
#pragma once

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "support/play_on_map.h"
#include "support/world_invariants.h"

namespace varn::test {

class LevelSoakTest : public PlayOnMapTest {
protected:
    static constexpr int kMoreAnswers = 64;

    // The direction (an index of DirectionDx and DirectionDy) of the first
    // step of a shortest walk over passable squares and doors from the hero to
    // the nearest other square where `goal` holds, -1 when none can be reached;
    // the square of that step in (stepX, stepY).
    template <class Goal>
    static int FirstStepTowards(Goal goal, int& stepX, int& stepY) {
        const int w = MapWidth(), h = MapHeight();
        if (!IsOnMap(Player.pcx, Player.pcy)) return -1;
        std::vector<int> from(static_cast<size_t>(w * h), -1);
        std::deque<int> open;
        const int start = Player.pcx + Player.pcy * w;
        from[static_cast<size_t>(start)] = start;
        open.push_back(start);
        while (!open.empty()) {
            const int at = open.front();
            open.pop_front();
            const int x = at % w, y = at / w;
            if (at != start && goal(x, y)) {
                int step = at;
                while (from[static_cast<size_t>(step)] != start) step = from[static_cast<size_t>(step)];
                stepX = step % w;
                stepY = step / w;
                for (int d = 0; d < 8; ++d)
                    if (Player.pcx + DirectionDx[d] == stepX && Player.pcy + DirectionDy[d] == stepY) return d;
            }
            for (int d = 0; d < 8; ++d) {
                const int nx = x + DirectionDx[d], ny = y + DirectionDy[d];
                if (!IsOnMap(nx, ny) || !IsPassableOrDoor(nx, ny)) continue;
                const int next = nx + ny * w;
                if (from[static_cast<size_t>(next)] >= 0) continue;
                from[static_cast<size_t>(next)] = at;
                open.push_back(next);
            }
        }
        return -1;
    }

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

    // The hero back on his feet with `hitPointBonus` over his hit points:
    // every condition, poison and bleeding gone and no attribute below 3.
    static void Revive(int hitPointBonus) {
        Player.HitPointDivisor = 1;
        Player.MaxHitPointsBonus = hitPointBonus;
        Player.PlayerHitPoints = MaxHitPoints();
        Player.GameEndCode = kGameGoesOn;
        Player.PoisonInterval = Player.PoisonStrength = 0;
        Player.BleedingAmount = 0;
        for (int32_t& t : Player.ConditionTimers) t = 0;
        for (int i = 0; i < kAttributeCount; ++i)
            if (Player.CurrentAttributes[i] < 3) Player.CurrentAttributes[i] = 3;
    }

    // The turns played on each level: VARN_SOAK_TURNS when it is set, else `byDefault`.
    static int TurnsPerLevel(int byDefault) {
        const char* text = std::getenv("VARN_SOAK_TURNS");
        const int n = text != nullptr ? std::atoi(text) : 0;
        return n > 0 ? n : byDefault;
    }

    static std::string Faults() {
        std::string all;
        for (const std::string& f : WorldInvariantFaults()) all += f + "\n";
        return all;
    }
};

}  // namespace varn::test
