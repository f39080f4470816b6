/*
 * Runs the current level's ant nest or beehive and answers harm done to it or its creatures. The
 * state lives in the level record: hthere tells that a hive stands, hx and hy where, hp how many
 * creatures are left inside and ha whether it is alarmed. UpdateHive grows and calms the hive,
 * rolls for a departure and hands over to the ant or bee routine, where the last creature out is
 * the queen and the hive is then exhausted. AlarmHive and KickHive can raise the alarm, which
 * brings warriors in place of workers.
 */
#include "dungeon/hives.h"

#include <algorithm>
#include <cstdint>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// One row per hive type: least starting population, the bound of the
// starting population (also the growth divisor), growth period, a column
// nothing reads, spawn divisor, calming chance.
constexpr int32_t kHiveTypeTable[kHiveTypeCount][6] = {
    {10, 40, 250, 50, 50, 100},
    {20, 100, 300, 250, 30, 300},
};
// The values index the rows of kHiveTypeTable; a new column needs a place here, in the rows and in
// the bound that HiveTypeTable checks.
enum HiveColumn { kColMin = 0, kColMax = 1, kColGrowth = 2, kColUnused = 3, kColSpawn = 4, kColCalm = 5 };

// The least spawn roll by hive type, and the depth factor of an alarmed hive.
constexpr int kAntSpawnFloor = 10;
constexpr int kBeeSpawnFloor = 6;
constexpr int kAlarmedDepthFactor = 4;
// A boulder on an ant hole is crushed from below one time in this many.
constexpr int kBoulderCrushChance = 10;
constexpr int kCrunchHearing = 1000;
// A shaking hive: one time in 30 the hero feels it when his Perception is above the roll.
constexpr int kVibrationRoll = 30;
// Royal jelly beside the queen's wax one time in this many.
constexpr int kRoyalJellyChance = 10;
// The kick: the monk's level counts four times.
constexpr int kMonkKickPerLevel = 4;

void CheckHiveType(int32_t t) {
    if (t < 0 || t >= kHiveTypeCount) FatalError("Illegal hive type.");
}

bool Deaf() { return IsDeaf(); }

// A new hive creature of the type on the hive square.
void SendOut(int32_t type, int x, int y) {
    // A creature that cannot be made is simply missed: the update routines have already lowered
    // the population by then.
    Monster* m = CreateMonster(type);
    if (m == nullptr) return;
    PutMonsterAt(x, y, &m);
}

// A monster on the hive square keeps the creature in: the level shakes when
// it was the queen, and the hero is told what he sees of it. False when the
// square is free of monsters.
bool MonsterBlocksHive(int x, int y, bool last, const char* seenTrying, const char* squareSeen) {
    const Monster* blocker = MonsterMapAt(x, y);
    if (blocker == nullptr) return false;
    // The quake is announced whether or not the hero can see the hive; only the messages after it
    // depend on sight.
    if (last) PrintMessage("The whole level shakes terribly!");
    // A blocker the hero can see gets one message; a square in view whose blocker he cannot see
    // gets the other.
    if (IsMonsterVisible(blocker)) {
        PrintMessage("%s", seenTrying);
    } else if (IsInView(x, y)) {
        PrintMessage("%s", squareSeen);
    }
    return true;
}

void UpdateAntHive(LevelRecord& rec, bool last) {
    const int x = rec.hx;
    const int y = rec.hy;
    const bool seen = IsInView(x, y);
    // The obstacles are tested in order: monster, boulder, hero. Each one returns before the
    // population is lowered, so the creature stays inside and tries again at a later spawn roll,
    // and the queen's warnings can therefore repeat.
    if (MonsterBlocksHive(x, y, last, "Something tries in vain to crawl out of the hole in the floor.",
                          "Something tries in vain to get out of the hole."))
        return;
    if (Item* boulder = FindTypeAt(kItemBoulder, x, y)) {
        if (Random(kBoulderCrushChance) == 0) {
            if (seen) {
                PrintMessage("Something from below breaks the %s!", DescribeItem(boulder));
            } else if (!Deaf() && SkillCheckAgainst(kSkillListening, kCrunchHearing)) {
                PrintYouMessage("hear a crunch.");
            }
            // Only one boulder of a stack breaks. Its count is changed directly here, so the
            // square has to be marked by hand.
            if (boulder->quantity > 1) {
                --boulder->quantity;
                MarkSquare(x, y);
            } else {
                DeleteItemAt(x, y, boulder);
            }
        } else if (seen) {
            PrintMessage("The %s seems to be shaking.", DescribeItem(boulder));
        }
        // Breaking the boulder uses up this attempt; the next creature can come out only at a
        // later roll.
        return;
    }
    if (x == Player.pcx && y == Player.pcy) {
        if (last) {
            PrintMessage("The whole level begins to shake. The centre of the earthquake is right under your feet!");
        } else if (seen) {
            PrintMessage("Something moves in the hole under your feet.");
        } else {
            PrintMessage("Something moves under your feet.");
        }
        return;
    }
    // UpdateHive returns early at a population of 0, so this cannot wrap below zero.
    --rec.hp;
    int32_t type = rec.ha ? kMonsterGiantWarriorAnt : kMonsterGiantWorkerAnt;
    if (last) {
        type = kMonsterGiantQueenAnt;
        // The queen's departure ends the hive: the feature changes and hthere is cleared, so
        // UpdateHive does nothing here from then on.
        PlaceFeature(x, y, kFeatureExhaustedHive);
        rec.hthere = 0;
    }
    SendOut(type, x, y);
    if (seen) {
        PrintMessage(last ? "An incredibly fat giant ant crawls out of the hole in the floor."
                          : "A giant ant crawls out of the hole in the floor.");
    } else if (!Deaf()) {
        PrintMessage(last ? "You hear an angry hissing and something huge crawling along the ground."
                          : "You hear the sound of stamping feet.");
    }
}

