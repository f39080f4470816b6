// Weapon skills: nineteen skills that rise only by use. Every blow that lands
// and every attack a shield turns gives a mark; enough marks raise the skill a
// level, up to 15. The level gives to-hit, damage and DV (melee), to-hit,
// damage and range (missiles), DV (shields), and cheaper attacks. The table
// lives outside the player record and has its own save record.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/record_codec.h"

namespace varn {

struct Monster;

constexpr int kWeaponSkillCount = 19;
constexpr int kMaxWeaponSkillLevel = 15;
constexpr int kWeaponSkillThresholds = 16;  // threshold j raises level j - 1 to j

// The skills by number; the item type's weapon-skill field names one (-1 none).
enum WeaponSkill : int {
    kWeaponSkillNone = -1,
    kWeaponSkillUnarmed = 0,
    kWeaponSkillDaggers = 1,
    kWeaponSkillClubs = 2,
    kWeaponSkillMaces = 3,
    kWeaponSkillSwords = 4,
    kWeaponSkillAxes = 5,
    kWeaponSkillWhips = 6,
    kWeaponSkillPolearms = 7,
    kWeaponSkillTwoHanded = 8,
    kWeaponSkillStaves = 9,
    kWeaponSkillSlings = 10,
    kWeaponSkillBows = 11,
    kWeaponSkillCrossbows = 12,
    kWeaponSkillThrownAxes = 13,
    kWeaponSkillThrownDaggers = 14,
    kWeaponSkillThrownRocks = 15,
    kWeaponSkillThrownSpears = 16,
    kWeaponSkillBoomerangs = 17,
    kWeaponSkillShields = 18,
};
constexpr int kFirstMissileSkill = kWeaponSkillSlings;
constexpr int kLastMissileSkill = kWeaponSkillBoomerangs;
constexpr int kLastMeleeSkill = kWeaponSkillStaves;

bool IsMeleeWeaponSkill(int skill);
bool IsMissileWeaponSkill(int skill);

// One skill: its level, the marks gathered since the last level, and the marks
// each level needs (threshold 0 is 0 and never consulted). Also the file form:
// 18 int32 in this order.
struct WeaponSkillState {
    int32_t level;
    int32_t marks;
    int32_t thresholds[kWeaponSkillThresholds];
};
extern WeaponSkillState WeaponSkills[kWeaponSkillCount];

// The default marks of level j: 15, 25 and then each the sum of the two before.
int32_t WeaponSkillThreshold(int j);

// An attack without a weapon skill (a torch, a pick-axe) costs this much energy.
constexpr int32_t kAttackCostWithoutSkill = 1200;

// Start-up: every level 0, no marks, the default thresholds.
void InitializeWeaponSkills();
void DoneWeaponSkills();

// New character, after the starting weapon skills: the thresholds by missile
// skill, star sign, class and race. Done once; saved with the table.
void AdjustWeaponSkillThresholds();

// Raises a skill by n levels (at most to 15) and clears its marks; a skill of
// -1 (an item without one) changes nothing and gives -1, else the new level.
int RaiseWeaponSkill(int skill, int n);

// Marks for a blow or a block. The opponent (none for missiles at nothing)
// limits the marks of melee skills and shields by its training allowance.
void TrainWeaponSkill(Monster* opponent, int skill);
void TrainWeaponSkillBy(Monster* opponent, int skill, int n);
// The same for melee skills only (0-9); other skills gain nothing.
void TrainMeleeWeaponSkill(Monster* opponent, int skill);
void TrainMeleeWeaponSkillBy(Monster* opponent, int skill, int n);

// Queries; skill -1 (and any number outside the table) gives 0, "" or false.
int WeaponSkillLevel(int skill);
const char* WeaponSkillName(int skill);
const char* WeaponSkillLevelName(int skill);
int WeaponSkillToHit(int skill);
int WeaponSkillDamage(int skill);
int WeaponSkillDefense(int skill);
int WeaponSkillRangeBonus(int skill);
bool WeaponSkillMastered(int skill);
// Marks still needed for the next level; 0 at level 15.
int64_t WeaponSkillMarksNeeded(int skill);
// The energy one attack with an item of the type costs; type -1 (bare hands)
// costs by the unarmed skill.
int32_t WeaponSkillAttackCost(int32_t itemType);

// The weapon-skill screen (its command), and its section of the character logs.
void ShowWeaponSkills();
void LogWeaponSkills();

// The save record: the count 19, then 19 records of 18 int32. A count of 20 or
// more comes from a later version and ends the restore; skills beyond a
// smaller count start afresh.
void SaveWeaponSkills(RecordStream& out);
void RestoreWeaponSkills(RecordStream& in);
// The record alone in a saved game (its damage is the player's file problem).
void SaveWeaponSkills(std::FILE* file);
void RestoreWeaponSkills(std::FILE* file);

}  // namespace varn
