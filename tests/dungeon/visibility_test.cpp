// Sight, light and memory on small hand-made maps, read back through the maps
// and through the virtual screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "player/conditions.h"
#include "core/core_services.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/pty_screen.h"

namespace varn::test {
namespace {

class SightTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        SetUpPlayer();
    }
    void SetUpPlayer() {
        HoldLitTorch(false);
        // Keen eyes: a sight range of 12 on an ordinary level, radius 13.
        Player.CurrentAttributes[kPerception] = 15;
    }
    void TearDown() override {
        HighlightMode = 0;
        DungeonTest::TearDown();
    }
    // Lays the rows as the builder would, so that nothing is learnt meanwhile.
    void Lay(const std::vector<std::string>& rows) {
        BuildingLevel = 1;
        LayFixture(rows);
        BuildingLevel = 0;
    }
    void PutPlayer(int x, int y) {
        Player.pcx = x;
        Player.pcy = y;
        Player.LastPlayerX = x;
        Player.LastPlayerY = y;
    }
    // One step as the moving code takes it: new square, sight, both squares
    // redrawn, and the update that shows what the sight marked.
    void StepPlayer(int x, int y) {
        const int ox = Player.pcx, oy = Player.pcy;
        Player.LastPlayerX = ox;
        Player.LastPlayerY = oy;
        Player.pcx = x;
        Player.pcy = y;
        UpdateFieldOfView();
        DrawCell(ox, oy);
        DrawPlayerCell();
        ShowMarkedChanges();
    }
};

// One character per square of the top-left w x h corner: 'V' seen by its own
// light, 't' reached by the torch only, 'B' both, '-' neither.
std::string SightDump(int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool v = IsVisible(x, y), t = IsTorchLit(x, y);
            out += v && t ? 'B' : v ? 'V' : t ? 't' : '-';
        }
        out += '\n';
    }
    return out;
}

// The remembered glyphs of the corner, '?' for a square not known.
std::string MemoryDump(int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            out += IsPlaceKnown(x, y) ? static_cast<char>(LevelMap.KnowledgeMap[SquareIndex(x, y)]) : '?';
        out += '\n';
    }
    return out;
}

// What the screen shows of the corner (map row y is screen row y + 2) once
// the squares marked so far are drawn.
std::string ScreenDump(int w, int h) {
    ShowMarkedChanges();
    std::string out;
    for (int y = 0; y < h; ++y) out += VirtualRowText(y + 2).substr(0, static_cast<size_t>(w)) + "\n";
    return out;
}

// A lit room with a pillar, a door and a dark corridor that turns south.
const std::vector<std::string> kRoomAndCorridor = {
    "                    ",
    " ###########        ",
    " #.........#        ",
    " #...#.....+,,,,,,, ",
    " #.........#      , ",
    " ###########      , ",
    "                    ",
};

TEST_F(SightTest, LitRoomIsSeenThroughSeenFloorWithinTheRadius) {
    Lay(kRoomAndCorridor);
    PutPlayer(3, 3);
    UpdateFieldOfView();
    // The radius is 13 in doubled distance: (9, 1) at 14 is out of it. The
    // pillar hides the row behind it; the door stops sight; the dark corridor
    // and the rock behind the walls stay unseen.
    EXPECT_EQ(SightDump(20, 7),
              "--------------------\n"
              "-VVVVVVVV-----------\n"
              "-VVVVVVVVV----------\n"
              "-VVVVV--------------\n"
              "-VVVVVVVVV----------\n"
              "-VVVVVVVV-----------\n"
              "--------------------\n");
    EXPECT_EQ(MemoryDump(20, 7),
              "????????????????????\n"
              "?########???????????\n"
              "?#........??????????\n"
              "?#...#??????????????\n"
              "?#........??????????\n"
              "?########???????????\n"
              "????????????????????\n");
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              " ########           \n"
              " #........          \n"
              " #.@.#              \n"
              " #........          \n"
              " ########           \n"
              "                    \n");
    EXPECT_EQ(SightState[0], 1);
    EXPECT_EQ(SightState[1], 13);
}

