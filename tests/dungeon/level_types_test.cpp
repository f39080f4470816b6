// Every level of the dungeon table, built as its type says, over many seeds
// and on the three screen sizes the game is played at: no fatal error, the
// stairs where the links say, everything the hero must reach reachable, every
// monster a live record on a square it may stand on, and each type's own
// rules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/arena.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/level_type_builders.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// Rows come first here, while the test names and trace messages print columns first: {25, 77} is
// shown as 77x25.
struct ScreenSize {
    int rows, cols;
};

// The places of the overland map that are entered and left across their edge:
// the up link from the overland map has no stairs there.
bool IsLeftAcrossItsEdge(int t) {
    // For these types LevelFaults expects no first up staircase even when the link exists, and
    // asks instead for a map edge square the hero can walk to.
    switch (t) {
        case kLevelTypeVillage: case kLevelTypeGnomishGraveyard: case kLevelTypePark:
        case kLevelTypeDistortedClearing: case kLevelTypeBanditTown: case kLevelTypeHermitClearing:
        case kLevelTypeClearing: case kLevelTypeChaosDragonRealm: case kLevelTypeMountainVillage:
        case kLevelTypeDeadCity: return true;
        default: return false;
    }
}

// Anything not listed and not a fixed map counts as rooms. The list is kept by hand apart from the
// level profiles, so a new type that fills its whole level has to be added here, or the rule about
// the missing way down at depth 50 would be applied to it.
bool IsRoomLayout(int t) {
    switch (t) {
        case kLevelTypeHugeCave: case kLevelTypeDwarvenTown: case kLevelTypeLivingForest: case kLevelTypeGraveyard:
        case kLevelTypeCasino: case kLevelTypeTwoRooms: case kLevelTypeIceCorridors: case kLevelTypeKharvosPalace:
        case kLevelTypeLabyrinth: case kLevelTypeLabyrinthCentre: return false;
        default: break;
    }
    return !IsFixedMapLevelType(t);
}

bool Has(int feature) {
    // The coordinates start at -1, and an x still below 0 after the search is read as not found.
    int x = -1, y = -1;
    FindFeature(feature, x, y);
    return x >= 0;
}

// Where the hero arrives: on the stairs he came by, or where the way in puts
// him on the places left across their edge.
void ArrivalSquare(int t, int& x, int& y) {
    // The -1 stays when no square is found, and LevelFaults reports that as a fault of its own.
    x = y = -1;
    const int ox = MapOriginX(), oy = MapOriginY();
    // An edge square is excluded because it is the way out, not a place to arrive on.
    auto free = [](int sx, int sy) { return IsPassable(sx, sy) && !MonsterAt(sx, sy) && TileAt(sx, sy) != kTileMapEdge; };
    if (t == kLevelTypeVillage) {
        // Searches leftward along one row from column ox + 19 and takes the first free square. If
        // the row has none, control falls through to the scan of the whole map at the end.
        for (int gx = ox + 19; gx >= 0; --gx)
            if (free(gx, oy + 3)) {
                x = gx;
                y = oy + 3;
                return;
            }
    }
    if (t == kLevelTypeChaosDragonRealm) {
        // This square and the one for the dead city are fixed offsets from the map origin and are
        // returned without testing that they are free. If one were blocked, the checks of what can
        // be reached would show it.
        x = ox + 3;
        y = oy + 9;
        return;
    }
    if (t == kLevelTypeDeadCity) {
        x = ox + 73;
        y = oy + 1;
        return;
    }
    // The up stairs are tried before the down stairs, and the first one present wins. Places left
    // across their edge skip this, since a staircase there is not where the hero comes in. A level
    // with no stairs goes on to the scan below.
    if (!IsLeftAcrossItsEdge(t))
        for (int f : {kFeatureStairsUp, kFeatureStairsUp2, kFeatureStairsDown, kFeatureStairsDown2}) {
            FindFeature(f, x, y);
            if (x >= 0) return;
        }
    // The scan runs column by column, so it settles on the leftmost free square, and on the
    // topmost one within that column.
    for (int sx = 0; sx < MapWidth(); ++sx)
        for (int sy = 0; sy < MapHeight(); ++sy)
            if (free(sx, sy)) {
                x = sx;
                y = sy;
                return;
            }
}

bool IsTreasureRoom(const Room* r) {
    // The walls are left out, so a room counts only if gold lies on each inner square. One bare
    // square is enough to make it an ordinary room.
    for (int x = r->x1 + 1; x < r->x2; ++x)
        for (int y = r->y1 + 1; y < r->y2; ++y)
            if (FindTypeAt(kItemGold, x, y) == nullptr) return false;
    return true;
}

