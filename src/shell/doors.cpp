#include "shell/doors.h"

#include "shell/command_loop.h"
#include "shell/print.h"

namespace varn {

// Not built yet: the door commands come with the rest of this component.
void OpenDoorCommand() { PrintMessage("You cannot open doors yet."); ActionTookTime = 0; }
void CloseDoorCommand() { PrintMessage("You cannot close doors yet."); ActionTookTime = 0; }
void UnlockDoorCommand() { ActionTookTime = 0; }
void KickCommand() { ActionTookTime = 0; }
void SearchCommand() {}
void OpenDoorAt(int, int) {}
void UnlockDoorWithKey(int, int) {}
void LockDoorWithKey(int, int) {}
void SearchSecretDoors(int) {}
void FindSecretDoorNear(int& x, int& y) { x = -1; y = -1; }
int SearchBonus() { return 0; }
int KickBonus() { return 0; }

}  // namespace varn