TEST_F(SightTest, OnlyABurningLightSourceGivesLight) {
    Lay(kRoomAndCorridor);
    PutPlayer(14, 3);
    const struct {
        int slot, type, lit;
        bool light;
    } cases[] = {
        {kSlotLeftHand, 283, 0, false},  // a torch not lit
        {kSlotLeftHand, 283, 1, true},
        {kSlotTool, 283, 1, true},
        {kSlotBody, 283, 1, false},      // not held where it can light the way
        {kSlotTool, 59, -1, true},       // an everburning torch lights itself when held
        {kSlotNeck, 349, 0, true},       // the amulet of light needs no flame
    };
    for (const auto& c : cases) {
        Item* item = CreateItem(c.type);
        PutItemAtBodyPart(c.slot, item);
        if (c.lit >= 0) item->lit = c.lit;
        UpdateFieldOfView();
        EXPECT_EQ(PlayerHasLight != 0, c.light) << c.type << " in slot " << c.slot;
        EXPECT_EQ(IsTorchLit(15, 3), c.light) << c.type << " in slot " << c.slot;
        DeleteItemAtBodyPart(c.slot);
    }
}

TEST_F(SightTest, TorchLightsTheCorridorFloorAndShowsItsWalls) {
    Lay(kRoomAndCorridor);
    HoldLitTorch(true);
    PutPlayer(14, 3);
    UpdateFieldOfView();
    // Floor only torch-lit, rock and door seen; (18, 5) is not reached because
    // a square nearer in x than in y looks sideways first, and (17, 5) is rock.
    EXPECT_EQ(SightDump(20, 7),
              "--------------------\n"
              "--------------------\n"
              "-----------VVVVVVVVV\n"
              "-----------VtttttttV\n"
              "-----------VVVVVVVtV\n"
              "-------------------V\n"
              "--------------------\n");
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              "                    \n"
              "           #########\n"
              "           +..@....#\n"
              "           #######.#\n"
              "                   #\n"
              "                    \n");
    // Walking on round the corner brings the rest of the corridor into the light.
    StepPlayer(15, 3);
    StepPlayer(16, 3);
    StepPlayer(17, 3);
    StepPlayer(18, 3);
    StepPlayer(18, 4);
    EXPECT_TRUE(IsTorchLit(18, 5));
    EXPECT_FALSE(IsVisible(18, 5));
    EXPECT_TRUE(IsVisible(17, 5));
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              "                    \n"
              "           #########\n"
              "           +.......#\n"
              "           #######@#\n"
              "                 #.#\n"
              "                 ###\n");
}

TEST_F(SightTest, InTheDarkWithoutLightOnlyTheNeighboursCount) {
    Lay(kRoomAndCorridor);
    PutPlayer(14, 3);
    UpdateFieldOfView();
    DrawPlayerCell();
    EXPECT_EQ(SightState[0], 0);
    EXPECT_EQ(SightDump(20, 7),
              "--------------------\n"
              "--------------------\n"
              "-------------VVV----\n"
              "--------------------\n"
              "-------------VVV----\n"
              "--------------------\n"
              "--------------------\n");
    EXPECT_EQ(ScreenDump(20, 7).substr(3 * 21, 21), "              @     \n");
    // Next to the door: the door is felt and seen, the lit room behind it not.
    StepPlayer(12, 3);
    EXPECT_TRUE(IsVisible(11, 3));
    EXPECT_FALSE(IsVisible(10, 3));
    EXPECT_EQ(VirtualRowText(5).substr(10, 4), " +@ ");
}

