/*
 * Builds levels from fixed random seeds and checks the finished map for its rooms, stairs, doors,
 * borders, monsters and items. Most tests follow one path: clear the player record, set the type
 * and depth of a level, reset and seed the random numbers, call BuildLevel and, where ordinary
 * inhabitants are wanted, PopulateLevel. Seeding comes last before building, so a seed named in a
 * failure gives the same level again. The helpers take no map as an argument: they read the global
 * map and Player, so they describe whichever level was built last. Smaller tests check the vault
 * templates, the door kinds and a single tunnel directly.
 */
#include "dungeon/level_builder.h"

#include <cstring>
#include <deque>

#include "data/dungeon_templates.h"
#include "shell/map_display.h"
#include "dungeon/mazes.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "dungeon_fixture.h"
#include "core/helpers.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

using LevelBuilderTest = DungeonTest;

// Makes (2, 0) a level of the given type with both first links. A crowded
// level may show the long-staircase note, whose (more) prompt takes a key.
void PrepareLevel(int type, int depth) {
    // Leftover keys go first, so each level starts with exactly five spaces waiting, however many
    // the one before used up.
    ClearKeyQueue();
    QueueKeys("     ");
    InitializeDungeon();
    Player.mdl = 2;
    Player.sdl = 0;
    // These fields are written after InitializeDungeon, so nothing that call stores can replace
    // the chosen values. Type -1 is the one the tests use for an ordinary level.
    Player.LevelTable[2][0].linfo = type;
    Player.LevelTable[2][0].depth = depth;
    // No hive on the level, so no hive creatures mix with the inhabitants being checked.
    Player.LevelTable[2][0].hthere = 0;
}

// Squares reachable from (x, y) through floors and doors of every kind.
std::vector<bool> ReachableFrom(int x, int y) {
    // Locked and trapped doors count as open: this asks whether the level is connected, not
    // whether the hero can walk it unhindered. The result is indexed by SquareIndex.
    return Reach(x, y, [](int nx, int ny) { return IsPassableOrDoor(nx, ny); });
}

// Monsters stand where the map says, each once, on a square they can stand
// on, and are the live records the game clock knows; items lie only where a
// square holds them.
void CheckInhabitants(int seed) {
    int onMap = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (HasItemsAt(x, y)) {
                EXPECT_TRUE(IsPassableOrDoor(x, y)) << seed << " items in rock at " << x << "," << y;
            }
            const Monster* m = MonsterMapAt(x, y);
            if (m == nullptr) continue;
            ++onMap;
            EXPECT_EQ(m->x, x) << seed;
            EXPECT_EQ(m->y, y) << seed;
            // Compares pointers, not ids: the map and the monster list must share one record, and
            // a copy with the same id would fail.
            EXPECT_EQ(FindMonsterById(m->id), m) << seed << " monster at " << x << "," << y;
            // Only monsters that pass through walls may stand in rock.
            EXPECT_TRUE(IsPassableOrDoor(x, y) || MonsterSpecialDefense(m, kDefensePassesWalls))
                << seed << " " << MonsterTypeRow(m->type).name << " in rock at " << x << "," << y;
        }
    // Catches what the walk over the map cannot see, namely a live monster that stands on no
    // square.
    EXPECT_EQ(onMap, MonsterCount()) << seed;
}

// The treasure room is sealed, its floor covered with gold; the shop's room
// is of its own sizes.
bool IsTreasureRoom(const Room* r) {
    // x1 to x2 and y1 to y2 include the walls, so only squares strictly between them are floor.
    // One of them without gold is enough to rule the room out.
    for (int x = r->x1 + 1; x < r->x2; ++x)
        for (int y = r->y1 + 1; y < r->y2; ++y)
            if (FindTypeAt(kItemGold, x, y) == nullptr) return false;
    // The flag belongs to the whole level and cannot tell which room is meant; the gold scan above
    // does that.
    return TestLevelFlag(kLevelHasTreasureRoom);
}
bool IsShopOrTreasureRoom(const Room* r) { return HasRoomFlag(r, kRoomShop) || IsTreasureRoom(r); }