void UpdateBeehive(LevelRecord& rec, bool last) {
    const int x = rec.hx;
    const int y = rec.hy;
    const bool seen = IsInView(x, y);
    if (MonsterBlocksHive(x, y, last, "Something tries in vain to crawl out of the hive.",
                          "Something blocks the exit of the beehive."))
        return;
    // A hero standing on the beehive keeps the bee in without any message, and the population
    // stays as it was.
    if (x == Player.pcx && y == Player.pcy) return;
    --rec.hp;
    int32_t type = rec.ha ? kMonsterGiantWarriorBee : kMonsterGiantWorkerBee;
    if (last) {
        type = kMonsterGiantQueenBee;
        PlaceFeature(x, y, kFeatureExhaustedHive);
        rec.hthere = 0;
        // At least one piece of wax is left, and each further one follows with a chance of 4 in 5,
        // which makes 5 on average.
        do {
            PlaceItemAt(x, y, CreateItem(kItemWax));
        } while (Random(5) != 0);
        if (Random(kRoyalJellyChance) == 0) PlaceItemAt(x, y, CreateItem(kItemRoyalJelly));
    }
    SendOut(type, x, y);
    if (seen) {
        PrintMessage(last ? "An incredibly fat giant bee crawls out of the hive." : "A giant bee crawls out of the hive.");
    } else if (!Deaf()) {
        PrintYouMessage(last ? "hear an angry buzzing." : "hear a buzzing.");
    }
}

}  // namespace

int32_t HiveTypeTable(int32_t t, int column) {
    CheckHiveType(t);
    if (column < 0 || column >= 6) FatalError("Illegal hive table column (%d).", column);
    return kHiveTypeTable[t][column];
}

int32_t HiveMinPopulation(int32_t t) { return HiveTypeTable(t, kColMin); }
int32_t HiveMaxPopulation(int32_t t) { return HiveTypeTable(t, kColMax); }
int32_t HiveSpawnDivisor(int32_t t) { return HiveTypeTable(t, kColSpawn); }
int32_t HiveCalmChance(int32_t t) { return HiveTypeTable(t, kColCalm); }

int HiveFeature(int32_t t) {
    CheckHiveType(t);
    return t == kHiveAnts ? kFeatureHiveHole : kFeatureBeehive;
}

bool IsHiveMonsterKind(int32_t type) {
    switch (CurrentLevelRecord().ht) {
        case kHiveAnts:
            return type == kMonsterGiantWorkerAnt || type == kMonsterGiantWarriorAnt || type == kMonsterGiantQueenAnt;
        case kHiveBees:
            return type == kMonsterGiantWorkerBee || type == kMonsterGiantWarriorBee || type == kMonsterGiantQueenBee;
        default:
            return false;
    }
}

