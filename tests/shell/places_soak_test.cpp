// Heroes play every kind of level of the dungeon table through the real
// command loop: each level is built as it is entered, with its people, and
// the hero walks at its inhabitants and fights them, goes to its machines,
// altars, pools, forges, hives, levers and gates and handles them, kicks and
// steps about; in the arena he asks its master for fights.
// Levels with a monster pit are walked into until the pit wakes. A hero who
// falls is raised and plays on. After every turn the world's invariants hold,
// the places' own among them. VARN_SOAK_TURNS sets the turns per level for a
// longer run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "dungeon/arena.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/level_soak_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/stairs.h"
#include "support/virtual_screen.h"
#include "core/message_history.h"
#include "dungeon/wilderness_encounters.h"

namespace varn::test {
namespace {

constexpr int kTurnsPerLevel = 20;
// The arena's fights and the casino's machines take longer to play out.
constexpr int kBusyPlaceTurns = 120;
// A pit's sleepers notice the hero within its turns on about a third of the
// levels, so eight pit levels make a level whose pit woke all but certain,
// whatever the random numbers that built the levels before.
constexpr int kPitLevels = 8;
// The walk into a pit and the wait until one of its sleepers notices the hero.
constexpr int kPitTurns = 150;
constexpr int kPitLevelTries = 60;
// Enough gold for many pulls at the dearest machine.
constexpr int32_t kPurse = 400;

// What the hero was last told, without the blanks and the quit that end each
// go of the loop.
std::string LastWords() {
    std::string said;
    for (int i = std::max(0, MessageHistoryCount() - 30); i < MessageHistoryCount(); ++i) {
        const std::string line = MessageHistoryLine(i);
        if (line.find("does not exist") == std::string::npos && line.find("leave the game") == std::string::npos)
            said += line + "\n";
    }
    return said;
}

// Keypad digits by direction 0 north .. 7 north-west.
constexpr char kDigits[8] = {'8', '9', '6', '3', '2', '1', '4', '7'};

// The features a hero goes to and handles or steps on.
bool IsPlaceFeature(int f) {
    switch (f) {
        case kFeatureSlotMachine: case kFeatureSlotMachine2: case kFeatureChaosGate: case kFeatureLeverUp:
        case kFeatureLeverThrown: case kFeatureAltar: case kFeaturePool: case kFeatureForge: case kFeatureHiveHole:
        case kFeatureBeehive: case kFeatureGrave: case kFeatureStoneColumn: case kFeatureClotOfFire:
        case kFeatureWhirlwind: case kFeatureSparklingPool: case kFeatureSpatialRift: return true;
        default: return false;
    }
}

class PlacesSoakTest : public LevelSoakTest {
protected:
    // The places are played, not the way between them: heroes who walk off
    // a place onto the overland map meet nobody there.
    void SetUp() override {
        LevelSoakTest::SetUp();
        EncountersSuspended = 1;
    }
    void TearDown() override {
        EncountersSuspended = 0;
        LevelSoakTest::TearDown();
    }
    static void Revive() {
        LevelSoakTest::Revive(80);
        Player.pcst = 5000;
    }

    static void FillPurse() {
        if (MoneyInBackpack() >= kPurse) return;
        Item* gold = CreateItem(kItemGold);
        gold->quantity = kPurse;
        AddItemToBackpack(gold);
    }

    // The hero on the level's way in: its up stairs, else its down stairs,
    // else the first free square that is no edge of a fixed map.
    static void StandOnArrival() {
        for (int f : {kFeatureStairsUp, kFeatureStairsUp2, kFeatureStairsDown, kFeatureStairsDown2}) {
            int x = -1, y = -1;
            FindFeature(f, x, y);
            if (x >= 0 && !MonsterAt(x, y)) {
                StandOn(x, y);
                return;
            }
        }
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (IsPassable(x, y) && !MonsterAt(x, y) && TileAt(x, y) != kTileMapEdge &&
                    TileAt(x, y) != kTileWater) {
                    StandOn(x, y);
                    return;
                }
    }

    // Level `level` of `branch` built as it is first entered, the hero on its way in.
    static void Enter(int level, int branch) {
        Player.LevelVisited[level][branch] = 0;
        QueueKeys(std::string(50, ' '));
        ChangeLevel(level, branch, Arrival{}, 0);
        ClearKeyQueue();
        StandOnArrival();
    }

