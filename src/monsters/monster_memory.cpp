#include "monsters/monster_memory.h"

namespace varn {

// Not built yet: there are no memory records to reset.
void InitializeMonsterMemory() {}

void DoneMonsterMemory() {}

}  // namespace varn
