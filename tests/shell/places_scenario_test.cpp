// Every place of the overland map, entered with the key a player presses on
// its tile and left again the way it is left: up its stairs, down them for
// the places whose way out leads down, or across the edge of its map with the
// question answered.
#include <gtest/gtest.h>

#include <string>

#include "core/virtual_terminal.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "dungeon/arena.h"
#include "dungeon/casino.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/command_loop.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/program_run.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

enum class Way { UpTheStairs, DownTheStairs, AcrossTheEdge, UpTheMine };

struct Place {
    const char* name;
    int tile;
    int dx, dy;  // where the tile is put on the overland map when a quest shows it; -1 when it is there
    int level, branch;
    Way way;
};

const Place kPlaces[] = {
    {"village", kTileVillage, -1, -1, 5, 1, Way::AcrossTheEdge},
    {"deep tunnel", kTileDeepTunnel, -1, -1, 1, 0, Way::UpTheStairs},
    {"underwater cave", kTileUnderwaterCave, 50, 8, 6, 1, Way::UpTheStairs},
    {"gnomes' graveyard", kTileGnomeGraveyard, 63, 16, 7, 1, Way::AcrossTheEdge},
    {"old stairs into a hill", kTileOldHillStairs, 71, 8, 9, 1, Way::UpTheStairs},
    {"tiny ladder", kTileTinyLadder, -1, -1, 18, 2, Way::UpTheStairs},
    {"creepy dark tunnel", kTileCreepyTunnel, -1, -1, 17, 1, Way::UpTheStairs},
    {"long plain tunnel", kTileLongTunnel, -1, -1, 18, 1, Way::UpTheStairs},
    {"beautiful park", kTilePark, 34, 11, 20, 1, Way::AcrossTheEdge},
    {"distorted clearing", kTileDistortedClearing, 36, 11, 21, 1, Way::AcrossTheEdge},
    {"bandit town", kTileBanditTown, -1, -1, 22, 1, Way::AcrossTheEdge},
    {"tower of eternal fire", kTileFireTower, -1, -1, 23, 1, Way::DownTheStairs},
    {"hut", kTileHut, -1, -1, 27, 1, Way::AcrossTheEdge},
    {"small cave", kTileSmallCave, -1, -1, 28, 1, Way::UpTheStairs},
    {"pyramid", kTilePyramid, -1, -1, 30, 1, Way::DownTheStairs},
    {"very deep shaft", kTileDeepShaft, -1, -1, 40, 1, Way::UpTheMine},
    {"ancient library", kTileLibrary, -1, -1, 43, 1, Way::UpTheStairs},
    {"very long stairs", kTileLongStaircase, -1, -1, 38, 1, Way::UpTheStairs},
    {"tiny distorted cave", kTileDistortedCave, -1, -1, 44, 1, Way::UpTheStairs},
    {"clearing", kTileClearing, -1, -1, 29, 1, Way::AcrossTheEdge},
    {"stone circle", kTileStoneCircle, -1, -1, 47, 1, Way::AcrossTheEdge},
    {"oak in a dark clearing", kTileDarkClearing, 20, 12, 46, 1, Way::UpTheStairs},
    {"boring cave", kTileBoringCave, -1, -1, 49, 1, Way::UpTheStairs},
    {"creepy cave", kTileCreepyCave, 72, 9, 1, 2, Way::UpTheStairs},
    {"inconspicuous cave", kTileInconspicuousCave, -1, -1, 15, 2, Way::UpTheStairs},
    {"fortress village", kTileFortressVillage, -1, -1, 16, 2, Way::AcrossTheEdge},
    {"inconspicuous tunnel", kTileInconspicuousTunnel, 47, 2, 16, 2, Way::DownTheStairs},
    {"small cave into the mountain", kTileMountainCave, 70, 3, 23, 2, Way::UpTheStairs},
    {"sparkling cave", kTileSparklingCave, 3, 9, 42, 2, Way::UpTheStairs},
    {"ruins", kTileRuins, -1, -1, 1, 3, Way::AcrossTheEdge},
};

