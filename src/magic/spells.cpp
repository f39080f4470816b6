#include "magic/spells.h"

#include "core/fatal.h"
#include "core/logging.h"
#include "core/version.h"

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

// Not built yet: spell knowledge; no spell is remembered, so none counts.
int32_t GetSpellMemory(int32_t) { return 0; }
int32_t GetSpellEffectivity(int32_t) { return 0; }

// Not built yet: the spell list of the character logs says it is missing.
void WriteSpellList() { LogText("Spells: the spells a hero knows are not kept yet."); }

namespace {

constexpr FieldSpec kSpellLimit = ValueField<int32_t>("the spell limit").Range(0, INT32_MAX);
// identified, tome type, memory (int32 each), effectivity and marks (int16 each).
constexpr FieldSpec kSpellEntryFields[] = {PaddingField(16)};
constexpr RecordLayout kSpellEntryRecord = MakeLayout("spell data", kSpellEntryFields);

void TooManySpells(int32_t count) {
    AbortExternalProblem("VARN %s provides only %d of the requested %d spells.", VersionText, kSpellCount, count);
}

constexpr RecordsNotBuilt kSpellKnowledge = {kSpellLimit, kSpellEntryRecord, kSpellCount, TooManySpells};

}  // namespace

// Not built yet: spell knowledge. The record keeps its place holding no
// spells; the spells of a game that kept them are read past.
void SaveSpellKnowledge(RecordStream& out) { SaveRecordsNotBuilt(out, kSpellKnowledge); }
void RestoreSpellKnowledge(RecordStream& in) { ReadPastRecordsNotBuilt(in, kSpellKnowledge); }

// Not built yet: spell knowledge; the Elementalist starts without spells.
void GrantElementalistSpells() {}

// Not built yet: spell knowledge; no spell is remembered, so nothing is added,
// and a Wizard's levels bring him no spells.
void AddSpellMemory(int32_t, int32_t) {}
void WizardLearnsRandomSpell() {}
void WizardMastersAllSpells() {}

}  // namespace varn