    // The first step of a shortest walk to a square where `goal` holds (into
    // it when it is next to the hero); "" when none can be reached.
    template <class Goal>
    static std::string Towards(Goal goal) {
        int sx = 0, sy = 0;
        const int d = FirstStepTowards(goal, sx, sy);
        if (d < 0) return "";
        // A closed door on the way is opened (or, locked, kicked) first.
        const bool shut = !IsPassable(sx, sy) && IsDoorTile(sx, sy);
        return (shut ? (Random(3) == 0 ? "k" : "o") : "") + std::string(1, kDigits[d]);
    }

    // One turn's keys: mostly at the inhabitants or the place's furnishings.
    static std::string NextKeys() {
        const std::string randomStep(1, kDigits[Random(8)]);
        // On the arena's level the hero goes to its master now and then and
        // asks for a fight.
        if (CurrentLevelType() == kLevelTypeArena && !Player.InArenaFight && Random(3) != 0) {
            for (int d = 0; d < 8; ++d) {
                const Monster* m = MonsterMapAt(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d]);
                if (m != nullptr && m->type == kMonsterArenaMaster) return "C" + std::string(1, kDigits[d]) + "y";
            }
            const std::string k = Towards([](int x, int y) {
                const Monster* m = MonsterMapAt(x, y);
                return m != nullptr && m->type == kMonsterArenaMaster;
            });
            if (!k.empty()) return k;
        }
        const int roll = Random(100);
        if (roll < 35) {
            // The pit's sleepers and the arena's opponent first, if any can be reached.
            std::string k = Towards([](int x, int y) {
                const Monster* m = MonsterMapAt(x, y);
                return m != nullptr &&
                       (MonsterHasFlag(m, kMonsterPitInhabitant) || MonsterHasFlag2(m, kMonster2ArenaFighter));
            });
            // The arena's master is asked for fights, not fought.
            if (k.empty())
                k = Towards([](int x, int y) {
                    const Monster* m = MonsterMapAt(x, y);
                    return m != nullptr && m->type != kMonsterArenaMaster;
                });
            return (k.empty() ? randomStep : k) + "y";
        }
        if (roll < 65) {
            if (IsPlaceFeature(FeatureAt(Player.pcx, Player.pcy))) return "hy\\Cm" + std::string(12, 'n');
            const std::string k = Towards([](int x, int y) { return IsPlaceFeature(FeatureAt(x, y)); });
            return k.empty() ? randomStep : k;
        }
        if (roll < 72) return "h" + randomStep + "y\\Cm" + std::string(12, 'n');
        if (roll < 78) return "k" + randomStep + "y";
        if (roll < 80) return Random(2) == 0 ? ">y" : "<y";
        return randomStep;
    }

    // Turns of play on the level entered; the master's word sends the hero
    // into the arena now and then, as his talk will.
    void PlayTurns(int turns, const std::string& where) {
        for (int turn = 1; turn <= turns; ++turn) {
            FillPurse();
            const std::string keys = NextKeys();
            const int fromX = Player.pcx, fromY = Player.pcy;
            const int32_t fighting = Player.InArenaFight;
            ASSERT_NO_FATAL_FAILURE(Play(keys));
            if (!fighting && Player.InArenaFight) ++arenaFights_;
            ASSERT_EQ(Faults(), "") << where << ", turn " << turn << ", keys " << keys << " from (" << fromX << ", "
                                    << fromY << ")\n"
                                    << VirtualScreenText();
            if (Player.PlayerHitPoints <= 0 || Player.GameEndCode != kGameGoesOn) Revive();
        }
    }

    // The squares a level is left by: its stairs and, on a fixed map, its edge
    // as (-1, -1). Its traps are cleared on the way: a walk is no trap test.
    static std::vector<std::pair<int, int>> WaysOut(int type) {
        std::vector<std::pair<int, int>> ways;
        bool edge = false;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) {
                const int f = FeatureAt(x, y);
                if (f == kFeatureHiddenTrap || f == kFeatureKnownTrap || f == kFeaturePit) PlaceFeature(x, y, kFeatureNone);
                const bool stairs = f == kFeatureStairsUp || f == kFeatureStairsUp2 || f == kFeatureStairsDown ||
                                    f == kFeatureStairsDown2;
                // The unreal level's way down lies in a pocket of rock, to be dug to.
                if (stairs && !(type == kLevelTypeUnrealLevel && f == kFeatureStairsDown)) ways.emplace_back(x, y);
                edge = edge || TileAt(x, y) == kTileMapEdge;
            }
        if (edge) ways.emplace_back(-1, -1);
        return ways;
    }