// The key that steps in each direction (0 north, clockwise).
const char* const kStepKeys[8] = {"8", "9", "6", "3", "2", "1", "4", "7"};

class PlacesScenarioTest : public test::PlayOnMapTest {
protected:
    // One go of the loop with these keys, ended by a confirmed quit.
    void Play(const std::string& keys) {
        ResetCommandLoopState();
        ClearKeyQueue();
        PlayKeys(keys + "Qy");
        Player.GameEndCode = 0;
    }
    // A hero fit for every way in: strong, skilled, thin and light enough for
    // the oak, of the level the ruins ask, at the hour the stone circle opens.
    static void FitHero() {
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 60;
        Player.pcl = 22;
        Player.PlayerHitPoints = 400;
        Player.MaxHitPointsBonus = 400;
        Player.GiftItemGiven = 1;
        Player.BodyWeight = 20;
        Player.pcp |= (1 << kCorruptionVeryThin) | (1 << kCorruptionVeryLight);
        LearnSkill(kSkillClimbing, 100);
        Player.GameClock[2] = 23;
        Player.GameClock[3] = 0;
        Player.ArtifactsWanted = 0;
        // The pyramid lets a hero of his level in once its king is dead.
        CountDeath(kMonsterMummyKing);
    }
};

// The square beside the map's edge and the step onto it.
bool FindEdgeStep(int& x, int& y, int& direction) {
    for (int sx = 0; sx < MapWidth(); ++sx)
        for (int sy = 0; sy < MapHeight(); ++sy) {
            if (!IsPassable(sx, sy) || TileAt(sx, sy) == kTileMapEdge || MonsterIdAt(sx, sy) >= 0) continue;
            for (int d = 0; d < 8; d += 2) {
                const int dxs[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dys[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
                if (TileAt(sx + dxs[d], sy + dys[d]) == kTileMapEdge && IsOnMap(sx + dxs[d], sy + dys[d])) {
                    x = sx;
                    y = sy;
                    direction = d;
                    return true;
                }
            }
        }
    return false;
}

TEST_F(PlacesScenarioTest, EveryPlaceIsEnteredAndLeftAgain) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        test::ResetGameWorld();
        ReadyToPlay();
        InitializeDungeon();
        FitHero();
        Player.mdl = kWildernessLevel;
        Player.sdl = kWildernessBranch;
        BuildLevel();
        Player.LevelVisited[kWildernessLevel][kWildernessBranch] = 1;
        int tx = -1, ty = -1;
        if (p.dx >= 0) {
            tx = MapOriginX() + p.dx;
            ty = MapOriginY() + p.dy;
            PlaceTile(tx, ty, p.tile);
        } else {
            FindTile(p.tile, tx, ty);
        }
        ASSERT_GE(tx, 0);
        StandOn(tx, ty);

        // The shaft asks whether to climb down.
        const std::string answer = p.tile == kTileDeepShaft ? "y" : "";
        ASSERT_NO_FATAL_FAILURE(Play(">" + answer + "\\S\\S\\S\\S\\S\\S\\S\\S"));
        ASSERT_EQ(Player.mdl, p.level) << VirtualScreenText();
        ASSERT_EQ(Player.sdl, p.branch);
        EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy));
        EXPECT_NE(TileAt(Player.pcx, Player.pcy), kTileMapEdge);
        // Whoever lives there has no say in the way out.
        DeleteAllMonsters();

        switch (p.way) {
            case Way::UpTheStairs:
                ASSERT_TRUE(FeatureAt(Player.pcx, Player.pcy) == kFeatureStairsUp ||
                            FeatureAt(Player.pcx, Player.pcy) == kFeatureStairsUp2)
                    << "arrived beside the stairs it is left by";
                ASSERT_NO_FATAL_FAILURE(Play("<\\S\\S\\S"));
                break;
            case Way::DownTheStairs:
                ASSERT_TRUE(FeatureAt(Player.pcx, Player.pcy) == kFeatureStairsDown ||
                            FeatureAt(Player.pcx, Player.pcy) == kFeatureStairsDown2);
                ASSERT_NO_FATAL_FAILURE(Play(">\\S\\S\\S"));
                break;
            case Way::UpTheMine:
                // Up the mine, level by level, to the shaft's foot on the overland map.
                for (int k = 0; k < 12 && Player.mdl != kWildernessLevel; ++k) {
                    int ux = -1, uy = -1;
                    FindFeature(kFeatureStairsUp, ux, uy);
                    ASSERT_GE(ux, 0);
                    StandOn(ux, uy);
                    DeleteAllMonsters();
                    ASSERT_NO_FATAL_FAILURE(Play("<\\S\\S\\S"));
                }
                break;
            case Way::AcrossTheEdge: {
                int x = -1, y = -1, d = -1;
                ASSERT_TRUE(FindEdgeStep(x, y, d)) << test::DumpTiles();
                StandOn(x, y);
                ASSERT_NO_FATAL_FAILURE(Play(std::string(kStepKeys[d]) + "y\\S\\S\\S"));
                break;
            }
        }
        EXPECT_EQ(Player.mdl, kWildernessLevel) << VirtualScreenText();
        EXPECT_EQ(Player.sdl, kWildernessBranch);
        if (p.way != Way::UpTheMine) {
            EXPECT_EQ(TileAt(Player.pcx, Player.pcy), p.tile) << "back on the place's own tile";
        } else {
            EXPECT_EQ(TileAt(Player.pcx, Player.pcy), kTileDeepShaft);
        }
    }
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

