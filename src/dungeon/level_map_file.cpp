#include "dungeon/level_map_file.h"

#include <cstring>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/record_codec.h"
#include "dungeon/level_map.h"
#include "dungeon/map_colors.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "core/checksum_io.h"

namespace varn {

namespace {

// The width the maps were set up at: a level is only read back into maps of
// its own width.
struct MapHeader {
    int32_t width;
};

constexpr FieldSpec kMapHeaderFields[] = {
    RECORD_FIELD(MapHeader, width).Range(1, kMaxMapWidth),
};
constexpr RecordLayout kMapHeaderRecord = MakeLayout("map header", kMapHeaderFields);

// A square's feature; the map byte itself stays 0 for most squares, so only
// the others are listed.
struct FeatureEntry {
    int8_t x;
    int8_t y;
    uint8_t feature;
};

constexpr FieldSpec kFeatureFields[] = {
    RECORD_FIELD(FeatureEntry, x),
    RECORD_FIELD(FeatureEntry, y),
    RECORD_FIELD(FeatureEntry, feature).Range(kFeatureNone, kFeatureTree),
};
constexpr RecordLayout kFeatureRecord = MakeLayout("feature", kFeatureFields);
static_assert(kFeatureRecord.bytes == 3);

// The far corner lies below and right of the near one.
const char* RoomRule(void* record) {
    const Room& r = *static_cast<const Room*>(record);
    if (r.x1 > r.x2) return "x2";
    if (r.y1 > r.y2) return "y2";
    return nullptr;
}

constexpr FieldSpec kRoomFields[] = {
    RECORD_FIELD(Room, x1).Valid(IsMapColumn),
    RECORD_FIELD(Room, y1).Valid(IsMapRow),
    RECORD_FIELD(Room, x2).Valid(IsMapColumn),
    RECORD_FIELD(Room, y2).Valid(IsMapRow),
    RECORD_FIELD(Room, flags),
    RECORD_FIELD(Room, pit_type),
    RECORD_FIELD(Room, one_shot_type).Range(-1, kRoomEventCount - 1),
    RECORD_FIELD(Room, permanent_feature).Range(-1, kRoomFeatureCount - 1),
};
constexpr RecordLayout kRoomRecord = MakeLayout("room", kRoomFields, RoomRule);
static_assert(kRoomRecord.bytes == 24);

constexpr FieldSpec kRoomCount = ValueField<int32_t>("number of rooms").Range(0, kMaxRooms);
constexpr FieldSpec kFeatureCount = ValueField<int32_t>("feature count").Valid(FitsOnMap);

int SquareCount() { return MapWidth() * MapHeight(); }

// The seven maps of a level in file order, with the names their failures give.
struct StoredMap {
    uint8_t* map;
    const char* name;
};

const StoredMap* StoredMaps() {
    static const StoredMap maps[] = {
        {LevelMap.MapTiles, "tile map"},
        {LevelMap.PlayerDirectionMap, "player direction map"},
        {LevelMap.KnowledgeMap, "known tiles"},
        {LevelMap.ColorMap, "known colors"},
        {LevelMap.FlagMap, "flag map"},
        {LevelMap.VisibilityMap, "current visibility"},
        {LevelMap.OldVisibilityMap, "old visibility"},
    };
    return maps;
}
constexpr int kStoredMapCount = 7;

// The maps of an older, smaller screen: when the restored screen record has
// lowered the screen to the width the level was written at, the maps are set
// up again at that size instead of refusing the level.
void AdoptStoredWidth(int32_t stored) {
    if (stored == MapWidthAtInit) return;
    if (stored == ScreenWidth) {
        InitializeMapper();
        ClearLevel();
        return;
    }
    AbortExternalProblem("Incompatible screen geometry (%d/%d).", stored, MapWidthAtInit);
}

}  // namespace

void ClearLevelMapForRestore() {
    if (FileOperationInProgress == 0 || LevelColoursShimmer()) {
        ClearLevel();
        return;
    }
    ClearVisibilityMaps();
}

void SaveRooms(RecordStream& out) {
    WriteValue(out, kRoomCount, CountRooms());
    int32_t k = 0;
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) WriteRecord(out, kRoomRecord, r, k++);
}

