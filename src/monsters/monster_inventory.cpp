#include "monsters/monster_inventory.h"

namespace varn {

// Not built yet: monsters carry nothing.
void InitializeMonsterInventories() {}

void DoneMonsterInventories() {}

// Not built yet: no monster carries anything, so the record is empty.
void SaveMonsterInventories(std::FILE*) {}
void RestoreMonsterInventories(std::FILE*) {}
void ResetMonsterInventories() {}

}  // namespace varn
