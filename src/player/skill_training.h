// Skill training and advancement: the slow growth of skills during play, the
// growth and the reserve a new experience level brings, the skill increase
// screen of a level-up, and the growth rank that trainers, wishes and potions
// raise.
#pragma once

namespace varn {

// Turns between two periodic trainings of a new character.
constexpr int kFirstSkillTraining = 300;

// Once per turn: now and then a trained skill grows a little by itself.
void TrainSkillsPeriodically();
// At each level gained: some skills' growth ranks rise, and every skill that
// can grow gains reserve points.
void LevelUpSkillGrowth();
void AddLevelUpSkillReserve();
// How many increases the skill increase screen gives at this level.
int SkillIncreasesPerLevel();
// The player spends his increases on the skills he chooses; there is no way
// out before they are spent or nothing can advance any more.
void SkillIncreaseScreen();
// A trainer's or a wish's step of a skill's growth rank.
void AdvanceSkillGrowth(int id);
// -1 when the skill is not learned, else its rating as a trainer judges it.
int SkillTrainingRating(int id);
// A potion's change of the growth rank of a random learned skill; returns
// the skill, -1 when none is learned.
int RaiseRandomSkillGrowth(int n);
// Whether some learned skill can still grow (value at most 99, rating at most 8).
int RandomSkillPossible();

}  // namespace varn
