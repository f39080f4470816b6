#include "magic/spells.h"

namespace varn {

int32_t FirstSpellBookPending = 0;

// Not built yet: the spell table, book appearances and knowledge.
void InitializeSpellSystem() {}

void DoneSpellSystem() {}

// Not built yet: there are no spells to sort.
void PrepareSpellList() {}

}  // namespace varn
