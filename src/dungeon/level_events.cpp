#include "dungeon/level_events.h"

namespace varn {

// Not built yet: no level gives a feeling.
void ShowLevelFeeling() {}

}  // namespace varn