bool HoldsType(const Room* r, int32_t type) {
    // The walls are included here, so a monster standing in a doorway belongs to the room too.
    for (int x = r->x1; x <= r->x2; ++x)
        for (int y = r->y1; y <= r->y2; ++y)
            if (MonsterAt(x, y) && MonsterMapAt(x, y)->type == type) return true;
    return false;
}

int CountType(int32_t type) {
    // Counts what stands on the map, not the monster list; LevelFaults checks separately that the
    // two agree.
    int n = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (MonsterAt(x, y) && MonsterMapAt(x, y)->type == type) ++n;
    return n;
}

// The faults of the level just built, one line each.
std::vector<std::string> LevelFaults() {
    // Faults are gathered rather than asserted one by one, so a single failure shows all that is
    // wrong with a level beside its map.
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    const int t = CurrentLevelType();
    const int w = MapWidth(), h = MapHeight();
    // BuildLevel has to leave this at 0 when it is done.
    if (BuildingLevel != 0) fault("still building");

    // The stairs and the links.
    struct Stair {
        // The number k selects the link: 0 for the first staircase in that direction and 1 for the
        // second.
        int feature;
        bool down;
        int k;
    };
    for (const Stair& s : {Stair{kFeatureStairsDown, true, 0}, Stair{kFeatureStairsUp, false, 0},
                           Stair{kFeatureStairsDown2, true, 1}, Stair{kFeatureStairsUp2, false, 1}}) {
        // The expectation starts from the link table, and the exceptions below then correct it.
        // Their order matters, since the last one to apply decides.
        const bool link = s.down ? HasDownLink(s.k) : HasUpLink(s.k);
        const bool present = Has(s.feature);
        bool expected = link;
        // A level of rooms at depth 50 or deeper has no first way down even if the table links
        // one, and neither has the level of the elemental guardians.
        if (s.down && s.k == 0 && IsRoomLayout(t) &&
            (CurrentDepth() >= 50 || t == kLevelTypeElementalGuardians) && t != kLevelTypeEndlessCaves)
            expected = false;
        if (!s.down && s.k == 0 && IsLeftAcrossItsEdge(t)) expected = false;
        // The endless caves have both first staircases whatever the table says, so this comes
        // after the other exceptions.
        if (t == kLevelTypeEndlessCaves && s.k == 0) expected = true;
        // The message covers both directions: a staircase that has no link, and a link that has no
        // staircase.
        if (present != expected) fault("stairs feature " + std::to_string(s.feature) + (present ? " without" : " missing for") + " its link");
    }

    // What the hero must reach from where he arrives.
    int ax = -1, ay = -1;
    ArrivalSquare(t, ax, ay);
    // The palace is reached by no stairs; the encounter area is all edge
    // until the hero stands in its middle.
    if (t != kLevelTypeKharvosPalace && t != kLevelTypeEncounterArea) {
        // Without a starting square nothing can be said about what is in reach, so the remaining
        // checks are given up for this level.
        if (ax < 0) {
            fault("no square to arrive on");
            return faults;
        }
        // The walls that block a deep maze's corridors are there to be dug through.
        const std::vector<bool> seen =
            Reach(ax, ay, [](int x, int y) { return IsPassableOrDoor(x, y) || TileAt(x, y) == kTileMazeWall; });
        for (int f : {kFeatureStairsDown, kFeatureStairsUp, kFeatureStairsDown2, kFeatureStairsUp2}) {
            int x = -1, y = -1;
            // A staircase that is absent leaves x below 0 and is passed over here, because its
            // presence was already checked against the links.
            FindFeature(f, x, y);
            // The unreal level's way down stands in a pocket of rock, its wand beside it.
            if (t == kLevelTypeUnrealLevel && f == kFeatureStairsDown) continue;
            if (x >= 0 && !seen[SquareIndex(x, y)]) fault("stairs feature " + std::to_string(f) + " out of reach");
        }
        if (t == kLevelTypeArena && !seen[SquareIndex(ArenaColumn(), ArenaExitRow())])
            fault("the arena's entrance out of reach");
        if (IsLeftAcrossItsEdge(t)) {
            bool edge = false;
            // The loops stop as soon as an edge square is found. They must, because edge is
            // assigned anew for each square and a later one would set it back to false.
            for (int x = 0; x < w && !edge; ++x)
                for (int y = 0; y < h && !edge; ++y)
                    edge = TileAt(x, y) == kTileMapEdge && seen[SquareIndex(x, y)];
            if (!edge) fault("no way out across the edge");
        }
        for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
            // Sealed by design: the treasure room, the mystic's cell, and the
            // arena, which the master's word takes the hero into and out of.
            if (IsTreasureRoom(r) || HoldsType(r, kMonsterDwarfMystic) || HasRoomFlag(r, kRoomArena)) continue;
            // One inner square in reach is enough. This finds rooms that are walled off
            // completely, not parts of a room cut off from the rest of it.
            bool reached = false;
            for (int x = r->x1 + 1; x < r->x2 && !reached; ++x)
                for (int y = r->y1 + 1; y < r->y2 && !reached; ++y) reached = seen[SquareIndex(x, y)];
            if (!reached) {
                std::ostringstream text;
                text << "room " << r->x1 << "," << r->y1 << "-" << r->x2 << "," << r->y2 << " out of reach";
                fault(text.str());
            }
        }
    }

    // The inhabitants and the items.
    int onMap = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (HasItemsAt(x, y) && !IsPassableOrDoor(x, y)) fault("items in rock");
            const Monster* m = MonsterMapAt(x, y);
            if (m == nullptr) continue;
            ++onMap;
            // Ties the map to the monster records both ways: the record must name this square, and
            // looking up its id must give the very same record. A dead monster left on the map
            // fails as well.
            if (m->x != x || m->y != y || FindMonsterById(m->id) != m || m->hitPoints <= 0)
                fault("a monster that is no live record of its square");
            // The question is put about the square the monster already stands on, so
            // CanMonsterEnter must not count the monster itself as being in the way.
            if (!CanMonsterEnter(m, x, y))
                fault(std::string(MonsterTypeName(m->type)) + " on a square it may not stand on");
        }
    // A monster in the count but on no square, or one that stands on two squares, makes the
    // numbers differ.
    if (onMap != MonsterCount()) fault("the monster count and the map disagree");
    if (TestLevelFlag(kLevelHasPool) && TestLevelFlag(kLevelHasAltar | kLevelHasForge | kLevelHasBushes))
        fault("a pool beside an altar, a forge or bushes");

    // The rules of each type.
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // Both tests are needed: the flag says that the level has a treasure room, and the gold
        // tells which room it is.
        if (!TestLevelFlag(kLevelHasTreasureRoom) || !IsTreasureRoom(r)) continue;
        // Here the walls are the point, so the whole outline is walked. IsDoorTile also takes in
        // secret doors, which are therefore faults too.
        for (int x = r->x1; x <= r->x2; ++x)
            for (int y = r->y1; y <= r->y2; ++y)
                if (IsDoorTile(x, y)) fault("a door into the treasure room");
        // The guard stands in the middle: with x1 = 10 and x2 = 14 the width is 5, half of it is
        // 2, and the column is 12. The minimum of 1 keeps the square off the wall at x1.
        const Monster* guard = MonsterMapAt(r->x1 + std::max(1, (r->x2 - r->x1 + 1) / 2),
                                            r->y1 + std::max(1, (r->y2 - r->y1 + 1) / 2));
        if (guard == nullptr || guard->type != kMonsterRoyalGuard) fault("no guard in the treasure room");
    }
    switch (t) {
        case kLevelTypeDwarvenTown: {
            // The whole map is searched, not just the rooms, because a single square of either
            // tile would let the hero dig.
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    if (TileAt(x, y) == kTileRock || TileAt(x, y) == kTileRoomWall) fault("diggable rock in the town");
            break;
        }
        case kLevelTypeLivingForest:
            // The stairs are placed from opposite corners, so the up stairs move with the map
            // size: on a map 80 wide they stand in column 75, while the down stairs stay at (4,
            // 4).
            if (FeatureAt(4, 4) != kFeatureStairsDown || FeatureAt(w - 5, h - 5) != kFeatureStairsUp)
                fault("the forest's stairs are not at their squares");
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) {
                    const Monster* m = MonsterMapAt(x, y);
                    if (m == nullptr || m->type != kMonsterLivingTree) continue;
                    // The lanes are three squares wide and run the full height and width of the
                    // map through the up stairs. With those in column 75, columns 74 to 76 must be
                    // free of living trees. At the down stairs only the square itself is checked.
                    if (std::abs(x - (w - 5)) <= 1 || std::abs(y - (h - 5)) <= 1 || (x == 4 && y == 4))
                        fault("a tree in the forest's lanes");
                }
            break;
        case kLevelTypeCasino:
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) {
                    // Slot machines of both kinds may stand on odd rows alone, which leaves the
                    // even rows between them free to walk.
                    const int f = FeatureAt(x, y);
                    if ((f == kFeatureSlotMachine || f == kFeatureSlotMachine2) && y % 2 == 0)
                        fault("a slot machine on an even row");
                    if (IsDoorTile(x, y) && TileAt(x, y) != kTileOpenDoor) fault("a door of the casino not open");
                }
            break;
        case kLevelTypeIceCorridors:
            if (!TestLevelFlag(kLevelNoTeleport)) fault("the corridor level lets the hero teleport");
            break;
        case kLevelTypeKharvosPalace:
            // Exactly one is required, so a second one is reported just as a missing one is.
            if (CountType(kMonsterChaosGod) != 1) fault("the palace without its master");
            break;
        default: break;
    }
    return faults;
}

