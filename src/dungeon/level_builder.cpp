/*
 * Builds the current level from nothing, following the profile of its type. BuildLevel clears the
 * map, monsters and items, lays the ground by a whole-level builder, a fixed map or rooms with
 * tunnels, and then furnishes it and seals the border where the profile calls for it. In the room
 * layout each new room is dug into solid rock and tunnelled to the join point of the room before
 * it, and RejoinCutOffRooms then opens a way to rooms that stayed cut off. TunnelStyle and
 * LevelMessage are globals that BuildLevel sets before anything is dug or said. Stairs and other
 * pieces find their squares through FindRandomSquare.
 */
#include "dungeon/level_builder.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "core/resets.h"
#include "data/dungeon_templates.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/furnishings.h"
#include "dungeon/level_events.h"
#include "dungeon/level_profiles.h"
#include "dungeon/level_type_builders.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/monster_pits.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/item_types.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "world/shops.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"

namespace varn {

// With 0 a tunnel is two straight legs; 1 and 2 wind, and 1 also ends where it meets ground that
// is already open.
int32_t TunnelStyle = 0;
int32_t BuildingLevel = 0;
char LevelMessage[kLevelMessageSize];

namespace {

void ResetLevelBuilder() {
    TunnelStyle = 0;
    BuildingLevel = 0;
    LevelMessage[0] = '\0';
}

const ResetRegistration kLevelBuilderReset{ResetStage::kLevel, "level builder", ResetLevelBuilder};

// This also limits the draws for an even join point in LayRooms.
constexpr int kRandomSquareTries = 10000;


void MakeOdd(int& v) {
    if (v % 2 == 0) ++v;
}



// One square of a winding tunnel; returns false when the tunnel ends here.
struct WindingState {
    // Set once the tunnel has changed a square; until then, open squares of a room count as the
    // room it starts from and are left as they are.
    bool leftStart = false;
    // Set when the square just dug became a door, which spares the next one from the tests that
    // end a tunnel.
    bool afterDoor = false;
};

bool DigWindingSquare(int x, int y, bool firstOfRun, WindingState& s) {
    bool changed = false;
    bool madeDoor = false;
    // Taken before leftStart changes below, so the square by which the tunnel leaves its first
    // room is still exempt.
    const bool wasInStart = !s.leftStart;
    if (!s.leftStart && IsPassableOrDoor(x, y) && IsRoomSquare(x, y)) {
        // still inside the room the tunnel starts from
    } else if (TileAt(x, y) == kTileRoomWall) {
        PlaceTile(x, y, RandomTunnelDoor());
        changed = true;
        madeDoor = true;
    } else if (TunnelStyle == 1 && IsPassable(x, y) && !firstOfRun && !s.afterDoor) {
        // Style 1 is content to have met open ground; style 2 goes on and lays corridor across it.
        return false;
    } else {
        PlaceTile(x, y, kTileCorridor);
        changed = true;
    }
    const bool exempt = firstOfRun || s.afterDoor || wasInStart;
    s.afterDoor = madeDoor;
    if (changed) s.leftStart = true;
    if (changed && !exempt) {
        // A tunnel that comes up beside an existing door ends there. Without the exemptions it
        // would stop at its own door right after making it.
        if (IsDoorTile(x - 1, y) || IsDoorTile(x + 1, y) || IsDoorTile(x, y - 1) || IsDoorTile(x, y + 1))
            return false;
    }
    return true;
}

void DigWindingTunnel(int x1, int y1, int x2, int y2) {
    const int dx = Sign(x2 - x1), dy = Sign(y2 - y1);
    int x = x1, y = y1;
    bool horizontal = true;
    WindingState s;
    // A square is dug before the step away from it, so the end point itself is left untouched; in
    // LayRooms it is room floor already.
    while (x != x2 || y != y2) {
        if (horizontal && x == x2) horizontal = false;
        if (!horizontal && y == y2) horizontal = true;
        // A run is 2, 4 or 6 squares across or 2 or 4 up or down, cut to the distance left. Even
        // lengths keep a tunnel between even points on even rows and columns at its turns, while
        // the walls of LayRooms stand on odd ones, so it meets such a wall head on and does not
        // run along it.
        const int len = horizontal ? std::min(std::abs(x - x2), 2 * Random(3) + 2)
                                   : std::min(std::abs(y - y2), 2 * Random(2) + 2);
        for (int k = 0; k < len; ++k) {
            if (!DigWindingSquare(x, y, k == 0, s)) return;
            if (horizontal)
                x += dx;
            else
                y += dy;
        }
        // After a sideways run the tunnel turns unless its row is already right or it has not left
        // the first room; after an upright run it turns unless its column is right.
        if (horizontal)
            horizontal = y == y2 || !s.leftStart;
        else
            horizontal = x != x2;
    }
}

}  // namespace

void ClearLevelMessage() { LevelMessage[0] = '\0'; }

namespace {

// A square the joining tunnel may turn into floor: on the map's inside, out
// of the vault, and neither permanent rock nor a permanent wall.
bool CanCarryRejoiningTunnel(int x, int y) {
    if (x < 1 || y < 1 || x > MapWidth() - 2 || y > MapHeight() - 2) return false;
    if (GetMapFlag(x, y, kMapFlagVault)) return false;
    const int t = TileAt(x, y);
    return t == kTileRock || t == kTileRoomWall || IsPassableOrDoor(x, y);
}

}  // namespace

void RejoinCutOffRooms() {
    const int w = MapWidth(), h = MapHeight();
    // The squares are indexed row by row here, as x + y * w.
    auto index = [w](int x, int y) { return x + y * w; };
    std::vector<uint8_t> seen(static_cast<size_t>(w * h), 0);
    // Marks everything that can be walked to from the square, diagonal steps and doors included.
    // The start square is marked without a test.
    auto reach = [&](int x, int y) {
        std::vector<int> todo{index(x, y)};
        seen[index(x, y)] = 1;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int cx = i % w, cy = i / w;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int nx = cx + dx, ny = cy + dy;
                    // The passability test must stand first, since a neighbour off the map has no
                    // valid index.
                    if (!IsPassableOrDoor(nx, ny) || seen[index(nx, ny)]) continue;
                    seen[index(nx, ny)] = 1;
                    todo.push_back(index(nx, ny));
                }
        }
    };
    const Room* first = LastRoom();
    if (first == nullptr) return;
    reach(first->x1 + 1, first->y1 + 1);
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // The arena is entered at its master's word only.
        if (HasRoomFlag(r, kRoomArena)) continue;
        // One inner square that was reached is enough for the whole room.
        bool reached = false;
        for (int x = r->x1 + 1; x < r->x2 && !reached; ++x)
            for (int y = r->y1 + 1; y < r->y2 && !reached; ++y) reached = seen[index(x, y)] != 0;
        if (reached) continue;
        // The shortest way, square by square in the four directions, from the
        // room to any square already reached.
        std::vector<int> from(static_cast<size_t>(w * h), -1);
        std::deque<int> todo;
        const int sx = (r->x1 + r->x2) / 2, sy = (r->y1 + r->y2) / 2;
        from[index(sx, sy)] = index(sx, sy);
        todo.push_back(index(sx, sy));
        int goal = -1;
        while (!todo.empty() && goal < 0) {
            const int i = todo.front();
            todo.pop_front();
            const int cx = i % w, cy = i / w;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : steps) {
                const int nx = cx + d[0], ny = cy + d[1];
                if (!CanCarryRejoiningTunnel(nx, ny) || from[index(nx, ny)] >= 0) continue;
                from[index(nx, ny)] = i;
                // The queue spreads evenly outwards, so the first marked square it touches is also
                // a nearest one.
                if (seen[index(nx, ny)]) {
                    goal = index(nx, ny);
                    break;
                }
                todo.push_back(index(nx, ny));
            }
        }
        // A room shut in by squares that may not be opened stays cut off.
        if (goal < 0) continue;
        // The way is dug backwards from the square before the goal. Only rock and room walls
        // change; floor and doors it crosses stay as they are.
        for (int i = from[goal]; i != index(sx, sy); i = from[i]) {
            const int x = i % w, y = i / w;
            if (TileAt(x, y) == kTileRock) PlaceTile(x, y, kTileCorridor);
            else if (TileAt(x, y) == kTileRoomWall) PlaceTile(x, y, kTileOpenDoor);
        }
        // The joined area is marked too, so later rooms count it as reached and may connect to it.
        reach(sx, sy);
    }
}

