// Sight, light and memory on small hand-made maps, read back through the maps
// and through the virtual screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/map_display.h"
#include "dungeon/visibility.h"
#include "player/conditions.h"
#include "shell/print.h"
#include "shell/virtual_terminal.h"

namespace varn::test {
namespace {

class SightTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        CarriedLightOverride = 0;
    }
    void TearDown() override {
        CarriedLightOverride = -1;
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
    // One step as the moving code takes it: new square, sight, both squares redrawn.
    void StepPlayer(int x, int y) {
        const int ox = Player.pcx, oy = Player.pcy;
        Player.LastPlayerX = ox;
        Player.LastPlayerY = oy;
        Player.pcx = x;
        Player.pcy = y;
        UpdateFieldOfView();
        DrawCell(ox, oy);
        DrawPlayerCell();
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

// What the screen shows of the corner (map row y is screen row y + 2).
std::string ScreenDump(int w, int h) {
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
    // The radius is 15 in doubled distance: (10, 1) at 16 is out of it. The
    // pillar hides the row behind it; the door stops sight; the dark corridor
    // and the rock behind the walls stay unseen.
    EXPECT_EQ(SightDump(20, 7),
              "--------------------\n"
              "-VVVVVVVVV----------\n"
              "-VVVVVVVVVV---------\n"
              "-VVVVV--------------\n"
              "-VVVVVVVVVV---------\n"
              "-VVVVVVVVV----------\n"
              "--------------------\n");
    EXPECT_EQ(MemoryDump(20, 7),
              "????????????????????\n"
              "?#########??????????\n"
              "?#.........?????????\n"
              "?#...#??????????????\n"
              "?#.........?????????\n"
              "?#########??????????\n"
              "????????????????????\n");
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              " #########          \n"
              " #.........         \n"
              " #.@.#              \n"
              " #.........         \n"
              " #########          \n"
              "                    \n");
    EXPECT_EQ(SightState[0], 1);
    EXPECT_EQ(SightState[1], 15);
}

TEST_F(SightTest, TorchLightsTheCorridorFloorAndShowsItsWalls) {
    Lay(kRoomAndCorridor);
    CarriedLightOverride = 1;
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
              "                 #.#\n");
}

TEST_F(SightTest, InTheDarkWithoutLightOnlyTheNeighboursCount) {
    Lay(kRoomAndCorridor);
    PutPlayer(14, 3);
    UpdateFieldOfView();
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
    CarriedLightOverride = 1;
    for (int x = 4; x <= 18; ++x) {
        if (x == 5) continue;  // the pillar
        StepPlayer(x, x == 4 ? 2 : 3);
    }
    StepPlayer(18, 4);
    StepPlayer(18, 5);
    // Far from the room now: its floor is lit and remembered, so it still
    // shows; the corridor behind the torch keeps its knowledge byte but shows
    // blank; its walls stay drawn.
    EXPECT_TRUE(IsPlaceKnown(12, 3));
    EXPECT_FALSE(IsTorchLit(12, 3));
    EXPECT_EQ(LevelMap.KnowledgeMap[SquareIndex(12, 3)], '.');
    EXPECT_EQ(ShownGlyphAt(12, 3), ' ');
    EXPECT_EQ(ShownGlyphAt(3, 3), '.');
    EXPECT_EQ(ShownGlyphAt(11, 3), '+');
    EXPECT_EQ(ScreenDump(20, 7),
              "                    \n"
              " #########          \n"
              " #..........########\n"
              " #...#.....+       #\n"
              " #..........######.#\n"
              " #########         @\n"
              "                   #\n");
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
        {1, 1, 8, 3, true},    // shallow slope passing below the pillar
        {8, 3, 1, 1, true},    // and back
        {1, 3, 8, 1, false},   // the other slope meets the pillar
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClearLine(c.x1, c.y1, c.x2, c.y2), c.clear)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

}  // namespace
}  // namespace varn::test
