// What each level type is built as: one row per type, from the ordinary level
// to the last type, read by BuildLevel. A new type is a new row.
#pragma once

#include <cstdint>

#include "dungeon/level_table.h"

namespace varn {

// How the map of a level type is laid: rooms joined by tunnels, a builder of
// its own that makes the whole level, or a fixed map.
enum class LevelLayout : uint8_t { Rooms, WholeLevel, FixedMap };

// Where the stairs of a rooms layout go.
enum class StairRule : uint8_t {
    ByLinks,  // where the links lead, but no way down from depth 50 on
    Always,   // both ways, whatever the links say
    NoneDown, // no way down from the level itself
    // A centre room built before the others, its way down in the middle
    // under a warden, its doors secret; the stairs up in another room.
    GuardedCentre,
};

// The columns a row leaves out are those of most types. Those marked "rooms"
// are read on a rooms layout only.
struct LevelProfile {
    int32_t type = kLevelTypeOrdinary;
    LevelLayout layout = LevelLayout::Rooms;
    void (*build)() = nullptr;           // the whole-level builder
    bool openAir = false;                // a fixed map under the open sky
    bool straightTunnels = false;        // every tunnel bends once at most
    void (*beforeRooms)() = nullptr;     // rooms: laid on the bare map first
    bool darkRooms = true;               // rooms: a room may be left unlit
    StairRule stairs = StairRule::ByLinks;  // rooms
    // Laid once the layout stands: after the builder or the fixed map, or on
    // rooms between the stairs up and the stairs down.
    void (*pieces)() = nullptr;
    // Rooms: who or what the level keeps, after its traps. Two side levels
    // keep someone of their own when their type keeps nobody.
    void (*residents)() = nullptr;
    void (*finish)() = nullptr;          // after the layout, before the furnishings
    bool furnished = true;               // altar, forge, plants, pool, pit, items, treasure room
    bool altar = true;                   // the furnishings may hold an altar
    bool forgeAndPlants = true;          // the furnishings may hold a forge and plants
    bool shopAndTrapRoom = false;        // the furnishings hold a shop and a trap room
    bool secretCorridorDoors = false;    // corridors may be closed by secret doors
    bool river = false;                  // a band of river may cross the level
};

// Rows in type order, the ordinary level first.
inline constexpr int kLevelProfileCount = kLevelTypeCount + 1;
extern const LevelProfile LevelProfiles[kLevelProfileCount];

// The row of a type; a number that is no type gets a plain rooms level.
const LevelProfile& LevelProfileOf(int32_t type);

}  // namespace varn
