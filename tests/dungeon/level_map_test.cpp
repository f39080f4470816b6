/*
 * Checks the level map's basic queries and changes: bounds, tile classes, glyphs, light, searches,
 * door locks, clearing and resizing. The tests share one global map, which the fixture opens at 80
 * by 20 squares of solid rock, so a test draws just the squares it needs and then asks about them.
 * Searches near the hero also read the position in Player, and some glyphs depend on the current
 * entry of the level table, so those are set before the call. EndsProgram reports whether a call
 * ended in a fatal error.
 */
#include "dungeon/level_map.h"

#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon_fixture.h"

namespace varn::test {
namespace {

using LevelMapTest = DungeonTest;

// Code that looks at the neighbours of a border square relies on these defaults: off the map
// everything is impassable, dark, opaque and drawn blank.
TEST_F(LevelMapTest, ReadsOutsideTheMapGiveHarmlessDefaults) {
    const int w = MapWidth(), h = MapHeight();
    ASSERT_EQ(w, 80);
    ASSERT_EQ(h, 20);
    // One square past each side, and one far away. Without a bounds check (80, 0) would be read as
    // index 80, which is the square (0, 1).
    const int squares[][2] = {{-1, 0}, {w, 0}, {0, -1}, {0, h}, {-5000, 7}};
    for (const auto& s : squares) {
        SCOPED_TRACE(testing::Message() << s[0] << "," << s[1]);
        EXPECT_EQ(TileAt(s[0], s[1]), kTilePermanentRock);
        EXPECT_EQ(FeatureAt(s[0], s[1]), 0);
        EXPECT_FALSE(IsPassable(s[0], s[1]));
        EXPECT_TRUE(BlocksSight(s[0], s[1]));
        EXPECT_FALSE(IsLit(s[0], s[1]));
        EXPECT_FALSE(IsPlainFloor(s[0], s[1]));
        EXPECT_EQ(TileGlyph(s[0], s[1]), ' ');
    }
}

TEST_F(LevelMapTest, WritesOutsideTheMapAreFatal) {
    const int w = MapWidth();
    EXPECT_TRUE(EndsProgram([&] { PlaceTile(w, 0, kTileCorridor); }));
    EXPECT_TRUE(EndsProgram([&] { ChangeTile(-1, 3, kTileCorridor); }));
    EXPECT_TRUE(EndsProgram([&] { PlaceFeature(0, MapHeight(), kFeatureAltar); }));
    EXPECT_TRUE(EndsProgram([&] { SetMapFlag(-1, -1, kMapFlagRoom); }));
    EXPECT_TRUE(EndsProgram([&] { RevokeMapFlag(w, 0, kMapFlagRoom); }));
    EXPECT_TRUE(EndsProgram([&] { ResetMapFlag(w, 0); }));
    // These two only read, yet they are as strict as the writes, unlike TileAt or FeatureAt.
    // Callers must check the bounds first.
    EXPECT_TRUE(EndsProgram([&] { GetMapFlag(w, 0, kMapFlagRoom); }));
    EXPECT_TRUE(EndsProgram([&] { RoomAt(w, 0); }));
    EXPECT_TRUE(EndsProgram([&] { MakePlaceKnown(-1, 0, 1, DetectMode::Off); }));
    // The last valid square, (79, 19), must still be accepted, which pins the limit exactly.
    EXPECT_FALSE(EndsProgram([&] { PlaceTile(w - 1, MapHeight() - 1, kTileCorridor); }));
}

TEST_F(LevelMapTest, TileSetsMatchTheirDefinition) {
    // Runs past the highest code in the sets, 60, to show that larger values belong to none of
    // them.
    for (int t = 0; t < 256; ++t) {
        // The sets overlap: 7 and 12 are doors that can be walked through, and 8 is a door that
        // blocks sight. Codes 13 and 22 are the gaps in the passable range.
        const bool passable = t == 3 || t == 7 || t == 10 || t == 12 || (t >= 14 && t <= 21) || (t >= 23 && t <= 59);
        const bool opaque = t == 1 || t == 2 || t == 5 || t == 6 || t == 8 || t == 60;
        const bool door = t == 4 || t == 7 || t == 8 || t == 9 || t == 11 || t == 12 || t == 13;
        EXPECT_EQ(IsPassableTile(t), passable) << t;
        EXPECT_EQ(IsOpaqueTile(t), opaque) << t;
        EXPECT_EQ(IsDoorTileCode(t), door) << t;
    }
}

TEST_F(LevelMapTest, GlyphsOfTilesAndFeatures) {
    // A floor square with a few neighbours in open ground, away from rock.
    FillRoomFloor(10, 5, 30, 12);
    const struct {
        int tile;
        char glyph;
    } cases[] = {{3, '.'}, {4, '+'}, {7, '/'}, {9, '+'}, {12, '.'}, {13, '\\'}, {14, '='}, {15, '"'},
                 {16, '~'}, {17, '^'}, {18, '&'}, {21, '^'}, {22, '^'}, {23, '!'}, {27, 'o'}, {28, '*'},
                 {33, '='}, {43, '#'}, {51, '&'}, {59, '*'}, {0, '!'}, {61, '!'}, {200, '!'}};
    for (const auto& c : cases) {
        PlaceTile(20, 8, c.tile);
        EXPECT_EQ(TileGlyph(20, 8), c.glyph) << c.tile;
    }
    // The loop above left code 200 on the square; plain floor is put back before features are
    // drawn on it.
    PlaceTile(20, 8, kTileRoomFloor);
    const struct {
        int feature;
        char glyph;
    } features[] = {{1, '>'}, {2, '<'}, {5, '_'}, {9, '0'}, {10, '.'}, {11, '^'}, {12, '|'}, {16, '8'},
                    {23, '$'}, {29, '.'}, {35, '!'}, {36, '&'}, {37, 'T'}, {38, '?'}, {250, '?'}};
    for (const auto& f : features) {
        StoreFeature(20, 8, f.feature);
        EXPECT_EQ(FeatureGlyph(20, 8), f.glyph) << f.feature;
    }
}

TEST_F(LevelMapTest, SolidRockShowsBlankButRockTouchingFloorShowsWall) {
    EXPECT_EQ(TileGlyph(40, 10), ' ');
    // (41, 11) touches (40, 10) only diagonally, and that is enough. Rock is drawn as wall when a
    // neighbour lets sight through.
    PlaceTile(41, 11, kTileCorridor);
    EXPECT_EQ(TileGlyph(40, 10), '#');
    PlaceTile(41, 11, kTileClosedDoor);  // a closed door does not block sight
    EXPECT_EQ(TileGlyph(40, 10), '#');
    PlaceTile(41, 11, kTileSecretDoor);  // a secret door does
    EXPECT_EQ(TileGlyph(40, 10), ' ');
}

TEST_F(LevelMapTest, FixedMapEdgeTakesTheGlyphOfTheNearestMapSquare) {
    // 80 columns: the fixed map spans columns 1..77, rows 1..18.
    ASSERT_EQ(FixedMapLeft(), 1);
    ASSERT_EQ(FixedMapTop(), 1);
    // With edge squares everywhere, a glyph can only come from one of the three tiles placed next,
    // however long the walk. From (79, 9) it passes 78 and 77 before it meets the village at 76.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileMapEdge);
    PlaceTile(3, 5, kTileWater);
    PlaceTile(40, 4, kTileForest);
    PlaceTile(76, 9, kTileVillage);
    EXPECT_EQ(TileGlyph(0, 5), '=');   // left of the map walks right past edge squares
    EXPECT_EQ(TileGlyph(1, 5), '=');
    EXPECT_EQ(TileGlyph(40, 0), '&');  // above walks down
    EXPECT_EQ(TileGlyph(79, 9), 'o');  // right walks left
    Player.mdl = 4;
    Player.sdl = 1;
    // A corner is outside both the columns and the rows of the fixed map, so no straight walk
    // leads to a tile. Its glyph is chosen by the linfo of the level that mdl and sdl select.
    Player.LevelTable[4][1].linfo = 24;
    EXPECT_EQ(TileGlyph(0, 0), '.');  // a corner on the overland map
    Player.LevelTable[4][1].linfo = 37;
    EXPECT_EQ(TileGlyph(0, 0), 'X');  // a corner on a dungeon fixed map
    Player.LevelTable[4][1].linfo = 68;
    EXPECT_EQ(TileGlyph(79, 19), ' ');
}

TEST_F(LevelMapTest, LightOfWallsSurvivesDarkening) {
    PlaceTile(5, 5, kTileRoomWall);
    PlaceTile(6, 5, kTileRoomFloor);
    SetLit(5, 5, false);
    SetLit(6, 5, false);
    // The request to darken a wall has no effect, while the floor beside it goes dark.
    EXPECT_TRUE(IsLit(5, 5));
    EXPECT_FALSE(IsLit(6, 5));
    SetLit(6, 5, true);
    EXPECT_TRUE(IsLit(6, 5));
    SetLit(-3, 5, false);  // ignored off the map
}

TEST_F(LevelMapTest, SearchesGoColumnByColumn) {
    PlaceTile(10, 2, kTileWater);
    PlaceTile(5, 9, kTileWater);
    PlaceTile(5, 12, kTileWater);
    int x = 0, y = 0;
    FindTile(kTileWater, x, y);
    // Column 5 is searched from top to bottom before column 10, so (5, 9) wins although (10, 2)
    // lies in a higher row.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 9);
    FindTile(kTileBridge, x, y);
    // A failed search overwrites both outputs with -1; the earlier 5 and 9 do not survive.
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    StoreFeature(7, 1, kFeatureAltar);
    StoreFeature(6, 15, kFeatureAltar);
    FindFeature(kFeatureAltar, x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 15);
}

TEST_F(LevelMapTest, AdjacentTileMustBeUnique) {
    Player.pcx = 10;
    Player.pcy = 10;
    int x = 0, y = 0;
    PlaceTile(11, 10, kTileClosedDoor);
    FindAdjacentTile(kTileClosedDoor, x, y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 10);
    // A second door, diagonal to the hero, makes the answer ambiguous, and that is reported like
    // no door at all.
    PlaceTile(9, 9, kTileClosedDoor);
    FindAdjacentTile(kTileClosedDoor, x, y);
    EXPECT_EQ(x, -1);
}

TEST_F(LevelMapTest, FreeSquareNearFindsOnlyUsableNeighbours) {
    Player.pcx = 30;
    Player.pcy = 10;
    int x = 0, y = 0;
    EXPECT_FALSE(FindFreeSquareNear(20, 10, x, y));  // all rock
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    // Neither water nor a map edge is rock, but neither is a usable place.
    PlaceTile(21, 11, kTileWater);
    PlaceTile(19, 9, kTileMapEdge);
    EXPECT_FALSE(FindFreeSquareNear(20, 10, x, y));
    PlaceTile(20, 11, kTileCorridor);
    // Repeated so that a choice that varies between calls would show; with one usable neighbour it
    // must stay (20, 11).
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(FindFreeSquareNear(20, 10, x, y));
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 11);
    }
    // The player's own square never counts.
    Player.pcx = 20;
    Player.pcy = 11;
    EXPECT_FALSE(FindFreeSquareNear(20, 10, x, y));
}

