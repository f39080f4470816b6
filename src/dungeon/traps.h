// Trap kinds (computed from the square and the level), placement while a
// level is built, detection and searching.
#pragma once

namespace varn {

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

}  // namespace varn