void CheckOrdinaryLevel(int seed) {
    const int w = MapWidth(), h = MapHeight();
    // The builder must have cleared its busy mark by the time it returns.
    ASSERT_EQ(BuildingLevel, 0);
    ASSERT_GE(CountRooms(), 1);
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        if (IsShopOrTreasureRoom(r)) continue;
        // Odd corners together with odd sizes put the far walls on odd squares too: x1 = 3 with
        // width 7 gives x2 = 9.
        EXPECT_EQ(r->x1 % 2, 1) << seed;
        EXPECT_EQ(r->y1 % 2, 1) << seed;
        // Both walls count, hence the + 1: from 3 to 9 is a width of 7, with 5 squares of floor.
        const int rw = r->x2 - r->x1 + 1, rh = r->y2 - r->y1 + 1;
        EXPECT_TRUE(rw >= 7 && rw <= 13 && rw % 2 == 1) << seed << " width " << rw;
        EXPECT_TRUE(rh >= 5 && rh <= 9 && rh % 2 == 1) << seed << " height " << rh;
    }
    int ux = -1, uy = -1, dx = -1, dy = -1;
    FindFeature(kFeatureStairsUp, ux, uy);
    FindFeature(kFeatureStairsDown, dx, dy);
    // Fatal, because a coordinate left at -1 would be used as a map position further down.
    ASSERT_NE(ux, -1) << seed;
    ASSERT_NE(dx, -1) << seed;
    EXPECT_EQ(TileAt(ux, uy), kTileRoomFloor);
    const std::vector<bool> seen = ReachableFrom(ux, uy);
    EXPECT_TRUE(seen[SquareIndex(dx, dy)]) << seed << "\n" << DumpTiles();
    int unreachable = 0;
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next)
        if (!IsTreasureRoom(r) && !seen[SquareIndex(r->x1 + 1, r->y1 + 1)]) ++unreachable;
    EXPECT_EQ(unreachable, 0) << seed << "\n" << DumpTiles();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Skips everything but the four outer edges.
            if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
            const int t = TileAt(x, y);
            EXPECT_TRUE(t == kTilePermanentRock || t == kTileRoomWall) << seed << " border " << x << "," << y;
        }
}

