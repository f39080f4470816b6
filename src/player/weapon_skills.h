// Weapon skills: levels, marks and thresholds per weapon class.
#pragma once

#include <cstdint>

namespace varn {

// Every skill level 0, no marks, the default thresholds.
void InitializeWeaponSkills();
void DoneWeaponSkills();

// New character: the thresholds adjusted by class, race and star sign.
void AdjustWeaponSkillThresholds();

constexpr int kWeaponSkillCount = 19;
constexpr int kMaxWeaponSkillLevel = 15;

// Level and marks of each weapon skill.
extern int32_t WeaponSkillLevel[kWeaponSkillCount];
extern int32_t WeaponSkillMarks[kWeaponSkillCount];

// The weapon skills section of the character logs.
void LogWeaponSkills();

// Raises a skill by n levels (at most to 15) and clears its marks; a skill of
// -1 (an item without one) changes nothing and gives -1, else the new level.
int RaiseWeaponSkill(int skill, int n);

}  // namespace varn