    // From where the hero stands to each of the squares, one at a time: a
    // square of (-1, -1) is the edge of the map. Monsters and traps met on the
    // way are the places' business, not the walk's: nobody is let stay.
    void WalkToEach(const std::vector<std::pair<int, int>>& ways) {
        const auto nextToEdge = [](int x, int y) {
            for (int d = 0; d < 8; ++d)
                if (TileAt(x + DirectionDx[d], y + DirectionDy[d]) == kTileMapEdge &&
                    IsOnMap(x + DirectionDx[d], y + DirectionDy[d]))
                    return true;
            return false;
        };
        const int ax = Player.pcx, ay = Player.pcy;
        for (const auto& [wx, wy] : ways) {
            StandOn(ax, ay);
            const auto there = [&](int x, int y) { return wx < 0 ? nextToEdge(x, y) : x == wx && y == wy; };
            bool reached = there(Player.pcx, Player.pcy);
            for (int k = 0; k < 600 && !reached; ++k) {
                int sx = 0, sy = 0;
                const int d = FirstStepTowards(there, sx, sy);
                ASSERT_GE(d, 0) << "no way from (" << ax << ", " << ay << ") to (" << wx << ", " << wy << ")\n"
                                << test::DumpTiles();
                const std::string step(1, kDigits[d]);
                const int tile = TileAt(sx, sy);
                std::string keys = step;
                if (tile == kTileSecretDoor) keys = "s";
                else if (!IsPassable(sx, sy) && IsDoorTile(sx, sy)) keys = (k % 3 == 2 ? "k" : "o") + step;
                else if (tile == kTileWater) keys = step + "y";  // he swims across
                const int fromLevel = Player.mdl;
                DeleteAllMonsters();  // whoever came meanwhile
                ASSERT_NO_FATAL_FAILURE(Play(keys));
                ASSERT_EQ(Player.mdl, fromLevel) << "the walk left the level";
                if (Player.PlayerHitPoints <= 0 || Player.GameEndCode != kGameGoesOn) Revive();
                reached = there(Player.pcx, Player.pcy) || (wx < 0 && TileAt(Player.pcx, Player.pcy) == kTileMapEdge);
            }
            EXPECT_TRUE(reached) << "walking from (" << ax << ", " << ay << ") to (" << wx << ", " << wy << "), stopped at ("
                                 << Player.pcx << ", " << Player.pcy << ")\n"
                                 << LastWords() << test::DumpTiles();
        }
    }

    int arenaFights_ = 0;
};

TEST_F(PlacesSoakTest, HeroesPlayEveryKindOfLevelAndItsPlacesHoldTogether) {
    const int turns = TurnsPerLevel(kTurnsPerLevel);
    SeedRandomState(20261227);
    Player.pcl = 12;
    Revive();
    // One level of each type of the table.
    std::set<int> seen;
    std::vector<std::pair<int, int>> levels;
    for (int b = 0; b < kDungeonBranches; ++b)
        for (int l = 0; l < kDungeonLevels; ++l) {
            const int t = LevelRecordAt(l, b).linfo;
            if (t == kLevelTypeWilderness || t == kLevelTypeEncounterArea) continue;
            if (seen.insert(t).second) levels.emplace_back(l, b);
        }
    ASSERT_GT(levels.size(), 60u);
    for (const auto& [l, b] : levels) {
        const std::string where =
            "level " + std::to_string(l) + "/" + std::to_string(b) + " of type " + std::to_string(LevelRecordAt(l, b).linfo);
        SCOPED_TRACE(where);
        Enter(l, b);
        ASSERT_EQ(Faults(), "") << where << " as built";
        const int t = LevelRecordAt(l, b).linfo;
        const bool busy = t == kLevelTypeArena || t == kLevelTypeCasino;
        // The walk to the arena's master is long: it gets twice the turns.
        const int factor = t == kLevelTypeArena ? 2 : 1;
        ASSERT_NO_FATAL_FAILURE(PlayTurns(busy ? factor * kBusyPlaceTurns * turns / kTurnsPerLevel : turns, where));
    }
    EXPECT_GT(Player.CasinoStakes, 0) << "a machine was played";
    EXPECT_GT(arenaFights_, 0);
}