using VillageScenarioTest = test::ProgramRunTest;

// A new hero walks along the road into the village, looks round and leaves it
// across its northern edge, back onto the village's tile.
TEST_F(VillageScenarioTest, ANewHeroWalksIntoTheVillageAndOutAgain) {
    const std::string create = "\\S\\Sg\\Ssmcf\\SThalion\\Cm";
    // West along the road, north-west onto the village, in; north to its edge
    // and across it, the question answered; a confirmed quit.
    const int status =
        RunProgram({}, create + "44444444" + "7" + ">\\S\\S\\S" + "8888" + "8y\\S\\S" + "QynnnZ\\S");
    ASSERT_EQ(status, 0) << console_ << "\n" << VirtualLastKeySnapshot();
    // The village as the hero sees it on arrival: he stands on (ox + 19, oy + 3),
    // the woods north of the road and the houses south of it in sight.
    std::vector<std::string> inside;
    bool asked = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        const std::vector<std::string> rows = test::ScreenRows(shot);
        if (rows.size() > 23 && rows[23].find("Vlge") != std::string::npos) inside.push_back(shot);
        if (shot.find("Do you want to leave the village?") != std::string::npos) asked = true;
    }
    ASSERT_FALSE(inside.empty()) << VirtualLastKeySnapshot();
    const std::vector<std::string> arrival = test::ScreenRows(inside.front());
    EXPECT_EQ(arrival[4 + 2].find('@'), 20u) << inside.front();
    EXPECT_NE(arrival[1 + 2].find("TTTT"), std::string::npos) << inside.front();
    EXPECT_NE(arrival[6 + 2].find("###"), std::string::npos) << inside.front();
    EXPECT_TRUE(asked);
    // Back on the overland map, on the village's tile.
    EXPECT_EQ(Player.mdl, kWildernessLevel);
    EXPECT_EQ(Player.sdl, kWildernessBranch);
    EXPECT_EQ(TileAt(Player.pcx, Player.pcy), kTileVillage);
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

using CasinoScenarioTest = PlacesScenarioTest;

