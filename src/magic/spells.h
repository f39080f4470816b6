// The spell system: the spell table, book appearances and what the player knows.
#pragma once

#include <cstdint>

#include "core/record_codec.h"

namespace varn {

// Rows of the spell table.
constexpr int kSpellCount = 47;

// Spells by number, where rules ask for their effectivity.
constexpr int32_t kFireBallSpell = 8;
constexpr int32_t kImprovedFireballSpell = 34;
constexpr int32_t kIceBallSpell = 44;
constexpr int32_t kLightningBallSpell = 45;
constexpr int32_t kAcidBallSpell = 46;

// The first spell book found still has to be announced.
extern int32_t FirstSpellBookPending;

void InitializeSpellSystem();
void DoneSpellSystem();

// Sorts the spells for display before play; a new game also resets effectivity
// and training marks by class.
void PrepareSpellList();

// Spells as items know them: the spell of a new book, its identification, its
// name, the appearance and price of its book, its place in the name order.
int32_t ChooseRandomSpell();
bool IsSpellIdentified(int32_t spell);
void MarkSpellIdentified(int32_t spell);
void ClearSpellIdentification();
const char* GetSpellName(int32_t spell);
const char* GetSpellBookAppearance(int32_t spell);  // "" when the book has none of its own
int32_t SpellBookPrice(int32_t spell);
int32_t GetSpellSortPosition(int32_t spell);

// The player's memory of a spell (0 or less: not known) and his
// effectivity with it (0 while the memory is 0).
int32_t GetSpellMemory(int32_t spell);
int32_t GetSpellEffectivity(int32_t spell);
// The spells section of a character log.
void WriteSpellList();

// The saved game's spell-knowledge record: the count of spells, then 16 bytes
// per spell. A count above this game's spells ends the program with the
// version message.
void SaveSpellKnowledge(RecordStream& out);
void RestoreSpellKnowledge(RecordStream& in);

// The spells the rules name.
constexpr int32_t kSpellCreateItem = 26;

// An Elementalist starts knowing the spells of his element, and learns
// those of each new level.
void GrantElementalistSpells();
// Adds to the player's memory of a spell.
void AddSpellMemory(int32_t spell, int32_t amount);
// A Wizard from level 25 learns or improves a random spell at each level; at
// level 50 he masters them all.
void WizardLearnsRandomSpell();
void WizardMastersAllSpells();

}  // namespace varn