void AppendLevelMessage(const char* text) {
    const size_t used = std::strlen(LevelMessage);
    // A full message drops the text, and one that is nearly full takes only what fits; strncat
    // adds the final zero itself, hence the extra 1 in the size.
    if (used + 1 >= sizeof LevelMessage) return;
    std::strncat(LevelMessage, text, sizeof LevelMessage - used - 1);
}

bool FindRandomSquare(int x0, int y0, int x1, int y1, bool (*accept)(int, int, void*), void* context,
                      int& outX, int& outY) {
    // The rectangle is clipped to the map, and one that lies wholly outside finds nothing. On
    // failure both results are -1.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, MapWidth() - 1);
    y1 = std::min(y1, MapHeight() - 1);
    outX = -1;
    outY = -1;
    if (x1 < x0 || y1 < y0) return false;
    for (int i = 0; i < kRandomSquareTries; ++i) {
        const int x = x0 + Random(x1 - x0 + 1), y = y0 + Random(y1 - y0 + 1);
        if (accept(x, y, context)) {
            outX = x;
            outY = y;
            return true;
        }
    }
    // After 10000 misses every square is tried in turn, so false means that none fits. The test
    // may be asked about one square many times and so should change nothing.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (accept(x, y, context)) {
                outX = x;
                outY = y;
                return true;
            }
    return false;
}

