#include "player/skills.h"

#include <algorithm>
#include <cstring>

#include "player/attributes.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/alignment.h"
#include "items/inventory.h"
#include "core/checksum_io.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/helpers.h"

namespace varn {

SkillSlotRecord SkillSlots[kSkillCount];

namespace {

const char* const kAdvancementDice[10] = {"0", "1", "1d3", "1d5", "2d4", "3d3", "3d4", "3d5", "4d4", "4d5"};
const char* const kLevelWords[7] = {"untrained", "novice", "apprentice", "journeyman", "expert", "master", "grandmaster"};

void EmptySlot(SkillSlotRecord& s) {
    s.id = kFreeSkillSlot;
    s.learned = 0;
    s.training = 0;
    s.reserve = 0;
    s.value = 255;
    s.growth = 255;
    s.quickMark = 255;
}

void CheckId(int id) {
    if (id < 0 || id >= kSkillCount) FatalError("Trying to access an invalid skill (#%d).", id);
}

int ClassDigit(int id, int cls) {
    if (id < 0 || id >= kSkillCount || cls < 0 || cls >= kClassCount) return 0;
    return SkillTable[id].classDigits[cls] - '0';
}

int R(int n) { return Random(n); }

// Two draws added together: the first argument's draw is taken first, as the
// order of the rolls is part of the game's fixed sequence.
int R2(int n, int m) {
    const int first = R(n);
    return first + R(m);
}

int Ef(int i) { return EffectiveAttribute(i); }

}  // namespace

void EmptySkillSlots() {
    for (auto& s : SkillSlots) EmptySlot(s);
}

void InitializeSkills() {
    EmptySkillSlots();
    SetupRaceClassSkills();
}

int SkillSlot(int id) {
    for (int i = 0; i < kSkillCount; ++i)
        if (SkillSlots[i].learned && SkillSlots[i].id == id) return i;
    return -1;
}

int SkillValue(int id) {
    if (id > 40) FatalError("Trying to access an invalid skill (#%d).", id);
    const int slot = SkillSlot(id);
    return slot < 0 ? 0 : SkillSlots[slot].value;
}

int SkillCheck(int id) { return SkillCheckAgainst(id, 100); }

int SkillCheckAgainst(int id, int d) {
    CheckId(id);
    const int value = SkillValue(id);
    int roll = Random(std::max(2, d)) + 1;
    bool success = roll <= value && roll != d;
    if (!success && SkillTable[id].retry) {
        // Random(d) with d of 0 or less gives 0, so these rolls are 1.
        int roll2 = Random(d) + 1;
        if (value > 79 && roll2 <= value && roll2 != d) success = true;
        int roll3 = Random(d) + 1;
        if (!success && value == 100 && roll3 <= value && roll3 != d) success = true;
    }
    if (success) {
        const int slot = SkillSlot(id);
        if (slot >= 0) SkillSlots[slot].training += EffectiveAttribute(kLearning) / 20 + 1;
    }
    return success ? 1 : 0;
}

int ModifySkill(int id, int amount, int pay) {
    const int slot = SkillSlot(id);
    if (slot < 0) FatalError("Trying to modify an unlearned skill (%d).", id);
    SkillSlotRecord& s = SkillSlots[slot];
    const int64_t available = static_cast<int64_t>(s.training) + s.reserve;
    if (pay && amount > available) FatalError("Illegal skill advancement (%d/%d).", amount, static_cast<int>(available));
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
    s.growth = static_cast<uint8_t>(ClassDigit(id, Player.pcc));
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
    if (SkillTable[id].material && !CarriesItemOfSubtype(id)) return 0;
    return 1;
}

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
    for (auto& s : SkillSlots)
        if (s.quickMark == digit) s.quickMark = 255;
    SkillSlots[slot].quickMark = static_cast<uint8_t>(digit);
}