TEST_F(LevelMapTest, DoorLockShapes) {
    PlaceTile(4, 3, kTileLockedDoor);
    // The shape follows from the position alone, so a door keeps it without anything being stored:
    // 28 + 39 = 67, and 67 % 6 = 1.
    EXPECT_EQ(DoorLockShapeAt(4, 3), (7 * 4 + 13 * 3) % 6);
    PlaceTile(4, 3, kTileBrokenDoor);
    // Being a door is not enough: a broken one has no lock shape, and asking for it is as fatal as
    // asking for that of a floor.
    EXPECT_TRUE(EndsProgram([] { DoorLockShapeAt(4, 3); }));
    PlaceTile(4, 3, kTileRoomFloor);
    EXPECT_TRUE(EndsProgram([] { DoorLockShapeAt(4, 3); }));
    EXPECT_STREQ(LockShapeName(0), "triangular");
    EXPECT_STREQ(LockShapeName(5), "hexagonal");
}

TEST_F(LevelMapTest, ClearLevelLeavesRockLitUnknownAndUndirected) {
    BuildRoom(3, 3, 7, 5);
    // Features, knowledge and directions are each given a value on (4, 4), so the loop below would
    // notice a map that was not reset.
    StoreFeature(4, 4, kFeatureAltar);
    LevelMap.KnowledgeMap[SquareIndex(4, 4)] = '.';
    SetPlayerDirectionAt(4, 4, 3);
    ClearLevel();
    EXPECT_EQ(CountRooms(), 0);
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            ASSERT_EQ(TileAt(x, y), kTileRock);
            ASSERT_EQ(FeatureAt(x, y), 0);
            ASSERT_TRUE(IsLit(x, y));
            ASSERT_FALSE(IsRoomSquare(x, y));
            ASSERT_FALSE(IsPlaceKnown(x, y));
            // 255 stands for no direction; 0 is not the cleared value here.
            ASSERT_EQ(PlayerDirectionAt(x, y), 255);
        }
}

