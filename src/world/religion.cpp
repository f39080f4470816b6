#include "world/religion.h"

namespace varn {

// Not built yet: the prayer request counters.
void InitializeReligion() {}

void DoneReligion() {}

}  // namespace varn
