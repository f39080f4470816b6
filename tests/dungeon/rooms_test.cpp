// The room list and the per-square room table.
#include "dungeon/rooms.h"

#include <gtest/gtest.h>

#include "dungeon/dungeon_fixture.h"

namespace varn::test {
namespace {

using RoomTest = DungeonTest;

TEST_F(RoomTest, SquaresNameTheNewestRoomAndKeepTheirRoomBit) {
    Room* older = CreateRoom(10, 2, 20, 8);
    Room* newer = CreateRoom(18, 6, 26, 12);
    EXPECT_EQ(FirstRoom(), newer);
    EXPECT_EQ(LastRoom(), older);
    EXPECT_EQ(CountRooms(), 2);
    struct Case { int x, y; const Room* room; bool bit; };
    const Case cases[] = {
        {10, 2, older, true},   // a corner: the wall belongs to the room
        {15, 5, older, true},
        {19, 7, newer, true},   // shared: the newer room wins
        {26, 12, newer, true},
        {9, 2, nullptr, false},  // beside it: a corridor square has no room
        {27, 12, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomAt(c.x, c.y), c.room) << c.x << "," << c.y;
        EXPECT_EQ(IsRoomSquare(c.x, c.y), c.bit) << c.x << "," << c.y;
    }
    // New rooms start without flags, pit, event or atmosphere.
    EXPECT_EQ(newer->flags, 0);
    EXPECT_EQ(newer->pit_type, -1);
    EXPECT_EQ(newer->one_shot_type, -1);
    EXPECT_EQ(newer->permanent_feature, -1);
    EXPECT_TRUE(EndsProgram([] { RoomAt(-1, 0); }));
    EXPECT_TRUE(EndsProgram([] { HasRoomFlag(nullptr, kRoomShop); }));
    FreeAllRooms();
    EXPECT_EQ(FirstRoom(), nullptr);
    EXPECT_EQ(RoomAt(15, 5), nullptr);
    // and as often as rooms are laid again
    CreateRoom(10, 2, 20, 8);
    FreeAllRooms();
    EXPECT_EQ(RoomAt(15, 5), nullptr);
}

TEST_F(RoomTest, RoomQueriesByFlagsAndContents) {
    Room* a = CreateRoom(2, 2, 6, 5);     // small
    Room* b = CreateRoom(10, 2, 16, 6);   // 7 x 5, the largest
    Room* c = CreateRoom(20, 2, 26, 6);   // equal size, newer: first in the list
    EXPECT_EQ(FindPlainRoom(), c);
    // No room with more than three squares between its corners both ways and
    // no feature inside: the largest room, the first of equal size.
    EXPECT_EQ(FindLargeFreeRoom(), c);
    SetRoomFlags(c, kRoomShop);
    EXPECT_TRUE(IsShopAt(21, 3));
    EXPECT_FALSE(IsTempleAt(21, 3));
    EXPECT_FALSE(IsShopAt(0, 0));
    EXPECT_EQ(FindPlainRoom(), b);
    PlaceFeature(12, 4, kFeatureAltar);
    EXPECT_EQ(FindPlainRoom(), a);
    PlaceTile(4, 3, kTileRoomFloor);
    SetLit(4, 3, false);  // a dark inner square is not plain either
    EXPECT_EQ(FindPlainRoom(), nullptr);
    Room* big = CreateRoom(30, 2, 40, 10);
    EXPECT_EQ(FindLargeFreeRoom(), big);
    b->pit_type = 3;
    EXPECT_EQ(FirstPitRoom(), b);
    EXPECT_FALSE(IsPitRoomAt(12, 4));  // without the level's pit flag
    c->permanent_feature = 7;
    EXPECT_EQ(RoomFeatureAt(22, 4), 7);
    EXPECT_EQ(RoomFeatureAt(28, 4), -1);
}

TEST_F(RoomTest, SideSearchesTurnWhenNothingLiesThatWay) {
    Room* west = CreateRoom(3, 3, 9, 7);      // upper left
    Room* east = CreateRoom(60, 12, 66, 16);  // lower right
    struct Case { Room* (*search)(int, int); int x, y; const Room* expected; };
    const Case cases[] = {
        {RoomEastOf, 30, 5, east},
        {RoomWestOf, 30, 5, west},
        {RoomEastOf, 70, 5, east},    // nothing east: upper half turns south
        {RoomWestOf, 1, 12, west},    // nothing west: lower half turns north
        {RoomSouthOf, 30, 10, east},
        {RoomNorthOf, 30, 10, west},
        {RoomNorthOf, 20, 1, east},   // nothing north: left half turns east
        {RoomSouthOf, 50, 19, west},  // nothing south: right half turns west
    };
    for (const Case& c : cases) EXPECT_EQ(c.search(c.x, c.y), c.expected) << c.x << "," << c.y;
    FreeAllRooms();
    EXPECT_EQ(RoomEastOf(30, 5), nullptr);
}

}  // namespace
}  // namespace varn::test