// Rules about what the builder made before the level's population joined it.
std::vector<std::string> BuilderFaults() {
    std::vector<std::string> faults;
    if (CurrentLevelType() == kLevelTypeDwarvenTown) {
        // Three to six dwarves, both included. The count has to be taken before PopulateLevel
        // runs, as that could add more of them.
        const int dwarves = CountType(kMonsterTownDwarf);
        if (dwarves < 3 || dwarves > 6) faults.push_back("the town has " + std::to_string(dwarves) + " dwarves");
    }
    return faults;
}

class SpecialLevelsTest : public DungeonTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(SpecialLevelsTest, EveryLevelOfTheDungeonTableBuildsAsItsTypeSays) {
    const ScreenSize size = GetParam();
    // The map is opened at the size under test before anything is built, since the builders and
    // the checks read their limits from it.
    OpenMap(size.rows, size.cols);
    // A type that lies on one level is built once for each of the six layouts. The limit therefore
    // matters just for types with more than four places, such as ordinary levels, and keeps them
    // from taking up most of the run.
    constexpr int kBuildsPerType = 24;
    // Keyed by level type. The wilderness is skipped before its entry would be made, so the size
    // of the map at the end is the number of types that were really built.
    std::map<int, int> builds;
    int seed = 0;
    for (int layout = 1; layout <= 6; ++layout) {
        for (int b = 0; b < kDungeonBranches; ++b)
            for (int l = 0; l < kDungeonLevels; ++l) {
                // The table is laid out afresh before each level, with the same layout seed, so
                // nothing an earlier build changed in the records or left among the inhabitants
                // reaches the next one.
                ClearPlayerRecord();
                ResetDungeonInhabitants();
                ResetRandomIndices();
                SeedRandomState(layout);
                InitializeDungeon();
                const LevelRecord& rec = LevelRecordAt(l, b);
                // Records with a negative depth are no levels. The second condition passes over
                // level 8 of the mazes whenever it is not the labyrinth's centre.
                if (rec.depth < 0 || (l == 8 && b == kBranchMazes && rec.linfo != kLevelTypeLabyrinthCentre)) continue;
                const int t = rec.linfo;
                if (t == kLevelTypeWilderness || builds[t] >= kBuildsPerType) continue;
                ++builds[t];
                Player.mdl = l;
                Player.sdl = b;
                // The value runs through 1 to 30 and starts again: seed 0 gives 1, seed 29 gives
                // 30 and seed 30 gives 1.
                Player.pcl = 1 + seed % 30;
                // Keys left from the build before are dropped first, so each build starts with the
                // same queue of spaces.
                ClearKeyQueue();
                QueueKeys("      ");
                ResetRandomIndices();
                // Seeding again separates the build from the layout. The counter goes up for each
                // level built, so two levels of one run never share a seed: the first uses 1001,
                // the next 1002. The trace prints the number needed to repeat a failure.
                SeedRandomState(1000 + ++seed);
                SCOPED_TRACE(testing::Message() << size.cols << "x" << size.rows << " level " << l << "/" << b
                                                << " type " << t << " seed " << 1000 + seed);
                // A fatal error inside the builder is caught and fails the test with its trace,
                // instead of ending the test program.
                ASSERT_FALSE(EndsProgram([] { BuildLevel(); }));
                std::vector<std::string> builderFaults = BuilderFaults();
                // Some builders place the inhabitants themselves; calling PopulateLevel for those
                // would populate the level twice.
                if (!BuilderPopulatesLevel(t)) {
                    ASSERT_FALSE(EndsProgram([] { PopulateLevel(CurrentDepth()); }));
                }
                std::vector<std::string> faults = LevelFaults();
                faults.insert(faults.end(), builderFaults.begin(), builderFaults.end());
                std::string text;
                for (const std::string& f : faults) text += f + "\n";
                EXPECT_TRUE(faults.empty()) << text << DumpTiles();
                // Stops at the first faulty level, so the output holds one map and not hundreds.
                if (HasFailure()) return;
            }
    }
    // Every type of the table was built.
    EXPECT_GE(builds.size(), 80u);
}

// The last argument names each case from its size, such as 77x25. The names must differ from one
// another and may hold no spaces or punctuation, so a size listed twice would not be accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, SpecialLevelsTest,
                         ::testing::Values(ScreenSize{25, 77}, ScreenSize{25, 80}, ScreenSize{30, 100}, ScreenSize{56, 96},
                                           ScreenSize{60, 127}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
}  // namespace varn::test
