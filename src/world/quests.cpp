#include "world/quests.h"

namespace varn {

// Not built yet: the elder's quests; no quest is ever given.
bool IsKillQuestActive() { return false; }

}  // namespace varn