TEST_F(LevelMapTest, SolidRockTestGrowsTheRectangleByOne) {
    EXPECT_TRUE(IsSolidRock(5, 5, 7, 5));
    // The rectangle covers columns 5 to 11 and rows 5 to 9. Grown by one it reaches columns 4 to
    // 12 and rows 4 to 10, so (12, 10) is its last corner.
    PlaceTile(12, 10, kTileCorridor);  // diagonal corner of the grown rectangle
    EXPECT_FALSE(IsSolidRock(5, 5, 7, 5));
    // Columns 0 to 6 grow to -1 to 7. The corridor is not among them, so the refusal comes from
    // the missing column -1.
    EXPECT_FALSE(IsSolidRock(0, 5, 7, 5));  // the grown rectangle leaves the map
}

TEST_F(LevelMapTest, MapsFollowTheScreenSize) {
    // Takes rows before columns. The map is as wide as the screen but five rows lower, 60 giving
    // 55.
    OpenMap(60, 127);
    EXPECT_EQ(MapWidth(), 127);
    EXPECT_EQ(MapHeight(), 55);
    // The row offsets depend on the width and must be rebuilt with it; row 3 now starts at 381
    // instead of 240.
    EXPECT_EQ(RowOffsets[3], 3 * 127);
    PlaceTile(126, 54, kTileCorridor);
    EXPECT_EQ(TileAt(126, 54), kTileCorridor);
    EXPECT_EQ(TileAt(127, 54), kTilePermanentRock);
}

}  // namespace
}  // namespace varn::test