const char* QuickMarksInUse() {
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
    const int St = Ef(kStrength), Le = Ef(kLearning), Wi = Ef(kWillpower), Dx = Ef(kDexterity),
              To = Ef(kToughness), Ch = Ef(kCharisma), Pe = Ef(kPerception);
    (void)St;
    // Each call is one roll in table order; the order of the draws is fixed.
    auto L = [](int id, int v) { LearnSkill(id, v); };
    L(kSkillClimbing, R2(10, Dx) + 20);
    L(kSkillFirstAid, R2(10, Le) + 15);
    L(kSkillHaggling, R2(10, Ch) + 15);
    L(kSkillListening, R2(10, Pe) + 20);
    switch (Player.pcc) {
        case kFighter:
            L(kSkillAthletics, R2(5, To) + 25); L(kSkillArchery, R(Dx) + 10); L(kSkillDodge, R(Dx) + 15);
            L(kSkillFindWeakness, R(10) + 10); L(kSkillMetallurgy, R(10) + 10); L(kSkillStealth, R(10) + 10);
            L(kSkillSwimming, R(20) + 20); L(kSkillTwoWeaponCombat, R(5) + 5);
            break;
        case kPaladin:
            L(kSkillAthletics, R2(5, To) + 20); L(kSkillConcentration, R(Wi) + 20); L(kSkillDodge, R(Dx) + 20);
            L(kSkillHealing, R(10) + 30); L(kSkillLiteracy, R(Le) + 25); L(kSkillStealth, R2(10, Dx) + 20);
            L(kSkillSwimming, R(20) + 20); L(kSkillTwoWeaponCombat, R(5) + 5);
            if (AlignmentBand() == 2) L(kSkillLaw, R(20) + 20);
            break;
        case kRanger:
            L(kSkillAlertness, R(Pe) + 20); L(kSkillArchery, R(Dx) + 20); L(kSkillAthletics, R2(10, To) + 30);
            L(kSkillClimbing, R(Dx) + 20); L(kSkillDodge, 2 * Dx); L(kSkillFoodPreservation, RollDice("8d5"));
            L(kSkillHealing, R(10) + 15); L(kSkillHerbalism, R(Le) + 20); L(kSkillSurvival, R(2 * Pe) + 30);
            L(kSkillSwimming, R(20) + 30); L(kSkillTwoWeaponCombat, R(10) + 50); L(kSkillWoodcraft, R(10) + 20);
            break;
        case kThief:
            L(kSkillAlertness, R(30) + 10);
            {
                const int first = R(Le);
                L(kSkillAppraising, first + RollDice("2d6"));
            }
            L(kSkillBackstabbing, R(5) + 5); L(kSkillClimbing, R(Dx) + 30); L(kSkillDetectTraps, R(Pe) + 30);
            L(kSkillDisarmTraps, R(Dx) + 25); L(kSkillListening, R(Pe) + 20); L(kSkillPickLocks, R(20) + 30);
            L(kSkillPickPockets, R(20) + 25); L(kSkillStealth, R(10) + 30);
            break;
        case kAssassin:
            L(kSkillAlchemy, 10); L(kSkillAlertness, R(30) + 20); L(kSkillArchery, R(10) + 20);
            L(kSkillBackstabbing, R(20) + 30); L(kSkillClimbing, R(Dx) + 20); L(kSkillDetectTraps, R(Pe) + 15);
            L(kSkillDodge, R(10) + 10); L(kSkillFindWeakness, R(30) + 20); L(kSkillPickLocks, R(20) + 30);
            L(kSkillStealth, R(10) + 30);
            {
                const int a = R(6);
                L(kSkillTwoWeaponCombat, a * R(6) + 20);
            }
            break;
        case kWizard:
            L(kSkillAlchemy, 2 * R(Le) + 20); L(kSkillConcentration, R2(10, Wi) + 30);
            L(kSkillFindWeakness, R(10) + 20); L(kSkillHealing, R(Le) + 10); L(kSkillHerbalism, R(30) + 20);
            L(kSkillLiteracy, 100); L(kSkillStealth, R(10) + 20); L(kSkillVentriloquism, R(20) + 20);
            break;
        case kPriest:
            L(kSkillConcentration, R2(10, Wi) + 20); L(kSkillDetectItemStatus, R(50) + 50);
            L(kSkillFirstAid, R(20) + 20); L(kSkillHealing, R(Le) + 40); L(kSkillHerbalism, R(30) + 30);
            L(kSkillLiteracy, R(30) + 60); L(kSkillMusic, R(10) + 20);
            break;
        case kBard:
            L(kSkillMusic, R(40) + 60);
            for (int id = 0; id < kSkillCount; ++id) {
                if (id == kSkillBridgeBuilding || id == kSkillCourage || id == kSkillLaw ||
                    id == kSkillNecromancy || id == kSkillTactics)
                    continue;
                if (Random(100) + 1 <= 25) L(id, R(20) + 15);
            }
            break;
        case kMonk:
            L(kSkillAlertness, R(30) + 20); L(kSkillAthletics, R2(5, To) + 30); L(kSkillConcentration, R(Wi) + 30);
            L(kSkillDodge, R(Dx) + 20); L(kSkillFindWeakness, R(20) + 20); L(kSkillHealing, R(10) + 30);
            L(kSkillLiteracy, R(Le) + 40); L(kSkillStealth, R2(20, Dx) + 20);
            break;
        case kHealer:
            L(kSkillAlertness, R(10) + 10); L(kSkillConcentration, R(Wi) + 20); L(kSkillCooking, R(30) + 10);
            L(kSkillFindWeakness, R(10) + 10); L(kSkillFirstAid, R(30) + 40); L(kSkillHealing, R(30) + 50);
            L(kSkillHerbalism, R(40) + 40); L(kSkillLiteracy, R(50) + 50);
            break;
        case kWeaponsmith:
            L(kSkillAppraising, R(30) + 10); L(kSkillAthletics, R(40) + 20); L(kSkillConcentration, R(10) + 10);
            L(kSkillDetectTraps, R(10) + 5); L(kSkillFindWeakness, R(10) + 10); L(kSkillHaggling, R(Ch) + 30);
            L(kSkillMetallurgy, R(30) + 40); L(kSkillSmithing, R(30) + 40);
            break;
        case kArcher:
            L(kSkillAlertness, R(20) + 20); L(kSkillArchery, R(30) + 50); L(kSkillClimbing, R(20) + 30);
            L(kSkillConcentration, R(20) + 20); L(kSkillDodge, R(20) + 30); L(kSkillFletchery, R(20) + 30);
            L(kSkillListening, R(10) + 30); L(kSkillStealth, R(20) + 30);
            break;
        case kMerchant:
            L(kSkillAppraising, R(40) + 30); L(kSkillDetectItemStatus, R(10) + 10); L(kSkillGemology, R(30) + 30);
            L(kSkillHaggling, R(30) + 40); L(kSkillHerbalism, R(10) + 10); L(kSkillLiteracy, R(30) + 40);
            L(kSkillMetallurgy, R(20) + 20); L(kSkillPickPockets, R(20) + 20);
            if (Player.ItemSpecialisation == 18) L(kSkillLiteracy, R(20) + 30);
            else if (Player.ItemSpecialisation == 17) L(kSkillAlchemy, R(Le) + 1);
            L(kSkillSurvival, R(20) + 20);
            break;
        case kFarmer:
            L(kSkillArchery, R(20) + 5); L(kSkillBridgeBuilding, R(10) + 10); L(kSkillCooking, R(10) + 10);
            L(kSkillFirstAid, R(20) + 30); L(kSkillFletchery, R(10) + 10); L(kSkillFoodPreservation, R(30) + 40);
            L(kSkillGardening, R(2 * Le) + 20); L(kSkillHaggling, R(20) + 20); L(kSkillHerbalism, R(30) + 20);
            L(kSkillSmithing, R(10) + 10); L(kSkillStealth, R(10) + 10); L(kSkillSurvival, R(20) + 40);
            L(kSkillWoodcraft, R(10) + 5);
            break;
        case kMindcrafter:
            L(kSkillConcentration, R(20) + 50); L(kSkillFindWeakness, R(20) + 20); L(kSkillGemology, R(30) + 20);
            L(kSkillHaggling, R(10) + 10); L(kSkillHerbalism, R(10) + 10); L(kSkillLiteracy, R(40) + 50);
            L(kSkillMusic, R(20) + 20); L(kSkillStealth, R(10) + 20);
            break;
        case kBarbarian:
            L(kSkillAthletics, R(30) + 30); L(kSkillClimbing, R(20) + 50); L(kSkillDodge, R(20) + 50);
            L(kSkillFirstAid, R(20) + 20); L(kSkillHerbalism, R(10) + 20); L(kSkillStealth, R(30) + 30);
            L(kSkillSwimming, R(30) + 30); L(kSkillTwoWeaponCombat, R(20) + 20); L(kSkillSurvival, R(20) + 30);
            L(kSkillWoodcraft, R(10) + 10);
            break;
        case kDruid:
            L(kSkillClimbing, R(20) + 30); L(kSkillConcentration, R(20) + 30); L(kSkillFirstAid, R(20) + 40);
            L(kSkillGardening, R(5) + 5); L(kSkillHealing, R(10) + 40); L(kSkillHerbalism, R(30) + 60);
            L(kSkillListening, R(20) + 30); L(kSkillLiteracy, R(20) + 40); L(kSkillSwimming, R(20) + 30);
            L(kSkillSurvival, R(20) + 30); L(kSkillWoodcraft, R(5) + 5);
            break;
        case kNecromancer:
            L(kSkillAlchemy, R(30) + 30); L(kSkillAppraising, R(10) + 10); L(kSkillConcentration, R(20) + 30);
            L(kSkillFoodPreservation, R(20) + 30); L(kSkillFindWeakness, R(10) + 10); L(kSkillHerbalism, R(20) + 20);
            L(kSkillLiteracy, R(30) + 50); L(kSkillNecromancy, R(30) + 50); L(kSkillStealth, R(20) + 30);
            break;
        case kElementalist:
            L(kSkillClimbing, R(20) + 20); L(kSkillConcentration, R(30) + 50); L(kSkillGemology, R(20) + 20);
            L(kSkillHealing, R(10) + 5); L(kSkillListening, R(10) + 10); L(kSkillLiteracy, R(30) + 30);
            L(kSkillMetallurgy, R(20) + 20); L(kSkillSwimming, R(20) + 20);
            break;
        case kBeastfighter:
            for (int id : {kSkillAthletics, kSkillClimbing, kSkillDodge, kSkillHealing, kSkillHerbalism,
                           kSkillListening, kSkillStealth, kSkillSwimming})
                L(id, R(30) + 30);
            L(kSkillSurvival, R(10) + 20);
            break;
        default:
            FatalError("Trying to set up class skills for an unknown class (%d).", Player.pcc);
    }
    switch (Player.pcr) {
        case kHuman:
            L(kSkillClimbing, R(10) + 10); L(kSkillFoodPreservation, R(10) + 10); L(kSkillHaggling, R(20) + 10);
            L(kSkillSwimming, R(20) + 20);
            break;
        case kTroll:
            L(kSkillAthletics, R(30) + 20); L(kSkillBridgeBuilding, R(10) + 10); L(kSkillFoodPreservation, R(40) + 20);
            L(kSkillGemology, R(5) + 10); L(kSkillMining, R(10) + 10);
            break;
        case kHighElf:
            L(kSkillDodge, R(10) + 20); L(kSkillListening, R(10) + 20); L(kSkillLiteracy, R(10) + 20);
            L(kSkillStealth, R(10) + 20);
            break;
        case kGrayElf:
            L(kSkillDodge, R(10) + 10); L(kSkillListening, R(10) + 15); L(kSkillLiteracy, R(10) + 30);
            L(kSkillStealth, R(10) + 30);
            break;
        case kDarkElf:
            L(kSkillAlertness, R(30) + 10); L(kSkillClimbing, R(20) + 20); L(kSkillFindWeakness, R(10) + 10);
            L(kSkillStealth, R(20) + 30);
            break;
        case kDwarf:
            L(kSkillClimbing, R(10) + 10); L(kSkillDetectTraps, R(10) + 10); L(kSkillMetallurgy, R(30) + 20);
            L(kSkillSmithing, R(30) + 20); L(kSkillMining, R(10) + 60);
            break;
        case kGnome:
            L(kSkillGemology, R(10) + 10); L(kSkillListening, R(30) + 10); L(kSkillPickPockets, R(10) + 10);
            L(kSkillVentriloquism, R(20) + 20); L(kSkillMining, R(5) + 5);
            break;
        case kHurthling:
            L(kSkillArchery, R(5) + 10); L(kSkillCooking, R(20) + 50); L(kSkillFoodPreservation, R(30) + 30);
            L(kSkillStealth, R(20) + 40); L(kSkillGardening, R(15) + 15);
            break;
        case kOrc:
            L(kSkillBackstabbing, R(5) + 5); L(kSkillClimbing, R(20) + 20); L(kSkillFindWeakness, R(5) + 5);
            L(kSkillMetallurgy, R(5) + 5); L(kSkillMining, R(10) + 5);
            break;
        case kDrakeling:
            L(kSkillAlertness, R(20) + 20); L(kSkillFoodPreservation, R(25) + 20); L(kSkillMusic, R(10) + 5);
            L(kSkillSwimming, R(20) + 40);
            break;
        default:
            FatalError("Trying to setup skills for an unknown race (%d).", Player.pcr);
    }
    if (Le > 9 && Player.pcc != kBarbarian && Player.pcc != kBeastfighter) L(kSkillLiteracy, 4 * Le - 36);
    if (BirthStarSign() == kSignFalcon) L(kSkillSurvival, 10);
    SortSkills();
}

