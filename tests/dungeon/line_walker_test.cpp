// The line walker on small fixture maps: which squares a line visits, in
// which direction, and why it ends.
#include "dungeon/line_walker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"

namespace varn::test {
namespace {

// Directions count clockwise from north in eighths of a turn, with y growing downwards, so the
// visits below also show 3 for southeast and 5 for southwest.
constexpr int kNorth = 0, kNorthEast = 1, kEast = 2, kWest = 6;

// Turns an end into a word, so that a failed comparison is readable. The test compares these words
// and not the enum values, so each LineEnd needs a text of its own: two ends that both fell
// through to "?" would pass as equal.
const char* EndName(LineEnd end) {
    switch (end) {
        case LineEnd::Range: return "range";
        case LineEnd::Edge: return "edge";
        case LineEnd::Target: return "target";
        case LineEnd::Door: return "door";
        case LineEnd::Stopped: return "stopped";
    }
    return "?";
}

class LineWalkerTest : public DungeonTest {};

// The rows are laid at the top left ('#' wall, '.' floor, '+' door, ' '
// rock); 'S' is the start and 'T' the target (the start without one), both
// floor, and 'x' a floor square on which the visitor stops the line. Each visit shows as
// "x,y/direction" for lines in a direction and "x,y" for the others.
TEST_F(LineWalkerTest, SquaresVisitedAndWhyTheLineEnds) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        LineAim aim;
        // The rows that aim at a target pass direction 0, which would be north, yet their squares
        // follow the target. The range counts steps, not visits.
        int direction, range;
        LineWalls walls;
        LineTurn turn;
        const char* visits;
        LineEnd end;
    };
    // A wall square costs a step even when the visitor is not shown it. From x = 3 with range 5
    // the line goes to 4, 5, the wall at 6, then back over 5 and 4: Turn shows all five, the wall
    // already with the new direction 6, while TurnOrEnd shows four. Glancing northeast off the top
    // wall, the line goes from (2,1) to the wall square (2,0) instead of (3,0) and on southeast;
    // in the corner it touches (3,0) and returns southwest.
    const Case cases[] = {
        {"straight east for its range", {"#######", "#S....#", "#######"}, LineAim::Direction, kEast, 3,
         LineWalls::Visit, LineTurn::Glance, "2,1/2 3,1/2 4,1/2", LineEnd::Range},
        {"diagonal", {"#####", "#...#", "#...#", "#S..#", "#####"}, LineAim::Direction, kNorthEast, 2,
         LineWalls::Visit, LineTurn::Glance, "2,2/1 3,1/1", LineEnd::Range},
        {"walls and the rock beyond are seen by a line that leaves them to its visitor", {"#####", "#S..#", "#####"},
         LineAim::Direction, kEast, 5, LineWalls::Visit, LineTurn::Glance, "2,1/2 3,1/2 4,1/2 5,1/2 6,1/2",
         LineEnd::Range},
        {"turned straight back, the wall square seen", {"#######", "#..S..#", "#######"}, LineAim::Direction, kEast,
         5, LineWalls::Turn, LineTurn::Glance, "4,1/2 5,1/2 6,1/6 5,1/6 4,1/6", LineEnd::Range},
        {"turned straight back, the wall unseen", {"#######", "#..S..#", "#######"}, LineAim::Direction, kEast, 5,
         LineWalls::TurnOrEnd, LineTurn::Glance, "4,1/2 5,1/2 5,1/6 4,1/6", LineEnd::Range},
        {"glancing off a straight wall onto the wall's square", {"#######", "#.....#", "#S....#", "#######"},
         LineAim::Direction, kNorthEast, 4, LineWalls::Turn, LineTurn::Glance, "2,1/1 2,0/3 3,1/3 4,2/3",
         LineEnd::Range},
        {"into a corner: straight back", {"####", "#..#", "#S.#", "####"}, LineAim::Direction, kNorthEast, 4,
         LineWalls::Turn, LineTurn::Glance, "2,1/1 3,0/5 2,1/5 1,2/5", LineEnd::Range},
        {"the ray's rule: straight back from a straight wall too", {"#######", "#.....#", "#S....#", "#######"},
         LineAim::Direction, kNorthEast, 4, LineWalls::TurnOrEnd, LineTurn::Back, "2,1/1 2,1/5 1,2/5",
         LineEnd::Range},
        {"a closed door ends it unseen", {"#######", "#S.+..#", "#######"}, LineAim::Direction, kEast, 6,
         LineWalls::TurnOrEnd, LineTurn::Glance, "2,1/2", LineEnd::Door},
        {"the map's edge ends it before a square off the map", {"S.."}, LineAim::Direction, kNorth, 5,
         LineWalls::Turn, LineTurn::Glance, "", LineEnd::Edge},
        {"range 0 steps nowhere", {"#####", "#S..#", "#####"}, LineAim::Direction, kEast, 0, LineWalls::Visit,
         LineTurn::Glance, "", LineEnd::Range},
        {"range 1 steps once", {"#####", "#S..#", "#####"}, LineAim::Direction, kEast, 1, LineWalls::Visit,
         LineTurn::Glance, "2,1/2", LineEnd::Range},
        {"the own square once", {"#####", "#S..#", "#####"}, LineAim::Direction, DirectionSelf, 9, LineWalls::Visit,
         LineTurn::Glance, "1,1/-2", LineEnd::Range},
        {"the visitor stops it", {"#######", "#S.x..#", "#######"}, LineAim::Direction, kEast, 5, LineWalls::Visit,
         LineTurn::Glance, "2,1/2 3,1/2", LineEnd::Stopped},
        {"along the line to a target and on past it", {"#########", "#S......#", "#....T..#", "#########"},
         LineAim::Line, 0, 6, LineWalls::Visit, LineTurn::Glance, "2,1 3,1 4,2 5,2 6,2 7,2", LineEnd::Range},
        {"a line to its own start goes nowhere", {"###", "#S#", "###"}, LineAim::Line, 0, 5, LineWalls::Visit,
         LineTurn::Glance, "", LineEnd::Target},
        {"towards a target diagonally first, ending there", {"#########", "#S......#", "#.......#", "#....T..#",
                                                              "#########"},
         LineAim::Towards, 0, 20, LineWalls::Visit, LineTurn::Glance, "2,2 3,3 4,3 5,3", LineEnd::Target},
    };
    for (const Case& c : cases) {
        // The cases share one level and their maps differ in size, so each starts from a cleared
        // one.
        ClearLevel();
        // A copy, because the case is const and its letters are overwritten with floor below.
        std::vector<std::string> rows = c.rows;
        // -1 stands for a letter that is absent. As a stop square it matches no square of the map,
        // so the visitor then never ends the line.
        int sx = 0, sy = 0, tx = -1, ty = -1, stopX = -1, stopY = -1;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                char& ch = rows[y][x];
                if (ch == 'S') sx = x, sy = y;
                if (ch == 'T') tx = x, ty = y;
                if (ch == 'x') stopX = x, stopY = y;
                // Comes after the three checks above, which could no longer find a letter once it
                // was overwritten.
                if (ch == 'S' || ch == 'T' || ch == 'x') ch = '.';
            }
        LayFixture(rows);
        // This is also how the case of a line to its own start gets its target: it has no 'T', so
        // it ends at once as Target with no visits.
        if (tx < 0) tx = sx, ty = sy;
        const Line line{.x = sx, .y = sy, .direction = c.direction, .targetX = tx, .targetY = ty, .range = c.range,
                        .aim = c.aim, .walls = c.walls, .turn = c.turn};
        std::ostringstream seen;
        // The square is written down before the answer is given, so the square that stops a line
        // is still among its visits: 'x' at (3,1) gives "2,1/2 3,1/2" and Stopped.
        const LineEnd end = WalkLine(line, [&](const LineStep& at) {
            if (seen.tellp() > 0) seen << ' ';
            seen << at.x << ',' << at.y;
            if (c.aim == LineAim::Direction) seen << '/' << at.direction;
            return !(at.x == stopX && at.y == stopY);
        });
        EXPECT_EQ(seen.str(), c.visits) << c.what;
        EXPECT_STREQ(EndName(end), EndName(c.end)) << c.what;
    }
}