TEST_F(LevelBuilderTest, OrdinaryLevelsKeepTheirInvariantsOnEveryScreenSize) {
    // The trace prints each pair turned round, so {25, 77} appears as 77x25.
    const int sizes[][2] = {{25, 77}, {25, 80}, {60, 127}};
    for (const auto& size : sizes) {
        OpenMap(size[0], size[1]);
        for (int seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(testing::Message() << size[1] << "x" << size[0] << " seed " << seed);
            ClearPlayerRecord();
            PrepareLevel(-1, 2);
            ResetRandomIndices();
            SeedRandomState(seed);
            ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
            ASSERT_FALSE(EndsProgram([] { PopulateLevel(CurrentDepth()); }));
            CheckOrdinaryLevel(seed);
            CheckInhabitants(seed);
            EXPECT_GT(MonsterCount(), 0) << seed;
            // A fatal check inside CheckOrdinaryLevel leaves only that helper, so the loops here
            // have to be stopped by hand.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(LevelBuilderTest, SameSeedBuildsTheSameLevel) {
    PrepareLevel(-1, 3);
    ResetRandomIndices();
    SeedRandomState(99);
    BuildLevel();
    const std::string first = DumpTiles() + DumpFeatures();
    // The second build starts on the map the first one left behind, so equal dumps also show that
    // nothing of the old level leaks into the new one. Both the indices and the seed are set back,
    // as before the first build.
    ResetRandomIndices();
    SeedRandomState(99);
    BuildLevel();
    EXPECT_EQ(first, DumpTiles() + DumpFeatures());
}

TEST_F(LevelBuilderTest, VaultAndHalfMapLevelsBuildWithTheirTemplates) {
    const struct {
        int type, depth, seeds;
    } cases[] = {{18, 2, 40}, {18, 30, 40}, {18, 49, 20}, {19, 25, 30}, {19, 48, 30}, {17, 50, 10},
                 {7, 19, 8},  {9, 27, 8},   {11, 39, 8},  {14, 43, 8},  {80, 48, 8}};
    // Counted over all seeds and required to be above zero at the end; otherwise the guardian
    // checks could pass without ever meeting a treasure.
    int money = 0, artifacts = 0;
    for (const auto& c : cases) {
        for (int seed = 1; seed <= c.seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " seed " << seed);
            ClearPlayerRecord();
            PrepareLevel(c.type, c.depth);
            ResetRandomIndices();
            SeedRandomState(seed);
            ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
            if (c.type == 17) {
                int gx = -1, gy = -1;
                FindFeature(kFeatureChaosGate, gx, gy);
                EXPECT_NE(gx, -1);
            }
            if (c.type >= 17 && c.type <= 19) {
                EXPECT_TRUE(TestLevelFlag(kLevelHasVault));
            }
            if (c.type == 7 || c.type == 9 || c.type == 11 || c.type == 14 || c.type == 80) {
                int ax = -1, ay = -1;
                FindFeature(kFeatureAltar, ax, ay);
                EXPECT_NE(ax, -1);
                EXPECT_EQ(CurrentLevelRecord().ala, -3000);
                EXPECT_TRUE(TestLevelFlag(kLevelHasAltar));
            }
            // Checked in both directions: type 80 must forbid teleporting and every other type in
            // the table must allow it.
            EXPECT_EQ(TestLevelFlag(kLevelNoTeleport), c.type == 80);
            CheckInhabitants(seed);
            if (c.type == 18 || c.type == 19) {
                // PopulateLevel is not called in this test, so these monsters were placed while
                // the level was built.
                EXPECT_GT(MonsterCount(), 0);  // the vault's guards
            }
            // Large vaults' guardians lie on money of the depth or on an artifact.
            if (c.type == 19)
                for (int x = 0; x < MapWidth(); ++x)
                    for (int y = 0; y < MapHeight(); ++y) {
                        if (!HasItemsAt(x, y) || !GetMapFlag(x, y, kMapFlagVault)) continue;
                        // Only the first item of the pile is judged; what lies with it is not
                        // looked at.
                        const Item* item = ListItem(ItemsAt(x, y), 0);
                        // Floor items of the level may lie in the vault's corridors too.
                        const bool vaultGold = item->id == kItemGold && ItemHasFlag(item, kItemFlagPlaced);
                        if (!vaultGold && !IsArtifact(item)) continue;
                        EXPECT_TRUE(MonsterAt(x, y)) << "treasure without a guardian at " << x << "," << y;
                        if (item->id == 37) {
                            // The amount grows with depth: at 25 it must lie between 5025 and
                            // 30000, at 48 between 9648 and 57600.
                            EXPECT_GE(item->quantity, 201 * c.depth);
                            EXPECT_LE(item->quantity, 1200 * c.depth);
                            EXPECT_TRUE(ItemHasFlag(item, kItemFlagPlaced));
                            ++money;
                        } else {
                            EXPECT_TRUE(IsArtifact(item)) << item->id;
                            ++artifacts;
                        }
                    }
        }
    }
    EXPECT_GT(money, 0);
    EXPECT_GT(artifacts, 0);
}

TEST_F(LevelBuilderTest, TemplatesHaveTheirSizesAndOnlyLegendCharacters) {
    const struct {
        const char* (*get)(int);
        // Size is width times height, since a template is one string without line breaks: 330, 684
        // and 510 characters for the three sets.
        int count, size;
        const char* legend;
    } sets[] = {{SmallVaultTemplate, kSmallVaultCount, 30 * 11, "#!XS0123 "},
                {LargeVaultTemplate, kLargeVaultCount, 38 * 18, "#!XS0123456AGL "},
                {HalfMapTemplate, kHalfMapCount, 30 * 17, " !#*=S012345"}};
    for (const auto& s : sets)
        for (int i = 0; i < s.count; ++i) {
            const char* t = s.get(i);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(static_cast<int>(std::strlen(t)), s.size) << i;
            for (const char* p = t; *p; ++p) EXPECT_NE(std::strchr(s.legend, *p), nullptr) << i << " '" << *p << "'";
        }
    // The gate vault: two levers at the west end, the gate further east.
    const char* gate = LargeVaultTemplate(3);
    int levers = 0, gates = 0;
    for (int k = 0; k < 18; ++k)
        for (int j = 0; j < 38; ++j) {
            // Row k, column j lies at k * 38 + j, so row 2, column 5 is character 81.
            if (gate[k * 38 + j] == 'L') {
                ++levers;
                EXPECT_LT(j, 10);
            }
            if (gate[k * 38 + j] == 'G') {
                ++gates;
                EXPECT_GE(j, 20);
            }
        }
    EXPECT_EQ(levers, 2);
    EXPECT_EQ(gates, 1);
}

TEST_F(LevelBuilderTest, MazesAreCarvedWithStairsApartAndWallsOnlyDeep) {
    for (int level : {2, 5, 8}) {
        for (int seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << "maze level " << level << " seed " << seed);
            ClearPlayerRecord();
            InitializeDungeon();
            Player.mdl = level;
            Player.sdl = 3;
            ResetRandomIndices();
            SeedRandomState(seed);
            ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
            int walls = 0;
            for (int x = 0; x < MapWidth(); ++x)
                for (int y = 0; y < MapHeight(); ++y)
                    if (TileAt(x, y) == kTileMazeWall) ++walls;
            const int number = MazeLevelNumber();
            // The number of the maze, not the loop's level, decides: the first three have no maze
            // walls, deeper ones 3 to 7.
            if (number <= 3)
                EXPECT_EQ(walls, 0);
            else
                EXPECT_TRUE(walls >= 3 && walls <= 7) << walls;
            int ux = -1, uy = -1, dx = -1, dy = -1;
            FindFeature(kFeatureStairsUp, ux, uy);
            FindFeature(kFeatureStairsDown, dx, dy);
            ASSERT_NE(ux, -1);
            // A maze without stairs down is accepted; the distance is checked only where both
            // stairs exist.
            if (dx != -1) {
                EXPECT_GT(Distance(ux, uy, dx, dy), 20);
            }
        }
    }
    ClearPlayerRecord();
    InitializeDungeon();
    Player.mdl = 8;
    Player.sdl = 3;
    // With this value in the level's record, asking for the maze number must end the program.
    Player.LevelTable[8][3].linfo = 86;
    EXPECT_TRUE(EndsProgram([] { MazeLevelNumber(); }));
}

