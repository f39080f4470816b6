#include "player/weapon_skills.h"

#include <algorithm>

#include "core/logging.h"
#include "core/status_flags.h"


namespace varn {

int32_t WeaponSkillLevel[kWeaponSkillCount];
int32_t WeaponSkillMarks[kWeaponSkillCount];

// Not built yet: the thresholds; only the levels and marks are reset so far.
void InitializeWeaponSkills() {
    std::fill(WeaponSkillLevel, WeaponSkillLevel + kWeaponSkillCount, 0);
    std::fill(WeaponSkillMarks, WeaponSkillMarks + kWeaponSkillCount, 0);
}

void DoneWeaponSkills() {}

// Not built yet: the weapon-skill table; the log says it is missing.
void LogWeaponSkills() { LogText("Weapon skills: the weapon skills are not kept yet."); }

// Not built yet: the weapon-skill table comes with the combat issues.
void AdjustWeaponSkillThresholds() {}

int RaiseWeaponSkill(int skill, int n) {
    if (skill < 0 || skill >= kWeaponSkillCount) return -1;
    WeaponSkillLevel[skill] = std::min(kMaxWeaponSkillLevel, WeaponSkillLevel[skill] + std::max(n, 0));
    WeaponSkillMarks[skill] = 0;
    StatusAllDirty = 1;
    return WeaponSkillLevel[skill];
}

}  // namespace varn