TEST_F(SightTest, MemoryKeepsWallsAndLitFloorButDarkFloorGoesBlank) {
    Lay(kRoomAndCorridor);
    PutPlayer(3, 3);
    UpdateFieldOfView();
    HoldLitTorch(true);
    for (int x = 4; x <= 18; ++x) {
        if (x == 5) continue;  // the pillar
        StepPlayer(x, x == 4 ? 2 : 3);
    }
    StepPlayer(18, 4);
    StepPlayer(18, 5);
    // Far from the room now: its floor is lit and remembered, so it still
    // shows; the corridor behind the torch keeps its knowledge byte but shows
    // blank; walls and the door stay drawn. (17, 3) is still reached
    // diagonally through (18, 4); (16, 3) is not.
    EXPECT_TRUE(IsPlaceKnown(12, 3));
    EXPECT_FALSE(IsTorchLit(12, 3));
    EXPECT_EQ(LevelMap.KnowledgeMap[SquareIndex(12, 3)], '.');
    EXPECT_EQ(ShownGlyphAt(12, 3), ' ');
    EXPECT_EQ(ShownGlyphAt(3, 3), '.');
    EXPECT_EQ(ShownGlyphAt(11, 3), '+');
    // Remembered squares keep the colours they were seen in: walls 8, the
    // and the pillar 8, the lit floor 7, the door 6; the dark floor behind
    // the torch shows a blank in 7.
    EXPECT_EQ(RowColours(1, 5, 12), "877787777767");
    EXPECT_EQ(LevelMap.ColorMap[SquareIndex(1, 3)], 8);
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              " ###########        \n"
              " #.........#########\n"
              " #...#.....+     ..#\n"
              " #.........#######.#\n"
              " ###########     #@#\n"
              "                 ###\n");
}

