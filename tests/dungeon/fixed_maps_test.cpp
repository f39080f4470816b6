// The legend of the fixed maps and the level types' default tiles.
#include "dungeon/fixed_maps.h"

#include <gtest/gtest.h>

#include "core/curses_layer.h"
#include "dungeon/dungeon_fixture.h"

namespace varn::test {
namespace {

class FixedMapLegendTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        InitializeDungeon();
    }
};

TEST_F(FixedMapLegendTest, CharactersBecomeTilesFeaturesAndRoofs) {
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
        ResetMapFlag(10, 5);
        StoreFeature(10, 5, 0);
        ASSERT_FALSE(EndsProgram([&] { ApplyFixedMapCharacter(c.c, c.type, 10, 5); }))
            << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(TileAt(10, 5), c.tile) << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(FeatureAt(10, 5), c.feature) << "'" << c.c << "' on " << c.type;
        EXPECT_EQ(GetMapFlag(10, 5, kMapFlagRoofed), c.roofed) << "'" << c.c << "' on " << c.type;
    }
}

TEST_F(FixedMapLegendTest, CharactersWithoutMeaningOnTheLevelTypeAreFatal) {
    const struct { char c; int type; } cases[] = {
        {'0', 25}, {'x', 40}, {' ', 24}, {'+', 24}, {'$', 28}, {'_', 24}, {'4', 53}, {'Y', 26}, {'@', 78},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(EndsProgram([&] { ApplyFixedMapCharacter(c.c, c.type, 10, 5); }))
            << "'" << c.c << "' on " << c.type;
}

TEST_F(FixedMapLegendTest, EveryTypeHasItsDefaultTileAndTemplate) {
    struct Case { int type, templateIndex, tile; };
    const Case cases[] = {{24, 0, kTileHighCliffs}, {25, 1, kTileMapEdge}, {26, 2, kTilePermanentRock},
                          {66, -1, kTileMapEdge},   {68, 17, kTileMapEdge}, {85, 20, kTileMapEdge}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialLocationMap(c.type), c.templateIndex) << c.type;
        EXPECT_EQ(TileAt(0, 0), c.tile) << c.type;
        EXPECT_EQ(TileAt(MapWidth() - 1, MapHeight() - 1), c.tile) << c.type;
    }
    EXPECT_TRUE(EndsProgram([] { SpecialLocationMap(-1); }));
    EXPECT_TRUE(EndsProgram([] { SpecialLocationMap(29); }));
}

TEST(CentredAreaTest, StandsInTheMiddleOfTheMap) {
    const int oldHeight = ScreenHeight, oldWidth = ScreenWidth;
    struct Case {
        int rows, cols, left, top;
    };
    for (const Case& c : std::vector<Case>{{25, 77, 0, 1}, {25, 80, 1, 1}, {50, 127, 25, 13}}) {
        ScreenHeight = c.rows;
        ScreenWidth = c.cols;
        EXPECT_EQ(MapOriginX(), c.left) << c.cols;
        EXPECT_EQ(MapOriginY(), c.top) << c.rows;
        EXPECT_EQ(MapRightColumn(), c.left + 76);
        EXPECT_EQ(MapBottomRow(), c.top + 17);
        EXPECT_LE(MapBottomRow(), c.rows - 6);  // inside the map rows
    }
    ScreenHeight = oldHeight;
    ScreenWidth = oldWidth;
}

}  // namespace
}  // namespace varn::test
