// The dwarf elder's quests.
#pragma once

namespace varn {

// Whether the elder's current quest is to kill monsters of the target type.
bool IsKillQuestActive();

}  // namespace varn