// Folds the sight maps, the memory and the whole screen into a running hash.
uint64_t FoldState(uint64_t h) {
    auto add = [&h](const uint8_t* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const size_t n = static_cast<size_t>(MapWidth() * MapHeight());
    add(LevelMap.VisibilityMap, n);
    add(LevelMap.TorchLightMap, n);
    add(LevelMap.OldVisibilityMap, n);
    add(LevelMap.OldTorchLightMap, n);
    add(LevelMap.KnowledgeMap, n);
    add(LevelMap.ColorMap, n);
    for (int y = 0; y < VirtualRows(); ++y)
        for (int x = 0; x < VirtualCols(); ++x) {
            const VirtualCell c = VirtualCellAt(x, y);
            const uint8_t cell[3] = {c.character, c.colour, c.inverse};
            add(cell, 3);
        }
    const uint8_t state[2] = {static_cast<uint8_t>(SightState[0]), static_cast<uint8_t>(SightState[1])};
    add(state, 2);
    return h;
}

// A walk through lit and dark rooms and corridors, with and without a torch,
// with a jump, a blind spell and whole-map redraws; `after` is called after
// every update with the number of the step. The torch is a real one in the
// hand, so it also widens the sight range while it burns.
class SightWalkTest : public SightTest {
protected:
    template <typename After>
    void Walk(After after) {
        HighlightMode = 1;
        Lay({
            "",
            " ###########               ##########",
            " #.........#     ,,,,,,,,,,+dddddddd#         ###############",
            " #...#.....+,,,,,,       , #dddd#ddd#         #.............#",
            " #.........#      ,      , #dddddddd#,,,,,,,,,/......#......#",
            " ####+######      ,      , ##########         #.............#",
            "     ,            ,,,,,,,,,,,,,,,,,,,,,,,,,,,,,+.............#",
            "     ,,,,,,,,,,,,,,                           ###############",
        });
        PlaceTile(46, 4, kTileOpenDoor);
        PlaceTile(11, 3, kTileOpenDoor);
        PlaceTile(27, 2, kTileBrokenDoor);
        PlaceFeature(50, 5, kFeatureStairsDown);
        struct Step { int x, y, light; };
        const Step walk[] = {
            {3, 3, 0},  {4, 3, 0},  {6, 2, 0},  {9, 3, 0},  {10, 3, 0}, {11, 3, 0}, {12, 3, 1}, {14, 3, 1},
            {16, 3, 1}, {18, 4, 1}, {18, 5, 1}, {18, 6, 1}, {22, 6, 0}, {25, 6, 1}, {25, 3, 1}, {26, 2, 1},
            {27, 2, 1}, {29, 3, 1}, {33, 4, 1}, {37, 4, 1}, {42, 4, 0}, {46, 4, 0}, {47, 4, 0}, {48, 4, 0},
            {52, 3, 0}, {55, 5, 1}, {50, 5, 1}, {5, 6, 1},  {5, 7, 1},  {10, 7, 0},
        };
        const int steps = static_cast<int>(sizeof walk / sizeof walk[0]);
        int px = walk[0].x, py = walk[0].y;
        PutPlayer(px, py);
        for (int k = 0; k < steps; ++k) {
            const Step& s = walk[k];
            HoldLitTorch(s.light != 0);
            Player.LastPlayerX = px;
            Player.LastPlayerY = py;
            Player.pcx = s.x;
            Player.pcy = s.y;
            if (k == 20) Player.RedoView = 1;
            if (k == 24) ForceFullSightRedraw();
            UpdateFieldOfView();
            DrawCell(px, py);
            DrawPlayerCell();
            ShowMarkedChanges();
            after(k);
            px = s.x;
            py = s.y;
        }
        AddBlindnessTimer(5);
        UpdateFieldOfView();
        ShowMarkedChanges();
        after(steps);
    }
};

// The hash pins every map byte and screen cell after every update, so that a
// faster sight update can be checked against this one.
TEST_F(SightWalkTest, AWalkThroughTheLevelKeepsItsResults) {
    uint64_t h = 1469598103934665603ull;
    Walk([&h](int) { h = FoldState(h); });
    EXPECT_EQ(h, 7690953323653199268ull);
}

// The real terminal leaves alone the squares that already show what they
// would be drawn with; that must never leave one showing something else,
// even where the screen or the memory was changed behind the map's back.
TEST_F(SightWalkTest, TheRealTerminalShowsEveryStepAsTheVirtualOneDoes) {
    // Behind the map's back: a remembered wall changes its colour, one its
    // glyph, and a character is written over a wall without the map. A whole
    // redraw over a drawn map leaves the cursor where drawing every square
    // leaves it.
    std::vector<std::pair<int, int>> cursors;
    auto meddle = [&cursors](int k) {
        if (k == 3) LevelMap.ColorMap[SquareIndex(1, 1)] = 12;
        if (k == 9) LevelMap.KnowledgeMap[SquareIndex(1, 4)] = '%';
        if (k == 14) {
            MoveCursorToMap(20, 5);
            PutChar('X');
        }
        if (k == 17) {
            DrawAllCells();
            cursors.emplace_back(CursorColumn(), CursorRow());
            MoveCursor(0, 0);
            DrawAllCells();
            cursors.emplace_back(CursorColumn(), CursorRow());
        }
    };
    std::vector<ScreenCellList> virtualScreens;
    Walk([&](int k) {
        virtualScreens.push_back(ScreenCells());
        meddle(k);
    });
    // The same walk again from the same start, on the real terminal.
    CloseVirtualScreen();
    PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    ResetPrinterState();
    OpenScreen();
    InitializeColors();
    ASSERT_NE(ColoursAvailable, 0);
    SetColor(7);
    ResetDungeonInhabitants();
    ClearPlayerRecord();
    ResetRandomIndices();
    SeedRandomState(4242);
    InitializeMapper();
    ClearLevel();
    ResetDungeonInhabitants();
    SightTest::SetUpPlayer();
    size_t checked = 0;
    Walk([&](int k) {
        ASSERT_LT(static_cast<size_t>(k), virtualScreens.size());
        EXPECT_EQ(CellDifferences(ScreenCells(), virtualScreens[static_cast<size_t>(k)]), "") << "after step " << k;
        ++checked;
        meddle(k);
    });
    EXPECT_EQ(checked, virtualScreens.size());
    ASSERT_EQ(cursors.size(), 4u);
    EXPECT_EQ(cursors[0], cursors[1]);
    EXPECT_EQ(cursors[2], cursors[3]);
}

TEST_F(SightTest, LightingDarkeningForgettingAndLearning) {
    Lay(kRoomAndCorridor);
    PutPlayer(4, 3);
    UpdateFieldOfView();
    // Darkening unlights the floor within the radius; walls and doors keep their light.
    ChangeAreaLight(4, 0);
    EXPECT_FALSE(IsLit(4, 2));
    EXPECT_FALSE(IsLit(6, 3));
    EXPECT_TRUE(IsLit(1, 3));   // the wall
    EXPECT_TRUE(IsLit(10, 3));  // floor beyond the radius
    EXPECT_EQ(SightState[0], 0);  // the player now stands in the dark
    ChangeAreaLight(4, 1);
    EXPECT_TRUE(IsLit(4, 2));
    EXPECT_EQ(SightState[0], 1);
    // Forgetting keeps the byte of dark floor only.
    HoldLitTorch(true);
    StepPlayer(12, 3);  // not a real step; sight from the corridor
    ASSERT_TRUE(IsPlaceKnown(13, 3));
    HoldLitTorch(false);
    StepPlayer(4, 3);
    ForgetMap();
    EXPECT_FALSE(IsPlaceKnown(3, 3));   // lit floor
    EXPECT_FALSE(IsPlaceKnown(1, 1));   // wall
    EXPECT_TRUE(IsPlaceKnown(13, 3));   // dark floor, out of the light
    // Learning the whole map records every square that memory can hold: all
    // but dark floor, which would show blank anyway.
    EXPECT_TRUE(ChangeMapKnowledge(MapKnowledgeChange::LearnAll));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 7; ++y) {
            const bool darkFloor = IsPassable(x, y) && !IsLit(x, y);
            if (!darkFloor) {
                EXPECT_TRUE(IsPlaceKnown(x, y)) << x << "," << y;
            }
        }
    EXPECT_FALSE(IsPlaceKnown(18, 5));
    ShowMarkedChanges();
    EXPECT_EQ(VirtualCharAt(10, 5), '.');  // drawn at the update
    // Detection reveals only unknown squares within range.
    ForgetMap();
    MakePlaceKnown(18, 5, 0, DetectMode::Off);
    EXPECT_TRUE(DetectMapCells(6));
    EXPECT_TRUE(IsPlaceKnown(6, 3));
    EXPECT_FALSE(IsPlaceKnown(18, 5));  // doubled distance 28 from (4, 3)
    EXPECT_FALSE(DetectMapCells(6));
}

