#include "shell/stairs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_type_builders.h"
#include "core/random.h"
#include "dungeon/level_table.h"
#include "monsters/monsters.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "shell/save_file.h"
#include "core/system.h"
#include "core/message_history.h"
#include "core/virtual_terminal.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/game_world.h"
#include "shell/stairs_fixture.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using test::CountOf;

std::string LevelDump() { return test::DumpTiles() + test::DumpFeatures(); }

class StairsTest : public test::StairsWorldTest {
protected:
    void SetUp() override { SetUpStairsWorld(40); }
};

TEST_F(StairsTest, DownAndUpAgainFindsBothLevelsUnchanged) {
    EnterBuilt(1, 0);
    StandOnFeature(kFeatureStairsDown);
    const std::string first = LevelDump();
    const int targetLevel = DownLinkLevel(0);
    const int targetBranch = DownLinkBranch(0);
    ASSERT_GE(targetLevel, 0);

    DescendCommand();
    ASSERT_EQ(Player.mdl, targetLevel);
    ASSERT_EQ(Player.sdl, targetBranch);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsUp);
    EXPECT_EQ(Player.PreviousX, -1);
    EXPECT_EQ(Player.pcmovl, 0);
    EXPECT_EQ(Player.LevelVisited[targetLevel][targetBranch], 1);
    EXPECT_TRUE(fs::exists(tempDir_ + "/tmpdat/vntl01_0"));
    const std::string second = LevelDump();

    AscendCommand();
    ASSERT_EQ(Player.mdl, 1);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsDown);
    EXPECT_EQ(LevelDump(), first);

    DescendCommand();
    EXPECT_EQ(LevelDump(), second);
}

TEST_F(StairsTest, NoStairsTakesNoTime) {
    test::LayFixture({"#####", "#...#", "#####"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.pcx = 2;
    Player.pcy = 1;
    DescendCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    Player.ActionTookTime = 1;
    AscendCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.mdl, 1);
}

TEST_F(StairsTest, DeepTunnelLeadsIntoTheDungeonAndBack) {
    EnterBuilt(4, 1);
    ASSERT_EQ(CurrentLevelType(), 24);
    int x = -1;
    int y = -1;
    FindTile(kTileDeepTunnel, x, y);
    ASSERT_GE(x, 0);
    Player.pcx = x;
    Player.pcy = y;
    const std::string overland = LevelDump();
    DescendCommand();
    ASSERT_EQ(Player.mdl, 1);
    ASSERT_EQ(Player.sdl, 0);
    EXPECT_EQ(FeatureAt(Player.pcx, Player.pcy), kFeatureStairsUp);
    // Whoever waits by the stairs has no say in this walk.
    DeleteAllMonsters();
    AscendCommand();
    ASSERT_EQ(Player.mdl, 4) << VirtualRowText(0);
    ASSERT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.pcx, x);
    EXPECT_EQ(Player.pcy, y);
    EXPECT_EQ(LevelDump(), overland);
}

TEST_F(StairsTest, VillageIsEnteredOnAFreeSquareAndLeftToItsTile) {
    EnterBuilt(4, 1);
    int x = -1;
    int y = -1;
    FindTile(kTileVillage, x, y);
    ASSERT_GE(x, 0);
    Player.pcx = x;
    Player.pcy = y;
    DescendCommand();
    ASSERT_EQ(Player.mdl, 5);
    ASSERT_EQ(Player.sdl, 1);
    EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy));
    EXPECT_NE(TileAt(Player.pcx, Player.pcy), kTileMapEdge);
    EXPECT_EQ(Player.pcy, MapOriginY() + 3);
    EXPECT_LE(Player.pcx, MapOriginX() + 19);
    ReturnToWilderness();
    EXPECT_EQ(Player.mdl, 4);
    EXPECT_EQ(Player.pcx, x);
    EXPECT_EQ(Player.pcy, y);
}

// The hero never arrives inside rock: a place laid without the square meant
// for him (a hut built as rooms keeps his square of the overland map; a level
// without the stairs he came by) puts him on a free square.
TEST_F(StairsTest, ArrivalInsideRockMovesToAFreeSquare) {
    struct Case {
        const char* name;
        int type;
        Arrival arrival;
    };
    const Case cases[] = {
        {"a place entered where he stood", 48, Arrival{}},
        {"stairs the level does not have", 1, ArriveOnFeature(kFeatureStairsUp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LayFixture({"#####", "#...#", "#####"});
        Player.mdl = 1;
        Player.sdl = 0;
        Player.LevelTable[1][0].linfo = c.type;
        Player.pcx = 0;
        Player.pcy = 0;
        ArriveOnLevel(c.arrival);
        EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy)) << Player.pcx << ", " << Player.pcy;
    }
}