void DrawWallLine(int x1, int y1, int x2, int y2) {
    // A line that is not upright is drawn along row y1, and y2 is then ignored.
    if (x1 == x2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) PlaceTile(x1, y, kTileRoomWall);
    } else {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) PlaceTile(x, y1, kTileRoomWall);
    }
}

void DrawWallRectangle(int x1, int y1, int x2, int y2) {
    DrawWallLine(x1, y1, x2, y1);
    DrawWallLine(x1, y2, x2, y2);
    DrawWallLine(x1, y1, x1, y2);
    DrawWallLine(x2, y1, x2, y2);
}

void FillRoomFloor(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) PlaceTile(x, y, kTileRoomFloor);
}

// The size includes the walls: with x = 1 and w = 7 the walls stand in columns 1 and 7 and the
// floor fills 2 to 6. The room record keeps the corners of the walls.
void BuildRoom(int x, int y, int w, int h) {
    DrawWallRectangle(x, y, x + w - 1, y + h - 1);
    FillRoomFloor(x + 1, y + 1, x + w - 2, y + h - 2);
    CreateRoom(x, y, x + w - 1, y + h - 1);
}

// Both end squares are left out of the test. The ends must share a row or a column, because
// otherwise the two coordinates advance together and can step past the end without the loop
// stopping.
bool LineAvoidsPermanentRock(int x1, int y1, int x2, int y2) {
    const int dx = Sign(x2 - x1), dy = Sign(y2 - y1);
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        x += dx;
        y += dy;
        if ((x != x2 || y != y2) && TileAt(x, y) == kTilePermanentRock) return false;
    }
    return true;
}

bool IsOpenRect(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (!IsPassableOrDoor(x, y)) return false;
    return true;
}

void UnlightRect(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (IsOnMap(x, y) && IsPassable(x, y)) SetLit(x, y, false);
}

void LightRect(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (IsOnMap(x, y)) SetLit(x, y, true);
}

int RandomTunnelDoor() {
    if (CurrentLevelType() == kLevelTypeBrokenCaves) return kTileBrokenDoor;
    // Out of 100 doors 45 are open, 25 closed, 20 broken, 3 locked, 2 trapped and 5 secret.
    const int r = Random(100) + 1;
    if (r <= 45) return kTileOpenDoor;
    if (r <= 70) return kTileClosedDoor;
    if (r <= 90) return kTileBrokenDoor;
    if (r <= 93) return kTileLockedDoor;
    if (r <= 95) return kTileTrappedDoor;
    return kTileSecretDoor;
}