// The list is written from its head, the room made last; the rooms are made
// again from the last written on, so that the list and the room of a square
// where rooms overlap (the last made) are those of the level as it was built,
// however often it is read back.
void RestoreRooms(RecordStream& in) {
    FreeAllRooms();
    int32_t count = 0;
    if (!ReadValue(in, kRoomCount, count)) return;
    static Room stored[kMaxRooms];
    for (int32_t i = 0; i < count; ++i)
        if (!ReadRecord(in, kRoomRecord, &stored[i], i)) return;
    for (int32_t i = count - 1; i >= 0; --i) {
        const Room& s = stored[i];
        Room* r = CreateRoom(s.x1, s.y1, s.x2, s.y2);
        r->flags = s.flags;
        r->pit_type = s.pit_type;
        r->one_shot_type = s.one_shot_type;
        r->permanent_feature = s.permanent_feature;
    }
}

void SaveLevelMap(RecordStream& out) {
    const MapHeader header{MapWidthAtInit};
    WriteRecord(out, kMapHeaderRecord, &header);
    for (int k = 0; k < kStoredMapCount; ++k)
        WriteRunLengthMap(out, StoredMaps()[k].name, StoredMaps()[k].map, SquareCount());

    const int w = MapWidth(), h = MapHeight();
    int32_t count = 0;
    for (int i = 0; i < w * h; ++i)
        if (LevelMap.FeatureMap[i] != 0) ++count;
    WriteValue(out, kFeatureCount, count);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const uint8_t f = LevelMap.FeatureMap[SquareIndex(x, y)];
            if (f == 0) continue;
            const FeatureEntry entry{static_cast<int8_t>(x), static_cast<int8_t>(y), f};
            WriteRecord(out, kFeatureRecord, &entry);
        }
    SaveRooms(out);
}

void RestoreLevelMap(RecordStream& in) {
    MapHeader header{};
    if (!ReadRecord(in, kMapHeaderRecord, &header)) return;
    AdoptStoredWidth(header.width);
    for (int k = 0; k < kStoredMapCount; ++k)
        if (!ReadRunLengthMap(in, StoredMaps()[k].name, StoredMaps()[k].map, SquareCount())) return;

    // Bytes that are drawn or used as indices get their range here; a tile
    // the game does not know means a damaged file.
    const int n = SquareCount();
    for (int i = 0; i < n; ++i) {
        const uint8_t tile = LevelMap.MapTiles[i];
        if (tile < kTileRock || tile > kTileMazeWall) return FailRecordValue(in, "tile map", nullptr, tile, i);
        if (LevelMap.ColorMap[i] > 15) LevelMap.ColorMap[i] = 7;
        if (LevelMap.PlayerDirectionMap[i] > 7) LevelMap.PlayerDirectionMap[i] = 255;
    }

    std::memset(LevelMap.FeatureMap, 0, static_cast<size_t>(n));
    int32_t count = 0;
    if (!ReadValue(in, kFeatureCount, count)) return;
    for (int32_t i = 0; i < count; ++i) {
        FeatureEntry entry{};
        if (!ReadRecord(in, kFeatureRecord, &entry, i)) return;
        // A triple off the map comes from a damaged file; it is dropped.
        if (IsOnMap(entry.x, entry.y)) StoreFeature(entry.x, entry.y, entry.feature);
    }
    RestoreRooms(in);
}

void SaveLevelMap(std::FILE* file) { WithRecordStream(file, SaveLevelMap); }
void RestoreLevelMap(std::FILE* file) { WithRecordStream(file, RestoreLevelMap); }

}  // namespace varn
