#include "monsters/monster_memory.h"

namespace varn {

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

}  // namespace varn
