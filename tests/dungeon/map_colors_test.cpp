/*
 * Checks the colour a map square shows, layer by layer: terrain by tile and level type, then
 * features, items and monsters, and the player's own colour. A test lays tiles, features or
 * monsters on the current level, sets the level type or the turn, and asks for the colour of one
 * layer or of the whole square. The player, the configuration, the item masks and the remembered
 * player colour are global, so the fixture resets state on both sides of a test. Where a colour is
 * drawn at random, the test looks many times and checks the set of permitted values.
 */
#include "dungeon/map_colors.h"

#include <gtest/gtest.h>

#include <vector>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/dungeon_fixture.h"
#include "items/identification.h"
#include "items/item_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "dungeon/visibility.h"
#include "player/player.h"
#include "core/config.h"
#include "support/game_world.h"

namespace varn {
namespace {

// Starts each test on main level 1 with level type -1, the baseline against which the tests set
// the colours of particular level types.
class MapColorsTest : public test::DungeonTest {
protected:
    void SetUp() override {
        test::ResetGameWorld();  // whatever earlier tests left in the world
        DungeonTest::SetUp();
        // PlayerColourByOptionAndCached counts on Colored_PC being unset and no player colour
        // being remembered, while other tests set the option and have the colour worked out.
        DoneConfiguration();
        ResetPCColor();
        Player.mdl = 1;
        Player.sdl = 0;
        SetType(-1);
    }
    // Undoes SetUp in reverse order, with the game world reset last, so that options and monsters
    // do not reach the tests that follow.
    void TearDown() override {
        DoneConfiguration();
        ResetPCColor();
        DungeonTest::TearDown();
        test::ResetGameWorld();
    }
    // Writes to the level table entry that mdl and sdl select, so both must be set before the
    // call.
    static void SetType(int type) { Player.LevelTable[Player.mdl][Player.sdl].linfo = type; }
};

// Two squares pin exact values and the sweep checks the bounds. Zero has to be ruled out
// explicitly because it does occur as a terrain colour, on level type 68.
TEST_F(MapColorsTest, FixedColorIsNeverZero) {
    EXPECT_EQ(FixedColorAt(0, 0), 1);
    EXPECT_EQ(FixedColorAt(1, 1), 6);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 20; ++y) {
            const int c = FixedColorAt(x, y);
            ASSERT_GE(c, 1);
            ASSERT_LE(c, 15);
        }
}

TEST_F(MapColorsTest, TerrainByTileAndLevelType) {
    struct Case {
        int type;
        int tile;
        int colour;
    };
    // Rows with another type than -1 show where the level overrides the tile: a room wall is 8 by
    // default but 4 on type 46 and 14 on type 52, and water goes from 1 to 4 on type 37.
    const std::vector<Case> cases = {
        {-1, kTileRock, 8},       {-1, kTileRoomWall, 8},  {-1, kTileMazeWall, 8},   {46, kTileRoomWall, 4},
        {67, kTileRock, 6},       {52, kTileRoomWall, 14}, {-1, kTileCorridor, 7},   {45, kTileRoomFloor, 12},
        {-1, kTileClosedDoor, 6}, {47, kTileOpenDoor, 8},  {-1, kTileWater, 1},      {37, kTileWater, 4},
        {-1, kTileForest, 2},     {-1, kTilePlain, 10},    {-1, kTileHighCliffs, 15}, {-1, kTileIce, 15},
        {-1, kTileGrass, 10},     {43, kTileGrass, 6},     {-1, kTileUnderwaterCave, 9}, {-1, kTileVolcano, 4},
        {-1, kTileDeepTunnel, 8}, {-1, kTileRoad, 6},      {-1, kTileRuins, 8},      {-1, kTileBrokenDoor, 7},
    };
    for (const Case& c : cases) {
        SetType(c.type);
        PlaceTile(5, 5, c.tile);
        EXPECT_EQ(TerrainColor(5, 5), c.colour) << "tile " << c.tile << " type " << c.type;
    }
}

TEST_F(MapColorsTest, OutsideTheMap) {
    // One square past the right edge, one below the last row and one left of the first column.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{80, 0}, {0, 20}, {-1, 3}}) {
        EXPECT_EQ(TerrainColor(x, y), 12);
        EXPECT_EQ(FeatureColor(x, y), 12);
        EXPECT_EQ(MapColorAt(x, y), 12);
        // Unlike the three calls above, which answer 12, ItemColor ends the program when there is
        // no item to colour. The captures are written x = x because structured bindings cannot be
        // captured by name before C++20.
        EXPECT_TRUE(test::EndsProgram([x = x, y = y] { ItemColor(x, y); }));
    }
    // An empty square has no item colour either.
    EXPECT_TRUE(test::EndsProgram([] { ItemColor(3, 3); }));
}