int RandomDoorKind() {
    // Out of 100 doors 45 are open, 35 closed, 10 locked and 10 trapped; broken and secret ones do
    // not occur here.
    const int r = Random(100) + 1;
    if (r <= 45) return kTileOpenDoor;
    if (r <= 80) return kTileClosedDoor;
    if (r <= 90) return kTileLockedDoor;
    return kTileTrappedDoor;
}

void DigHorizontalTunnel(int x1, int x2, int y) {
    const int s = x2 >= x1 ? 1 : -1;
    // One square beyond the end, so the end itself is still dug: from 10 to 4 the step is -1 and
    // past is 3.
    const int past = x2 + s;
    int x = x1;
    // The floor of the starting room is crossed without being changed.
    while (TileAt(x, y) == kTileRoomFloor) {
        x += s;
        if (x == past) return;
    }
    // The wall of the starting room gets a door only if nothing is open directly above or below
    // it. Otherwise the loop below meets the same wall and ends the tunnel there.
    if (TileAt(x, y) == kTileRoomWall && !IsPassableOrDoor(x, y - 1) && !IsPassableOrDoor(x, y + 1)) {
        PlaceTile(x, y, RandomTunnelDoor());
        x += s;
        if (x == past) return;
    }
    while (x != past) {
        const int t = TileAt(x, y);
        if (t == kTileRoomWall) {
            if (IsPassableOrDoor(x, y - 1) || IsPassableOrDoor(x, y + 1)) return;
            // With wall on both sides the tunnel can pierce it. Wherever it meets a wall in this
            // loop the tunnel ends, even if x2 is farther on.
            if (TileAt(x, y - 1) == kTileRoomWall && TileAt(x, y + 1) == kTileRoomWall) {
                PlaceTile(x, y, RandomTunnelDoor());
            } else if (TileAt(x, y - 1) != kTileRoomWall) {
                // The tunnel met the upper end of a wall: go round into the wall below.
                PlaceTile(x - s, y + 1, kTileCorridor);
                // Going right along row 5 into a wall end at x = 11, the tunnel gets corridor at
                // (10, 6) and its door at (11, 6). The door is left out when the square after it
                // is a door already, so that no two stand side by side.
                if (!IsDoorTile(x, y + 2)) PlaceTile(x, y + 1, RandomTunnelDoor());
            } else {
                PlaceTile(x - s, y - 1, kTileCorridor);
                if (!IsDoorTile(x, y - 2)) PlaceTile(x, y - 1, RandomTunnelDoor());
            }
            return;
        }
        // An existing door ends the tunnel, which keeps it from being overwritten. The range test
        // relies on the order of the tile numbers.
        if (t == kTileLockedDoor || (t >= kTileOpenDoor && t <= kTileFoundTrapDoor)) return;
        PlaceTile(x, y, kTileCorridor);
        x += s;
    }
}

// Works like DigHorizontalTunnel with the axes exchanged, except that inside the loop only a door
// beside the wall square stops the tunnel, not any open square.
void DigVerticalTunnel(int x, int y1, int y2) {
    const int s = y2 >= y1 ? 1 : -1;
    const int past = y2 + s;
    int y = y1;
    while (TileAt(x, y) == kTileRoomFloor) {
        y += s;
        if (y == past) return;
    }
    if (TileAt(x, y) == kTileRoomWall && !IsPassableOrDoor(x - 1, y) && !IsPassableOrDoor(x + 1, y)) {
        PlaceTile(x, y, RandomTunnelDoor());
        y += s;
        if (y == past) return;
    }
    while (y != past) {
        const int t = TileAt(x, y);
        if (t == kTileRoomWall) {
            if (IsDoorTile(x - 1, y) || IsDoorTile(x + 1, y)) return;
            if (TileAt(x - 1, y) == kTileRoomWall && TileAt(x + 1, y) == kTileRoomWall) {
                PlaceTile(x, y, RandomTunnelDoor());
            } else if (TileAt(x - 1, y) != kTileRoomWall) {
                // Going down column 20 into a wall end at y = 8 with no wall to its left, the
                // tunnel gets corridor at (21, 7) and its door at (21, 8).
                PlaceTile(x + 1, y - s, kTileCorridor);
                if (!IsDoorTile(x + 2, y)) PlaceTile(x + 1, y, RandomTunnelDoor());
            } else {
                PlaceTile(x - 1, y - s, kTileCorridor);
                if (!IsDoorTile(x - 2, y)) PlaceTile(x - 1, y, RandomTunnelDoor());
            }
            return;
        }
        if (t == kTileLockedDoor || (t >= kTileOpenDoor && t <= kTileFoundTrapDoor)) return;
        PlaceTile(x, y, kTileCorridor);
        y += s;
    }
}