// The visitor reads how far the line has come and how far it may go, and may
// turn it itself where a wall should turn it only after it was seen.
TEST_F(LineWalkerTest, TheVisitorCountsAndTurnsTheLine) {
    LayFixture({"#######", "#.....#", "#######"});
    std::ostringstream seen;
    // Aim, walls and turn keep their defaults, with which the line follows its direction and
    // visits the wall at x = 0 without turning by itself.
    const Line line{.x = 3, .y = 1, .direction = kWest, .range = 6};
    // Takes the step by non-const reference, since Turn changes the walk under way.
    const LineEnd end = WalkLine(line, [&](LineStep& at) {
        seen << at.count << ':' << at.x << ',' << at.y << "<-" << at.lastX << ',' << at.lastY << " left " << at.left
             << "; ";
        // The turn acts from the next step on: the wall (0,1) is the third visit, and the fourth
        // is (1,1) again. Count and left add up to the range of 6 at each visit, turned or not.
        if (!IsPassable(at.x, at.y)) at.Turn();
        return true;
    });
    EXPECT_EQ(seen.str(),
              "1:2,1<-3,1 left 5; 2:1,1<-2,1 left 4; 3:0,1<-1,1 left 3; 4:1,1<-0,1 left 2; 5:2,1<-1,1 left 1; "
              "6:3,1<-2,1 left 0; ");
    EXPECT_EQ(end, LineEnd::Range);
}

}  // namespace
}  // namespace varn::test