TEST_F(SightTest, ABlindPlayerSeesAndLearnsNothing) {
    Lay(kRoomAndCorridor);
    PutPlayer(3, 3);
    AddBlindnessTimer(20);
    ASSERT_TRUE(IsBlind());
    UpdateFieldOfView();
    EXPECT_EQ(SightDump(20, 7).find_first_not_of("-\n"), std::string::npos);
    EXPECT_EQ(MemoryDump(20, 7).find_first_not_of("?\n"), std::string::npos);
    EXPECT_FALSE(IsInView(3, 3));
    EXPECT_FALSE(IsInView(5, 3));  // not even a wall next to him
    // The blind player is not drawn as '@'.
    RedrawMap();
    EXPECT_EQ(VirtualCharAt(3, 5), ' ');
}

TEST_F(SightTest, InViewCoversFeltWallsAndSeenSquaresOnly) {
    Lay(kRoomAndCorridor);
    PutPlayer(12, 3);  // dark corridor, no light
    UpdateFieldOfView();
    struct Case { int x, y; bool inView; };
    const Case cases[] = {
        {11, 3, true},   // the door next to him
        {12, 2, true},   // rock next to him
        {13, 3, false},  // dark floor next to him
        {10, 3, false},  // lit room floor out of sight
        {-1, 3, false},  // off the map
    };
    for (const Case& c : cases) EXPECT_EQ(IsInView(c.x, c.y), c.inView) << c.x << "," << c.y;
    BuildingLevel = 1;
    EXPECT_FALSE(IsInView(11, 3));
    BuildingLevel = 0;
}

TEST_F(SightTest, ClearLineNeedsEveryStepPassable) {
    Lay({
        "          ",
        " ........ ",
        " ...#.... ",
        " ........ ",
        " ..+..... ",
        "          ",
    });
    struct Case { int x1, y1, x2, y2; bool clear; };
    const Case cases[] = {
        {1, 1, 8, 1, true},    // along a row of floor
        {1, 2, 8, 2, false},   // through the pillar
        {4, 2, 4, 2, true},    // to the own square, even a wall
        {1, 1, 4, 2, false},   // ending on the wall
        {1, 1, 0, 1, false},   // ending on rock next to the start
        {1, 1, 3, 3, true},    // diagonal over floor
        {1, 4, 5, 4, false},   // a closed door is in the way
        {1, 1, 8, 3, false},   // a slope that steps onto the pillar
        {1, 1, 8, 2, true},    // a shallower one passes above it
        {8, 2, 1, 1, false},   // the way back is another line and meets it
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClearLine(c.x1, c.y1, c.x2, c.y2), c.clear)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

}  // namespace
}  // namespace varn::test
