// The skill table and the character's 41 skill slots: learning, reading,
// checking and changing skills, the starting skills, the save record.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/format.h"
#include "core/record_codec.h"

namespace varn {

constexpr int kSkillCount = 41;
constexpr int8_t kFreeSkillSlot = '*';
constexpr uint8_t kMaxSkillValue = 100;
constexpr uint8_t kMaxSkillGrowth = 9;  // the highest rank a potion's change gives
// Trainers and wishes raise the rank until the rating reaches 9, at
// 5 + value / 10, so a skill at 100 stops at 15; a saved game may hold that much.
constexpr uint8_t kHighestSkillGrowth = 15;
constexpr uint8_t kMaxQuickMark = 9;
constexpr uint8_t kNoQuickMark = 255;  // also the value and growth of a free slot

enum SkillId : int {
    kSkillAlchemy, kSkillAlertness, kSkillAppraising, kSkillArchery, kSkillAthletics,
    kSkillBackstabbing, kSkillBridgeBuilding, kSkillClimbing, kSkillConcentration, kSkillCooking,
    kSkillCourage, kSkillDetectItemStatus, kSkillDetectTraps, kSkillDisarmTraps, kSkillDodge,
    kSkillFindWeakness, kSkillFirstAid, kSkillFletchery, kSkillFoodPreservation, kSkillGardening,
    kSkillGemology, kSkillHaggling, kSkillHealing, kSkillHerbalism, kSkillLaw, kSkillListening,
    kSkillLiteracy, kSkillMetallurgy, kSkillMining, kSkillMusic, kSkillNecromancy,
    kSkillPickLocks, kSkillPickPockets, kSkillSmithing, kSkillStealth, kSkillSurvival,
    kSkillSwimming, kSkillTactics, kSkillTwoWeaponCombat, kSkillVentriloquism, kSkillWoodcraft
};

// A row names the members it sets; the others are 0.
struct SkillTableEntry {
    const char* name = "";
    char classDigits[24] = "";  // 20 digits, one per class, then zero bytes
    int32_t material = 0;       // 1: advancing needs training material
    int32_t retry = 0;          // 1: high values grant extra rolls
    int32_t weight = 0;         // in a new character's experience table
};
extern const SkillTableEntry SkillTable[kSkillCount];

// One slot; also the 20-byte layout of the save record.
struct SkillSlotRecord {
    int8_t id;         // 0..40, '*' free
    int32_t learned;
    int32_t training;
    int32_t reserve;
    uint8_t value;     // 0..kMaxSkillValue, 255 free
    uint8_t growth;    // 0..kHighestSkillGrowth, 255 free
    uint8_t quickMark; // '0'..'9' digit value 0..kMaxQuickMark, kNoQuickMark none
};
extern SkillSlotRecord SkillSlots[kSkillCount];

void InitializeSkills();
void EmptySkillSlots();
void SetupRaceClassSkills();
int SkillSlot(int id);
int SkillValue(int id);
int SkillCheck(int id);
int SkillCheckAgainst(int id, int difficulty);
int ModifySkill(int id, int amount, int pay);
void LearnSkill(int id, int v);
int FindFreeSkillSlot();
int AddSkillTraining(int id, int n);
int AddSkillReserve(int id, int n);
int SkillRating(int slot);
const char* SkillAdvancementScheme(int id);
int CanAdvanceSkill(int id);
int AllSkillsMaxed();
int CountLearnedSkills();
int NthLearnedSkill(int n);
int SkillGrowth(int id);
const char* SkillName(int id);
int SkillExperienceWeight(int id);
const char* SkillLevelWord(int value);
void SortSkills();
void SetSkillQuickMark(int id, int digit);
const char* QuickMarksInUse();
int SkillOfQuickMark(int digit);

// The skill screens. ShowSkillLine draws one learned skill at a screen row
// (advancing: the level-up form). ShowSkills with a prompt lets the player pick
// a skill and returns its id, or '*' when he leaves; with an empty prompt it is
// the list with its quick marks, and returns '*'.
void ShowSkillLine(int row, int index, int id, int advancing);
int ShowSkills(const char* prompt, ...) VARN_PRINTF(1, 2);
void ShowSkillsCommand();
// Skill lines shown per page of the list.
int SkillLinesPerPage();
// The skills' section of a character log: a headed list of the learned skills
// in slot order, one LogSkillLine each, appended to the text log.
void LogSkillList();
void LogSkillLine(int id);

// Save record: int32 count 41, then 41 slots of 20 bytes.
void EncodeSkillSlot(const SkillSlotRecord& slot, uint8_t out[20]);
void DecodeSkillSlot(const uint8_t in[20], SkillSlotRecord& slot);
// The saved game's skill record: the count of slots, then each slot. A slot
// that is neither free nor a sound skill is refused. The FILE forms run on a
// saved-game stream of their own.
void SaveSkills(RecordStream& out);
void RestoreSkills(RecordStream& in);
void SaveSkills(std::FILE* file);
void RestoreSkills(std::FILE* file);

}  // namespace varn