TEST_F(MapColorsTest, FeatureColours) {
    PlaceTile(4, 4, kTileRoomFloor);
    struct Case {
        int feature;
        int colour;
    };
    for (const Case c : {Case{kFeatureStairsDown, 7}, Case{kFeatureWeb, 7}, Case{kFeatureBeehive, 14},
                         Case{kFeatureGrave, 8}, Case{kFeatureFloweringBush, 2}, Case{kFeatureClotOfFire, 4},
                         Case{kFeatureWhirlwind, 9}, Case{kFeatureSparklingPool, 1}, Case{kFeatureLeverUp, 6},
                         Case{kFeatureTree, 2}, Case{kFeatureHiddenTrap, 7}}) {
        PlaceFeature(4, 4, c.feature);
        EXPECT_EQ(FeatureColor(4, 4), c.colour) << "feature " << c.feature;
        // With no item or monster on the square, the feature decides the colour of the whole
        // square and hides that of the floor.
        EXPECT_EQ(MapColorAt(4, 4), c.colour) << "feature " << c.feature;
    }
    SetType(43);
    PlaceFeature(4, 4, kFeatureTree);
    EXPECT_EQ(FeatureColor(4, 4), 8);
}

TEST_F(MapColorsTest, AltarColourNeedsTheLevelFlag) {
    PlaceTile(4, 4, kTileRoomFloor);
    PlaceFeature(4, 4, kFeatureAltar);
    // A reference, so the changes below act on the level that FeatureColor reads.
    LevelRecord& record = CurrentLevelRecord();
    record.ala = -2000;
    record.LevelFlags = 0;
    EXPECT_EQ(FeatureColor(4, 4), 4);  // a chaotic altar, but no altar flag
    // Once the flag is set, ala decides: -2000 gives 8, 0 gives 7 and 1000 gives 15.
    record.LevelFlags = kLevelHasAltar;
    EXPECT_EQ(FeatureColor(4, 4), 8);
    record.ala = 0;
    EXPECT_EQ(FeatureColor(4, 4), 7);
    record.ala = 1000;
    EXPECT_EQ(FeatureColor(4, 4), 15);
}

TEST_F(MapColorsTest, RandomFeatureColoursStayInTheirRange) {
    PlaceTile(4, 4, kTileRoomFloor);
    PlaceFeature(4, 4, kFeatureSlotMachine);
    // If 7 were one of fifteen equally likely colours, 200 draws would miss it only about once in
    // a million runs.
    for (int k = 0; k < 200; ++k) {
        const int c = FeatureColor(4, 4);
        ASSERT_NE(c, 7);
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 15);
    }
    PlaceFeature(4, 4, kFeatureChaosGate);
    // With WorldSaved set the gate has the fixed colour 8, so one look is enough.
    Player.WorldSaved = 1;
    EXPECT_EQ(FeatureColor(4, 4), 8);
}

TEST_F(MapColorsTest, ShiftingLevels) {
    PlaceTile(4, 4, kTileRoomFloor);
    PlaceTile(5, 4, kTileRoomFloor);
    PlaceFeature(5, 4, kFeatureStairsDown);
    SetType(9);
    // Either colour may come up at each look, so the loop checks membership and not a sequence.
    for (int k = 0; k < 50; ++k) {
        const int c = MapColorAt(4, 4);
        ASSERT_TRUE(c == 12 || c == 4) << c;
    }
    SetType(26);
    for (int k = 0; k < 50; ++k) {
        const int c = TerrainColor(4, 4);
        ASSERT_TRUE(c == 9 || c == 1) << c;
    }
    // Type 84 shimmers only the terrain.
    SetType(84);
    // The stairs keep the 7 they have on an ordinary level, while the bare floor beside them may
    // take any colour from 1 to 15.
    EXPECT_EQ(FeatureColor(5, 4), 7);
    for (int k = 0; k < 50; ++k) {
        const int c = TerrainColor(4, 4);
        ASSERT_TRUE(c >= 1 && c <= 15) << c;
    }
}

TEST_F(MapColorsTest, FixedMapBorderTakesTheColourInsideIt) {
    // At 80 x 25 the fixed map's corner is (1, 1), its right column 77.
    SetType(24);
    // Fills the whole map with edge first; done later, it would wipe out the three tiles placed
    // next.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileMapEdge);
    // The three tiles lie one step inside the fixed map's outermost lines: column 2 = 1 + 1,
    // column 76 = 77 - 1 and row 2 = 1 + 1. Each differs in colour, so an answer shows which side
    // was looked at.
    PlaceTile(2, 5, kTileForest);
    PlaceTile(76, 6, kTileWater);
    PlaceTile(30, 2, kTilePlain);
    EXPECT_EQ(TerrainColor(0, 5), 2);   // left of the map: look right
    EXPECT_EQ(TerrainColor(79, 6), 1);  // right of it: look left
    EXPECT_EQ(TerrainColor(30, 0), 10); // above it: look down
    EXPECT_EQ(TerrainColor(0, 0), 6);   // a corner: the level's own colour
    // The corner has no tile beside it to borrow from, so its colour changes with the type alone:
    // 6 on type 24, 0 on type 68 and 4 on type -1.
    SetType(68);
    EXPECT_EQ(TerrainColor(0, 0), 0);
    SetType(-1);
    EXPECT_EQ(TerrainColor(0, 0), 4);
}