void DigStraightTunnel(int x1, int y1, int x2, int y2) {
    if (x1 == x2)
        DigVerticalTunnel(x1, y1, y2);
    else if (y1 == y2)
        DigHorizontalTunnel(x1, x2, y1);
    else
        FatalError("Trying to draw an illegal tunnel [(%d, %d) - (%d, %d)]", x1, y1, x2, y2);
}

void DigTunnel(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        DigStraightTunnel(x1, y1, x2, y2);
        return;
    }
    if (TunnelStyle == 0) {
        // The tunnel goes sideways first if neither leg crosses permanent rock; otherwise it goes
        // up or down first, without a further test.
        if (LineAvoidsPermanentRock(x1, y1, x2, y1) && LineAvoidsPermanentRock(x2, y1, x2, y2)) {
            DigStraightTunnel(x1, y1, x2, y1);
            // The first leg may have ended early at a wall or door. The second is dug only if the
            // corner is open, as it would otherwise start in the middle of rock.
            if (IsPassableOrDoor(x2, y1)) DigStraightTunnel(x2, y1, x2, y2);
        } else {
            DigStraightTunnel(x1, y1, x1, y2);
            if (IsPassableOrDoor(x1, y2)) DigStraightTunnel(x1, y2, x2, y2);
        }
        return;
    }
    DigWindingTunnel(x1, y1, x2, y2);
}

namespace {

bool IsStairSquare(int x, int y, void*) {
    // All eight neighbours must be open too, which keeps stairs away from the walls and from
    // narrow passages.
    return IsOnMap(x, y) && IsOpenRect(x - 1, y - 1, x + 1, y + 1) && FeatureAt(x, y) == kFeatureNone &&
           TileAt(x, y) == kTileRoomFloor;
}

bool IsRockPocket(int x, int y, void*) {
    // The block is 4 by 3 squares, so the two squares dug at x and x + 1 are surrounded by rock on
    // all sides.
    for (int i = x - 1; i <= x + 2; ++i)
        for (int j = y - 1; j <= y + 1; ++j)
            if (!IsOnMap(i, j) || TileAt(i, j) != kTileRock) return false;
    return true;
}

bool IsGuardedLevelRoomSquare(int x, int y, void*) {
    Room* r = RoomAt(x, y);
    // LastRoom is the guarded centre, which is built before the other rooms. The least size of 5
    // by 5 counts the walls and leaves at least 3 by 3 squares of floor.
    return r != nullptr && r != LastRoom() && r->x2 - r->x1 + 1 >= 5 && r->y2 - r->y1 + 1 >= 5;
}

bool PlaceStairsInRoom(Room* room, int kind) {
    int x = -1, y = -1;
    if (!FindRandomSquare(room->x1 + 1, room->y1 + 1, room->x2 - 1, room->y2 - 1, IsStairSquare, nullptr, x, y))
        return false;
    PlaceFeature(x, y, kind);
    // In the village caves the whole room around the stairs is lit, walls included.
    const int t = CurrentLevelType();
    if (t >= kLevelTypeVillageCavesFirst && t <= kLevelTypeVillageCavesLast)
        LightRect(room->x1, room->y1, room->x2, room->y2);
    return true;
}

}  // namespace