// Every kind of level can be walked through on foot: from where the hero
// arrives he reaches each of its stairs and, on a map left across its edge,
// that edge, opening doors, kicking locked ones and searching beside the wall
// where a secret door hides the way, as a player does. Nobody and no trap is
// left in his way; the level's own layout is what is walked.
TEST_F(PlacesSoakTest, EveryKindOfLevelIsWalkedFromItsArrivalToItsWaysOut) {
    SeedRandomState(20261229);
    Player.pcl = 12;
    Revive();
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 60;
    LearnSkill(kSkillSwimming, 100);
    std::set<int> seen;
    std::vector<std::pair<int, int>> levels;
    for (int b = 0; b < kDungeonBranches; ++b)
        for (int l = 0; l < kDungeonLevels; ++l) {
            const int t = LevelRecordAt(l, b).linfo;
            // The overland map and the encounter maps are open ground; the
            // villain's palace is left only by winning the last fight; the
            // corridors of ice are slid along, not walked.
            if (t == kLevelTypeWilderness || t == kLevelTypeEncounterArea || t == kLevelTypeKharvosPalace ||
                t == kLevelTypeIceCorridors)
                continue;
            if (seen.insert(t).second) levels.emplace_back(l, b);
        }
    ASSERT_GT(levels.size(), 60u);
    // The ogres' camp is reached by the stairs the elder's quest opens in the dwarves' town.
    for (int l = 0; l < kDungeonLevels; ++l)
        if (LevelRecordAt(l, kBranchMain).linfo == kLevelTypeDwarvenTown) LinkLevels(l, kBranchMain, 33, 1, 1);
    for (const auto& [l, b] : levels) {
        const int t = LevelRecordAt(l, b).linfo;
        const std::string where = "level " + std::to_string(l) + "/" + std::to_string(b) + " of type " + std::to_string(t);
        SCOPED_TRACE(where);
        Enter(l, b);
        DeleteAllMonsters();
        const std::vector<std::pair<int, int>> ways = WaysOut(t);
        ASSERT_FALSE(ways.empty()) << "a level with no way out\n" << test::DumpTiles();
        ASSERT_NO_FATAL_FAILURE(WalkToEach(ways));
    }
}

// The inconspicuous cave lets the hero in on its second stairs up, often in
// a small room whose one door, or a corridor beyond it, is a secret door;
// searched for beside the wall it hides in, it opens the way to the rest of
// the cave. Many caves of many dungeons are walked.
TEST_F(PlacesSoakTest, TheInconspicuousCaveIsWalkedFromItsSecondStairsUp) {
    Player.pcl = 12;
    Revive();
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 60;
    for (int game = 0; game < 12; ++game) {
        SCOPED_TRACE("dungeon " + std::to_string(game));
        SeedRandomState(20261300 + game);
        InitializeDungeon();
        Enter(15, kBranchSide);
        DeleteAllMonsters();
        int ax = -1, ay = -1;
        FindFeature(kFeatureStairsUp2, ax, ay);
        ASSERT_GE(ax, 0) << "the way from the overland map";
        StandOn(ax, ay);
        std::vector<std::pair<int, int>> ways = WaysOut(LevelRecordAt(15, kBranchSide).linfo);
        std::erase(ways, std::make_pair(ax, ay));
        ASSERT_FALSE(ways.empty()) << "the cave goes on to its other levels";
        ASSERT_NO_FATAL_FAILURE(WalkToEach(ways));
    }
}

TEST_F(PlacesSoakTest, HeroesWalkIntoMonsterPitsAndTheyWake) {
    const int turns = TurnsPerLevel(kTurnsPerLevel);
    SeedRandomState(20261228);
    Player.pcl = 8;
    Revive();
    int pits = 0, woken = 0;
    for (int k = 0; k < kPitLevelTries && pits < kPitLevels; ++k) {
        const int level = 1 + k % 30;
        LevelRecordAt(level, kBranchMain).linfo = kLevelTypeOrdinary;
        LevelRecordAt(level, kBranchMain).depth = level;
        Enter(level, kBranchMain);
        if (!TestLevelFlag(kLevelHasPit)) continue;
        ++pits;
        const std::string where = "pit level " + std::to_string(level);
        ASSERT_EQ(Faults(), "") << where << " as built";
        ASSERT_NO_FATAL_FAILURE(PlayTurns(kPitTurns * turns / kTurnsPerLevel, where));
        bool asleep = false;
        for (const Room* r = FirstRoom(); r != nullptr; r = r->next) asleep = asleep || r->pit_type != kPitNone;
        if (!asleep) ++woken;
    }
    EXPECT_GT(pits, 0);
    EXPECT_GT(woken, 0) << "a pit woke";
}

}  // namespace
}  // namespace varn::test
