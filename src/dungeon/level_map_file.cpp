#include "dungeon/level_map_file.h"

#include <cstring>

#include "core/curses_layer.h"
#include "dungeon/level_map.h"
#include "dungeon/rooms.h"
#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/helpers.h"

namespace varn {

namespace {

int SquareCount() { return MapWidth() * MapHeight(); }

void SaveMap(const uint8_t* map, std::FILE* file, const char* failure) {
    if (WriteRunLength(map, SquareCount(), file) != SquareCount()) FatalError("%s", failure);
}

void RestoreMapCounted(uint8_t* map, std::FILE* file, const char* what) {
    const int n = SquareCount();
    const int filled = ReadRunLength(map, n, file);
    if (filled != n) FatalError("Could not restore %s (%d/%d).", what, filled, n);
}

void RestoreMapPlain(uint8_t* map, std::FILE* file, const char* failure) {
    if (ReadRunLength(map, SquareCount(), file) != SquareCount()) FatalError("%s", failure);
}

// The maps of an older, smaller screen: when the restored screen record has
// lowered the screen to the width the level was written at, the maps are set
// up again at that size instead of refusing the level.
void AdoptStoredWidth(int32_t stored) {
    if (stored == MapWidthAtInit) return;
    if (stored == ScreenWidth && stored >= 1 && stored <= kMaxMapWidth) {
        InitializeMapper();
        ClearLevel();
        return;
    }
    AbortExternalProblem("Incompatible screen geometry (%d/%d).", stored, MapWidthAtInit);
}

}  // namespace

void SaveRooms(std::FILE* file) {
    if (!WriteInt32LE(file, CountRooms())) FatalError("Could not save number of rooms.");
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        if (!WriteInt32LE(file, r->x1)) FatalError("Could not save r->x1.");
        if (!WriteInt32LE(file, r->y1)) FatalError("Could not save r->y1.");
        if (!WriteInt32LE(file, r->x2)) FatalError("Could not save r->x2.");
        if (!WriteInt32LE(file, r->y2)) FatalError("Could not save r->y2.");
        if (!WriteInt16LE(file, r->flags)) FatalError("Could not save r->flags.");
        if (!WriteInt16LE(file, r->pit_type)) FatalError("Could not save r->pit_type.");
        if (!WriteInt16LE(file, r->one_shot_type)) FatalError("Could not save r->one_shot_type.");
        if (!WriteInt16LE(file, r->permanent_feature)) FatalError("Could not save r->permanent_feature.");
    }
}

void RestoreRooms(std::FILE* file) {
    FreeAllRooms();
    int32_t count = 0;
    if (!ReadInt32LE(file, count) || count < 0 || count > kMaxRooms)
        FatalError("Could not restore the number of rooms.");
    for (int32_t i = 0; i < count; ++i) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int16_t flags = 0, pit = 0, oneShot = 0, feature = 0;
        if (!ReadInt32LE(file, x1)) FatalError("Could not restore r->x1.");
        if (!ReadInt32LE(file, y1)) FatalError("Could not restore r->y1.");
        if (!ReadInt32LE(file, x2)) FatalError("Could not restore r->x2.");
        if (!ReadInt32LE(file, y2)) FatalError("Could not restore r->y2.");
        if (!ReadInt16LE(file, flags)) FatalError("Could not restore r->flags.");
        if (!ReadInt16LE(file, pit)) FatalError("Could not restore r->pit_type.");
        if (!ReadInt16LE(file, oneShot)) FatalError("Could not restore r->one_shot_type.");
        if (!ReadInt16LE(file, feature)) FatalError("Could not restore r->permanent_feature.");
        if (!IsOnMap(x1, y1) || !IsOnMap(x2, y2) || x1 > x2 || y1 > y2)
            FatalError("Could not restore a room lying outside the map (%d, %d)-(%d, %d).", x1, y1, x2, y2);
        Room* r = CreateRoom(x1, y1, x2, y2);
        r->flags = flags;
        r->pit_type = pit;
        r->one_shot_type = oneShot;
        r->permanent_feature = feature;
    }
}

void SaveLevelMap(std::FILE* file) {
    if (!WriteInt32LE(file, MapWidthAtInit)) FatalError("Could not save visibility width.");
    SaveMap(LevelMap.MapTiles, file, "Could not save level.");
    SaveMap(LevelMap.PlayerDirectionMap, file, "Could not save player direction map.");
    SaveMap(LevelMap.KnowledgeMap, file, "Could not save known tiles.");
    SaveMap(LevelMap.ColorMap, file, "Could not save known colors.");
    SaveMap(LevelMap.FlagMap, file, "Could not save flag map.");
    SaveMap(LevelMap.VisibilityMap, file, "Could not save current visibility.");
    SaveMap(LevelMap.OldVisibilityMap, file, "Could not save old visibility.");

    const int w = MapWidth(), h = MapHeight();
    int32_t count = 0;
    for (int i = 0; i < w * h; ++i)
        if (LevelMap.FeatureMap[i] != 0) ++count;
    if (!WriteInt32LE(file, count)) FatalError("Could not save the feature count.");
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const uint8_t f = LevelMap.FeatureMap[SquareIndex(x, y)];
            if (f == 0) continue;
            if (!WriteInt8LE(file, static_cast<int8_t>(x)) || !WriteInt8LE(file, static_cast<int8_t>(y)) ||
                !WriteUInt8LE(file, f))
                FatalError("Could not save specific feature.");
        }
    SaveRooms(file);
}

void RestoreLevelMap(std::FILE* file) {
    int32_t width = 0;
    if (!ReadInt32LE(file, width)) FatalError("Could not restore visibility width.");
    AdoptStoredWidth(width);
    RestoreMapCounted(LevelMap.MapTiles, file, "level");
    RestoreMapCounted(LevelMap.PlayerDirectionMap, file, "player direction map");
    RestoreMapCounted(LevelMap.KnowledgeMap, file, "known tiles");
    RestoreMapCounted(LevelMap.ColorMap, file, "known colors");
    RestoreMapCounted(LevelMap.FlagMap, file, "flag map");
    RestoreMapPlain(LevelMap.VisibilityMap, file, "Could not restore current visibility.");
    RestoreMapPlain(LevelMap.OldVisibilityMap, file, "Could not restore old visibility.");

    // Bytes that are drawn or used as indices get their range here.
    const int n = SquareCount();
    for (int i = 0; i < n; ++i) {
        if (LevelMap.ColorMap[i] > 15) LevelMap.ColorMap[i] = 7;
        if (LevelMap.PlayerDirectionMap[i] > 7) LevelMap.PlayerDirectionMap[i] = 255;
    }

    std::memset(LevelMap.FeatureMap, 0, static_cast<size_t>(n));
    int32_t count = 0;
    if (!ReadInt32LE(file, count) || count < 0 || count > n) FatalError("Could not restore the feature count.");
    for (int32_t i = 0; i < count; ++i) {
        int8_t x = 0, y = 0;
        uint8_t f = 0;
        if (!ReadInt8LE(file, x) || !ReadInt8LE(file, y) || !ReadUInt8LE(file, f))
            FatalError("Could not restore specific feature.");
        // A triple off the map comes from a damaged file; it is dropped.
        if (IsOnMap(x, y)) StoreFeature(x, y, f);
    }
    RestoreRooms(file);
}

}  // namespace varn
