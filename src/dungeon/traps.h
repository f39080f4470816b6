// Trap kinds (computed from the square and the level), placement while a
// level is built, detection and searching.
#pragma once

namespace varn {

// Kinds of floor traps (TrapTypeAt).
enum : int {
    kTrapPit = 0,
    kTrapArrow = 1,
    kTrapWater = 2,
    kTrapFallingSlab = 3,
    kTrapSpear = 4,
    kTrapLight = 5,
    kTrapAcid = 6,
    kTrapDynamite = 7,
    kTrapAlarm = 8,
    kTrapTeleport = 9,  // a collapsing ceiling where teleporting is barred
    kTrapWarp = 10,
    kTrapSnakePit = 11,
    kTrapKindCount = 12,
};

// Kinds of door traps (DoorTrapTypeAt).
enum : int {
    kDoorTrapMine = 0,
    kDoorTrapFallingSlab = 1,
    kDoorTrapExplodingRunes = 2,
    kDoorTrapStunningRunes = 3,
    kDoorTrapLight = 4,
    kDoorTrapFallingDoor = 5,
    kDoorTrapKindCount = 6,
};

int TrapTypeAt(int x, int y);
int DoorTrapTypeAt(int x, int y);
int TrapColor(int x, int y);
const char* TrapStringAt(int x, int y);
void PrintTrapName(int x, int y);
void PlaceRandomTraps();
void PlaceTrappedItem();
bool MakeTrapRoom();
int DetectTraps(int chance);
void SearchForTraps();
// The trapped door at (x, y) goes off.
void ExecuteDoorTrap(int x, int y);
// After a monster has moved onto (x, y): whether the trap there goes off.
void CheckMonsterTrapAt(int x, int y);

struct Monster;
// After a monster has come onto (x, y): whether the trap there goes off on it.
// The monster may be gone afterwards; callers look it up again by id.
void CheckMonsterTrapAt(int x, int y);
// The trapped door at (x, y), opened by the monster, goes off.
void ExecuteMonsterDoorTrap(Monster* m, int x, int y);

}  // namespace varn