TEST_F(MapColorsTest, ItemColours) {
    // A corpse or a figure shows its monster's colour; a type without colour
    // its material's.
    int monster = 0;
    while (MonsterTypeRow(monster).colour < 1 || MonsterTypeRow(monster).colour > 15) ++monster;
    EXPECT_EQ(ColorOfItem(103, monster), MonsterTypeRow(monster).colour);
    EXPECT_EQ(ColorOfItem(648, monster), MonsterTypeRow(monster).colour);
    // Holds only while each type wears its own appearance, since a changed entry in ItemMasks
    // gives the colour of another type. Types 103 and 648 are left out because their colour comes
    // from the monster passed with them.
    for (int t = 0; t < NUM_ITEM_TYPES; ++t) {
        const ItemType& row = ItemTypeRow(t);
        if (t == 103 || t == 648) continue;
        if (row.color == -1) {
            EXPECT_EQ(ColorOfItem(t, 0), MaterialColor(row.material)) << t;
        } else {
            EXPECT_EQ(ColorOfItem(t, 0), row.color) << t;
        }
    }
    const int expected[14] = {7, 7, 6, 6, 10, 15, 15, 6, 6, 14, 8, 7, 7, 0};
    for (int m = 0; m < 14; ++m) EXPECT_EQ(MaterialColor(m), expected[m]) << m;
}

// An item shows the colour of the appearance it wears, not of what it is.
TEST_F(MapColorsTest, ShuffledAppearancesGiveTheirOwnColour) {
    // Looks for two potion types with different colours of their own; with equal colours the
    // exchange below would prove nothing. b is set only after a, so checking b covers both.
    int a = -1, b = -1;
    for (int t = 0; t < NUM_ITEM_TYPES && b < 0; ++t) {
        if (TypeClass(t) != kClassPotion || ItemTypeRow(t).color < 0) continue;
        if (a < 0) {
            a = t;
        } else if (ItemTypeRow(t).color != ItemTypeRow(a).color) {
            b = t;
        }
    }
    ASSERT_GE(b, 0);
    const int32_t saved = ItemMasks[a];
    ItemMasks[a] = b;
    // EXPECT and not ASSERT, so that a failure still reaches the line that puts the mask back.
    EXPECT_EQ(ColorOfItem(a, 0), ItemTypeRow(b).color);
    ItemMasks[a] = saved;
    EXPECT_EQ(ColorOfItem(a, 0), ItemTypeRow(a).color);
}

