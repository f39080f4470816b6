#include "core/curses_layer.h"
#include "dungeon/level_map_file.h"

#include <cstdio>
#include <vector>

#include "dungeon/level_builder.h"
#include "shell/map_display.h"
#include "dungeon_fixture.h"
#include "items/item_lists.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "core/checksum_io.h"
#include "core/virtual_terminal.h"
#include "monsters/monster_placement.h"
#include "monsters/monsters.h"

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
    BuildRoom(5, 4, 3, 2);  // inside the first: its squares are this room's
    StoreFeature(24, 12, kFeatureKnownTrap);
    SetPlayerDirectionAt(5, 5, 3);
    LevelMap.KnowledgeMap[SquareIndex(5, 5)] = '.';
    LevelMap.ColorMap[SquareIndex(5, 5)] = 14;
    const std::string tiles = DumpTiles(), features = DumpFeatures();
    const auto order = [] {
        std::vector<int> xs;
        for (const Room* r = FirstRoom(); r != nullptr; r = r->next) xs.push_back(r->x1);
        return xs;
    };
    const std::vector<int> built = order();
    ASSERT_EQ(RoomAt(6, 4)->x1, 5);
    // Read back once and again: the room list and the room of every square
    // stay those of the level as it was built.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        Restore(Saved());
        EXPECT_EQ(DumpTiles(), tiles);
        EXPECT_EQ(DumpFeatures(), features);
        EXPECT_EQ(PlayerDirectionAt(5, 5), 3);
        EXPECT_EQ(LevelMap.ColorMap[SquareIndex(5, 5)], 14);
        EXPECT_EQ(order(), built);
        EXPECT_EQ(RoomAt(6, 4)->x1, 5);
        EXPECT_EQ(RoomAt(4, 4)->x1, 3);
        EXPECT_EQ(RoomAt(22, 10)->x1, 21);
    }
}

// Every byte of the maps, the room of every square and the list of rooms.
std::string WholeLevelMap() {
    std::string out(reinterpret_cast<const char*>(&LevelMap), sizeof LevelMap);
    const auto corner = [](const Room* r) { return "(" + std::to_string(r->x1) + "," + std::to_string(r->y1) + ")"; };
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Room* r = RoomAt(x, y)) out += std::to_string(x) + "," + std::to_string(y) + corner(r);
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) out += corner(r);
    return out;
}

// A level read back over another one comes back exactly as into a cleared
// level: nothing of the other's maps, rooms, sight or torch light is left.
TEST_F(LevelMapFileTest, ALevelReadOverAnotherIsTheLevelReadIntoAClearOne) {
    BuildRoom(3, 3, 7, 5);
    BuildRoom(21, 9, 9, 7);
    StoreFeature(24, 12, kFeatureKnownTrap);
    LevelMap.KnowledgeMap[SquareIndex(5, 5)] = '.';
    const std::vector<uint8_t> b = Saved();
    const auto readOver = [&](void (*clear)()) {
        ClearLevel();
        LayFixture({"#######", "#.....#", "#######"});
        BuildRoom(40, 2, 30, 15);  // reaching further into the map than the filed rooms
        StoreFeature(45, 6, kFeatureAltar);
        SetTorchLit(44, 5);
        MarkSeen(44, 5, 1, DetectMode::Off);
        SaveOrClearVisibility(0);
        SetTorchLit(46, 7);
        MarkSeen(46, 7, 1, DetectMode::Off);
        std::FILE* f = std::tmpfile();
        std::fwrite(b.data(), 1, b.size(), f);
        std::rewind(f);
        FileOperationInProgress = 1;
        clear();
        RestoreLevelMap(f);
        FileOperationInProgress = 0;
        std::fclose(f);
        return WholeLevelMap();
    };
    const std::string cleared = readOver(ClearLevel);
    EXPECT_EQ(readOver(ClearLevelMapForRestore), cleared);
    ASSERT_EQ(RoomAt(45, 6), nullptr);
    EXPECT_FALSE(IsTorchLit(44, 5));
    EXPECT_FALSE(WasTorchLit(44, 5));
}

TEST_F(LevelMapFileTest, DamagedOrForeignRecordsAreRefused) {
    std::vector<uint8_t> b = Saved();
    std::vector<uint8_t> wide = b;
    wide[0] = 100;  // written on a wider screen
    EXPECT_TRUE(EndsProgramWith([&] { Restore(wide); }, "Incompatible screen geometry (100/80)."));
    std::vector<uint8_t> cut(b.begin(), b.begin() + 30);
    EXPECT_TRUE(EndsProgramWith([&] { Restore(cut); }, "Could not restore player direction map: the file ends."));
    std::vector<uint8_t> rooms = b;
    rooms[rooms.size() - 1] = 0x7F;  // an absurd room count
    EXPECT_TRUE(EndsProgramWith([&] { Restore(rooms); },
                                "Could not restore number of rooms: 2130706432 is out of range."));
    // A feature off the map is dropped instead of written outside it.
    std::vector<uint8_t> feature(b.begin(), b.end() - 8);
    const uint8_t record[] = {1, 0, 0, 0, 100, 3, 5, 0, 0, 0, 0};
    feature.insert(feature.end(), record, record + sizeof record);
    EXPECT_FALSE(EndsProgram([&] { Restore(feature); }));
}

