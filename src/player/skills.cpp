/*
 * Keeps the character's skills in SkillSlots and carries out the lookups, checks and changes on
 * them. SkillSlot finds a skill by id, and the index it gives is good only until LearnSkill or
 * SortSkills runs, since both can reorder the table. A successful check adds training, ModifySkill
 * turns points into value, and SkillRating picks the advancement dice from growth, value and
 * class. A new character gets his skills from the tables of starting rows, each passed through
 * LearnSkill. Saving writes the slots in place, and restoring replaces them only after all records
 * have been read.
 */
#include "player/skills.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/resets.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/alignment.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/record_codec.h"
#include "monsters/monster_types.h"

namespace varn {

// LearnSkill gives a skill one slot, so kSkillCount slots are enough for all of them. Sorting
// moves whole records, so code that keeps hold of a skill across a sort must remember its id, not
// its index.
SkillSlotRecord SkillSlots[kSkillCount];

namespace {

// Indexed by SkillRating, which stays within 0 to 9; entry 0 belongs to skills the class cannot
// improve.
const char* const kAdvancementDice[10] = {"0", "1", "1d3", "1d5", "2d4", "3d3", "3d4", "3d5", "4d4", "4d5"};
const char* const kLevelWords[7] = {"untrained", "novice", "apprentice", "journeyman", "expert", "master", "grandmaster"};

void EmptySlot(SkillSlotRecord& s) {
    s.id = kFreeSkillSlot;
    s.learned = 0;
    s.training = 0;
    s.reserve = 0;
    // The bytes are filled with 255, which for quickMark means no digit. SkillValue does not
    // mistake the filler for a skill of 255, since SkillSlot passes over slots that are not
    // learned.
    s.value = 255;
    s.growth = 255;
    s.quickMark = 255;
}

void CheckId(int id) {
    if (id < 0 || id >= kSkillCount) FatalError("Trying to access an invalid skill (#%d).", id);
}

// Reads one character of the skill's class row as a number, '6' as 6. An id or class out of range
// gives 0, which SkillRating takes as a skill that cannot improve.
int ClassDigit(int id, int cls) {
    if (id < 0 || id >= kSkillCount || cls < 0 || cls >= kClassCount) return 0;
    return SkillTable[id].classDigits[cls] - '0';
}

int R(int n) { return Random(n); }

int Ef(int i) { return EffectiveAttribute(i); }

// ---- Starting skills ----

// One part of a starting skill's value. A roll is Random(n), or Random(n x the
// attribute) when it names one; the attributes are their effective values at
// the start.
enum class Part : int8_t {
    kNothing,
    kRoll,         // Random(n [x attribute])
    kTwiceRoll,    // 2 x Random(n [x attribute])
    kAttribute,    // n x attribute, no roll
    kDice,         // the dice of the text
    kRollSquared,  // Random(n) x Random(n), the left draw first
};
// Plain data, so that the tables below can be written as lists; the draws happen later, in
// PartValue. An attribute of -1 means that n stands alone, and n has to fit in an int8_t, so 127
// is the most a row can name.
struct ValuePart {
    Part part = Part::kNothing;
    int8_t n = 0;
    int8_t attribute = -1;
    const char* dice = nullptr;
};
constexpr ValuePart Roll(int n) { return {Part::kRoll, static_cast<int8_t>(n), -1, nullptr}; }
// Naming an attribute selects this overload, a plain number the one above. Roll(kPerception, 2)
// with Perception 14 becomes Random(28), 0 to 27.
constexpr ValuePart Roll(Attribute a, int times = 1) {
    return {Part::kRoll, static_cast<int8_t>(times), static_cast<int8_t>(a), nullptr};
}
constexpr ValuePart TwiceRoll(Attribute a) { return {Part::kTwiceRoll, 1, static_cast<int8_t>(a), nullptr}; }
constexpr ValuePart Times(int n, Attribute a) {
    return {Part::kAttribute, static_cast<int8_t>(n), static_cast<int8_t>(a), nullptr};
}
constexpr ValuePart Dice(const char* dice) { return {Part::kDice, 0, -1, dice}; }
constexpr ValuePart RollSquared(int n) { return {Part::kRollSquared, static_cast<int8_t>(n), -1, nullptr}; }

// The few rows a character learns only under a condition.
enum class Only : int8_t { kAlways, kLawful, kScrollSpecialist, kPotionSpecialist };

// A starting skill: the first part, the second part (drawn after the first)
// and a fixed amount. The rows of a list are learned in order, each through
// LearnSkill, so a skill named twice is raised the second time.
struct StartingSkill {
    int8_t skill;
    ValuePart first;
    ValuePart second;
    int16_t base;
    Only only = Only::kAlways;
};
using Rows = std::vector<StartingSkill>;
constexpr ValuePart None{};

// With Dexterity 12, Climbing starts at 20 + (0 to 9) + (0 to 11), so between 20 and 40.
const Rows kEveryoneSkills = {
    {kSkillClimbing, Roll(10), Roll(kDexterity), 20},
    {kSkillFirstAid, Roll(10), Roll(kLearning), 15},
    {kSkillHaggling, Roll(10), Roll(kCharisma), 15},
    {kSkillListening, Roll(10), Roll(kPerception), 20},
};

// Indexed by Player.pcc, so the lists must stay in the order of the class numbers. The order
// inside a list counts too: a merchant specialised in scrolls has Literacy twice, and the second
// row, worth 30 to 49, adds only 7 to 23 points through LearnSkill.
const Rows kClassSkills[kClassCount] = {
    // Fighter
    {{kSkillAthletics, Roll(5), Roll(kToughness), 25}, {kSkillArchery, Roll(kDexterity), None, 10},
     {kSkillDodge, Roll(kDexterity), None, 15}, {kSkillFindWeakness, Roll(10), None, 10},
     {kSkillMetallurgy, Roll(10), None, 10}, {kSkillStealth, Roll(10), None, 10},
     {kSkillSwimming, Roll(20), None, 20}, {kSkillTwoWeaponCombat, Roll(5), None, 5}},
    // Paladin
    {{kSkillAthletics, Roll(5), Roll(kToughness), 20}, {kSkillConcentration, Roll(kWillpower), None, 20},
     {kSkillDodge, Roll(kDexterity), None, 20}, {kSkillHealing, Roll(10), None, 30},
     {kSkillLiteracy, Roll(kLearning), None, 25}, {kSkillStealth, Roll(10), Roll(kDexterity), 20},
     {kSkillSwimming, Roll(20), None, 20}, {kSkillTwoWeaponCombat, Roll(5), None, 5},
     {kSkillLaw, Roll(20), None, 20, Only::kLawful}},
    // Ranger
    {{kSkillAlertness, Roll(kPerception), None, 20}, {kSkillArchery, Roll(kDexterity), None, 20},
     {kSkillAthletics, Roll(10), Roll(kToughness), 30}, {kSkillClimbing, Roll(kDexterity), None, 20},
     {kSkillDodge, Times(2, kDexterity), None, 0}, {kSkillFoodPreservation, Dice("8d5"), None, 0},
     {kSkillHealing, Roll(10), None, 15}, {kSkillHerbalism, Roll(kLearning), None, 20},
     {kSkillSurvival, Roll(kPerception, 2), None, 30}, {kSkillSwimming, Roll(20), None, 30},
     {kSkillTwoWeaponCombat, Roll(10), None, 50}, {kSkillWoodcraft, Roll(10), None, 20}},
    // Thief
    {{kSkillAlertness, Roll(30), None, 10}, {kSkillAppraising, Roll(kLearning), Dice("2d6"), 0},
     {kSkillBackstabbing, Roll(5), None, 5}, {kSkillClimbing, Roll(kDexterity), None, 30},
     {kSkillDetectTraps, Roll(kPerception), None, 30}, {kSkillDisarmTraps, Roll(kDexterity), None, 25},
     {kSkillListening, Roll(kPerception), None, 20}, {kSkillPickLocks, Roll(20), None, 30},
     {kSkillPickPockets, Roll(20), None, 25}, {kSkillStealth, Roll(10), None, 30}},
    // Assassin
    {{kSkillAlchemy, None, None, 10}, {kSkillAlertness, Roll(30), None, 20}, {kSkillArchery, Roll(10), None, 20},
     {kSkillBackstabbing, Roll(20), None, 30}, {kSkillClimbing, Roll(kDexterity), None, 20},
     {kSkillDetectTraps, Roll(kPerception), None, 15}, {kSkillDodge, Roll(10), None, 10},
     {kSkillFindWeakness, Roll(30), None, 20}, {kSkillPickLocks, Roll(20), None, 30},
     {kSkillStealth, Roll(10), None, 30}, {kSkillTwoWeaponCombat, RollSquared(6), None, 20}},
    // Wizard
    {{kSkillAlchemy, TwiceRoll(kLearning), None, 20}, {kSkillConcentration, Roll(10), Roll(kWillpower), 30},
     {kSkillFindWeakness, Roll(10), None, 20}, {kSkillHealing, Roll(kLearning), None, 10},
     {kSkillHerbalism, Roll(30), None, 20}, {kSkillLiteracy, None, None, 100},
     {kSkillStealth, Roll(10), None, 20}, {kSkillVentriloquism, Roll(20), None, 20}},
    // Priest
    {{kSkillConcentration, Roll(10), Roll(kWillpower), 20}, {kSkillDetectItemStatus, Roll(50), None, 50},
     {kSkillFirstAid, Roll(20), None, 20}, {kSkillHealing, Roll(kLearning), None, 40},
     {kSkillHerbalism, Roll(30), None, 30}, {kSkillLiteracy, Roll(30), None, 60}, {kSkillMusic, Roll(10), None, 20}},
    // Bard: the rest of his skills are drawn one by one.
    {{kSkillMusic, Roll(40), None, 60}},
    // Monk
    {{kSkillAlertness, Roll(30), None, 20}, {kSkillAthletics, Roll(5), Roll(kToughness), 30},
     {kSkillConcentration, Roll(kWillpower), None, 30}, {kSkillDodge, Roll(kDexterity), None, 20},
     {kSkillFindWeakness, Roll(20), None, 20}, {kSkillHealing, Roll(10), None, 30},
     {kSkillLiteracy, Roll(kLearning), None, 40}, {kSkillStealth, Roll(20), Roll(kDexterity), 20}},
    // Healer
    {{kSkillAlertness, Roll(10), None, 10}, {kSkillConcentration, Roll(kWillpower), None, 20},
     {kSkillCooking, Roll(30), None, 10}, {kSkillFindWeakness, Roll(10), None, 10},
     {kSkillFirstAid, Roll(30), None, 40}, {kSkillHealing, Roll(30), None, 50},
     {kSkillHerbalism, Roll(40), None, 40}, {kSkillLiteracy, Roll(50), None, 50}},
    // Weaponsmith
    {{kSkillAppraising, Roll(30), None, 10}, {kSkillAthletics, Roll(40), None, 20},
     {kSkillConcentration, Roll(10), None, 10}, {kSkillDetectTraps, Roll(10), None, 5},
     {kSkillFindWeakness, Roll(10), None, 10}, {kSkillHaggling, Roll(kCharisma), None, 30},
     {kSkillMetallurgy, Roll(30), None, 40}, {kSkillSmithing, Roll(30), None, 40}},
    // Archer
    {{kSkillAlertness, Roll(20), None, 20}, {kSkillArchery, Roll(30), None, 50}, {kSkillClimbing, Roll(20), None, 30},
     {kSkillConcentration, Roll(20), None, 20}, {kSkillDodge, Roll(20), None, 30},
     {kSkillFletchery, Roll(20), None, 30}, {kSkillListening, Roll(10), None, 30}, {kSkillStealth, Roll(20), None, 30}},
    // Merchant
    {{kSkillAppraising, Roll(40), None, 30}, {kSkillDetectItemStatus, Roll(10), None, 10},
     {kSkillGemology, Roll(30), None, 30}, {kSkillHaggling, Roll(30), None, 40},
     {kSkillHerbalism, Roll(10), None, 10}, {kSkillLiteracy, Roll(30), None, 40},
     {kSkillMetallurgy, Roll(20), None, 20}, {kSkillPickPockets, Roll(20), None, 20},
     {kSkillLiteracy, Roll(20), None, 30, Only::kScrollSpecialist},
     {kSkillAlchemy, Roll(kLearning), None, 1, Only::kPotionSpecialist}, {kSkillSurvival, Roll(20), None, 20}},
    // Farmer
    {{kSkillArchery, Roll(20), None, 5}, {kSkillBridgeBuilding, Roll(10), None, 10},
     {kSkillCooking, Roll(10), None, 10}, {kSkillFirstAid, Roll(20), None, 30},
     {kSkillFletchery, Roll(10), None, 10}, {kSkillFoodPreservation, Roll(30), None, 40},
     {kSkillGardening, Roll(kLearning, 2), None, 20}, {kSkillHaggling, Roll(20), None, 20},
     {kSkillHerbalism, Roll(30), None, 20}, {kSkillSmithing, Roll(10), None, 10},
     {kSkillStealth, Roll(10), None, 10}, {kSkillSurvival, Roll(20), None, 40}, {kSkillWoodcraft, Roll(10), None, 5}},
    // Mindcrafter
    {{kSkillConcentration, Roll(20), None, 50}, {kSkillFindWeakness, Roll(20), None, 20},
     {kSkillGemology, Roll(30), None, 20}, {kSkillHaggling, Roll(10), None, 10},
     {kSkillHerbalism, Roll(10), None, 10}, {kSkillLiteracy, Roll(40), None, 50},
     {kSkillMusic, Roll(20), None, 20}, {kSkillStealth, Roll(10), None, 20}},
    // Barbarian
    {{kSkillAthletics, Roll(30), None, 30}, {kSkillClimbing, Roll(20), None, 50}, {kSkillDodge, Roll(20), None, 50},
     {kSkillFirstAid, Roll(20), None, 20}, {kSkillHerbalism, Roll(10), None, 20}, {kSkillStealth, Roll(30), None, 30},
     {kSkillSwimming, Roll(30), None, 30}, {kSkillTwoWeaponCombat, Roll(20), None, 20},
     {kSkillSurvival, Roll(20), None, 30}, {kSkillWoodcraft, Roll(10), None, 10}},
    // Druid
    {{kSkillClimbing, Roll(20), None, 30}, {kSkillConcentration, Roll(20), None, 30},
     {kSkillFirstAid, Roll(20), None, 40}, {kSkillGardening, Roll(5), None, 5}, {kSkillHealing, Roll(10), None, 40},
     {kSkillHerbalism, Roll(30), None, 60}, {kSkillListening, Roll(20), None, 30},
     {kSkillLiteracy, Roll(20), None, 40}, {kSkillSwimming, Roll(20), None, 30},
     {kSkillSurvival, Roll(20), None, 30}, {kSkillWoodcraft, Roll(5), None, 5}},
    // Necromancer
    {{kSkillAlchemy, Roll(30), None, 30}, {kSkillAppraising, Roll(10), None, 10},
     {kSkillConcentration, Roll(20), None, 30}, {kSkillFoodPreservation, Roll(20), None, 30},
     {kSkillFindWeakness, Roll(10), None, 10}, {kSkillHerbalism, Roll(20), None, 20},
     {kSkillLiteracy, Roll(30), None, 50}, {kSkillNecromancy, Roll(30), None, 50}, {kSkillStealth, Roll(20), None, 30}},
    // Elementalist
    {{kSkillClimbing, Roll(20), None, 20}, {kSkillConcentration, Roll(30), None, 50},
     {kSkillGemology, Roll(20), None, 20}, {kSkillHealing, Roll(10), None, 5}, {kSkillListening, Roll(10), None, 10},
     {kSkillLiteracy, Roll(30), None, 30}, {kSkillMetallurgy, Roll(20), None, 20},
     {kSkillSwimming, Roll(20), None, 20}},
    // Beastfighter
    {{kSkillAthletics, Roll(30), None, 30}, {kSkillClimbing, Roll(30), None, 30}, {kSkillDodge, Roll(30), None, 30},
     {kSkillHealing, Roll(30), None, 30}, {kSkillHerbalism, Roll(30), None, 30}, {kSkillListening, Roll(30), None, 30},
     {kSkillStealth, Roll(30), None, 30}, {kSkillSwimming, Roll(30), None, 30}, {kSkillSurvival, Roll(10), None, 20}},
};

// Indexed by Player.pcr and learned after the class list, so a skill already known is raised
// rather than set. A human's Climbing row is worth 10 to 19 but adds just 2 to 7 points, because
// kEveryoneSkills has taught Climbing by then.
const Rows kRaceSkills[kRaceCount] = {
    // Human
    {{kSkillClimbing, Roll(10), None, 10}, {kSkillFoodPreservation, Roll(10), None, 10},
     {kSkillHaggling, Roll(20), None, 10}, {kSkillSwimming, Roll(20), None, 20}},
    // Troll
    {{kSkillAthletics, Roll(30), None, 20}, {kSkillBridgeBuilding, Roll(10), None, 10},
     {kSkillFoodPreservation, Roll(40), None, 20}, {kSkillGemology, Roll(5), None, 10},
     {kSkillMining, Roll(10), None, 10}},
    // High elf
    {{kSkillDodge, Roll(10), None, 20}, {kSkillListening, Roll(10), None, 20}, {kSkillLiteracy, Roll(10), None, 20},
     {kSkillStealth, Roll(10), None, 20}},
    // Gray elf
    {{kSkillDodge, Roll(10), None, 10}, {kSkillListening, Roll(10), None, 15}, {kSkillLiteracy, Roll(10), None, 30},
     {kSkillStealth, Roll(10), None, 30}},
    // Dark elf
    {{kSkillAlertness, Roll(30), None, 10}, {kSkillClimbing, Roll(20), None, 20},
     {kSkillFindWeakness, Roll(10), None, 10}, {kSkillStealth, Roll(20), None, 30}},
    // Dwarf
    {{kSkillClimbing, Roll(10), None, 10}, {kSkillDetectTraps, Roll(10), None, 10},
     {kSkillMetallurgy, Roll(30), None, 20},
     {kSkillSmithing, Roll(30), None, 20}, {kSkillMining, Roll(10), None, 60}},
    // Gnome
    {{kSkillGemology, Roll(10), None, 10}, {kSkillListening, Roll(30), None, 10},
     {kSkillPickPockets, Roll(10), None, 10},
     {kSkillVentriloquism, Roll(20), None, 20}, {kSkillMining, Roll(5), None, 5}},
    // Hurthling
    {{kSkillArchery, Roll(5), None, 10}, {kSkillCooking, Roll(20), None, 50},
     {kSkillFoodPreservation, Roll(30), None, 30},
     {kSkillStealth, Roll(20), None, 40}, {kSkillGardening, Roll(15), None, 15}},
    // Orc
    {{kSkillBackstabbing, Roll(5), None, 5}, {kSkillClimbing, Roll(20), None, 20},
     {kSkillFindWeakness, Roll(5), None, 5},
     {kSkillMetallurgy, Roll(5), None, 5}, {kSkillMining, Roll(10), None, 5}},
    // Drakeling
    {{kSkillAlertness, Roll(20), None, 20}, {kSkillFoodPreservation, Roll(25), None, 20},
     {kSkillMusic, Roll(10), None, 5}, {kSkillSwimming, Roll(20), None, 40}},
};

// Turns one part of a row into points. An empty part or a plain attribute draws nothing, so
// changing the kind of a part shifts the random numbers that later rows get.
int PartValue(const ValuePart& p, const int (&attributes)[kAttributeCount]) {
    const int range = p.attribute >= 0 ? p.n * attributes[p.attribute] : p.n;
    switch (p.part) {
        case Part::kNothing: return 0;
        case Part::kRoll: return R(range);
        case Part::kTwiceRoll: return 2 * R(range);
        case Part::kAttribute: return range;
        case Part::kDice: return RollDice("%s", p.dice);
        case Part::kRollSquared: {
            // C++ leaves the order of two operands open, so the first draw is stored before the
            // second is made. For n = 6 the product lies between 0 and 25.
            const int first = R(p.n);
            return first * R(p.n);
        }
    }
    return 0;
}

bool Applies(Only only) {
    switch (only) {
        case Only::kAlways: return true;
        case Only::kLawful: return AlignmentBand() == kAlignmentLawful;
        case Only::kScrollSpecialist: return Player.ItemSpecialisation == kClassScroll;
        case Only::kPotionSpecialist: return Player.ItemSpecialisation == kClassPotion;
    }
    return false;
}

void LearnStartingSkills(const Rows& rows, const int (&attributes)[kAttributeCount]) {
    for (const StartingSkill& row : rows) {
        // A row that does not apply is left before its parts are drawn, so it uses no random
        // numbers.
        if (!Applies(row.only)) continue;
        // The parts are drawn left to right: the order of the rolls is part of
        // the game's fixed sequence.
        const int first = PartValue(row.first, attributes);
        const int second = PartValue(row.second, attributes);
        LearnSkill(row.skill, first + second + row.base);
    }
}

}  // namespace

void EmptySkillSlots() {
    for (auto& s : SkillSlots) EmptySlot(s);
}

namespace {
const ResetRegistration kSkillsReset{ResetStage::kPlayer, "skills", EmptySkillSlots};
}  // namespace

// Race, class, star sign, alignment, specialisation and attributes must be settled before this
// call, since the starting skills are worked out from them at once.
void InitializeSkills() {
    EmptySkillSlots();
    SetupRaceClassSkills();
}

// Gives the index of a learned skill, or -1, which is how the functions here ask whether a skill
// is known. The whole table is searched, because an id says nothing about its position.
int SkillSlot(int id) {
    for (int i = 0; i < kSkillCount; ++i)
        if (SkillSlots[i].learned && SkillSlots[i].id == id) return i;
    return -1;
}

int SkillValue(int id) {
    if (id >= kSkillCount) FatalError("Trying to access an invalid skill (#%d).", id);
    const int slot = SkillSlot(id);
    return slot < 0 ? 0 : SkillSlots[slot].value;
}

int SkillCheck(int id) { return SkillCheckAgainst(id, 100); }

// The roll runs from 1 to d and succeeds at or below the skill's value, except on d itself, so
// against 100 even value 100 fails one time in 100. Skills marked retry get a second chance above
// 79 and a third at 100: value 80 against 100 rises from 80 to 96 percent.
int SkillCheckAgainst(int id, int d) {
    CheckId(id);
    const int value = SkillValue(id);
    int roll = Random(std::max(2, d)) + 1;
    bool success = roll <= value && roll != d;
    if (!success && SkillTable[id].retry) {
        // Random(d) with d of 0 or less gives 0, so these rolls are 1.
        int roll2 = Random(d) + 1;
        if (value > 79 && roll2 <= value && roll2 != d) success = true;
        // Drawn even when the second roll has succeeded or the value is below 100; the condition
        // after it decides whether it counts.
        int roll3 = Random(d) + 1;
        if (!success && value == 100 && roll3 <= value && roll3 != d) success = true;
    }
    if (success) {
        const int slot = SkillSlot(id);
        // Learning 15 adds 1 point and Learning 40 adds 3. An unlearned skill has value 0, which
        // no roll can meet, so it gathers nothing here.
        if (slot >= 0) SkillSlots[slot].training += EffectiveAttribute(kLearning) / 20 + 1;
    }
    return success ? 1 : 0;
}

// Adds amount to the value and, with pay set, takes the same amount out of training and then out
// of the reserve. Training 3 and reserve 4 with a paid 5 leave 0 and 2; the result is -2, the
// training before the reserve covered it. Without pay the result is the new value.
int ModifySkill(int id, int amount, int pay) {
    const int slot = SkillSlot(id);
    if (slot < 0) FatalError("Trying to modify an unlearned skill (%d).", id);
    SkillSlotRecord& s = SkillSlots[slot];
    const int64_t available = static_cast<int64_t>(s.training) + s.reserve;
    if (pay && amount > available) FatalError("Illegal skill advancement (%d/%d).", amount, static_cast<int>(available));
    // Bounded as an int before it is narrowed to a byte. The payment below takes the full amount
    // even where the bound cuts the gain, so a paying caller has to limit it to what is missing up
    // to 100.
    s.value = static_cast<uint8_t>(std::clamp(amount + static_cast<int>(s.value), 0, 100));
    if (!pay) return s.value;
    const int result = s.training - amount;
    s.training -= amount;
    if (s.training < 0) {
        s.reserve += s.training;
        s.training = 0;
    }
    return result;
}

// Starts an unknown skill at v, or raises a known one by a quarter of v plus a random part of
// about the same size: v = 40 adds 10 to 19, and even a tiny v adds at least 1. The raise is free
// and takes no points.
void LearnSkill(int id, int v) {
    CheckId(id);
    SortSkills();
    if (SkillSlot(id) >= 0) {
        const int quarter = v >> 2;
        ModifySkill(id, std::max(1, quarter + Random(std::max(2, quarter))), 0);
        return;
    }
    const int slot = FindFreeSkillSlot();
    if (slot < 0) FatalError("Internal skill structure bug.");
    SkillSlotRecord& s = SkillSlots[slot];
    s.id = static_cast<int8_t>(id);
    s.learned = 1;
    s.training = 0;
    s.reserve = 0;
    s.value = static_cast<uint8_t>(std::clamp(v, 0, 100));
    // Growth starts from the class's digit and moves on its own afterwards, while SkillRating
    // keeps reading the digit for its lower bound.
    s.growth = static_cast<uint8_t>(ClassDigit(id, Player.pcc));
    // After this the reference s may name another skill's slot.
    SortSkills();
}

int FindFreeSkillSlot() {
    for (int i = 0; i < kSkillCount; ++i)
        if (SkillSlots[i].id == kFreeSkillSlot) return i;
    return -1;
}

int AddSkillTraining(int id, int n) {
    const int slot = SkillSlot(id);
    if (slot < 0) return -1;
    SkillSlots[slot].training += n;
    return SkillSlots[slot].training;
}

int AddSkillReserve(int id, int n) {
    const int slot = SkillSlot(id);
    if (slot < 0) return -1;
    SkillSlots[slot].reserve += n;
    return SkillSlots[slot].reserve;
}

// The rating falls by one for every ten points of value and rises with growth: growth 5 at value
// 43 gives 5 + 4 - 4 = 5. It is held between half the class digit, at least 1, and 9, so digit 6
// never drops below 3. Digit 0 gives 0 whatever the growth.
int SkillRating(int slot) {
    if (slot < 0 || slot >= kSkillCount || !SkillSlots[slot].learned) return 0;
    const SkillSlotRecord& s = SkillSlots[slot];
    const int digit = ClassDigit(s.id, Player.pcc);
    if (digit == 0) return 0;
    const int r = s.growth + 4 - s.value / 10;
    if (r > 9) return 9;
    return std::max(r, std::max(1, digit / 2));
}

const char* SkillAdvancementScheme(int id) {
    const int slot = SkillSlot(id);
    if (slot < 0) FatalError("Trying to retrieve an illegal advancement scheme for skill %d.", id);
    return kAdvancementDice[SkillRating(slot)];
}

int CanAdvanceSkill(int id) {
    const int slot = SkillSlot(id);
    if (slot < 0) return 0;
    const SkillSlotRecord& s = SkillSlots[slot];
    if (static_cast<int64_t>(s.training) + s.reserve <= 0) return 0;
    if (SkillRating(slot) == 0 || s.value > 99) return 0;
    // Such a skill also needs an item at hand; the skill's id doubles as the item subtype looked
    // for.
    if (SkillTable[id].material && !CarriesItemOfSubtype(id)) return 0;
    return 1;
}

// Gives 1 as soon as nothing can be raised at the moment, which includes skills that only lack
// points or material. SkillIncreaseScreen relies on this to end instead of waiting for a choice
// that does not exist.
int AllSkillsMaxed() {
    for (int id = 0; id < kSkillCount; ++id)
        if (SkillValue(id) < 100 && CanAdvanceSkill(id)) return 0;
    return 1;
}

int CountLearnedSkills() {
    int n = 0;
    for (const auto& s : SkillSlots)
        if (s.learned) ++n;
    return n;
}

// Counts from 0 in slot order, so the same n may name another skill after a sort. n has to be
// below CountLearnedSkills(); anything else is fatal.
int NthLearnedSkill(int n) {
    int seen = 0;
    for (const auto& s : SkillSlots)
        if (s.learned && seen++ == n) return s.id;
    FatalError("Trying to recover a skill with an unknown number.");
}

int SkillGrowth(int id) {
    const int slot = SkillSlot(id);
    return slot < 0 ? -1 : SkillSlots[slot].growth;
}

const char* SkillName(int id) { return id >= 0 && id < kSkillCount ? SkillTable[id].name : "unknown skill"; }
int SkillExperienceWeight(int id) { return id >= 0 && id < kSkillCount ? SkillTable[id].weight : 0; }

const char* SkillLevelWord(int value) {
    if (value <= 0) return kLevelWords[0];
    if (value <= 10) return kLevelWords[1];
    if (value <= 30) return kLevelWords[2];
    if (value <= 50) return kLevelWords[3];
    if (value <= 70) return kLevelWords[4];
    if (value <= 90) return kLevelWords[5];
    return kLevelWords[6];
}

void SortSkills() {
    if (!IsConfigTrue("Sorted_Skills")) return;
    // Only the unbroken run of learned slots at the front is sorted. New skills take the first
    // free slot, which keeps that run together.
    int n = 0;
    while (n < kSkillCount && SkillSlots[n].learned) ++n;
    auto less = [](const SkillSlotRecord& a, const SkillSlotRecord& b) {
        return std::strcmp(SkillName(a.id), SkillName(b.id)) < 0;  // strcmp compares unsigned bytes
    };
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n - pass; ++i)
            if (less(SkillSlots[i + 1], SkillSlots[i])) std::swap(SkillSlots[i], SkillSlots[i + 1]);
}

