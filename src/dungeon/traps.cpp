/*
 * A trap's kind is not stored: it is worked out from the square's coordinates and two Player
 * fields whenever a name, colour or effect is needed. The map holds only whether a trap is there,
 * as a feature on floor squares or as a tile for doors. Placement lays hidden traps while a level
 * is built, and detection and searching later swap them for their found forms. The trap kind index
 * ties the parts together, since the name and colour tables are read with it directly.
 */
#include "dungeon/traps.h"

#include "dungeon/dungeon_services.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/item_types.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "monsters/monster_list.h"
#include "player/conditions.h"

namespace varn {

namespace {

// Indexed by trap kind, like the two 12-entry tables below, so the order must follow the floor
// trap enum. The teleport entries are bypassed on levels with kLevelNoTeleport.
const char* const kTrapObjectNames[kTrapKindCount] = {
    "a pit", "an arrow trap", "a water trap", "a falling stone slab", "a spear trap",
    "a light trap", "an acid trap", "a dynamite trap", "an alarm board", "a teleport trap",
    "a warp trap", "a snake pit",
};
const char* const kTrapListNames[kTrapKindCount] = {
    "You see a pit.",
    "You see an arrow trap.",
    "You see a water trap.",
    "You see a trap that drops a stone slab.",
    "You see a spear trap.",
    "You see a trap that sets off a blinding flash.",
    "You see an acid trap.",
    "You see a dynamite trap.",
    "You see a board sticking out of the floor: an alarm.",
    "You see a teleport trap.",
    "You see a trap that sends out distorting rays.",
    "You see a pit full of snakes.",
};
const char* const kDoorTrapNames[kDoorTrapKindCount] = {
    "a mined door", "a falling stone slab", "exploding runes",
    "stunning runes", "a light trap", "a falling door",
};
const int kTrapColours[kTrapKindCount] = {11, 15, 9, 8, 6, 14, 2, 4, 12, 10, 5, 11};

bool IsTrapFloor(int x, int y, void*) {
    const int t = TileAt(x, y);
    return (t == kTileCorridor || t == kTileRoomFloor) && !HasFeature(x, y);
}

// On success x and y hold the chosen square. The limits passed leave out the outermost rows and
// columns, and on false no trap has been placed.
bool PlaceHiddenTrapSomewhere(int& x, int& y) {
    if (!FindRandomSquare(1, 1, MapWidth() - 2, MapHeight() - 2, IsTrapFloor, nullptr, x, y)) return false;
    PlaceFeature(x, y, kFeatureHiddenTrap);
    return true;
}

}  // namespace

int TrapTypeAt(int x, int y) {
    // The double modulo keeps base in 0 to 11 even for negative coordinates. For (3, 2) the sum is
    // 193, so base is 1; with mdl 4 and sdl 1 the kind is (1 + 4 + 3) % 12 = 8, an alarm.
    const int base = ((29 * x + 53 * y) % kTrapKindCount + kTrapKindCount) % kTrapKindCount;
    return (base + Player.mdl + 3 * Player.sdl) % kTrapKindCount;
}

int DoorTrapTypeAt(int x, int y) {
    const int base = ((7 * x + 13 * y) % kDoorTrapKindCount + kDoorTrapKindCount) % kDoorTrapKindCount;
    return (base + Player.mdl + 3 * Player.sdl) % kDoorTrapKindCount;
}

int TrapColor(int x, int y) {
    const int kind = TrapTypeAt(x, y);
    // The final modulo in TrapTypeAt keeps the sign of its operand, so a negative level sum could
    // give a negative kind; this stops it before it indexes the table.
    if (kind < 0 || kind > 11) FatalError("Unknown trap type in 'TrapColor' (%d)", kind);
    if (kind == kTrapTeleport && TestLevelFlag(kLevelNoTeleport)) return 1;
    return kTrapColours[kind];
}

const char* TrapStringAt(int x, int y) {
    // Doors are tested first because they use their own formula and a table of six, so the same
    // coordinates can give a different number for a floor trap.
    if (IsDoorTile(x, y)) {
        const int kind = DoorTrapTypeAt(x, y);
        if (kind < 0 || kind > 5) FatalError("Unknown door trap type in 'TrapStringAt' (%d)", kind);
        return kDoorTrapNames[kind];
    }
    const int kind = TrapTypeAt(x, y);
    if (kind < 0 || kind > 11) FatalError("Unknown trap type in 'TrapStringAt' (%d)", kind);
    if (kind == kTrapTeleport && TestLevelFlag(kLevelNoTeleport)) return "a trap that brings down the ceiling";
    return kTrapObjectNames[kind];
}

void PrintTrapName(int x, int y) {
    const int kind = TrapTypeAt(x, y);
    if (kind == kTrapTeleport && TestLevelFlag(kLevelNoTeleport)) {
        PrintMessage("%s", "You see a trap that brings down the ceiling.");
        return;
    }
    PrintMessage("%s", kTrapListNames[kind]);
}

void PlaceRandomTraps() {
    // Half the calls place nothing, and the other half ask for 0 to 3 traps, so five calls in
    // eight leave no trap.
    if (Random(2) == 0) return;
    const int count = Random(4);
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (!PlaceHiddenTrapSomewhere(x, y)) return;
    }
}

