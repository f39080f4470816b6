#include "monsters/monster_memory.h"

#include "core/fatal.h"
#include "core/version.h"
#include "monsters/monster_types.h"

namespace varn {

namespace {

constexpr FieldSpec kMemoryLimit = ValueField<int32_t>("the monster memory limit").Range(0, INT32_MAX);
constexpr FieldSpec kMemoryEntryFields[] = {PaddingField(112)};
constexpr RecordLayout kMemoryEntryRecord = MakeLayout("monster memory", kMemoryEntryFields);

void TooManyMonsters(int32_t count) {
    AbortExternalProblem("VARN %s provides only %d of %d requested monsters.", VersionText, NUM_MONSTER_TYPES, count);
}

constexpr RecordsNotBuilt kMonsterMemory = {kMemoryLimit, kMemoryEntryRecord, NUM_MONSTER_TYPES, TooManyMonsters};

}  // namespace

// Not built yet: the memory records. The record keeps its place holding no
// types; the memory of a game that kept it is read past.
void SaveMonsterMemory(RecordStream& out) { SaveRecordsNotBuilt(out, kMonsterMemory); }
void RestoreMonsterMemory(RecordStream& in) { ReadPastRecordsNotBuilt(in, kMonsterMemory); }

// Not built yet: there are no memory records to reset.
void InitializeMonsterMemory() {}

void DoneMonsterMemory() {}

// Not built yet: the memory records; nothing is learned.
void RecordMonsterSpeed(const Monster*, int) {}
void RememberMonsterForm(const Monster*) {}
void RecordMonsterResistance(const Monster*, unsigned) {}
void RecordMonsterAttackFlag(const Monster*, unsigned) {}

// Not built yet: the recall pages; nothing is shown.
void RecallMonster(const Monster*) {}

// Not built yet: the memory records; a kill and a lost resistance teach nothing.
void RecordMonsterHitPoints(const Monster*, int) {}
void RecordMonsterKillExperience(const Monster*, int) {}
void ForgetMonsterResistance(const Monster*, unsigned) {}

// Not built yet: the memory records and the recall pages; no type has been
// met, and no page is shown.
bool IsMonsterKnown(int) { return false; }
void ShowMonsterRecall(int, int, int) {}
int ShowPersonRecall(const char*) { return 0; }

// Not built yet: the memory records; a fight teaches nothing.
void RecordMonsterDV(const Monster*, int) {}
void RecordMonsterPV(const Monster*, int) {}
void RecordMonsterDamage(const Monster*, int) {}
void RecordMonsterAttacks(const Monster*, int) {}

}  // namespace varn
