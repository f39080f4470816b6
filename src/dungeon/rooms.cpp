/*
 * Keeps the rooms of one level in a static pool and answers questions about them by list or by
 * square. CreateRoom takes the next pool entry, puts it at the head of the list and writes its
 * pointer into the table for each square of its rectangle; RoomAt and the tests built on it read
 * that table, while the searches walk the list. Rooms are never released singly: FreeAllRooms
 * drops them all, and a Room pointer kept beyond it may later show a different room.
 */
#include "dungeon/rooms.h"

#include <algorithm>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"
#include "core/core_services.h"
#include "core/fatal.h"

namespace varn {

namespace {

// Rooms come from a fixed pool so that building a level never allocates.
Room roomPool[kMaxRooms];
// Index of the next free pool entry, and so also the number handed out since the last reset.
int roomsUsed = 0;
Room* roomList = nullptr;
Room* fastRoomArray[kMaxMapSquares];
// Squares of the array at and past this one hold no room: a clear goes only
// as far as the rooms made since the last one reached. The array starts out
// empty, so the clear at start-up writes (and faults in) none of it.
int roomSquaresInUse = 0;

// The strict bounds leave out the walls, so doors and other things in the border do not count.
bool InnerSquaresFeatureless(const Room* r) {
    for (int x = r->x1 + 1; x < r->x2; ++x)
        for (int y = r->y1 + 1; y < r->y2; ++y)
            if (FeatureAt(x, y) != kFeatureNone) return false;
    return true;
}

// RoomOnSide uses these values as indices into its array of four.
enum class Side { kEast, kWest, kSouth, kNorth };

// Gives the newest room lying wholly beyond the point on one axis, not the nearest. East of x =
// 10, a room starting at 11 counts and one starting at 10 does not.
Room* FirstRoomOn(Side side, int x, int y) {
    for (Room* r = roomList; r != nullptr; r = r->next) {
        switch (side) {
            case Side::kEast: if (r->x1 > x) return r; break;
            case Side::kWest: if (r->x2 < x) return r; break;
            case Side::kSouth: if (r->y1 > y) return r; break;
            case Side::kNorth: if (r->y2 < y) return r; break;
        }
    }
    return nullptr;
}

// Follows the fallback chain from `side`, stopping once every direction has
// been tried so that a point with rooms on no side cannot loop.
Room* RoomOnSide(Side side, int x, int y) {
    bool tried[4] = {false, false, false, false};
    for (;;) {
        const int i = static_cast<int>(side);
        // The point stays put, so its quarter of the map fixes the chain. In the top left, west
        // leads to south, then east, then south again, and the search ends with none.
        if (tried[i]) return nullptr;
        tried[i] = true;
        if (Room* r = FirstRoomOn(side, x, y)) return r;
        if (side == Side::kEast || side == Side::kWest)
            side = y < MapHeight() / 2 ? Side::kSouth : Side::kNorth;
        else
            side = x < MapWidth() / 2 ? Side::kEast : Side::kWest;
    }
}

}  // namespace

void InitializeRoomArray() {
    roomsUsed = 0;
    roomList = nullptr;
    ClearRoomArray();
}

void DoneRoomArray() { FreeAllRooms(); }

void FreeAllRooms() {
    roomsUsed = 0;
    roomList = nullptr;
    ClearRoomArray();
}

// Empties only the square table; the list and the room flags on the map stay as they are.
void ClearRoomArray() {
    std::fill_n(fastRoomArray, roomSquaresInUse, nullptr);
    roomSquaresInUse = 0;
}

// The entry is neither in the list nor in the table until CreateRoom puts it there.
Room* AllocateRoom() {
    if (roomsUsed >= kMaxRooms)
        FatalError("Out of memory while trying to create a room (%d bytes required).", static_cast<int>(sizeof(Room)));
    Room* r = &roomPool[roomsUsed++];
    *r = Room{};
    return r;
}

// Both corners are inclusive and must lie on the map. Where rooms overlap, the later one takes
// over the shared squares in the table.
Room* CreateRoom(int x1, int y1, int x2, int y2) {
    Room* r = AllocateRoom();
    r->x1 = x1;
    r->y1 = y1;
    r->x2 = x2;
    r->y2 = y2;
    r->next = roomList;
    roomList = r;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) {
            SetMapFlag(x, y, kMapFlagRoom);
            const int i = SquareIndex(x, y);
            fastRoomArray[i] = r;
            roomSquaresInUse = std::max(roomSquaresInUse, i + 1);
        }
    return r;
}

Room* FirstRoom() { return roomList; }

