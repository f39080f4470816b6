#include "world/religion.h"

namespace varn {

// Not built yet: the prayer request counters.
void InitializeReligion() {}

void DoneReligion() {}

// Not built yet: altars; every altar reads as neutral.
int AltarAlignment() { return 1; }

}  // namespace varn