// Each damaged room or count names the record and the field that failed; a
// room is only built from a record whose every corner lies on the map.
TEST_F(LevelMapFileTest, DamagedRoomsAndCountsNameTheirField) {
    BuildRoom(3, 5, 7, 5);
    const std::vector<uint8_t> b = Saved();
    const size_t room = b.size() - 24;  // the one room record ends the file
    auto poke32 = [](std::vector<uint8_t> bytes, size_t at, int32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
        return bytes;
    };
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {poke32(b, room + 8, 80), "Could not restore room #0: x2 is out of range (80)."},
        {poke32(b, room + 4, -1), "Could not restore room #0: y1 is out of range (-1)."},
        {poke32(b, room + 12, 20), "Could not restore room #0: y2 is out of range (20)."},
        {poke32(b, room + 0, 10), "Could not restore room #0: x2 is out of range."},
        {std::vector<uint8_t>(b.begin(), b.end() - 1), "Could not restore room #0: the file ends in permanent_feature."},
        {poke32(b, room - 8, 80 * 20 + 1), "Could not restore feature count: 1601 is out of range."},
        {poke32(b, 0, 0), "Could not restore map header: width is out of range (0)."},
        {poke32(b, 0, 128), "Could not restore map header: width is out of range (128)."},
        {std::vector<uint8_t>(b.begin(), b.begin() + 2), "Could not restore map header: the file ends in width."},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(EndsProgramWith([&] { Restore(c.bytes); }, c.message));
        EXPECT_EQ(CountRooms(), 0) << c.message;
        ResetFatalState();
    }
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

// What the level holds, square by square: monsters by type, id and hit
// points, item stacks by type and quantity.
std::string Inhabitants() {
    std::string out;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (const Monster* m = MonsterMapAt(x, y))
                out += "m" + std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(m->type) + "/" +
                       std::to_string(m->id) + "/" + std::to_string(m->hitPoints) + " ";
            for (int32_t k = 0; k < CountItemsAt(x, y); ++k) {
                const Item* item = ListItem(ItemsAt(x, y), k);
                out += "i" + std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(item->id) + "x" +
                       std::to_string(item->quantity) + " ";
            }
        }
    return out;
}

std::string MapRows() {
    std::string out;
    for (int y = 0; y < MapHeight(); ++y) out += VirtualRowText(y + 2) + "\n";
    return out;
}

TEST_F(LevelMapFileTest, LevelWithMonstersAndItemsRoundTrips) {
    Player.CurrentAttributes[kPerception] = 15;
    InitializeDungeon();
    Player.mdl = 2;
    Player.sdl = 0;
    Player.LevelTable[2][0].linfo = 8;  // a guardian on the stairs and corpses strewn about
    Player.LevelTable[2][0].depth = 6;
    Player.LevelTable[2][0].hthere = 0;
    ClearKeyQueue();
    QueueKeys("     ");
    BuildLevel();
    PopulateLevel(CurrentDepth());
    int ux = -1, uy = -1;
    FindFeature(kFeatureStairsUp, ux, uy);
    ASSERT_NE(ux, -1);
    Player.pcx = Player.LastPlayerX = ux;
    Player.pcy = Player.LastPlayerY = uy;
    // A goblin beside the player, so that a monster is in view as well.
    int gx = -1, gy = -1;
    for (int d = 0; d < 8 && gx < 0; ++d) {
        const int x = ux + (d % 3) - 1, y = uy + (d / 3) - 1;
        if ((x != ux || y != uy) && IsPassable(x, y) && !MonsterAt(x, y) && !HasFeature(x, y)) {
            gx = x;
            gy = y;
        }
    }
    ASSERT_NE(gx, -1);
    ASSERT_GE(CreateMonsterOnSquare(0, gx, gy, 1), 0);
    UpdateFieldOfView();
    RedrawMap();
    ASSERT_EQ(VirtualCharAt(gx, gy + 2), static_cast<char>(MonsterTypeSymbol(0)));
    const std::string inhabitants = Inhabitants(), tiles = DumpTiles(), screen = MapRows();
    ASSERT_NE(inhabitants.find('m'), std::string::npos);
    ASSERT_NE(inhabitants.find('i'), std::string::npos);
    const int32_t count = MonsterCount();

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SaveLevelMap(f);
    SaveLevelItems(f);
    SaveLevelMonsters(f);
    std::rewind(f);
    ClearLevel();
    ClearVisibilityMaps();
    DeleteAllMonsters();
    ClearItemMap();
    ASSERT_EQ(Inhabitants(), "");
    BlankMapArea();
    RestoreLevelMap(f);
    RestoreLevelItems(f);
    RestoreLevelMonsters(f);
    EXPECT_EQ(std::fgetc(f), EOF);  // each record read exactly what was written
    std::fclose(f);

    EXPECT_EQ(Inhabitants(), inhabitants);
    EXPECT_EQ(DumpTiles(), tiles);
    EXPECT_EQ(MonsterCount(), count);
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y)) {
                EXPECT_EQ(FindMonsterById(m->id), m);
            }
    UpdateFieldOfView();
    RedrawMap();
    EXPECT_EQ(MapRows(), screen);
}

}  // namespace
}  // namespace varn::test
