// The one walk along a line of squares, for everything that flies or looks
// from one square to another: bolts, beams, breath and their redrawn trails,
// missiles, the improved fireball's flight, the monsters' line tests and
// their view of a target, the clear lines of sight and the targeting path. A
// line starts on a square, goes in a direction or towards a target for at
// most its range, meets walls by its rule, and shows each square it steps on
// to a visitor that says whether it goes on.
#pragma once

#include <cstdint>

#include "core/helpers.h"
#include "dungeon/level_map.h"
#include "dungeon/lines.h"

namespace varn {

// How a line finds its next square.
enum class LineAim : uint8_t {
    Direction,  // one of the eight directions; any other stays on the start square for one visit
    Line,       // along the straight line from the start to the target (StepAlongLine), on past it
    Towards,    // from each square straight or diagonally towards the target, ending there
};

// What the walker does on a square the line cannot pass before the visitor
// sees it.
enum class LineWalls : uint8_t {
    Visit,      // nothing: the visitor sees every square and decides
    TurnOrEnd,  // walls turn the line unseen and closed doors end it; other blocked ground is seen
    Turn,       // every blocked square turns the line, and the visitor sees the square it turned to
};

// How a line in a direction turns off a wall.
enum class LineTurn : uint8_t {
    Glance,  // the bounce rule of BounceBolt: back from walls and corners, glancing off a straight wall
    Back,    // always straight back
};

// Why a walk ended.
enum class LineEnd : uint8_t {
    Range,    // its squares were used up (a range of 0 or less steps on none)
    Edge,     // its next square, or the square it turned to, lies off the map
    Target,   // it stood on its target and could go no nearer (Line: its start was the target)
    Door,     // a closed door ended it (LineWalls::TurnOrEnd)
    Stopped,  // the visitor ended it
};

struct Line {
    int x = 0, y = 0;  // the start, not visited but by a line that goes nowhere
    int direction = DirectionSelf;
    int targetX = 0, targetY = 0;
    int range = 0;  // squares stepped at most
    LineAim aim = LineAim::Direction;
    LineWalls walls = LineWalls::Visit;
    LineTurn turn = LineTurn::Glance;
};

// Where the line stands as the visitor sees it. The visitor may turn it, and
// goes on with the square it turned to.
struct LineStep {
    int x, y;
    int direction;     // the direction of flight, for lines in a direction
    int lastX, lastY;  // the square it stepped from
    int count;         // squares stepped so far, this one included
    int left;          // squares it may still step after this one
    LineTurn turn;
    // Turns the line off the blocked square it stands on by its rule.
    void Turn();
};

// Where a bolt that stepped onto the blocked square (x, y) goes on: straight
// back from orthogonal walls and convex corners, glancing off a straight wall
// when it came diagonally. Fatal for a direction outside 0-7.
void BounceBolt(int x, int y, int direction, int& outX, int& outY, int& outDirection);
// The square stops a bolt: it is not passable (off the map included).
bool IsBoltBlocked(int x, int y);

// Rock and walls turn a bolt; the closed doors swallow it.
inline bool IsWallTileCode(int tile) {
    return tile == kTileRock || tile == kTilePermanentRock || tile == kTileRoomWall || tile == kTilePermanentWall;
}
inline bool IsClosedDoorTileCode(int tile) {
    return tile == kTileLockedDoor || tile == kTileSecretDoor || tile == kTileClosedDoor || tile == kTileTrappedDoor ||
           tile == kTileFoundTrapDoor;
}

// Walks the line: `visit(LineStep&)` is called on every square it steps on
// (on the map) and returns whether the line goes on. Defined here so that the
// visitor of a hot line test is inlined into its walk.
template <class Visit>
LineEnd WalkLine(const Line& line, Visit&& visit) {
    if (line.range <= 0) return LineEnd::Range;
    const bool staysPut = line.aim == LineAim::Direction && (line.direction < 0 || line.direction > 7);
    LineStep at{line.x, line.y, line.direction, line.x, line.y, 0, line.range, line.turn};
    for (;;) {
        int nx = at.x, ny = at.y;
        switch (line.aim) {
            case LineAim::Direction: StepInDirection(at.x, at.y, nx, ny, at.direction); break;
            case LineAim::Line:
                if (line.x == line.targetX && line.y == line.targetY) return LineEnd::Target;
                StepAlongLine(nx, ny, line.x, line.y, line.targetX, line.targetY);
                break;
            case LineAim::Towards:
                if (at.x == line.targetX && at.y == line.targetY) return LineEnd::Target;
                nx += Sign(line.targetX - at.x);
                ny += Sign(line.targetY - at.y);
                break;
        }
        if (!IsOnMap(nx, ny)) return LineEnd::Edge;
        at.lastX = at.x;
        at.lastY = at.y;
        at.x = nx;
        at.y = ny;
        ++at.count;
        --at.left;
        bool seen = true;
        if (line.walls != LineWalls::Visit && !IsPassable(at.x, at.y)) {
            if (line.walls == LineWalls::Turn) {
                at.Turn();
                if (!IsOnMap(at.x, at.y)) return LineEnd::Edge;
            } else if (const int tile = TileAt(at.x, at.y); IsWallTileCode(tile)) {
                at.Turn();
                seen = false;
            } else if (IsClosedDoorTileCode(tile)) {
                return LineEnd::Door;
            }
        }
        if (seen && !visit(at)) return LineEnd::Stopped;
        if (!IsOnMap(at.x, at.y)) return LineEnd::Edge;
        if (staysPut || at.left <= 0) return LineEnd::Range;
    }
}

}  // namespace varn