// The item lies on the trap's own square; if no square is found, neither is placed.
void PlaceTrappedItem() {
    int x = 0, y = 0;
    if (PlaceHiddenTrapSomewhere(x, y)) PlaceNewItem(kItemStrangeObject, x, y);
}

bool MakeTrapRoom() {
    Room* room = FindPlainRoom();
    if (room == nullptr) return false;
    bool make = Random(50) == 0;
    // The second roll is made only after the first fails, so a doomed player meets a trap room
    // with a chance of 0.02 + 0.98 * 0.1, about 12%.
    if (!make && HasProperty(kDoomed)) make = Random(10) == 0;
    if (!make) return false;
    // Both bounds are inclusive, so the room's edge is covered and its doors become trapped too.
    // Floor squares that already have a feature keep it.
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y) {
            if (IsDoorTile(x, y))
                PlaceTile(x, y, kTileTrappedDoor);
            else if (TileAt(x, y) == kTileRoomFloor && !HasFeature(x, y))
                PlaceFeature(x, y, kFeatureHiddenTrap);
        }
    SetRoomFlags(room, kRoomTrapped);
    return true;
}

int DetectTraps(int chance) {
    int count = 0;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!IsInView(x, y)) continue;
            const bool hiddenTrap = FeatureAt(x, y) == kFeatureHiddenTrap;
            const bool trappedDoor = TileAt(x, y) == kTileTrappedDoor;
            if (!hiddenTrap && !trappedDoor) continue;
            // The roll is 1 to 100 and must be below chance: 50 finds 49 in 100, 101 or more finds
            // everything in view, and 1 or less finds nothing.
            if (Random(100) + 1 >= chance) continue;
            // Through the accessors, so that the memory of the square learns
            // the trap at once and the redraw shows it.
            if (hiddenTrap)
                PlaceFeature(x, y, kFeatureKnownTrap);
            else
                ChangeTile(x, y, kTileFoundTrapDoor);
            MarkSquare(x, y);
            ++count;
        }
    return count;
}

void SearchForTraps() {
    int found = 0;
    for (int x = Player.pcx - 1; x <= Player.pcx + 1; ++x)
        for (int y = Player.pcy - 1; y <= Player.pcy + 1; ++y) {
            // The block around the player can reach past the map edge, so IsOnMap must come before
            // any read of the square.
            if (!IsOnMap(x, y) || MonsterAt(x, y)) continue;
            const bool hiddenTrap = FeatureAt(x, y) == kFeatureHiddenTrap;
            const bool trappedDoor = TileAt(x, y) == kTileTrappedDoor;
            if (!hiddenTrap && !trappedDoor) continue;
            // Rolled only once a trap is known to be here, so empty squares cost no roll. A square
            // out of view is checked with 800 instead of 200.
            if (!DetectTrapsCheck(IsInView(x, y) ? 200 : 800)) continue;
            ++found;
            ResetSkipMore();
            if (found == 1)
                PrintMessage("You have found a trap!");
            else if (found == 2)
                PrintMessage("You have found another trap!");
            else
                PrintMessage("You have found yet another trap!");
            MorePrompt();
            if (trappedDoor) {
                ChangeTile(x, y, kTileFoundTrapDoor);
            } else {
                const int kind = TrapTypeAt(x, y);
                // Both pit kinds become an open pit, which is a different feature from a known
                // trap. DetectTraps makes no such distinction.
                PlaceFeature(x, y, kind == kTrapPit || kind == kTrapSnakePit ? kFeaturePit : kFeatureKnownTrap);
            }
        }
}

}  // namespace varn