void UpdateHive() {
    LevelRecord& rec = CurrentLevelRecord();
    // A hive that is gone or empty stops here, which also guarantees the routines below a
    // population of at least 1.
    if (!rec.hthere || rec.hp == 0) return;
    const int32_t t = rec.ht;
    if (t != kHiveAnts && t != kHiveBees)
        FatalError("Unknown hive type (%d) on level (%d, %d).", t, Player.mdl, Player.sdl);
    // Growth, slower for a small hive; the population never wraps around.
    const int32_t growth = HiveTypeTable(t, kColGrowth);
    // The period shrinks as the hive fills, but not below a fifth of its base. For ants it is 250
    // turns with 39 inside, 250 - 400 / 40 = 240 with 400, and 50 from 8000 on.
    const int32_t period = std::max(growth / 5, growth - rec.hp / HiveTypeTable(t, kColMax));
    // On a turn that is a multiple of the period the hive gains one creature half the time, so a
    // small ant nest grows by one in about 500 turns.
    if (period > 0 && Player.pcmov % period == 0 && Random(2) != 0 && rec.hp < kHivePopulationCap) ++rec.hp;
    if (rec.ha && Random(HiveCalmChance(t)) == 0) rec.ha = 0;
    // A calm ant nest at depth 8 has factor 2 and sends one creature in 50 / 2 = 25 turns on
    // average; alarmed it has factor 4 and sends one in 12. At depth 40 the factor is 10, and the
    // floor of 10 replaces 50 / 10 = 5. The lower limit of 1 also prevents a division by zero near
    // the surface.
    const int factor = std::max(rec.ha ? kAlarmedDepthFactor : 1, CurrentDepth() / 4);
    const int floor = t == kHiveAnts ? kAntSpawnFloor : kBeeSpawnFloor;
    if (Random(std::max(floor, HiveSpawnDivisor(t) / factor)) != 0) return;
    // A hive that never found its square, or whose hole was filled, sends nobody.
    if (!IsOnMap(rec.hx, rec.hy) || FeatureAt(rec.hx, rec.hy) != HiveFeature(t)) return;
    // With one creature left, the one that tries to leave now is the queen.
    const bool last = rec.hp == 1;
    if (t == kHiveAnts) {
        UpdateAntHive(rec, last);
    } else {
        UpdateBeehive(rec, last);
    }
}

void RouseHiveMonsters(Source source) {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            Monster* m = MonsterMapAt(x, y);
            if (m == nullptr || !IsHiveMonsterKind(m->type)) continue;
            if (source.IsMonster()) {
                // The attacker may itself belong to the hive and must not be made its own target.
                if (m->id == source.monsterId) continue;
                const Monster* attacker = FindMonsterById(source.monsterId);
                // An attacker that can no longer be found gives the creatures no target.
                if (attacker != nullptr) SetMonsterTarget(m, attacker);
            } else {
                ProvokeMonster(m);
            }
        }
}

void AlarmHive(int type, Source source) {
    LevelRecord& rec = CurrentLevelRecord();
    if (!rec.hthere || rec.ha || !IsHiveMonsterKind(type)) return;
    if (Random(kVibrationRoll) < EffectiveAttribute(kPerception)) PrintYouMessage("feel a vibration.");
    // Harm from a monster turns the creatures on it but leaves the hive calm, so the next harm
    // passes the test above and rouses them again.
    if (!source.IsMonster()) rec.ha = 1;
    RouseHiveMonsters(source);
}

void KickHive(int x, int y) {
    LevelRecord& rec = CurrentLevelRecord();
    const int strength = EffectiveAttribute(kStrength);
    int chance = strength;
    // The result is a percentage: a monk of level 10 with strength 20 smashes the hive in 20 + 40
    // = 60 kicks out of 100, another hero of that strength in 20.
    if (Player.pcc == kMonk) chance = strength + kMonkKickPerLevel * Player.pcl;
    const bool seen = IsInView(x, y);
    if (Random(100) < chance) {
        if (seen) {
            PrintYouMessage(IsInvisible() ? "smash the hive, and the bees fly out!"
                                          : "smash the hive, and the bees fly out and attack you like mad!");
        } else {
            PrintYouMessage("kicked something soft and smashed it.");
            if (!Deaf()) PrintMessage("An angry buzzing rises.");
        }
        PlaceFeature(x, y, kFeatureNone);
        // Clearing hthere is enough to stop UpdateHive, whatever population the record still
        // holds.
        rec.hthere = 0;
        // At least one piece of wax falls, 3 on average, as each further one has a chance of 2 in
        // 3.
        do {
            PlaceItemAt(x, y, CreateItem(kItemWax));
        } while (Random(3) != 0);
        if (Random(10) != 0) PlaceItemAt(x, y, CreateItem(kItemRoyalJelly));
        SendOut(kMonsterGiantQueenBee, x, y);
        // The dice give 6 to 24 warriors and 4 to 16 workers, whatever the recorded population.
        SummonMonsterGroup(x, y, RollDice("6d4"), kMonsterGiantWarriorBee, 0, 1);
        SummonMonsterGroup(x, y, RollDice("4d4"), kMonsterGiantWorkerBee, 0, 1);
        return;
    }
    if (seen) {
        PrintYouMessage("kick the hive, and bees fly out!");
    } else {
        PrintYouMessage("kicked something soft.");
        if (!Deaf()) PrintYouMessage("hear an angry buzzing.");
    }
    // The alarm is set directly, without the kind test and vibration roll of AlarmHive. The 3 to 9
    // warriors summoned below are not taken from the population.
    rec.ha = 1;
    RouseHiveMonsters(Source::Hero());
    SummonMonsterGroup(x, y, RollDice("3d3"), kMonsterGiantWarriorBee, 0, 1);
}

}  // namespace varn
