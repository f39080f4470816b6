// The overland map as the rest of the game expects to find it: the places by
// their tiles, the squares that quests and searches change, the start square
// and the roads, on the smallest and on the largest screen.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "data/dungeon_templates.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/fixed_maps.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class OverlandMapTest : public DungeonTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void BuildOverland() {
        OpenMap(GetParam().first, GetParam().second);
        InitializeDungeon();
        Player.mdl = 4;
        Player.sdl = 1;
        ASSERT_EQ(CurrentLevelType(), 24);
        ClearKeyQueue();
        QueueKeys("     ");
        ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
        ox_ = MapOriginX();
        oy_ = MapOriginY();
    }
    int At(int j, int i) const { return TileAt(ox_ + j, oy_ + i); }
    int ox_ = 0, oy_ = 0;
};

bool IsPlaceTile(int t) { return t >= 27 && t <= 59; }

TEST_P(OverlandMapTest, EveryPlaceStandsOnceAndCanBeWalkedTo) {
    BuildOverland();
    // The tiles the legend gives characters for; the other place tiles are
    // made later by quests and searches, and must not be there yet.
    const std::set<int> laid = {27, 28, 34, 35, 36, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49, 50, 52, 54, 55, 59};
    int sx = -1, sy = -1;
    FindTile(kTileMapEdge, sx, sy);
    ASSERT_GE(sx, 1);
    const std::vector<bool> walk = Reach(sx - 1, sy, [](int x, int y) {
        return IsPassable(x, y) && TileAt(x, y) != kTileMapEdge;
    });
    for (int t = 27; t <= 59; ++t) {
        int count = 0, px = -1, py = -1;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (TileAt(x, y) == t) {
                    ++count;
                    px = x;
                    py = y;
                }
        if (laid.count(t) == 0) {
            EXPECT_EQ(count, 0) << "tile " << t;
            continue;
        }
        ASSERT_EQ(count, 1) << "tile " << t;
        EXPECT_TRUE(walk[SquareIndex(px, py)]) << "tile " << t << " at " << px - ox_ << "," << py - oy_;
    }
}

TEST_P(OverlandMapTest, CliffsCloseTheMapAndTheWayHomeIsItsOnlyEdge) {
    BuildOverland();
    int edges = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const int j = x - ox_, i = y - oy_;
            const bool inside = j >= 0 && j < kFixedMapWidth && i >= 0 && i < kFixedMapHeight;
            const bool rim = inside && (j == 0 || i == 0 || j == kFixedMapWidth - 1 || i == kFixedMapHeight - 1);
            const int t = TileAt(x, y);
            if (t == kTileMapEdge) {
                ++edges;
                EXPECT_TRUE(rim) << j << "," << i;
            } else if (!inside || rim) {
                EXPECT_EQ(t, kTileHighCliffs) << j << "," << i;
            }
        }
    EXPECT_EQ(edges, 1);
}

TEST_P(OverlandMapTest, NewCharacterStartsOnTheRoadInTheQuietCorner) {
    BuildOverland();
    int ex = -1, ey = -1;
    FindTile(kTileMapEdge, ex, ey);
    const int j = ex - 1 - ox_, i = ey - oy_;
    // No encounters at column 67 or more and row 5 or less.
    EXPECT_GE(j, 67);
    EXPECT_LE(i, 5);
    EXPECT_EQ(At(j, i), kTileRoad);
    // The road leads from there to the village and to the deep tunnel,
    // crossing the river on a bridge.
    const std::vector<bool> road = Reach(ex - 1, ey, [](int x, int y) {
        const int t = TileAt(x, y);
        return t == kTileRoad || t == kTileVillage || t == kTileDeepTunnel;
    });
    int vx = -1, vy = -1, tx = -1, ty = -1;
    FindTile(kTileVillage, vx, vy);
    FindTile(kTileDeepTunnel, tx, ty);
    EXPECT_TRUE(road[SquareIndex(vx, vy)]);
    EXPECT_TRUE(road[SquareIndex(tx, ty)]);
    bool bridge = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (road[SquareIndex(x, y)] && TileAt(x, y - 1) == kTileWater && TileAt(x, y + 1) == kTileWater)
                bridge = true;
    EXPECT_TRUE(bridge);
}

TEST_P(OverlandMapTest, SquaresThatQuestsAndSearchesChangeAreOpenCountry) {
    BuildOverland();
    // Offsets from the map's corner where the game later puts the graveyard,
    // the old stairs, the creepy, sparkling and mountain caves and the tunnel.
    const std::pair<int, int> revealed[] = {{63, 16}, {71, 8}, {72, 9}, {3, 9}, {70, 3}, {47, 2}};
    int sx = -1, sy = -1;
    FindTile(kTileMapEdge, sx, sy);
    const std::vector<bool> walk = Reach(sx - 1, sy, [](int x, int y) {
        return IsPassable(x, y) && TileAt(x, y) != kTileMapEdge;
    });
    for (auto [j, i] : revealed) {
        const int t = At(j, i);
        EXPECT_TRUE(IsPassableTile(t) && !IsPlaceTile(t) && t != kTileWater && t != kTileRoad) << j << "," << i;
        EXPECT_TRUE(walk[SquareIndex(ox_ + j, oy_ + i)]) << j << "," << i;
    }
    // The park and the distorted clearing appear on forest of the western
    // half, where a search may also find the dark clearing.
    for (int j : {34, 36}) {
        EXPECT_EQ(At(j, 11), kTileForest) << j;
        EXPECT_LE(ox_ + j, MapWidth() / 2) << j;
    }
    int westernForest = 0;
    for (int x = 0; x <= MapWidth() / 2; ++x)
        for (int y = 0; y < MapHeight(); ++y) westernForest += TileAt(x, y) == kTileForest;
    EXPECT_GT(westernForest, 100);
}

TEST_P(OverlandMapTest, EveryTerrainOfTheEncountersIsThere) {
    BuildOverland();
    for (int t : {kTileForest, kTilePlain, kTileRoad, kTileMountains, kTileHills, kTileOverlandSwamp, kTileWater}) {
        int x = -1, y = -1;
        FindTile(t, x, y);
        EXPECT_GE(x, 0) << "tile " << t;
    }
    // The row the map is known by.
    std::string row8;
    for (int j = 0; j < kFixedMapWidth; ++j) row8 += FixedMapTemplate(0)[8 * kFixedMapWidth + j];
    EXPECT_EQ(row8, "*I#~#####~~~#################'''''YYYY'''9YYYY''''=='''''YYYYYYYYYYYY~~~###**");
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlandMapTest,
                         ::testing::Values(std::make_pair(25, 80), std::make_pair(25, 77), std::make_pair(60, 127)));

}  // namespace
}  // namespace varn::test