void SetSkillQuickMark(int id, int digit) {
    const int slot = SkillSlot(id);
    if (slot < 0) FatalError("Trying to quick-mark an unknown skill (%d).", id);
    // Takes the digit from its former holder first, so that it leads to one skill at most; the
    // skill's own earlier digit is overwritten below.
    for (auto& s : SkillSlots)
        if (s.quickMark == digit) s.quickMark = 255;
    SkillSlots[slot].quickMark = static_cast<uint8_t>(digit);
}

const char* QuickMarksInUse() {
    // Room for ten digits and the closing zero. The buffer is shared by all calls, so a result
    // lasts only until the next one.
    static char buffer[11];
    int n = 0;
    for (int d = 0; d <= 9; ++d)
        for (const auto& s : SkillSlots)
            if (s.learned && s.quickMark == d) {
                buffer[n++] = static_cast<char>('0' + d);
                break;
            }
    buffer[n] = 0;
    return buffer;
}

int SkillOfQuickMark(int digit) {
    for (const auto& s : SkillSlots)
        if (s.learned && s.quickMark == digit) return s.id;
    FatalError("Trying to find a skill with an illegal number (%d).", digit);
}

void SetupRaceClassSkills() {
    int attributes[kAttributeCount];
    // Read once, so that the rolls of all the lists work from the same attribute values.
    for (int i = 0; i < kAttributeCount; ++i) attributes[i] = Ef(i);
    LearnStartingSkills(kEveryoneSkills, attributes);
    if (Player.pcc < 0 || Player.pcc >= kClassCount)
        FatalError("Trying to set up class skills for an unknown class (%d).", Player.pcc);
    LearnStartingSkills(kClassSkills[Player.pcc], attributes);
    if (Player.pcc == kBard) {
        // A bard has picked up a little of almost everything on the road.
        for (int id = 0; id < kSkillCount; ++id) {
            if (id == kSkillBridgeBuilding || id == kSkillCourage || id == kSkillLaw || id == kSkillNecromancy ||
                id == kSkillTactics)
                continue;
            // One chance in four for each skill, at 15 to 34. One he already has, such as Music,
            // is raised by LearnSkill instead.
            if (Random(100) + 1 <= 25) LearnSkill(id, R(20) + 15);
        }
    }
    if (Player.pcr < 0 || Player.pcr >= kRaceCount)
        FatalError("Trying to setup skills for an unknown race (%d).", Player.pcr);
    LearnStartingSkills(kRaceSkills[Player.pcr], attributes);
    const int learning = attributes[kLearning];
    // From Learning 10 on the formula is above zero: 10 gives 4, 15 gives 24 and 34 reaches 100.
    // Literacy already learned from class or race gains between a quarter and half of that.
    if (learning > 9 && Player.pcc != kBarbarian && Player.pcc != kBeastfighter)
        LearnSkill(kSkillLiteracy, 4 * learning - 36);
    if (BirthStarSign() == kSignFalcon) LearnSkill(kSkillSurvival, 10);
    SortSkills();
}

