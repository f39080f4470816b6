// Weapon skills: levels, marks and thresholds per weapon class.
#pragma once

namespace varn {

// Every skill level 0, no marks, the default thresholds.
void InitializeWeaponSkills();
void DoneWeaponSkills();

// New character: the thresholds adjusted by class, race and star sign.
void AdjustWeaponSkillThresholds();

}  // namespace varn
