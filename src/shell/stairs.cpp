#include "shell/stairs.h"

namespace varn {

void DescendCommand() {}
void AscendCommand() {}
void LeaveEncounterArea() {}
void EnterWildernessLocation() {}
void ReturnToWilderness() {}
void BuildEnteredLevel(int) {}
void ArriveOnLevel(int) {}
int DescendShaft() { return 0; }
void LeaveLevelMessages() {}
void ShiftStairsAway() {}
// Not built yet: there is no weather to describe.
void ShowWeatherOnArrival() {}
void ChangeLevel(int, int, int, int) {}

}  // namespace varn