void EncodeSkillSlot(const SkillSlotRecord& s, uint8_t out[20]) {
    std::memset(out, 0, 20);
    out[0] = static_cast<uint8_t>(s.id);
    auto put = [&](int at, int32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    };
    put(4, s.learned);
    put(8, s.training);
    put(12, s.reserve);
    out[16] = s.value;
    out[17] = s.growth;
    out[18] = s.quickMark;
}

void DecodeSkillSlot(const uint8_t in[20], SkillSlotRecord& s) {
    auto get = [&](int at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
        return static_cast<int32_t>(v);
    };
    s.id = static_cast<int8_t>(in[0]);
    s.learned = get(4);
    s.training = get(8);
    s.reserve = get(12);
    s.value = in[16];
    s.growth = in[17];
    s.quickMark = in[18];
}

}  // namespace varn

namespace varn {

void SaveSkills(std::FILE* file) {
    int32_t count = kSkillCount;
    uint8_t countBytes[4];
    for (int i = 0; i < 4; ++i) countBytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    if (WriteChecked(countBytes, 4, 1, file) != 1) FatalError("Could not save the skill limit.");
    uint8_t block[kSkillCount * 20];
    for (int i = 0; i < kSkillCount; ++i) EncodeSkillSlot(SkillSlots[i], block + 20 * i);
    if (WriteChecked(block, 20, kSkillCount, file) != static_cast<size_t>(kSkillCount))
        FatalError("Could not save the skill data.");
}

void RestoreSkills(std::FILE* file) {
    uint8_t countBytes[4];
    if (ReadChecked(countBytes, 4, 1, file) != 1) FatalError("Could not restore the skill limit.");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(countBytes[i]) << (8 * i);
    const int32_t count = static_cast<int32_t>(u);
    if (count > kSkillCount || count < 0)
        FatalError("VARN %s does only use %d skills compared to the %d skills contained in the save file for this character.",
                   "Version 0.9.9", kSkillCount, count);
    uint8_t block[kSkillCount * 20];
    if (count > 0 && ReadChecked(block, 20, count, file) != static_cast<size_t>(count))
        FatalError("Could not restore the skill data.");
    EmptySkillSlots();
    for (int i = 0; i < count; ++i) {
        SkillSlotRecord s;
        DecodeSkillSlot(block + 20 * i, s);
        const bool free = s.id == kFreeSkillSlot && !s.learned;
        const bool valid = s.id >= 0 && s.id < kSkillCount && s.learned == 1 && s.value <= 100 && s.growth <= 9 &&
                           (s.quickMark <= 9 || s.quickMark == 255);
        // A slot that is neither free nor a sound skill would index the table.
        if (!free && !valid) AbortExternalProblem("The skill data of the saved game is damaged (slot %d).", i);
        if (valid) SkillSlots[i] = s;
    }
}

}  // namespace varn
