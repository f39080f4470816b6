// What a square shows: memory against current sight, colours, the highlight of
// seen squares, the player's sign and the special screens over the map.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/dungeon_services.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "core/helpers.h"
#include "dungeon/map_colors.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "monsters/monster_placement.h"

namespace varn::test {
namespace {

class MapDisplayTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        Player.CurrentAttributes[kPerception] = 15;
    }
    void TearDown() override {
        HighlightMode = 0;
        DungeonTest::TearDown();
    }
};

struct SquareState {
    const char* what;
    int tile;
    bool lit;
    uint8_t known;  // remembered glyph, 0 unknown
    uint8_t colour;
    bool visible, torch;
    char glyph;      // expected
    int shownColour;  // expected
};

TEST_F(MapDisplayTest, ShownSquareMixesMemoryAndSight) {
    // Floors are drawn in 7 and doors in 6 now; a remembered 3, 4 or 5 shows
    // where memory is used.
    const SquareState cases[] = {
        {"lit floor, remembered", kTileRoomFloor, true, '.', 3, false, false, '.', 3},
        {"dark floor, remembered, out of light", kTileCorridor, false, '.', 3, false, false, ' ', 7},
        {"dark floor in the torch light", kTileCorridor, false, ':', 3, false, true, '.', 7},
        {"wall, remembered", kTileRoomWall, true, '#', 5, false, false, '#', 5},
        {"seen lit floor never remembered", kTileRoomFloor, true, 0, 0, true, false, '#', 7},
        {"door out of the light: memory", kTileClosedDoor, true, '/', 4, false, false, '/', 4},
        {"lit door in the torch light: memory", kTileClosedDoor, true, '/', 4, false, true, '/', 4},
        {"unlit door in the torch light: as it is", kTileClosedDoor, false, '/', 4, false, true, '+', 6},
        {"unknown rock", kTileRock, true, 0, 0, false, false, ' ', 7},
    };
    PlaceTile(10, 5, kTileRoomFloor);  // a floor beside, so that rock shows
    for (const SquareState& c : cases) {
        ClearVisibilityMaps();
        PlaceTile(10, 6, c.tile);
        LevelMap.FlagMap[SquareIndex(10, 6)] = c.lit ? kMapFlagLit : 0;
        LevelMap.KnowledgeMap[SquareIndex(10, 6)] = c.known;
        LevelMap.ColorMap[SquareIndex(10, 6)] = c.colour;
        LevelMap.VisibilityMap[SquareIndex(10, 6)] = c.visible;
        LevelMap.TorchLightMap[SquareIndex(10, 6)] = c.torch;
        EXPECT_EQ(ShownGlyphAt(10, 6), c.glyph) << c.what;
        EXPECT_EQ(ShownColorAt(10, 6), c.shownColour) << c.what;
        DrawCell(10, 6);
        EXPECT_EQ(VirtualCharAt(10, 8), c.glyph) << c.what;
        EXPECT_EQ(VirtualColourAt(10, 8), c.shownColour) << c.what;
    }
    EXPECT_EQ(ShownGlyphAt(-1, 6), ' ');
    EXPECT_EQ(ShownColorAt(MapWidth(), 6), 7);
}

TEST_F(MapDisplayTest, SeenSquaresAreHighlightedAndThePlayerIsDrawnOverAll) {
    LayFixture({"", " #####", " #...#", " #...#", " #####"});
    Player.pcx = Player.LastPlayerX = 3;
    Player.pcy = Player.LastPlayerY = 2;
    HighlightMode = 1;
    UpdateFieldOfView();
    RedrawMap();
    EXPECT_EQ(ScreenRow(4), " #.@.#");
    EXPECT_EQ(VirtualCellAt(3, 4).colour, PCColor());
    EXPECT_EQ(VirtualCellAt(2, 4).inverse, 1);  // seen: highlighted
    EXPECT_EQ(VirtualCellAt(7, 4).inverse, 0);  // rock out of sight
    EXPECT_EQ(VirtualCellAt(3, 4).inverse, 1);  // his own square is seen too
    // Drawing under the player shows the floor; the player's square is back after.
    DrawCellUnderPlayer();
    EXPECT_EQ(VirtualCharAt(3, 4), '.');
    EXPECT_EQ(Player.pcx, 3);
    DrawPlayerCell();
    EXPECT_EQ(VirtualCharAt(3, 4), '@');
    // Without highlight mode nothing is highlighted.
    HighlightMode = 0;
    RedrawMap();
    EXPECT_EQ(VirtualCellAt(2, 4).inverse, 0);
    // Flights are drawn only where the player sees.
    DrawCharAtMapCell(4, 2, '*');
    DrawCharAtMapCell(4, 10, '*');
    EXPECT_EQ(VirtualCharAt(4, 4), '*');
    EXPECT_EQ(VirtualCharAt(4, 12), ' ');
}

