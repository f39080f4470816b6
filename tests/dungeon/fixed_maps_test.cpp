// The legend of the fixed maps and the level types' default tiles.
#include "dungeon/fixed_maps.h"

#include <gtest/gtest.h>

#include "core/curses_layer.h"
#include "dungeon/dungeon_fixture.h"
#include "data/dungeon_templates.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"

#include <cstring>
#include <set>

namespace varn::test {
namespace {

class FixedMapLegendTest : public DungeonTest {
protected:
    // The base SetUp goes first: it resets the game world and opens the screen and the map, and
    // the dungeon is then laid out on that fresh state.
    void SetUp() override {
        DungeonTest::SetUp();
        InitializeDungeon();
    }
};

TEST_F(FixedMapLegendTest, CharactersBecomeTilesFeaturesAndRoofs) {
    // What one character should leave on its square for a given level type. The type matters as
    // much as the character: '#' is mountains on 24, rock on 25, room wall on 78 and permanent
    // rock on 53.
    struct Case { char c; int type; int tile, feature; bool roofed; };
    const Case cases[] = {
        {'X', 24, kTileMapEdge, 0, false},        {'#', 24, kTileMountains, 0, false},
        {'%', 24, kTileMountains, 0, true},       {'.', 24, kTileRoad, 0, false},
        {',', 24, kTileRoad, 0, true},            {'\'', 24, kTilePlain, 0, false},
        {'/', 24, kTileOverlandSwamp, 0, false},  {'=', 24, kTileWater, 0, false},
        {'~', 24, kTileHills, 0, false},          {'*', 24, kTileHighCliffs, 0, false},
        {'Y', 24, kTileForest, 0, false},         {'>', 24, kTileCorridor, kFeatureStairsDown, false},
        {'<', 24, kTileCorridor, kFeatureStairsUp, false},
        {'0', 24, kTileVillage, 0, false},        {'x', 24, kTileDeepTunnel, 0, false},
        {'I', 24, kTileRuins, 0, false},          {'8', 24, kTileClearing, 0, false},
        {'#', 25, kTileRock, 0, false},           {'#', 78, kTileRoomWall, 0, false},
        {'#', 53, kTilePermanentRock, 0, false},  {' ', 26, kTileCorridor, 0, false},
        {'.', 78, kTileRoomFloor, 0, false},      {',', 85, kTileRoomFloor, 0, true},
        {',', 50, kTileGrass, 0, true},           {'Y', 68, kTileGrass, kFeatureTree, false},
        {'=', 68, kTileCorridor, kFeaturePool, false},
        {'/', 78, kTileClosedDoor, 0, false},     {'/', 28, kTileRock, 0, false},
        {'*', 40, kTileCorridor, kFeatureStairsDown2, false},
        {'*', 85, kTilePermanentWall, 0, false},  {'+', 28, kTileCorridor, kFeatureGrave, false},
        {'+', 37, kTileTrappedDoor, 0, true},     {'+', 78, kTileLockedDoor, 0, true},
        {'S', 83, kTileSecretDoor, 0, true},      {'^', 51, kTileCorridor, kFeatureHiddenTrap, false},
        {'>', 27, kTileGrass, kFeatureStairsDown, false},          {'>', 78, kTileRoomFloor, kFeatureStairsDown2, true},
        {'>', 85, kTileRoomFloor, kFeatureStairsDown, true},
        {'_', 40, kTileCorridor, kFeatureForge, false},
        {'$', 40, kTileCorridor, 0, false},       {'0', 40, kTileCorridor, 0, false},
        {'0', 51, kTileCorridor, kFeatureHiddenTrap, false},
        {'0', 85, kTileRoomFloor, 0, true},       {'3', 68, kTileGrass, 0, false},
        {'4', 83, kTileCorridor, 0, false},
    };
    for (const Case& c : cases) {
        // All cases share the square (10, 5), so the flags and the feature of the case before have
        // to go first. Otherwise the roof that '%' leaves on type 24 could still be there when '.'
        // expects none.
        ResetMapFlag(10, 5);
        StoreFeature(10, 5, 0);
        // An assertion that stops the test, since after a fatal error the square says nothing
        // about this character.
        ASSERT_FALSE(EndsProgram([&] { ApplyFixedMapCharacter(c.c, c.type, 10, 5); }))
            << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(TileAt(10, 5), c.tile) << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(FeatureAt(10, 5), c.feature) << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(GetMapFlag(10, 5, kMapFlagRoofed), c.roofed) << "'" << c.c << "' on " << c.type;
    }
}

TEST_F(FixedMapLegendTest, CharactersWithoutMeaningOnTheLevelTypeAreFatal) {
    // Most of these characters are accepted on another type in the test above: 'x' is a deep
    // tunnel on 24 but fatal on 40, and '+' is a grave on 28 but fatal on 24. The check is
    // therefore on the pair, not on the character alone.
    const struct { char c; int type; } cases[] = {
        {'0', 25}, {'x', 40}, {' ', 24}, {'+', 24}, {'$', 28}, {'_', 24}, {'4', 53}, {'Y', 26}, {'@', 78},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(EndsProgram([&] { ApplyFixedMapCharacter(c.c, c.type, 10, 5); }))
            << "'" << c.c << "' on " << c.type;
}

TEST_F(FixedMapLegendTest, EveryTypeHasItsDefaultTileAndTemplate) {
    struct Case { int type, templateIndex, tile; };
    // Type 66 has a default tile but no template, hence its index of -1.
    const Case cases[] = {{24, 0, kTileHighCliffs}, {25, 1, kTileMapEdge}, {26, 2, kTilePermanentRock},
                          {66, -1, kTileMapEdge},   {68, 17, kTileMapEdge}, {85, 20, kTileMapEdge}};
    for (const Case& c : cases) {
        // The call both returns the template's index and fills the map with the default tile, so
        // it must come before the two tile checks, which look at opposite corners.
        EXPECT_EQ(SpecialLocationMap(c.type), c.templateIndex) << c.type;
        EXPECT_EQ(TileAt(0, 0), c.tile) << c.type;
        EXPECT_EQ(TileAt(MapWidth() - 1, MapHeight() - 1), c.tile) << c.type;
    }
    EXPECT_TRUE(EndsProgram([] { SpecialLocationMap(-1); }));
    // 29 falls in the gap between the types 28 and 37: a number inside the range but without an
    // entry is as fatal as a negative one.
    EXPECT_TRUE(EndsProgram([] { SpecialLocationMap(29); }));
}

// Each template is 18 rows of 77 characters, and every character of it means
// something on its level type: an authoring slip fails here, not in play.
TEST_F(FixedMapLegendTest, EveryTemplateIsEighteenRowsOfItsTypesCharacters) {
    // Listed in the order of the templates: position i holds the level type that template i
    // belongs to, for example 68 at 17 and 85 at 20. If kFixedMapCount grows without a new entry
    // here, the array is filled up with 0, which is not the type of the new template.
    const int types[kFixedMapCount] = {24, 25, 26, 27, 28, 37, 40, 42, 43, 44, 48,
                                       50, 51, 52, 53, 64, 67, 68, 78, 83, 85};
    for (int i = 0; i < kFixedMapCount; ++i) {
        const char* tpl = FixedMapTemplate(i);
        ASSERT_NE(tpl, nullptr) << i;
        // A template is one string without line breaks, 77 x 18 = 1386 characters. The length must
        // hold before the set below reads that many.
        ASSERT_EQ(std::strlen(tpl), static_cast<size_t>(kFixedMapWidth * kFixedMapHeight)) << i;
        ASSERT_EQ(SpecialLocationMap(types[i]), i) << "type " << types[i];
        // Each distinct character is tried once instead of all 1386 squares.
        std::set<char> seen(tpl, tpl + kFixedMapWidth * kFixedMapHeight);
        for (char c : seen) {
            ResetMapFlag(10, 5);
            StoreFeature(10, 5, 0);
            EXPECT_FALSE(EndsProgram([&] { ApplyFixedMapCharacter(c, types[i], 10, 5); }))
                << "'" << c << "' in template " << i << " of type " << types[i];
            // Removes whatever monsters and items the character set down, so that the next one
            // finds the shared square free.
            DeleteAllMonsters();
            ClearItemMap();
        }
    }
    // The index just past the last template gives null.
    EXPECT_EQ(FixedMapTemplate(kFixedMapCount), nullptr);
}

// The squares the people and the ways of the places stand on, as the other
// rules of the game expect them, on a screen of 80 x 25 (the fixed map's
// corner at (1, 1)).
TEST_F(FixedMapLegendTest, ThePlacesHoldWhatTheirSquaresAreFor) {
    enum Kind { Monster, Item, Tile, Passable, Feature };
    // One expectation about a built level. Only Monster honours -1, -1 as "anywhere"; Feature
    // searches the whole map whatever the offsets are, and Item, Tile and Passable need a real
    // square. Passable ignores what, so it is 0 there.
    struct Anchor {
        int type;
        Kind kind;
        int dx, dy;  // offsets from the fixed map's corner; -1, -1: anywhere
        int what;
    };
    // Anchors of one type stand together because the level is rebuilt whenever the type changes.
    // Two anchors may share a square: on type 28 the bone golem stands on the elemental gauntlets.
    const Anchor anchors[] = {
        {25, Passable, 19, 3, 0},           {25, Monster, 22, 8, kMonsterVillageHeadman},
        {25, Tile, 22, 9, kTileOpenDoor},   {25, Monster, 38, 9, kMonsterVillageDruid},
        {25, Tile, 55, 10, kTileOpenDoor},  {25, Monster, -1, -1, kMonsterSheriff},
        {25, Monster, -1, -1, kMonsterShopkeeper},
        {26, Monster, 37, 9, kMonsterGreatWaterDragon}, {26, Feature, -1, -1, kFeatureStairsUp},
        {27, Feature, -1, -1, kFeatureStairsDown},
        {28, Monster, 73, 9, kMonsterNecromancerMaster}, {28, Monster, 72, 8, kMonsterDeadBerserker},
        {28, Monster, 75, 9, kMonsterBoneGolem},         {28, Item, 75, 9, kItemElementalGauntlets},
        {37, Monster, 27, 9, kMonsterSkeletonKing},      {37, Item, 27, 9, kItemRingOfTheHighKings},
        {40, Monster, 37, 8, kMonsterDwarfInventor},     {40, Monster, 8, 16, kMonsterSteelGolem},
        {40, Item, 8, 16, kItemCrownOfTheSteelKing},     {40, Feature, -1, -1, kFeatureStairsDown2},
        {42, Monster, 42, 10, kMonsterGreatWhiteUnicorn}, {43, Monster, 42, 7, kMonsterGreatBlackUnicorn},
        {44, Monster, 37, 13, kMonsterMafiaBoss},        {44, Monster, 37, 12, kMonsterBouncer},
        {44, Monster, 37, 14, kMonsterBouncer},          {44, Monster, 24, 6, kMonsterThievesLeader},
        {44, Monster, 64, 6, kMonsterMadDoctor},         {44, Tile, 34, 13, kTileClosedDoor},
        {44, Tile, 67, 6, kTileClosedDoor},              {44, Tile, 23, 11, kTileOpenDoor},
        {48, Monster, 40, 9, kMonsterBard},              {48, Tile, 42, 9, kTileOpenDoor},
        {50, Monster, -1, -1, kMonsterOldBarbarian},
        {51, Feature, -1, -1, kFeatureStairsUp},         {51, Feature, -1, -1, kFeatureStairsDown},
        {52, Feature, -1, -1, kFeatureStairsUp},         {52, Feature, -1, -1, kFeatureStairsDown},
        {53, Monster, -1, -1, kMonsterMummyKing},        {53, Feature, -1, -1, kFeatureStairsDown},
        {64, Feature, -1, -1, kFeatureStairsUp},         {67, Feature, -1, -1, kFeatureStairsUp},
        {68, Passable, 3, 9, 0},                         {68, Monster, -1, -1, kMonsterChaosDragon},
        {78, Monster, 36, 12, kMonsterRatlingGuard},     {78, Monster, 39, 12, kMonsterRatlingGuard},
        {78, Monster, 48, 8, kMonsterOracle},            {78, Monster, 71, 10, kMonsterOldWoman},
        {78, Monster, 10, 4, kMonsterEvilDoctor},        {78, Monster, 37, 16, kMonsterSturdyWanderer},
        {78, Item, 37, 4, kItemStrangeMessage},          {78, Item, 37, 4, kItemScrollOfChaosResistance},
        {78, Monster, 28, 7, kMonsterOgreGuard},         {78, Item, 5, 9, kItemPotionOfGreaterHealing},
        {78, Tile, 55, 8, kTileOpenDoor},                {78, Feature, -1, -1, kFeatureStairsDown2},
        {83, Monster, -1, -1, kMonsterAssassinKing},     {83, Feature, -1, -1, kFeatureStairsUp},
        {85, Passable, 73, 1, 0},                        {85, Monster, -1, -1, kMonsterMazeKing},
        {85, Feature, -1, -1, kFeatureStairsDown},
    };
    // Matches no anchor's type, so the first anchor builds its level.
    int built = -2;
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(testing::Message() << "type " << a.type << " at " << a.dx << "," << a.dy);
        if (a.type != built) {
            // The level table is part of the player record, so the dungeon is laid out only after
            // the record has been cleared.
            ClearPlayerRecord();
            ResetDungeonInhabitants();
            InitializeDungeon();
            // Looks up where this dungeon put the level type and moves the hero there, since
            // BuildLevel works on the level he is on. Should no record match, the assertion on
            // CurrentLevelType below stops the test.
            for (int l = 0; l < kDungeonLevels; ++l)
                for (int b = 0; b < kDungeonBranches; ++b)
                    if (LevelRecordAt(l, b).linfo == a.type) {
                        Player.mdl = l;
                        Player.sdl = b;
                    }
            ASSERT_EQ(CurrentLevelType(), a.type);
            ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
            built = a.type;
        }
        // With the corner at (1, 1), the headman's offsets 22, 8 on type 25 mean the map square
        // (23, 9).
        const int x = MapOriginX() + a.dx, y = MapOriginY() + a.dy;
        switch (a.kind) {
            case Monster:
                if (a.dx < 0) {
                    EXPECT_NE(FindMonsterOfTypeOnMap(a.what), nullptr);
                } else {
                    // Asserted first, because the next line reads through the monster's pointer.
                    ASSERT_TRUE(MonsterAt(x, y));
                    EXPECT_EQ(MonsterMapAt(x, y)->type, a.what);
                }
                break;
            // Looks for the type among the items on the square, so the strange message and the
            // scroll of chaos resistance can both be expected at 37, 4 on type 78.
            case Item: EXPECT_NE(FindTypeAt(a.what, x, y), nullptr); break;
            case Tile: EXPECT_EQ(TileAt(x, y), a.what); break;
            // The map edge is ruled out separately, so a square that counts as passable but leads
            // off the map does not pass.
            case Passable: EXPECT_TRUE(IsPassable(x, y) && TileAt(x, y) != kTileMapEdge); break;
            case Feature: {
                // Start below 0, so that a column of 0 or more shows that the feature was found.
                int fx = -1, fy = -1;
                FindFeature(a.what, fx, fy);
                EXPECT_GE(fx, 0);
                break;
            }
        }
    }
    // The guild and the fire lake bar teleporting.
    for (int type : {37, 83}) {
        // The same preparation as for the anchors, as the level built last belongs to another
        // type. Both types were already built there under EndsProgram, so BuildLevel is called
        // directly here.
        ClearPlayerRecord();
        ResetDungeonInhabitants();
        InitializeDungeon();
        for (int l = 0; l < kDungeonLevels; ++l)
            for (int b = 0; b < kDungeonBranches; ++b)
                if (LevelRecordAt(l, b).linfo == type) {
                    Player.mdl = l;
                    Player.sdl = b;
                }
        BuildLevel();
        EXPECT_TRUE(TestLevelFlag(kLevelNoTeleport)) << type;
    }
}

TEST(CentredAreaTest, StandsInTheMiddleOfTheMap) {
    // This test has no fixture and writes the global screen size itself, so it keeps the old
    // values to put back at the end.
    const int oldHeight = ScreenHeight, oldWidth = ScreenWidth;
    struct Case {
        int rows, cols, left, top;
    };
    // The columns left over beside the 77 of the map are halved, rounding down: 80 leaves 3, so 1
    // on the left, and 127 leaves 50, so 25.
    for (const Case& c : std::vector<Case>{{25, 77, 0, 1}, {25, 80, 1, 1}, {50, 127, 25, 13}}) {
        ScreenHeight = c.rows;
        ScreenWidth = c.cols;
        EXPECT_EQ(MapOriginX(), c.left) << c.cols;
        EXPECT_EQ(MapOriginY(), c.top) << c.rows;
        // The right column and the bottom row are inclusive: 77 columns end at left + 76, and 18
        // rows at top + 17.
        EXPECT_EQ(MapRightColumn(), c.left + 76);
        EXPECT_EQ(MapBottomRow(), c.top + 17);
        // For 25 rows the bottom is 18 against a limit of 19, the tightest case here; for 50 rows
        // it is 30 against 44.
        EXPECT_LE(MapBottomRow(), c.rows - 6);  // inside the map rows
    }
    // Reached even when a check above fails, since EXPECT does not leave the test; an ASSERT in
    // the loop could skip this and leave a wrong screen size for later tests.
    ScreenHeight = oldHeight;
    ScreenWidth = oldWidth;
}

}  // namespace
}  // namespace varn::test