void PlaceStairs(int kind) {
    const int t = CurrentLevelType();
    const int w = MapWidth(), h = MapHeight();
    if (kind == kFeatureStairsDown && t == kLevelTypeUnrealLevel) {
        int x = -1, y = -1;
        // The way down lies in a closed pocket of two squares with a wand of teleportation next to
        // it. The pocket is no registered room, so RejoinCutOffRooms does not dig towards it.
        if (!FindRandomSquare(0, 0, w - 1, h - 1, IsRockPocket, nullptr, x, y))
            FatalError("Ouch! I'm running out of rooms and you have run out of luck.");
        PlaceTile(x, y, kTileCorridor);
        PlaceTile(x + 1, y, kTileCorridor);
        PlaceFeature(x + 1, y, kind);
        PlaceNewItem(kItemWandOfTeleportation, x, y);
        return;
    }
    // A guarded centre keeps its own way down; the other stairs lie outside it.
    const bool guardedCentre = LevelProfileOf(t).stairs == StairRule::GuardedCentre;
    Room* room = nullptr;
    if ((kind == kFeatureStairsUp || kind == kFeatureStairsUp2) && guardedCentre) {
        int x = -1, y = -1;
        if (FindRandomSquare(0, 0, w - 1, h - 1, IsGuardedLevelRoomSquare, nullptr, x, y)) room = RoomAt(x, y);
    } else {
        room = FindLargeFreeRoom();
    }
    if (room != nullptr && PlaceStairsInRoom(room, kind)) return;
    // The chosen room has no fitting square left: any room that has one will do.
    for (Room* r = FirstRoom(); r != nullptr; r = r->next)
        if (!(guardedCentre && r == LastRoom()) && PlaceStairsInRoom(r, kind)) return;
    FatalError("Ouch! I'm running out of rooms and you have run out of luck.");
}

void AddSecretCorridorDoors() {
    const int w = MapWidth(), h = MapHeight();
    int made = 0;
    // A draw that fails uses up one of the five, so a level gets at most three such doors and
    // often none.
    for (int i = 0; i < 5 && made < 3; ++i) {
        const int x = Random(w), y = Random(h);
        if (TileAt(x, y) != kTileCorridor || HasFeature(x, y) || MonsterAt(x, y) || HasItemsAt(x, y))
            continue;
        int open = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx != 0 || dy != 0) && IsPassable(x + dx, y + dy)) ++open;
        // Two open neighbours out of eight mean the middle of a plain corridor; a dead end has
        // one, a junction more.
        if (open == 2) {
            PlaceTile(x, y, kTileSecretDoor);
            ++made;
        }
    }
}

