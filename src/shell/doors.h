// Doors, locks, kicking and searching.
#pragma once

namespace varn {

void OpenDoorCommand();
void CloseDoorCommand();
void UnlockDoorCommand();
void KickCommand();
void SearchCommand();

// MoveHeroTo calls OpenDoorAt with the square of a closed, locked or trapped door once the player
// agrees to open it.
void OpenDoorAt(int x, int y);
void UnlockDoorWithKey(int x, int y);
void LockDoorWithKey(int x, int y);
void SearchSecretDoors(int bonus);
void FindSecretDoorNear(int& x, int& y);
int SearchBonus();
int KickBonus();

}  // namespace varn