// The first type whose colour cycles with the game turn.
int FirstCyclingType() {
    for (int t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (MonsterTypeRow(t).colour == kColourCycling) return t;
    return -1;
}

// A corpse or figure of a cycling type follows the turn counter, never a
// random colour; doppelgangers take the player's colour; a special that
// names no type is grey.
TEST_F(MapColorsTest, CorpsesFollowTheirMonsterTypesColourRule) {
    const int cycling = FirstCyclingType();
    ASSERT_GE(cycling, 0);
    SetConfigValue("Colored_PC", "true", 1);
    Player.pcc = kWizard;  // class colour 9, unlike any cycling value below
    // PCColor keeps its first answer, so it is reset once the option and the class are in place.
    ResetPCColor();
    struct Case {
        int special;
        int32_t turn;
        int colour;
    };
    // The cycle is turn % 15 + 1: turn 14 gives 15, turn 15 starts again at 1, turn 22 gives 7 + 1
    // = 8 and turn 151 gives 1 + 1 = 2. The last two rows are the numbers just below and just
    // above the valid types.
    const Case cases[] = {
        {cycling, 0, 1},   {cycling, 14, 15}, {cycling, 15, 1},
        {cycling, 22, 8},  {cycling, 151, 2},
        {kMonsterDoppelganger, 3, 9}, {kMonsterDoppelgangerPrince, 3, 9},
        {-1, 3, 7},        {NUM_MONSTER_TYPES, 3, 7},
    };
    for (const Case& c : cases) {
        Player.pcmov = c.turn;
        for (int type : {103, 648}) {
            // Drawing twice gives the same colour: nothing here is random.
            EXPECT_EQ(ColorOfItem(type, c.special), c.colour) << type << " of " << c.special << " at " << c.turn;
            EXPECT_EQ(ColorOfItem(type, c.special), c.colour) << type << " of " << c.special << " at " << c.turn;
        }
    }
}

TEST_F(MapColorsTest, SeenMonstersOfCyclingTypesAndDoppelgangers) {
    DeleteAllMonsters();
    test::LayFixture({"#######", "#.....#", "#.....#", "#######"});
    Player.pcx = Player.LastPlayerX = 2;
    Player.pcy = Player.LastPlayerY = 1;
    SetConfigValue("Colored_PC", "true", 1);
    Player.pcc = kArcher;  // class colour 2
    ResetPCColor();
    const int cycling = FirstCyclingType();
    ASSERT_GE(cycling, 0);
    struct Case {
        int type;
        int32_t turn;
        int colour;
    };
    // Living monsters follow the same cycle as corpses: turn 20 gives 5 + 1 = 6 and turn 29 gives
    // 14 + 1 = 15. Doppelgangers show the archer's 2 whatever the turn.
    for (const Case c : {Case{cycling, 20, 6}, Case{cycling, 29, 15}, Case{kMonsterDoppelganger, 20, 2},
                         Case{kMonsterDoppelgangerPrince, 7, 2}}) {
        DeleteAllMonsters();
        Monster* m = CreateMonster(c.type);
        ASSERT_NE(m, nullptr);
        m->invisibleTimer = 0;
        m->attitude = 0;
        PutMonsterAt(4, 1, &m);
        // Comes after the monster and the player are in place, since a monster colours its square
        // only when seen.
        UpdateFieldOfView();
        Player.pcmov = c.turn;
        EXPECT_EQ(MapColorAt(4, 1), c.colour) << c.type << " at " << c.turn;
    }
    DeleteAllMonsters();
}

TEST_F(MapColorsTest, MonstersColourTheirSquareOnlyWhenSeenOrWaitingAsItems) {
    DeleteAllMonsters();
    test::LayFixture({"#######", "#.....#", "#.....#", "#######"});
    // The stairs lie under the monster to come, so that their colour 7 can tell an unseen monster
    // from a seen one.
    PlaceFeature(4, 1, kFeatureStairsDown);
    Player.pcx = Player.LastPlayerX = 2;
    Player.pcy = Player.LastPlayerY = 1;
    UpdateFieldOfView();
    // The first ordinary type with a colour of its own, and the first mimic.
    int plain = -1;
    int mimic = -1;
    for (int t = 0; t < NUM_MONSTER_TYPES && (plain < 0 || mimic < 0); ++t) {
        // Whether a type hides is asked of a living monster, so one of each type is made for the
        // question and deleted again.
        Monster* probe = CreateMonster(t);
        const bool hides = MonsterSpecialDefense(probe, 256) != 0;
        const int colour = MonsterTypeRow(t).colour;
        if (hides && mimic < 0) mimic = t;
        // Colour 7 is excluded because it is the colour of the stairs: such a monster would look
        // the same seen and unseen.
        if (!hides && plain < 0 && colour != 17 && colour != 7 && !MonsterTypeIsUnique(t)) plain = t;
        DeleteMonster(&probe);
    }
    ASSERT_GE(plain, 0);
    Monster* m = CreateMonster(plain);
    m->invisibleTimer = 0;
    PutMonsterAt(4, 1, &m);
    UpdateFieldOfView();
    EXPECT_EQ(MapColorAt(4, 1), MonsterTypeRow(plain).colour);
    // Fetched again from the map, since PutMonsterAt was given the address of the old pointer.
    Monster* seen = MonsterMapAt(4, 1);
    ASSERT_NE(seen, nullptr);
    seen->invisibleTimer = 50;
    EXPECT_EQ(MapColorAt(4, 1), 7);  // the stairs show through an unseen monster
    if (mimic >= 0) {
        Monster* hider = CreateMonster(mimic);
        // With this attitude the mimic still waits as an item, so its square shows the colour
        // fixed by its position and not that of its type.
        hider->attitude = 4;
        PutMonsterAt(3, 2, &hider);
        EXPECT_EQ(MapColorAt(3, 2), FixedColorAt(3, 2));
    }
    DeleteAllMonsters();
}

TEST_F(MapColorsTest, PlayerColourByOptionAndCached) {
    Player.pcc = kWizard;
    EXPECT_EQ(PCColor(), 15);  // Colored_PC not set
    // Without this the 15 just remembered would be returned again in spite of the option.
    ResetPCColor();
    SetConfigValue("Colored_PC", "true", 1);
    EXPECT_EQ(PCColor(), 9);
    Player.pcc = kArcher;
    EXPECT_EQ(PCColor(), 9);  // the first answer of the run stays
    ResetPCColor();
    EXPECT_EQ(PCColor(), 2);
}

}  // namespace
}  // namespace varn