TEST_F(LevelBuilderTest, TunnelKindsAndIllegalTunnels) {
    // The two ends differ in both x and y, so no straight tunnel can join them.
    EXPECT_TRUE(EndsProgram([] { DigStraightTunnel(3, 3, 6, 8); }));
    Player.LevelTable[Player.mdl][Player.sdl].linfo = 20;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomTunnelDoor(), kTileBrokenDoor);
    // The level is set back to ordinary before the next draws, so the special door rule tested
    // above does not apply to them.
    Player.LevelTable[Player.mdl][Player.sdl].linfo = -1;
    // Indexed directly by tile value, so each door kind has to lie between 0 and 255.
    int counts[256] = {};
    for (int i = 0; i < 4000; ++i) ++counts[RandomDoorKind()];
    EXPECT_GT(counts[kTileOpenDoor], counts[kTileClosedDoor]);
    // The four kinds adding up to all 4000 draws proves that no fifth kind came out.
    EXPECT_EQ(counts[kTileOpenDoor] + counts[kTileClosedDoor] + counts[kTileLockedDoor] + counts[kTileTrappedDoor],
              4000);
}

TEST_F(LevelBuilderTest, StraightTunnelJoinsTwoRooms) {
    // This room spans x 3 to 9 and the next one 21 to 27. The tunnel runs along y = 5 from inside
    // one to inside the other, so it must cut the facing walls at x = 9 and x = 21, where the
    // doors are expected.
    BuildRoom(3, 3, 7, 5);
    BuildRoom(21, 3, 7, 5);
    DigTunnel(6, 5, 24, 5);
    const std::vector<bool> seen = ReachableFrom(6, 5);
    EXPECT_TRUE(seen[SquareIndex(24, 5)]) << DumpTiles();
    EXPECT_TRUE(IsDoorTile(9, 5));
    EXPECT_TRUE(IsDoorTile(21, 5));
}