void SealLevelBorder() {
    const int w = MapWidth(), h = MapHeight();
    auto seal = [](int x, int y) {
        const int t = TileAt(x, y);
        // Open squares and doors on the border are closed as well, unless a monster or an item is
        // there and would be buried. Room walls are left standing.
        const bool free = IsPassableOrDoor(x, y) && !MonsterAt(x, y) && !HasItemsAt(x, y);
        if (t == kTileRock || free) {
            StoreFeature(x, y, kFeatureNone);
            PlaceTile(x, y, kTilePermanentRock);
        }
    };
    for (int x = 0; x < w; ++x) {
        seal(x, 0);
        seal(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        seal(0, y);
        seal(w - 1, y);
    }
}

void SetLevelMonsterStates() { MarkInnocentsSetAgainstPlayer(); }

namespace {

// The centre room of the guarded chamber, built before the others; the first
// tunnel starts inside it.
void BuildGuardedCentre(int& joinX, int& joinY) {
    const int w = MapWidth(), h = MapHeight();
    int x = w / 2 - 4;
    // The corner is moved to odd coordinates like those of other rooms: with 80 columns 36 becomes
    // 37, and with 20 rows 7 stays.
    if (x % 2 == 0) x = w / 2 - 3;
    int y = h / 2 - 3;
    if (y % 2 == 0) y = h / 2 - 2;
    BuildRoom(x, y, 8, 6);
    // The point lies on the 6 by 4 squares of floor, but unlike the join points of LayRooms it may
    // be odd.
    joinX = x + 1 + Random(6);
    joinY = y + 1 + Random(4);
}

// The way down in the middle of the guarded centre, its warden on it, and
// the doors of the centre hidden.
void GuardTheCentre() {
    Room* centre = LastRoom();
    const int cx = (centre->x1 + centre->x2) / 2, cy = (centre->y1 + centre->y2) / 2;
    PlaceFeature(cx, cy, kFeatureStairsDown);
    CreateMonsterOnSquare(kMonsterStairWarden, cx, cy, kAttitudeAmbushing);
    // This has to follow the tunnels, since they are what cut the doors into these walls.
    for (int x = centre->x1; x <= centre->x2; ++x)
        for (int y = centre->y1; y <= centre->y2; ++y)
            if (IsDoorTile(x, y)) PlaceTile(x, y, kTileSecretDoor);
}

// Rooms, each tunnelled to the one placed before it, then the stairs, the
// type's pieces, the traps and who the level keeps. The last join point is
// left in joinX and joinY.
void LayRooms(const LevelProfile& profile, int n, int& joinX, int& joinY) {
    const int w = MapWidth(), h = MapHeight();
    int jx = -1, jy = -1;
    if (profile.stairs == StairRule::GuardedCentre) BuildGuardedCentre(jx, jy);
    if (profile.beforeRooms != nullptr) profile.beforeRooms();

    // Each pass uses up one of n, whether or not a room fitted. After that the loop goes on until
    // there are five rooms, and this demand drops by one every 200 passes: at pass 400 three are
    // enough, and by pass 1000 the loop ends in any case.
    for (int i = 0; n > 0 || CountRooms() < 5 - i / 200; ++i, --n) {
        if (i == 200 && IsScreenActive()) {
            PrintMessage("The staircase seems to be very long...");
            MorePrompt();
        }
        for (int tries = 0; tries < 201; ++tries) {
            int x = Random(w - 11) + 1;
            int y = Random(h - 6) + 1;
            MakeOdd(x);
            MakeOdd(y);
            int rh = Random(4) + 4;
            MakeOdd(rh);
            // A drawn height of 6 becomes 7, and a drawn width of 6 is then raised to 9. Together
            // with the odd corner, odd sizes put all four walls on odd rows and columns.
            int rw = std::max(rh + 2, Random(7) + 6);
            MakeOdd(rw);
            // While there are at most two rooms, a new one is two rows higher: 5 becomes 7 and 7
            // becomes 9.
            if (CountRooms() <= 2) {
                ++rh;
                if (rh % 2 == 0) ++rh;
            }
            if (!IsSolidRock(x, y, rw, rh)) continue;
            // A wall in line with the last join point would have the tunnel run along it. Even
            // join points cannot meet an odd wall, so this matters for the point in the guarded
            // centre.
            if (x == jx || x + rw - 1 == jx || y == jy || y + rh - 1 == jy) continue;
            BuildRoom(x, y, rw, rh);
            if (Random(60) == 0 && profile.darkRooms) UnlightRect(x, y, x + rw - 1, y + rh - 1);
            int nx = 0, ny = 0;
            int draws = 0;
            // The join point must be even in both directions to suit the winding tunnels. The
            // draws are limited, and the inner corner serves as the answer if they run out.
            do {
                nx = x + 1 + Random(rw - 2);
                ny = y + 1 + Random(rh - 2);
            } while ((nx % 2 != 0 || ny % 2 != 0) && ++draws < kRandomSquareTries);
            if (nx % 2 != 0 || ny % 2 != 0) {
                nx = x + 1;  // x and y are odd, so these are even
                ny = y + 1;
            }
            // The first room has nothing to join unless the guarded centre was built before it.
            if (jx >= 0) DigTunnel(nx, ny, jx, jy);
            jx = nx;
            jy = ny;
            break;
        }
    }

    if (HasUpLink(0) || profile.stairs == StairRule::Always) PlaceStairs(kFeatureStairsUp);
    if (profile.pieces != nullptr) profile.pieces();
    switch (profile.stairs) {
        case StairRule::ByLinks:
            // The first way down needs both a link in the level table and a depth below 50.
            if (CurrentDepth() < 50 && HasDownLink(0)) PlaceStairs(kFeatureStairsDown);
            break;
        case StairRule::Always: PlaceStairs(kFeatureStairsDown); break;
        case StairRule::NoneDown: break;
        case StairRule::GuardedCentre: GuardTheCentre(); break;
    }
    if (HasDownLink(1)) PlaceStairs(kFeatureStairsDown2);
    if (HasUpLink(1)) PlaceStairs(kFeatureStairsUp2);
    PlaceRandomTraps();
    // A type with residents of its own takes precedence over the two side-branch levels named
    // below.
    if (profile.residents != nullptr) {
        profile.residents();
    } else if (Player.mdl == kKarmaWyrmLevel && Player.sdl == kBranchSide) {
        PlaceWyrmOfKarma();
    } else if (Player.mdl == kLapdogLevel && Player.sdl == kBranchSide) {
        PlaceLostLapdog();
    }
    joinX = jx;
    joinY = jy;
}

// The altar, forge, plants, pool, pit and items every furnished level may
// hold, the ordinary level's shop and trap room, and the treasure room.
void Furnish(const LevelProfile& profile, int joinX, int joinY) {
    const LevelRecord& rec = CurrentLevelRecord();
    // The hive is created only while the level is unvisited, so building it again does not reset
    // the population.
    if (rec.hthere && !Player.LevelVisited[Player.mdl][Player.sdl]) CreateHive();
    if (profile.altar) PlaceAltar();
    if (profile.forgeAndPlants) {
        PlaceForge();
        PlantVegetation();
    }
    // Comes after the altar, forge and plants because it tests the flags of what the level already
    // holds.
    PlacePool();
    CreatePit();
    PlaceLevelItems();
    if (profile.shopAndTrapRoom) {
        CreateShop(joinX, joinY);
        // The trap room is made first and the roll follows: with Perception 15 the hero shivers at
        // half of them.
        if (MakeTrapRoom() && Random(30) < EffectiveAttribute(kPerception))
            AppendLevelMessage("You shiver for a moment. ");
    }
    // The treasure room that comes last is sealed on purpose.
    if (profile.layout == LevelLayout::Rooms) RejoinCutOffRooms();
    BuildTreasureRoom();
}

}  // namespace

void BuildLevel() {
    const int w = MapWidth(), h = MapHeight();
    const LevelProfile& profile = LevelProfileOf(CurrentLevelType());

    // The room budget is drawn for every layout.
    const int a = Random(300);
    // On a map of 80 by 20 the quotient runs from 16 with a = 0 down to 4 with a = 299, so the
    // budget is 8 to 27 rooms in the first case and 8 to 15 in the last.
    const int n = Random(h * w / (a + 100) + 1) + Random(4) + 8;

    BuildingLevel = 1;
    TunnelStyle = profile.straightTunnels ? 0 : Random(3);
    ClearLevelMessage();
    ClearVisibilityMaps();
    // The flags are cleared before any builder runs, since builders set them and later ones read
    // them.
    CurrentLevelRecord().LevelFlags = 0;
    ClearLevel();
    DeleteAllMonsters();
    ClearItemMap();

    int joinX = -1, joinY = -1;
    switch (profile.layout) {
        case LevelLayout::WholeLevel:
            profile.build();
            if (profile.pieces != nullptr) profile.pieces();
            break;
        case LevelLayout::FixedMap:
            // Set before the map is laid, so the flag is already there while SetupSpecialLocation
            // works.
            if (profile.openAir) SetLevelFlag(kLevelOutdoorMap);
            SetupSpecialLocation();
            if (profile.pieces != nullptr) profile.pieces();
            break;
        case LevelLayout::Rooms: LayRooms(profile, n, joinX, joinY); break;
    }
    if (profile.finish != nullptr) profile.finish();

    if (profile.furnished) {
        Furnish(profile, joinX, joinY);
    } else if (profile.layout == LevelLayout::Rooms) {
        // A furnished level has this done inside Furnish; room levels without furnishings still
        // need it.
        RejoinCutOffRooms();
    }
    // By now the stairs, monsters and items are in place, and the river leaves out their squares.
    if (profile.river && Random(15) == 0) DigRiverBand();
    if (Player.sdl == kBranchMain) {
        PlaceUniqueGuardian();
        PlaceUniqueItem();
    }
    if (profile.secretCorridorDoors) AddSecretCorridorDoors();
    // This follows the last digging, so a tunnel or river can no longer open the border. Fixed
    // maps keep the edge they were laid with.
    if (profile.layout != LevelLayout::FixedMap) SealLevelBorder();
    AssignRoomFeatures();

    BuildingLevel = 0;
    SetLevelMonsterStates();
}

}  // namespace varn