// A hero with gold for one pull walks into the casino's hall, handles the
// slot machine he stands on, pays the stake and watches the reels.
TEST_F(CasinoScenarioTest, AHeroPlaysASlotMachine) {
    test::ResetGameWorld();
    ReadyToPlay();
    InitializeDungeon();
    FitHero();
    int level = -1;
    for (int l = 0; l < kDungeonLevels; ++l)
        if (LevelRecordAt(l, kBranchMain).linfo == kLevelTypeCasino) level = l;
    ASSERT_GE(level, 0);
    Player.mdl = level;
    Player.sdl = kBranchMain;
    BuildLevel();
    Player.LevelVisited[level][kBranchMain] = 1;
    ASSERT_TRUE(FeatureAt(6, 3) == kFeatureSlotMachine || FeatureAt(6, 3) == kFeatureSlotMachine2);
    const int32_t stake = SlotMachineStake(6, 3);
    Item* gold = CreateItem(kItemGold);
    gold->quantity = stake;
    AddItemToBackpack(gold);
    StandOn(5, 3);
    // East onto the machine, handle it, agree to the stake; the blanks read
    // the lever, the reels and whatever the machine pays.
    ASSERT_NO_FATAL_FAILURE(Play("6hy\\S\\S\\S\\S\\S\\S\\S\\S\\S\\S"));
    EXPECT_EQ(Player.pcx, 6);
    EXPECT_EQ(Player.CasinoStakes, stake);
    EXPECT_EQ(MoneyInBackpack(), 0) << "the stake went into the machine";
    bool lever = false, reels = false, asked = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        lever = lever || shot.find("pull the lever") != std::string::npos;
        reels = reels || shot.find("The reels begin to turn") != std::string::npos;
        asked = asked || shot.find(std::to_string(stake) + " gold") != std::string::npos;
    }
    EXPECT_TRUE(lever && reels && asked) << VirtualLastKeySnapshot();
    // Whatever was won lies on the machine's square, and the counters agree.
    const Item* won = FindTypeAt(kItemGold, 6, 3);
    EXPECT_EQ(won == nullptr ? 0 : won->quantity, Player.CasinoWinnings);
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

using ArenaScenarioTest = PlacesScenarioTest;

// A hero in front of the arena talks to its master, is sent in with his
// opponent, and once the opponent has fallen stands again in front of the
// entrance with the fight counted.
TEST_F(ArenaScenarioTest, TheMasterSendsTheHeroInAndTheFightIsSettled) {
    test::ResetGameWorld();
    ReadyToPlay();
    InitializeDungeon();
    FitHero();
    int level = -1;
    for (int l = 0; l < kDungeonLevels; ++l)
        if (LevelRecordAt(l, kBranchMain).linfo == kLevelTypeArena) level = l;
    ASSERT_GE(level, 0);
    Player.mdl = level;
    Player.sdl = kBranchMain;
    QueueKeys("     ");
    BuildLevel();
    ClearKeyQueue();
    Player.LevelVisited[level][kBranchMain] = 1;
    Player.ArenaFightsWon = 0;
    StandOn(ArenaColumn(), ArenaExitRow());
    if (MonsterAt(Player.pcx, Player.pcy)) DeleteMonsterAt(Player.pcx, Player.pcy);
    ASSERT_TRUE(MonsterAt(ArenaColumn(), ArenaGateRow()));

    // Talk to the master south of him; agree to fight.
    ASSERT_NO_FATAL_FAILURE(Play("C2y\\S\\S"));
    EXPECT_EQ(Player.InArenaFight, 1);
    EXPECT_EQ(Player.pcx, ArenaColumn());
    EXPECT_EQ(Player.pcy, ArenaStartRow());
    ASSERT_TRUE(IsArenaFightOn());
    // Talking to nobody changes nothing.
    ASSERT_NO_FATAL_FAILURE(Play("C8\\S"));
    EXPECT_EQ(Player.InArenaFight, 1);

    // The opponent falls; the next turn settles the fight.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (MonsterAt(x, y) && MonsterHasFlag2(MonsterMapAt(x, y), kMonster2ArenaFighter)) DeleteMonsterAt(x, y);
    ASSERT_NO_FATAL_FAILURE(Play("s\\S\\S\\S"));
    EXPECT_EQ(Player.InArenaFight, 0);
    EXPECT_EQ(Player.ArenaFightsWon, 1);
    EXPECT_EQ(Player.pcy, ArenaExitRow());
    bool passed = false;
    for (const std::string& shot : VirtualKeySnapshots()) passed = passed || shot.find("passed the test") != std::string::npos;
    EXPECT_TRUE(passed) << VirtualLastKeySnapshot();
}

}  // namespace
}  // namespace varn