// The player stands in each lit room of a built and populated level in turn;
// every monster and item in the room that he sees shows on the screen where
// it stands.
TEST_F(LevelBuilderTest, InhabitantsOfABuiltLevelShowWhereTheyStand) {
    Player.CurrentAttributes[kPerception] = 15;
    int monstersShown = 0, itemsShown = 0;
    for (int type : {8, -1}) {
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "type " << type << " seed " << seed);
            ClearPlayerRecord();
            // Set again for each seed, because the player record has just been cleared.
            Player.CurrentAttributes[kPerception] = 15;
            PrepareLevel(type, 6);
            ResetRandomIndices();
            SeedRandomState(seed);
            ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
            ASSERT_FALSE(EndsProgram([] { PopulateLevel(CurrentDepth()); }));
            CheckInhabitants(seed);
            for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
                // A free lit floor square of the room to stand on.
                int px = -1, py = -1;
                // Testing px in both conditions ends both loops at the first square that fits.
                for (int x = r->x1 + 1; x < r->x2 && px < 0; ++x)
                    for (int y = r->y1 + 1; y < r->y2 && px < 0; ++y)
                        if (TileAt(x, y) == kTileRoomFloor && IsLit(x, y) && !MonsterAt(x, y) && !HasItemsAt(x, y)) {
                            px = x;
                            py = y;
                        }
                // A room that is dark or has no free floor square is passed over.
                if (px < 0) continue;
                Player.pcx = Player.LastPlayerX = px;
                Player.pcy = Player.LastPlayerY = py;
                // Order matters: what was seen from the previous room is wiped, the view is worked
                // out from the new square, and only then is the map drawn.
                ClearVisibilityMaps();
                UpdateFieldOfView();
                RedrawMap();
                for (int x = r->x1 + 1; x < r->x2; ++x)
                    for (int y = r->y1 + 1; y < r->y2; ++y) {
                        // The hero's own square is left out, as he is standing on it himself.
                        if (!IsLit(x, y) || !IsVisible(x, y) || (x == px && y == py)) continue;
                        // The map begins two rows down the screen: map row 3 is screen row 5.
                        const char shown = VirtualCharAt(x, y + 2);
                        const Monster* m = MonsterMapAt(x, y);
                        // A square with an unseen monster is not checked at all: the item branch
                        // below also requires that no monster be there.
                        const bool invisible = m != nullptr && (m->invisibleTimer != 0 || m->type == kMonsterInvisibleStalker);
                        if (m != nullptr && !invisible) {
                            // A mimic lying in ambush shows the symbol of its disguise instead of
                            // its own.
                            const bool hiding = m->attitude == kAttitudeAmbushing &&
                                                (MonsterTypeRow(m->type).specialDefenses & kDefenseMimic) != 0;
                            EXPECT_EQ(shown, hiding ? MimicSymbolAt(x, y) : MonsterTypeSymbol(m->type))
                                << MonsterTypeRow(m->type).name << " at " << x << "," << y;
                            ++monstersShown;
                        } else if (m == nullptr && HasItemsAt(x, y)) {
                            EXPECT_EQ(shown, ItemGlyph(ListItem(ItemsAt(x, y), 0))) << "item at " << x << "," << y;
                            ++itemsShown;
                        }
                    }
            }
        }
    }
    // Guards against an empty pass, in which no room was suitable and nothing was compared.
    EXPECT_GT(monstersShown, 10);
    EXPECT_GT(itemsShown, 10);
}

}  // namespace
}  // namespace varn::test
