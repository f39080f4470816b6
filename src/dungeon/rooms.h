// Rooms of the current level: a list, newest first, and a per-square table
// that gives the room of any square in constant time.
#pragma once

#include <cstdint>

namespace varn {

// Room flag bits.
enum : int16_t {
    kRoomShop = 1,
    kRoomTavern = 2,
    kRoomTemple = 4,
    kRoomArena = 8,
    kRoomTrapped = 16,
    kRoomEntered = 32,
};

constexpr int kMaxRooms = 4096;  // far above what any builder makes

struct Room {
    int32_t x1 = 0;  // the rectangle, walls included
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int16_t pit_type = -1;
    int16_t flags = 0;
    int16_t one_shot_type = -1;
    int16_t permanent_feature = -1;
    Room* next = nullptr;  // next older room
};

void InitializeRoomArray();
void DoneRoomArray();
void FreeAllRooms();
void ClearRoomArray();
Room* AllocateRoom();
Room* CreateRoom(int x1, int y1, int x2, int y2);

Room* FirstRoom();
Room* LastRoom();
int CountRooms();
Room* RoomAt(int x, int y);
bool IsRoomSquare(int x, int y);

void SetRoomFlags(Room* room, int bits);
bool HasRoomFlag(const Room* room, int bits);
bool IsShopAt(int x, int y);
bool IsTempleAt(int x, int y);
bool IsTavernAt(int x, int y);
Room* FirstPitRoom();
bool IsPitRoomAt(int x, int y);
int RoomFeatureAt(int x, int y);
int RoomFeatureAtPc();
Room* FindPlainRoom();
Room* FindLargeFreeRoom();

// Rooms on a side of a point, falling back on the other directions; none
// when no room of the list lies in any direction tried.
Room* RoomEastOf(int x, int y);
Room* RoomWestOf(int x, int y);
Room* RoomSouthOf(int x, int y);
Room* RoomNorthOf(int x, int y);

}  // namespace varn
