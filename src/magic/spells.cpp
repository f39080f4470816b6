#include "magic/spells.h"

namespace varn {

int32_t FirstSpellBookPending = 0;

// Not built yet: the spell table, book appearances and knowledge.
void InitializeSpellSystem() {}

void DoneSpellSystem() {}

// Not built yet: there are no spells to sort.
void PrepareSpellList() {}

// Not built yet: the spell table. Every book holds spell 0, no spell is
// identified, and books look and cost alike.
int32_t ChooseRandomSpell() { return 0; }
bool IsSpellIdentified(int32_t) { return false; }
void MarkSpellIdentified(int32_t) {}
void ClearSpellIdentification() {}
const char* GetSpellName(int32_t) { return "unknown spell"; }
const char* GetSpellBookAppearance(int32_t) { return ""; }
int32_t SpellBookPrice(int32_t) { return 0; }
int32_t GetSpellSortPosition(int32_t spell) { return spell; }

// Not built yet: spell knowledge; the Elementalist starts without spells.
void GrantElementalistSpells() {}

}  // namespace varn