TEST_F(MapDisplayTest, SpecialScreensCoverOnlyTheMapArea) {
    PrintMessage("%s", "A message stays.");
    ShowChaosScreen(1);
    const int cx = MapWidth() / 2, cy = MapHeight() / 2;
    EXPECT_EQ(VirtualCharAt(cx, cy + 2), '@');
    EXPECT_EQ(Player.pcx, 1);  // the real position is back
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (Distance(x, y, cx, cy) < 20 && (x != cx || y != cy)) {
                EXPECT_EQ(VirtualCharAt(x, y + 2), ' ') << x << "," << y;
            }
        }
    EXPECT_NE(VirtualRowText(2).find_first_not_of(' '), std::string::npos);  // noise outside the hole
    BlankMapArea();
    for (int y = 0; y < MapHeight(); ++y) EXPECT_EQ(ScreenRow(y + 2), "") << y;
    EXPECT_EQ(ScreenRow(0).rfind("A message stays.", 0), 0u);
}

// The first monster type that hides as an item.
int MimicType() {
    for (int t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (MonsterTypeRow(t).specialDefenses & kDefenseMimic) return t;
    return -1;
}

TEST_F(MapDisplayTest, MonstersAndItemsShowByWhatHidesWhat) {
    // A lit room with a dark corridor leading off it to the east.
    LayFixture({"", " #######", " #.....#", " #.....+,,,,,", " #.....#", " #######"});
    constexpr int kGoblin = 0, kTorch = 283;
    const int mimic = MimicType();
    ASSERT_GE(mimic, 0);
    Player.pcx = Player.LastPlayerX = 2;
    Player.pcy = Player.LastPlayerY = 2;
    ASSERT_GE(CreateMonsterOnSquare(kGoblin, 4, 2, kAttitudeStandard), 0);
    PlaceNewItem(kTorch, 5, 2);
    PlaceNewItem(kTorch, 6, 4);
    ASSERT_GE(CreateMonsterOnSquare(kGoblin, 6, 4, kAttitudeStandard), 0);  // stands on the torch
    ASSERT_GE(CreateMonsterOnSquare(mimic, 3, 4, kAttitudeAmbushing), 0);
    PlaceNewItem(kTorch, 10, 3);                                        // dark corridor
    ASSERT_GE(CreateMonsterOnSquare(kGoblin, 11, 3, kAttitudeStandard), 0);  // dark corridor
    // Creating an occupied square or a type out of range makes nothing.
    EXPECT_EQ(CreateMonsterOnSquare(kGoblin, 4, 2, kAttitudeStandard), -1);
    EXPECT_EQ(CreateMonsterOnSquare(NUM_MONSTER_TYPES, 5, 3, kAttitudeStandard), -1);
    EXPECT_FALSE(MonsterAt(5, 3));
    UpdateFieldOfView();
    RedrawMap();
    const char goblin = static_cast<char>(MonsterTypeSymbol(kGoblin));
    const char torch = ItemGlyph(ListItem(ItemsAt(5, 2), 0));
    ASSERT_NE(goblin, torch);
    const struct {
        const char* what;
        int x, y;
        char glyph;
        int colour;
    } cases[] = {
        {"seen monster", 4, 2, goblin, MonsterTypeColour(kGoblin)},
        {"item on lit floor", 5, 2, torch, ItemColor(5, 2)},
        {"monster over an item", 6, 4, goblin, MonsterTypeColour(kGoblin)},
        {"hiding mimic", 3, 4, static_cast<char>(MimicSymbolAt(3, 4)), FixedColorAt(3, 4)},
        {"item on dark floor out of the light", 10, 3, ' ', 7},
        {"monster on dark floor out of the light", 11, 3, ' ', 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualCharAt(c.x, c.y + 2), c.glyph) << c.what;
        EXPECT_EQ(VirtualColourAt(c.x, c.y + 2), c.colour) << c.what;
    }
    // Memory records the square without its monster: the torch under the goblin.
    EXPECT_EQ(CellGlyph(6, 4, DetectMode::Off), torch);
    EXPECT_EQ(LevelMap.KnowledgeMap[SquareIndex(6, 4)], static_cast<uint8_t>(torch));
    // The goblin leaves: its square shows the floor again, the other the torch.
    DeleteAllMonsters();
    EXPECT_FALSE(MonsterAt(4, 2));
    DrawCell(4, 2);
    DrawCell(6, 4);
    EXPECT_EQ(VirtualCharAt(4, 4), '.');
    EXPECT_EQ(VirtualCharAt(6, 6), torch);
    // A blind player sees neither the torch anew nor monsters.
    ASSERT_GE(CreateMonsterOnSquare(kGoblin, 4, 2, kAttitudeStandard), 0);
    AddBlindnessTimer(5);
    DrawCell(4, 2);
    EXPECT_EQ(VirtualCharAt(4, 4), '.');
}

}  // namespace
}  // namespace varn::test
