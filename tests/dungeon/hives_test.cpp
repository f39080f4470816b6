// Hives: growth, the creatures they send out with the queen last, what a
// blocked hive does, the alarm and the kick.
#include "dungeon/hives.h"

#include <gtest/gtest.h>

#include <vector>

#include "dungeon/level_table.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn::test {
namespace {

constexpr int kHiveX = 10;
constexpr int kHiveY = 4;

// Time passes here only through direct calls to UpdateHive; a test sets Player.pcmov itself to
// choose whether a turn may bring growth. What leaves the hive is then read from the hive's own
// square.
class HiveTest : public MonsterTest {
protected:
    void SetUp() override {
        // The base set-up runs first. The key source queues a space each time it is called, so a
        // prompt raised in the middle of a long loop gets an answer.
        MonsterTest::SetUp();
        Player.FastMoreFlag = 1;
        SetVirtualKeySource([] { QueueKeys(" "); });
    }
    void TearDown() override {
        // The key source goes before the base tear-down, so it does not outlast the test that
        // needed it.
        SetVirtualKeySource({});
        MonsterTest::TearDown();
    }
    static LevelRecord& Hive(int32_t type, int population, int depth = 5) {
        SetLevel(depth, -1);
        // The returned reference is the live level record, not a copy, so a test sees hp and
        // hthere change as UpdateHive works on them.
        LevelRecord& rec = CurrentLevelRecord();
        rec.hthere = 1;
        rec.ht = type;
        rec.hx = kHiveX;
        rec.hy = kHiveY;
        // The field holds 16 bits: a population above 65535 would wrap.
        rec.hp = static_cast<uint16_t>(population);
        rec.ha = 0;
        PlaceFeature(kHiveX, kHiveY, HiveFeature(type));
        return rec;
    }
    // Turns pass until the hive is spent (or the bound runs out); the types
    // of the creatures that came out, in order, taking each off the square.
    static std::vector<int32_t> EmptyTheHive(LevelRecord& rec, bool alarmed) {
        std::vector<int32_t> out;
        // The bound keeps a hive that never empties from hanging the test; the caller's check on
        // the number of creatures then fails instead.
        for (int turn = 0; turn < 100000 && rec.hthere; ++turn) {
            // Set again before each turn, so a hive that calms down on the way still counts as
            // alarmed for the whole run.
            rec.ha = alarmed ? 1 : 0;
            Player.pcmov = 1;  // a turn of no growth for any period above 1
            UpdateHive();
            // Taking the creature away also frees the square, since a hive with a monster on it
            // sends nobody out.
            if (Monster* m = MonsterMapAt(kHiveX, kHiveY)) {
                out.push_back(m->type);
                DeleteMonsterAt(kHiveX, kHiveY);
            }
        }
        return out;
    }
    // Adds up quantities rather than list entries: a single stack of three boulders counts as 3.
    static int CountAt(int32_t type) {
        int n = 0;
        if (!HasItemsAt(kHiveX, kHiveY)) return 0;
        // The walk starts at the second node because the first is only the head of the list.
        for (const ItemListNode* node = ItemsAt(kHiveX, kHiveY)->next; node != nullptr; node = node->next)
            if (node->item->id == type) n += node->item->quantity;
        return n;
    }
};

TEST_F(HiveTest, TheTableGivesEachTypeItsNumbers) {
    struct Case {
        int32_t type;
        int32_t min, max, spawn, calm;
    };
    const Case cases[] = {{kHiveAnts, 10, 40, 50, 100}, {kHiveBees, 20, 100, 30, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(HiveMinPopulation(c.type), c.min);
        EXPECT_EQ(HiveMaxPopulation(c.type), c.max);
        EXPECT_EQ(HiveSpawnDivisor(c.type), c.spawn);
        EXPECT_EQ(HiveCalmChance(c.type), c.calm);
    }
    // A type outside the table must end the program rather than return some number.
    EXPECT_TRUE(EndsProgram([] { HiveMinPopulation(2); }));
}

TEST_F(HiveTest, CreaturesComeOutByAlarmAndTheQueenLastLeavesARaggedHole) {
    struct Case {
        int32_t hive;
        bool alarmed;
        int32_t each;   // the type of every creature but the last
        int32_t queen;
    };
    const Case cases[] = {
        {kHiveAnts, false, kMonsterGiantWorkerAnt, kMonsterGiantQueenAnt},
        {kHiveAnts, true, kMonsterGiantWarriorAnt, kMonsterGiantQueenAnt},
        {kHiveBees, false, kMonsterGiantWorkerBee, kMonsterGiantQueenBee},
        {kHiveBees, true, kMonsterGiantWarriorBee, kMonsterGiantQueenBee},
    };
    for (const Case& c : cases) {
        ResetMonsterList();
        // All cases share one square. Wax left by the third case would let the fourth pass even if
        // its own queen dropped none.
        if (HasItemsAt(kHiveX, kHiveY)) DeleteItemsAt(kHiveX, kHiveY);
        LevelRecord& rec = Hive(c.hive, 4);
        const std::vector<int32_t> out = EmptyTheHive(rec, c.alarmed);
        // Each creature costs the hive one of its population, so 4 gives three of the common kind
        // and then the queen. The check is fatal because back() below needs a vector that is not
        // empty.
        ASSERT_EQ(out.size(), 4u) << c.hive;
        for (size_t k = 0; k + 1 < out.size(); ++k) EXPECT_EQ(out[k], c.each) << c.hive << " " << k;
        EXPECT_EQ(out.back(), c.queen);
        EXPECT_EQ(rec.hp, 0);
        EXPECT_EQ(rec.hthere, 0);
        EXPECT_EQ(FeatureAt(kHiveX, kHiveY), kFeatureExhaustedHive);
        // The queen bee leaves her wax behind; the ants leave nothing.
        EXPECT_EQ(CountAt(kItemWax) > 0, c.hive == kHiveBees);
    }
}

TEST_F(HiveTest, AnOccupiedHiveNeverShrinks) {
    struct Case {
        int32_t hive;
        bool player;  // the hero stands there, else a monster
    };
    const Case cases[] = {{kHiveAnts, false}, {kHiveAnts, true}, {kHiveBees, false}, {kHiveBees, true}};
    for (const Case& c : cases) {
        ResetMonsterList();
        // With a population of 1, a single departure would spend the hive, so even one slip in 500
        // turns shows in both hp and hthere.
        LevelRecord& rec = Hive(c.hive, 1, 40);
        // The hero is moved off first; otherwise the case after his own would still find him on
        // the hive, and the monster would not be the only thing blocking it.
        Player.pcx = Player.pcy = 2;
        if (c.player) {
            Player.pcx = kHiveX;
            Player.pcy = kHiveY;
        } else {
            Place(kMonsterGiantRat, kHiveX, kHiveY);
        }
        for (int turn = 0; turn < 500; ++turn) {
            Player.pcmov = 1;
            UpdateHive();
        }
        EXPECT_EQ(rec.hp, 1) << c.hive << " " << c.player;
        EXPECT_EQ(rec.hthere, 1);
    }
}

TEST_F(HiveTest, ABoulderOnAnAntHoleIsCrushedFromBelowButBeesAreNotHindered) {
    LevelRecord& rec = Hive(kHiveAnts, 5, 40);
    Item* boulders = CreateItem(kItemBoulder);
    // Three in one stack, so the crushing has to happen more than once before the way is free.
    boulders->quantity = 3;
    PlaceItemAt(kHiveX, kHiveY, boulders);
    for (int turn = 0; turn < 20000 && CountAt(kItemBoulder) > 0; ++turn) {
        Player.pcmov = 1;
        UpdateHive();
        // Checked after the turn that crushes the last boulder too: that turn clears the hole but
        // lets nobody out yet.
        ASSERT_EQ(rec.hp, 5) << "nothing leaves while a boulder lies there";
    }
    EXPECT_EQ(CountAt(kItemBoulder), 0);
    if (HasItemsAt(kHiveX, kHiveY)) DeleteItemsAt(kHiveX, kHiveY);
    // The same boulder on a beehive: the bees come out all the same.
    LevelRecord& bees = Hive(kHiveBees, 5, 40);
    PlaceItemAt(kHiveX, kHiveY, CreateItem(kItemBoulder));
    EXPECT_EQ(EmptyTheHive(bees, false).size(), 5u);
}

TEST_F(HiveTest, GrowthStopsAtTheCap) {
    LevelRecord& rec = Hive(kHiveBees, kHivePopulationCap);
    Place(kMonsterGiantRat, kHiveX, kHiveY);  // nothing leaves
    // The move counter runs on here, unlike the fixed 1 elsewhere, so turns of growth do come
    // round.
    for (int turn = 0; turn < 5000; ++turn) {
        Player.pcmov = turn;
        UpdateHive();
    }
    EXPECT_EQ(rec.hp, kHivePopulationCap);
    // A small hive does grow.
    LevelRecord& small = Hive(kHiveBees, 20);
    for (int turn = 0; turn < 5000; ++turn) {
        Player.pcmov = turn;
        UpdateHive();
    }
    EXPECT_GT(small.hp, 20);
}

TEST_F(HiveTest, OnlyTheHerosHarmAlarmsTheHiveAndAMonstersRousesItAgainstThatMonster) {
    LevelRecord& rec = Hive(kHiveAnts, 10);
    Monster* ant = Place(kMonsterGiantWorkerAnt, 5, 5);
    Monster* attacker = Place(kMonsterGiantRat, 6, 5);
    // Ids are kept and looked up again, so the checks after each alarm read the record that the
    // monster list holds at that moment.
    const int32_t antId = ant->id;
    const int32_t attackerId = attacker->id;
    // Harm done by a monster leaves the hive calm, but turns the worker on the culprit: its tactic
    // and target both change.
    AlarmHive(kMonsterGiantWorkerAnt, Source::Monster(attackerId));
    EXPECT_EQ(rec.ha, 0);
    EXPECT_EQ(FindMonsterById(antId)->tactic, kTacticAttack);
    EXPECT_EQ(FindMonsterById(antId)->tacticTarget, attackerId);
    // A kind that does not belong to the hive alarms nothing.
    AlarmHive(kMonsterGiantRat, Source::Hero());
    EXPECT_EQ(rec.ha, 0);
    // The victim named is a warrior, yet the worker at (5, 5) becomes aggravated: the alarm
    // reaches other ants of the hive.
    AlarmHive(kMonsterGiantWarriorAnt, Source::Hero());
    EXPECT_EQ(rec.ha, 1);
    EXPECT_EQ(FindMonsterById(antId)->attitude, kAttitudeAggravated);
    // Bee kinds do not belong to an ant hive.
    EXPECT_FALSE(IsHiveMonsterKind(kMonsterGiantWorkerBee));
    EXPECT_TRUE(IsHiveMonsterKind(kMonsterGiantQueenAnt));
}

TEST_F(HiveTest, AKickBreaksTheHiveByStrengthAndAMonkOfLevel25Always) {
    struct Case {
        int cls, level, strength;
        bool breaks;
    };
    // The two fighters show that strength decides for them: level 25 with strength 0 fails, level
    // 1 with strength 100 succeeds. The monk breaks it with strength 1.
    const Case cases[] = {{kMonk, 25, 1, true}, {kFighter, 25, 0, false}, {kFighter, 1, 100, true}};
    for (const Case& c : cases) {
        // The first case brings out a queen; left on the map, she would make the second case,
        // which expects none, fail.
        ResetMonsterList();
        if (HasItemsAt(kHiveX, kHiveY)) DeleteItemsAt(kHiveX, kHiveY);
        LevelRecord& rec = Hive(kHiveBees, 30);
        Player.pcc = c.cls;
        Player.pcl = c.level;
        Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = c.strength;
        KickHive(kHiveX, kHiveY);
        EXPECT_EQ(rec.hthere == 0, c.breaks) << c.cls;
        EXPECT_EQ(FeatureAt(kHiveX, kHiveY) == kFeatureBeehive, !c.breaks);
        const Monster* queen = FindMonsterOfTypeOnMap(kMonsterGiantQueenBee);
        EXPECT_EQ(queen != nullptr, c.breaks);
        EXPECT_NE(FindMonsterOfTypeOnMap(kMonsterGiantWarriorBee), nullptr) << "warriors swarm out either way";
        if (c.breaks) {
            EXPECT_GT(CountAt(kItemWax), 0);
        } else {
            // A hive that withstands the kick stays in place, but alarmed.
            EXPECT_EQ(rec.ha, 1);
        }
    }
}

}  // namespace
}  // namespace varn::test
