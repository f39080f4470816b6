// Monsters that act: the monster fixture with a hero who has the ordinary
// speed and attributes of a new character, the message history collected for
// the checks, (more) prompts that answer themselves, and helpers that give a
// monster its turns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_history.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monster_fixture.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_turn.h"
#include "player/player.h"

namespace varn::test {

// Well-known rows of the type table that the behaviour tests lean on.
constexpr int32_t kGoblin = 0;          // humanoid, opens doors, intelligence 25
constexpr int32_t kFruitBat = 2;        // intelligence 0
constexpr int32_t kGiantRat = 3;        // intelligence 0, tracks 45 %
constexpr int32_t kZombie = 16;         // undead: burns badly, cold cannot touch it
constexpr int32_t kOgre = 23;           // breaks locked doors
constexpr int32_t kFireBeetle = 26;     // immune to fire
constexpr int32_t kJackal = 75;         // an animal of intelligence 25
constexpr int32_t kStalker = 74;        // a perfect tracker that finds paths (and is invisible)

class BehaviourTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
        Player.pcst = 1000;
        Player.BaseSpeed = 100;
        Player.PlayerHitPoints = 50;
        SkipMorePrompts = 1;
        MoreSkipLocked = 1;
        DoneMessageBuffer();
        InitializeMessageBuffer();
    }
    void TearDown() override {
        SkipMorePrompts = 0;
        MoreSkipLocked = 0;
        DoneMessageBuffer();
        MonsterTest::TearDown();
    }
    // Every message shown so far, one per line, the ones still in the rows too.
    static std::string Messages() {
        ClearMessages();
        std::string all;
        for (int i = 0; i < MessageHistoryCount(); ++i) all += MessageHistoryLine(i) + "\n";
        return all;
    }
    // A text said, found whole even where the history wrapped it over two lines.
    static bool Said(const std::string& text) {
        std::string all = Messages();
        std::replace(all.begin(), all.end(), '\n', ' ');
        return all.find(text) != std::string::npos;
    }
    // A monster of the type on the square with the attitude; it acts at once
    // when given a turn.
    static Monster* Put(int type, int x, int y, int32_t attitude) {
        Monster* m = Place(type, x, y);
        m->attitude = attitude;
        return m;
    }
    // One turn of the monster with the id; false when it no longer exists.
    static bool Turn(int32_t id) {
        Monster* m = FindMonsterById(id);
        if (m == nullptr) return false;
        m->energy = 1000;
        ExecuteMonsterTurn(m);
        return FindMonsterById(id) != nullptr;
    }
    static void Turns(int32_t id, int n) {
        for (int i = 0; i < n && Turn(id); ++i) {
        }
    }
    // Lights and shows the whole fixture map, as a lit room in view is.
    static void SeeEverything() {
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) {
                LevelMap.VisibilityMap[SquareIndex(x, y)] = 1;
                SetLit(x, y, true);
            }
    }
};

}  // namespace varn::test
