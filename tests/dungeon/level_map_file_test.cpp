#include "dungeon/level_map_file.h"

#include <cstdio>
#include <vector>

#include "dungeon_fixture.h"
#include "shell/startup.h"

namespace varn::test {
namespace {

using LevelMapFileTest = DungeonTest;

std::vector<uint8_t> Saved() {
    std::FILE* f = std::tmpfile();
    SaveLevelMap(f);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

void Restore(const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    ClearLevel();
    RestoreLevelMap(f);
    std::fclose(f);
}

TEST_F(LevelMapFileTest, EmptyLevelBytes) {
    // 80 x 20 = 1600 squares of one value: six pairs of 255 and one of 70.
    const std::vector<uint8_t> b = Saved();
    const std::vector<uint8_t> width = {80, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), width);
    const std::vector<uint8_t> tiles = {255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 70, 1};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 4, b.begin() + 18), tiles);
    const std::vector<uint8_t> knowledge = {255, 0, 255, 0};  // NUL values are written as such
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 4 + 2 * 14, b.begin() + 4 + 2 * 14 + 4), knowledge);
    // Seven maps of seven pairs each, then the feature and room counts.
    ASSERT_EQ(b.size(), 4u + 7 * 14 + 4 + 4);
    EXPECT_EQ(std::vector<uint8_t>(b.end() - 8, b.end()), std::vector<uint8_t>(8, 0));
}

TEST_F(LevelMapFileTest, FeaturesAndRoomsRecords) {
    BuildRoom(3, 5, 7, 5);
    Room* r = FirstRoom();
    r->flags = kRoomShop;
    r->permanent_feature = 28;
    StoreFeature(2, 9, kFeatureAltar);
    StoreFeature(1, 3, kFeatureStairsUp);
    const std::vector<uint8_t> b = Saved();
    const size_t tail = 4 + 3 * 2 + 4 + 24;
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0, 1, 3, 2, 2, 9, 5,            // two features in column order
        1, 0, 0, 0,                              // one room
        3, 0, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0,
        1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 28, 0};    // flags, pit, one-shot, permanent feature
    ASSERT_GE(b.size(), tail);
    EXPECT_EQ(std::vector<uint8_t>(b.end() - static_cast<long>(tail), b.end()), expected);
}

TEST_F(LevelMapFileTest, RoundTripKeepsMapsAndRoomOrder) {
    BuildRoom(3, 3, 7, 5);
    BuildRoom(21, 9, 9, 7);
    BuildRoom(41, 3, 11, 5);
    StoreFeature(24, 12, kFeatureKnownTrap);
    SetPlayerDirectionAt(5, 5, 3);
    LevelMap.KnowledgeMap[SquareIndex(5, 5)] = '.';
    LevelMap.ColorMap[SquareIndex(5, 5)] = 14;
    const std::string tiles = DumpTiles(), features = DumpFeatures();
    const Room* head = FirstRoom();
    const int headX = head->x1;
    Restore(Saved());
    EXPECT_EQ(DumpTiles(), tiles);
    EXPECT_EQ(DumpFeatures(), features);
    EXPECT_EQ(PlayerDirectionAt(5, 5), 3);
    EXPECT_EQ(LevelMap.ColorMap[SquareIndex(5, 5)], 14);
    EXPECT_EQ(CountRooms(), 3);
    EXPECT_EQ(LastRoom()->x1, headX);  // one restore reverses the list
    EXPECT_EQ(RoomAt(22, 10)->x1, 21);
    Restore(Saved());
    EXPECT_EQ(FirstRoom()->x1, headX);  // a second restores the order
}

TEST_F(LevelMapFileTest, DamagedOrForeignRecordsAreRefused) {
    std::vector<uint8_t> b = Saved();
    std::vector<uint8_t> wide = b;
    wide[0] = 100;  // written on a wider screen
    EXPECT_TRUE(EndsProgram([&] { Restore(wide); }));
    std::vector<uint8_t> cut(b.begin(), b.begin() + 30);
    EXPECT_TRUE(EndsProgram([&] { Restore(cut); }));
    std::vector<uint8_t> rooms = b;
    rooms[rooms.size() - 1] = 0x7F;  // an absurd room count
    EXPECT_TRUE(EndsProgram([&] { Restore(rooms); }));
    // A feature off the map is dropped instead of written outside it.
    std::vector<uint8_t> feature(b.begin(), b.end() - 8);
    const uint8_t record[] = {1, 0, 0, 0, 100, 3, 5, 0, 0, 0, 0};
    feature.insert(feature.end(), record, record + sizeof record);
    EXPECT_FALSE(EndsProgram([&] { Restore(feature); }));
}

TEST_F(LevelMapFileTest, LevelFromASmallerScreenIsRestoredAtItsSize) {
    OpenMap(25, 77);
    BuildRoom(3, 3, 7, 5);
    const std::vector<uint8_t> b = Saved();
    OpenMap(30, 90);
    ScreenWidth = 77;  // the restored screen record lowers the screen size
    ScreenHeight = 25;
    EXPECT_FALSE(EndsProgram([&] { Restore(b); }));
    EXPECT_EQ(MapWidth(), 77);
    EXPECT_EQ(CountRooms(), 1);
}

}  // namespace
}  // namespace varn::test