namespace {

// A slot is either free or a sound skill; anything else would index the table.
const char* SkillSlotRule(void* record) {
    const SkillSlotRecord& s = *static_cast<const SkillSlotRecord*>(record);
    // A free slot passes without further checks, since its filler bytes are no real value, growth
    // or digit.
    if (s.id == kFreeSkillSlot && !s.learned) return nullptr;
    if (s.id < 0 || s.id >= kSkillCount) return "id";
    if (s.learned != 1) return "learned";
    if (s.value > kMaxSkillValue) return "value";
    if (s.growth > kHighestSkillGrowth) return "growth";
    if (s.quickMark > kMaxQuickMark && s.quickMark != kNoQuickMark) return "quickMark";
    return nullptr;
}

// The entries follow the bytes of a stored slot in order, padding included, and add up to the 20
// that the assertion below demands. Moving or resizing one would make existing saves read wrongly.
constexpr FieldSpec kSkillSlotFields[] = {
    RECORD_FIELD(SkillSlotRecord, id),
    PaddingField(3),
    RECORD_FIELD(SkillSlotRecord, learned),
    RECORD_FIELD(SkillSlotRecord, training),
    RECORD_FIELD(SkillSlotRecord, reserve),
    RECORD_FIELD(SkillSlotRecord, value),
    RECORD_FIELD(SkillSlotRecord, growth),
    RECORD_FIELD(SkillSlotRecord, quickMark),
    PaddingField(1),
};
constexpr RecordLayout kSkillSlotRecord = MakeLayout("skill data", kSkillSlotFields, SkillSlotRule);
static_assert(kSkillSlotRecord.bytes == 20);

// Refuses a negative count; one above kSkillCount passes here so that RestoreSkills can answer it
// with its own message.
constexpr FieldSpec kSkillLimit = ValueField<int32_t>("skill limit").Range(0, INT32_MAX);

}  // namespace

