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

// Pit types of a room (its pit_type): -1 none, else 0 .. kPitTypeCount - 1 by
// theme; these are the ones rules name.
enum : int16_t {
    kPitNone = -1,
    kPitRandom = 12,  // monsters of the level's danger, or of its own list
    kPitMimics = 13,  // looks like an abandoned shop and never announces itself
    kPitTypeCount = 14,
};

// The permanent features of a room (its permanent_feature, -1 none): the
// atmosphere described on entry and the rule it changes inside.
enum : int16_t {
    kRoomFeatureNone = -1,
    kRoomFeatureVeryOld = 0,
    kRoomFeatureForceOfGood = 1,
    kRoomFeatureForceOfEvil = 2,
    kRoomFeatureThickScent = 3,
    kRoomFeatureTaintedByEvil = 4,
    kRoomFeatureDevoidOfLife = 5,
    kRoomFeatureCracks = 6,
    kRoomFeatureDamp = 7,
    kRoomFeatureItchingAir = 8,
    kRoomFeatureHeavyAir = 9,
    kRoomFeatureDeathlySilence = 10,
    kRoomFeatureBreathesLife = 11,
    kRoomFeatureObsidian = 12,
    kRoomFeatureDriedBlood = 13,
    kRoomFeatureRunes = 14,
    kRoomFeatureBattlePictures = 15,
    kRoomFeatureCarrotScent = 16,
    kRoomFeatureDemonPictures = 17,
    kRoomFeatureInvigorating = 18,
    kRoomFeatureBugs = 19,
    kRoomFeatureStickyFloor = 20,
    kRoomFeatureFlickeringLight = 21,
    kRoomFeatureSkulls = 22,
    kRoomFeatureBookshelves = 23,
    kRoomFeatureHerbs = 24,
    kRoomFeatureMagicCharged = 25,
    kRoomFeatureBoring = 26,
    kRoomFeatureStrongWind = 27,
    kRoomFeatureReversedSenses = 28,
    kRoomFeatureCount = 29,
};
// The one-shot room events are numbered 0 .. kRoomEventCount - 1.
constexpr int kRoomEventCount = 12;
// One room in this many gets an atmosphere, and one in this many of those an
// event as well; a deathly silence, rarer than the rest, is drawn again
// unless a roll of this many comes up 0.
constexpr int kRoomFeatureChance = 20;
constexpr int kRoomEventChance = 10;
constexpr int kRoomFeatureRedraw = 4;

constexpr int kMaxRooms = 4096;  // far above what any builder makes

struct Room {
    int32_t x1 = 0;  // the rectangle, walls included
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int16_t pit_type = kPitNone;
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
// The level types whose rooms may have an atmosphere.
bool LevelTypeHasRoomFeatures(int32_t levelType);
// At level creation: now and then a plain room gets an atmosphere and,
// more rarely, an event for the first visit.
void AssignRoomFeatures();
// After each step of the player: the atmosphere of the room he is in and its
// one-shot event.
void EnterRoom();
// The atmosphere of the room, with a (more) on the first visit.
void DescribeRoomFeature(Room* room);
// The room's event for the first visit, used up whether or not it shows.
void RunOneShotRoomEvent(Room* room);
// A step in a room of flickering light: the light around the hero goes out
// where it shone and comes on where it was dark.
void FlickerRoomLight();
Room* FindPlainRoom();
Room* FindLargeFreeRoom();

// Rooms on a side of a point, falling back on the other directions; none
// when no room of the list lies in any direction tried.
Room* RoomEastOf(int x, int y);
Room* RoomWestOf(int x, int y);
Room* RoomSouthOf(int x, int y);
Room* RoomNorthOf(int x, int y);

}  // namespace varn