// A monster standing where the hero arrives makes way. With every neighbour
// of the square blocked, it goes to the first free square of the level, and
// those in the hero's own row count like any other.
TEST_F(StairsTest, AMonsterOnTheArrivalSquareMakesWayAlongTheHerosRow) {
    DeleteAllMonsters();
    test::LayFixture({"#######", "#.#...#", "#######"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 1;
    Player.pcx = 1;
    Player.pcy = 1;
    int type = 0;
    while (MonsterTypeIsUnique(type)) ++type;
    Monster* m = CreateMonster(type);
    PutMonsterAt(1, 1, &m);
    const int32_t id = MonsterIdAt(1, 1);
    ASSERT_GE(id, 0);
    ArriveOnLevel(StayOnArrivalSquare());
    EXPECT_EQ(Player.pcx, 1);
    EXPECT_EQ(Player.pcy, 1);
    const Monster* moved = FindMonsterById(id);
    ASSERT_NE(moved, nullptr) << "the monster was deleted instead of moved";
    EXPECT_EQ(MonsterIdAt(1, 1), -1);
    EXPECT_EQ(MonsterIdAt(3, 1), id);
    DeleteAllMonsters();
}

TEST_F(StairsTest, EncounterAreaIsNotLeftWhileDangerIsNear) {
    DeleteAllMonsters();
    test::LayFixture({"#######", "#.....#", "#######"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 66;
    Player.pcx = 1;
    Player.pcy = 1;
    int type = 0;
    while (MonsterTypeIsUnique(type)) ++type;
    Monster* m = CreateMonster(type);
    m->attitude = 0;
    PutMonsterAt(5, 1, &m);
    LeaveEncounterArea();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.mdl, 1);
    DeleteAllMonsters();
}

// All messages of the game so far, one per line, and what the message rows
// still show.
std::string MessagesSoFar() {
    std::string all;
    for (int i = 0; i < MessageHistoryCount(); ++i) all += MessageHistoryLine(i) + "\n";
    return all + "--\n" + test::ScreenRow(0) + "\n" + test::ScreenRow(1) + "\n";
}

TEST_F(StairsTest, ALevelThatIsNotKeptLetsFriendsTravelAndKeepsNoArtifact) {
    DeleteAllMonsters();
    test::LayFixture({"#########", "#.......#", "#.......#", "#########"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 69;
    Player.LevelVisited[1][0] = 1;
    Player.pcx = 1;
    Player.pcy = 1;
    std::vector<int> types;
    for (int type = 0; types.size() < 3; ++type)
        if (!MonsterTypeIsUnique(type)) types.push_back(type);
    struct Placed { int x; int attitude; bool leaves; };
    const Placed monsters[] = {{3, kAttitudePeaceful, true}, {4, kAttitudeCompanion, true}, {5, kAttitudeStandard, false}};
    for (int i = 0; i < 3; ++i) {
        const Placed& p = monsters[i];
        Monster* m = CreateMonster(types[static_cast<size_t>(i)]);
        m->attitude = p.attitude;
        PutMonsterAt(p.x, 1, &m);
    }
    UpdateFieldOfView();
    const int before = MonsterCount();

    // Two artifact types: one generated as usual (its rarity spent), one whose
    // type is still available (as after a wish).
    std::vector<int32_t> artifacts;
    for (int32_t t = 0; t < NUM_ITEM_TYPES && artifacts.size() < 2; ++t)
        if (IsArtifactType(t) && t != kItemCrownOfChaos && t != kItemSceptreOfChaos && t != kItemMedalOfChaos)
            artifacts.push_back(t);
    ASSERT_EQ(artifacts.size(), 2u);
    const int32_t kept = artifacts[0], available = artifacts[1];
    ASSERT_TRUE(IsArtifactType(kItemCrownOfChaos));
    PlaceItemAt(2, 2, CreateItem(kept));
    PlaceItemAt(2, 2, CreateItem(kItemCrownOfChaos));
    PlaceItemAt(6, 2, CreateItem(available));
    PlaceItemAt(6, 2, CreateItem(kItemBandage));
    ASSERT_FALSE(IsAvailableArtifactType(kept));
    SetItemTypeRarity(available, 50);
    ItemStatistics[available] = 1;
    const int32_t packBefore = CountBackpackItems();

    LeaveLevelMessages();

    for (const Placed& p : monsters) EXPECT_EQ(MonsterAt(p.x, 1), !p.leaves) << "attitude " << p.attitude;
    EXPECT_EQ(MonsterCount(), before - 2);
    EXPECT_EQ(SpeedListLength(), 1);
    EXPECT_EQ(CountBackpackItems(), packBefore + 1);
    EXPECT_NE(FindTypeAt(kItemCrownOfChaos, 2, 2), nullptr) << "the regalia of chaos stay";
    EXPECT_EQ(FindTypeAt(kept, 2, 2), nullptr);
    EXPECT_NE(FindTypeAt(available, 6, 2), nullptr) << "a released artifact is lost with the level";
    EXPECT_NE(FindTypeAt(kItemBandage, 6, 2), nullptr);
    EXPECT_EQ(ItemStatistics[available], 0) << "the released type can be generated again";
    EXPECT_EQ(Player.LevelVisited[1][0], 0);
    const std::string said = MessagesSoFar();
    EXPECT_EQ(CountOf(said, "behind."), 2) << said;
    for (const char* text : {"lost an inherent part of chaos", "backpack", "foolish", "never find this place again"})
        EXPECT_NE(said.find(text), std::string::npos) << text << " in\n" << said;
    DeleteAllMonsters();
}

TEST_F(StairsTest, ReturningFromTheOverlandMapEndsTheGame) {
    Player.mdl = 4;
    Player.sdl = 1;
    ReturnToWilderness();
    EXPECT_EQ(Player.GameEndCode, 1);
}

TEST_F(StairsTest, StairsMoveOnlyWhereACorridorLiesFarEnough) {
    // No corridor square at all: the search gives up and the stairs stay.
    test::LayFixture({"#####", "#...#", "#####"});
    Player.pcx = 2;
    Player.pcy = 1;
    PlaceFeature(2, 1, kFeatureStairsUp);
    ShiftStairsAway();
    EXPECT_EQ(FeatureAt(2, 1), kFeatureStairsUp);
    // One far corridor square: the stairs go there.
    PlaceTile(40, 10, kTileCorridor);
    ShiftStairsAway();
    EXPECT_EQ(FeatureAt(2, 1), kFeatureNone);
    EXPECT_EQ(FeatureAt(40, 10), kFeatureStairsDown);
}

TEST_F(StairsTest, ScatteredArrivalIsBoundedOnAFullLevel) {
    // Arrival with mode 0 on a level whose every square is wall keeps the
    // player where he is and never searches forever.
    test::LayFixture({"###", "###", "###"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelTable[1][0].linfo = 61;
    Player.pcx = 1;
    Player.pcy = 1;
    ArriveOnLevel(Arrival{});
    EXPECT_EQ(Player.pcx, 1);
    EXPECT_EQ(Player.pcy, 1);
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

// The levels whose builder brings its own population are not filled a second
// time when they are entered; every other level is.
TEST_F(StairsTest, ALevelThatBringsItsPeopleIsNotPopulatedTwice) {
    struct Case {
        int level, branch;
        bool ownPeople;
    };
    const Case cases[] = {{22, 1, true}, {30, 1, true}, {31, 1, true}, {16, 2, true},
                          {17, 2, true}, {1, 0, false}, {12, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.branch);
        Player.mdl = c.level;
        Player.sdl = c.branch;
        ASSERT_EQ(BuilderPopulatesLevel(CurrentLevelType()), c.ownPeople);
        ResetRandomIndices();
        SeedRandomState(77);
        BuildLevel();
        const int built = MonsterCount();
        ResetRandomIndices();
        SeedRandomState(77);
        BuildEnteredLevel(Arrival{});
        if (c.ownPeople) {
            EXPECT_EQ(MonsterCount(), built);
        } else {
            EXPECT_GT(MonsterCount(), built);
        }
    }
}

// A hero who leaves the arena's level in the middle of a fight has given it
// up, as one who walks out of the arena room has: it cannot be settled from
// another level.
TEST_F(StairsTest, LeavingTheArenasLevelGivesTheFightUp) {
    int arena = -1;
    for (int l = 0; l < kDungeonLevels && arena < 0; ++l)
        if (LevelRecordAt(l, kBranchMain).linfo == kLevelTypeArena) arena = l;
    ASSERT_GE(arena, 0);
    QueueKeys("     ");
    EnterBuilt(arena, kBranchMain);
    ClearKeyQueue();
    Player.InArenaFight = 1;
    QueueKeys("     ");
    ChangeLevel(1, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0);
    ClearKeyQueue();
    EXPECT_EQ(Player.InArenaFight, 0);
}

}  // namespace
}  // namespace varn