Room* LastRoom() {
    Room* r = roomList;
    while (r != nullptr && r->next != nullptr) r = r->next;
    return r;
}

int CountRooms() {
    int n = 0;
    for (Room* r = roomList; r != nullptr; r = r->next) ++n;
    return n;
}

Room* RoomAt(int x, int y) {
    if (!IsOnMap(x, y)) FatalError("Trying to retrieve a room at invalid coordinates (%d, %d).", x, y);
    return fastRoomArray[SquareIndex(x, y)];
}

bool IsRoomSquare(int x, int y) { return IsOnMap(x, y) && GetMapFlag(x, y, kMapFlagRoom); }

void SetRoomFlags(Room* room, int bits) {
    if (room == nullptr) return;
    room->flags = static_cast<int16_t>(room->flags | bits);
}

// True if at least one of the bits is set, not only when all are.
bool HasRoomFlag(const Room* room, int bits) {
    if (room == nullptr) FatalError("Trying to read the flags of a NULL-room.");
    return (room->flags & bits) != 0;
}

bool IsShopAt(int x, int y) {
    // Both guards are needed: RoomAt is fatal off the map and HasRoomFlag is fatal on null.
    Room* r = IsOnMap(x, y) ? RoomAt(x, y) : nullptr;
    return r != nullptr && HasRoomFlag(r, kRoomShop);
}
bool IsTempleAt(int x, int y) {
    Room* r = IsOnMap(x, y) ? RoomAt(x, y) : nullptr;
    return r != nullptr && HasRoomFlag(r, kRoomTemple);
}
bool IsTavernAt(int x, int y) {
    Room* r = IsOnMap(x, y) ? RoomAt(x, y) : nullptr;
    return r != nullptr && HasRoomFlag(r, kRoomTavern);
}

Room* FirstPitRoom() {
    for (Room* r = roomList; r != nullptr; r = r->next)
        if (r->pit_type != kPitNone) return r;
    return nullptr;
}

bool IsPitRoomAt(int x, int y) {
    // Without the level's pit flag the answer is no, whatever the room's own pit type says.
    if (!TestLevelFlag(kLevelHasPit) || !IsOnMap(x, y)) return false;
    Room* r = RoomAt(x, y);
    return r != nullptr && r->pit_type != kPitNone;
}

int RoomFeatureAt(int x, int y) {
    if (!IsOnMap(x, y)) return -1;
    Room* r = RoomAt(x, y);
    return r == nullptr ? -1 : r->permanent_feature;
}

int RoomFeatureAtPc() { return RoomFeatureAt(Player.pcx, Player.pcy); }

bool DirectionsReversedHere() { return RoomFeatureAtPc() == kRoomFeatureReversedSenses; }

// Plain means no flags and inner squares that are all lit and free of features. The first match,
// the newest, wins.
Room* FindPlainRoom() {
    for (Room* r = roomList; r != nullptr; r = r->next) {
        if (r->flags != 0) continue;
        bool plain = true;
        for (int x = r->x1 + 1; x < r->x2 && plain; ++x)
            for (int y = r->y1 + 1; y < r->y2 && plain; ++y)
                if (FeatureAt(x, y) != kFeatureNone || !IsLit(x, y)) plain = false;
        if (plain) return r;
    }
    return nullptr;
}

Room* FindLargeFreeRoom() {
    // A difference above 3 means at least five squares a side, which leaves three or more inside
    // the walls.
    for (Room* r = roomList; r != nullptr; r = r->next)
        if (r->flags == 0 && r->x2 - r->x1 > 3 && r->y2 - r->y1 > 3 && InnerSquaresFeatureless(r)) return r;
    // With no such room the largest by area is taken, whatever its flags or contents, so null
    // comes back only when the list is empty. On equal size the newer room stays.
    Room* best = nullptr;
    int bestSize = -1;
    for (Room* r = roomList; r != nullptr; r = r->next) {
        const int size = (r->x2 - r->x1 + 1) * (r->y2 - r->y1 + 1);
        if (size > bestSize) {
            best = r;
            bestSize = size;
        }
    }
    return best;
}

Room* RoomEastOf(int x, int y) { return RoomOnSide(Side::kEast, x, y); }
Room* RoomWestOf(int x, int y) { return RoomOnSide(Side::kWest, x, y); }
Room* RoomSouthOf(int x, int y) { return RoomOnSide(Side::kSouth, x, y); }
Room* RoomNorthOf(int x, int y) { return RoomOnSide(Side::kNorth, x, y); }

}  // namespace varn