void EncodeSkillSlot(const SkillSlotRecord& s, uint8_t out[20]) { EncodeRecord(kSkillSlotRecord, &s, out); }

void DecodeSkillSlot(const uint8_t in[20], SkillSlotRecord& s) { DecodeRecord(kSkillSlotRecord, in, &s); }

// Writes the number of slots ahead and then every slot, free ones too, so each skill comes back at
// the index it had.
void SaveSkills(RecordStream& out) {
    WriteValue(out, kSkillLimit, kSkillCount);
    for (int i = 0; i < kSkillCount; ++i) WriteRecord(out, kSkillSlotRecord, &SkillSlots[i], i);
}

void RestoreSkills(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kSkillLimit, count)) return;
    // A saved game stays the player's file: he is told, and nothing is reported as a bug.
    if (count > kSkillCount)
        AbortExternalProblem(
            "VARN %s does only use %d skills compared to the %d skills contained in the save file for this character.",
            "Version 0.9.9", kSkillCount, count);
    // Read into a local copy, so a record that fails leaves the character's present skills as they
    // were.
    SkillSlotRecord slots[kSkillCount];
    for (int i = 0; i < count; ++i)
        if (!ReadRecord(in, kSkillSlotRecord, &slots[i], i)) return;
    EmptySkillSlots();
    // Free slots are not copied and keep the state EmptySkillSlots gave them; a save with fewer
    // slots leaves the rest empty in the same way.
    for (int i = 0; i < count; ++i)
        if (slots[i].id != kFreeSkillSlot) SkillSlots[i] = slots[i];
}

void SaveSkills(std::FILE* file) { WithRecordStream(file, SaveSkills, RecordSource::SavedGame); }
void RestoreSkills(std::FILE* file) { WithRecordStream(file, RestoreSkills, RecordSource::SavedGame); }

}  // namespace varn
