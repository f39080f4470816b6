#include "player/weapon_skills.h"

namespace varn {

// Not built yet: there is no weapon-skill table to reset.
void InitializeWeaponSkills() {}

void DoneWeaponSkills() {}

// Not built yet: the weapon-skill table comes with the combat issues.
void AdjustWeaponSkillThresholds() {}

}  // namespace varn
