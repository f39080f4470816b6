/*
 * Decides how many experience points each level takes and what happens when a level is reached.
 * ComputeExperienceTable derives the thresholds from race, class, attributes, skills and birth,
 * and stores them in the player record. AdvanceExperienceLevels compares the experience points
 * with that table, so the table has to be filled first; it then raises the level step by step and
 * lets stored attribute training turn into real changes. Both halves work directly on the global
 * Player.
 */
#include "player/experience.h"

#include <algorithm>
#include <cstdlib>

#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "magic/spells.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/class_powers.h"
#include "player/player.h"
#include "player/skill_training.h"
#include "player/skills.h"

namespace varn {

namespace {

const int kRaceBase[kRaceCount] = {0, 150, 30, 20, 40, 60, 0, 0, 60, 80};
const int kClassBase[kClassCount] = {40, 60, 60, 25, 35, 5, 5, 10, 60, 0, 25, 20, 5, 0, 20, 150, 30, 20, 20, 40};
// One row per class and one column per birth sign. The value goes into the first threshold, and
// since each later one grows from its predecessor, it shifts the whole table.
const int kClassSign[kClassCount][12] = {
    {10, 20, 0, 5, 0, 40, 30, 0, 20, 0, 15, 5},   {10, 20, 0, 10, 0, 40, 30, 0, 20, 5, 15, 5},
    {10, 20, 0, 5, 0, 40, 30, 5, 20, 0, 15, 5},   {10, 20, 0, 5, 0, 30, 30, 0, 20, 0, 15, 5},
    {10, 20, 0, 5, 0, 30, 30, 0, 20, 0, 15, 5},   {5, 40, 30, 5, 40, 10, 30, 0, 40, 0, 25, 15},
    {5, 40, 30, 5, 40, 10, 30, 0, 40, 10, 25, 15}, {10, 30, 10, 5, 15, 20, 30, 0, 30, 0, 15, 5},
    {25, 20, 0, 5, 0, 20, 30, 0, 30, 0, 20, 5},   {10, 20, 0, 5, 0, 10, 20, 0, 20, 10, 10, 5},
    {10, 20, 0, 5, 0, 30, 30, 0, 20, 0, 15, 5},   {20, 20, 0, 5, 0, 30, 30, 0, 20, 0, 20, 5},
    {5, 20, 0, 5, 0, 10, 20, 0, 20, 0, 10, 5},    {5, 20, 0, 5, 0, 10, 20, 0, 20, 0, 10, 5},
    {5, 20, -5, 5, 10, -30, 20, 10, 30, 0, 30, 40}, {15, 20, 0, 5, 0, 60, 50, 0, 20, 0, 15, 5},
    {5, 20, 20, 5, 40, 10, 20, 0, 40, 0, 25, 15}, {5, 40, 20, 5, 40, 10, 20, 0, 40, 0, 25, 15},
    {5, 30, 10, 5, 50, 10, 20, 0, 40, 0, 25, 15}, {20, 20, 0, 5, 0, 40, 30, 0, 30, 0, 15, 5},
};

// Strong values raise the cost of levels and weak ones lower it: 20 gives 15, 10 to 15 give 0, and
// 9 gives -8.
int StrengthRule(int e) {
    if (e > 15) return 3 * e - 45;
    if (e <= 9) return 8 * e - 80;
    return 0;
}

}  // namespace

// Strong attributes make levels dearer. Strength 18 with a potential of 21 adds 16 for the points
// above 10, 9 from StrengthRule and 1 for the unused potential, 26 in all. The sum can be negative
// for a weak character.
int ExperienceAttributeTerm() {
    int a = 0;
    const int cls = Player.pcc;
    for (int i = 0; i < kAttributeCount; ++i) {
        const int e = EffectiveAttribute(i);
        const int m = Player.MaxAttributes[i];
        a += 2 * std::max(e - 10, 0);
        if (i == kStrength || i == kToughness) a += StrengthRule(e);
        if (i == kLearning) {
            if (cls == kWizard || cls == kNecromancer || cls == kElementalist) {
                // Learning weighs more for these casters than StrengthRule would make it: 20 gives
                // 25 instead of 15, and 9 gives -10 instead of -8.
                if (e > 15) a += 5 * e - 75;
                else if (e <= 9) a += 10 * e - 100;
            } else if (cls == kPriest || cls == kDruid) {
                a += StrengthRule(e);
            }
        }
        a += (m - e) / 3;
    }
    return a;
}

int ExperienceSkillTerm() {
    int s = 0;
    for (int k = 0; k < kSkillCount; ++k)
        if (SkillValue(k) != 0) s += SkillExperienceWeight(k);
    return s;
}

uint32_t FirstExperienceThreshold(int64_t t, int classSignAdjustment) {
    // Takes two thirds of the sum and then adds the sign value in full: 150 with a sign value of
    // 40 gives 100 + 40 = 140. The sum may be negative, so the result is held at 40 or more.
    int64_t first = t - t / 3 + classSignAdjustment;
    return static_cast<uint32_t>(std::clamp<int64_t>(first, 40, UINT32_MAX));
}

// Early levels grow by a fixed factor, later ones by a factor that shrinks as the threshold gets
// larger. From index 5 on, 1000 becomes 1750, while 30000000 only becomes 31000000. The tests run
// from the largest limit down, so their order matters, and 64 bits keep the products from
// wrapping.
uint32_t GrowExperienceThreshold(int k, uint32_t previous) {
    const uint64_t p = previous;
    uint64_t next;
    if (k <= 2) next = 19 * p / 10;
    else if (k <= 4) next = 18 * p / 10;
    else if (p > 25000000) next = p + p / 30;
    else if (p > 20000000) next = p + p / 25;
    else if (p > 15000000) next = p + p / 20;
    else if (p > 9000000) next = p + p / 15;
    else if (p > 6000000) next = p + p / 10;
    else if (p > 3000000) next = p + p / 7;
    else if (p > 1000000) next = p + p / 5;
    else if (p > 100000) next = 135 * p / 100;
    else if (p > 50000) next = 145 * p / 100;
    else if (p > 10000) next = 155 * p / 100;
    else if (p > 5000) next = 165 * p / 100;
    else next = 175 * p / 100;
    return static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
}

void ComputeExperienceTable() {
    const int race = std::clamp(Player.pcr, 0, kRaceCount - 1);
    const int cls = std::clamp(Player.pcc, 0, kClassCount - 1);
    const int sign = BirthStarSign();
    const int64_t t = static_cast<int64_t>(kRaceBase[race]) + kClassBase[cls] + ExperienceAttributeTerm() +
                      ExperienceSkillTerm();
    uint32_t* thr = Player.ExperienceThresholds;
    thr[0] = FirstExperienceThreshold(t, kClassSign[cls][sign]);
    for (int k = 1; k < kLevelRollCount; ++k) thr[k] = GrowExperienceThreshold(k, thr[k - 1]);
    // A second loop is needed because each threshold grows from the unadjusted one before it.
    // Adjusting during the first loop would compound the race and class factors from level to
    // level.
    for (int k = 0; k < kLevelRollCount; ++k) {
        uint64_t e = thr[k];
        switch (race) {
            // Trolls need two and a half times as much: 100 becomes 50 + 200 = 250.
            case kTroll: e = e / 2 + 2 * e; break;
            case kHuman: e -= e / 7; break;
            case kHurthling: e -= e / 5; break;
            case kGnome: e -= e / 4; break;
            default: break;
        }
        // These steps stack in order, each on the result of the last. For a human fighter born
        // under the Cup with omen 0, 140 becomes 120, then 144, then 130, then 117.
        if (cls == kFighter || cls == kPaladin || cls == kRanger || cls == kMonk || cls == kBarbarian ||
            (cls == kPriest && race == kOrc))
            e += e / 5;
        else if ((cls == kMerchant || cls == kFarmer) && race != kTroll)
            e -= e / 8;
        if (sign == kSignCup) e -= e / 10;
        if (Player.BirthOmen == 0 || Player.BirthOmen == 1) e -= e / 10;
        thr[k] = static_cast<uint32_t>(std::min<uint64_t>(e, UINT32_MAX));
    }
}

namespace {

constexpr int kPietyPerLevel = 10;
constexpr int kWeakAttribute = 10;
constexpr int kVeryWeakAttribute = 5;
constexpr int kWeaknessTraining = 100;
constexpr int kMerchantCreateItemMemory = 500;
constexpr int kTrainingCheckBase = 500;
constexpr int kTrainingCheckPerPoint = 50;
constexpr int kTrainingPerPoint = 1000;
constexpr int kPotentialCheckBase = 750;
constexpr int kPotentialCheckPerPoint = 100;
constexpr int kTrainingPerPotential = 2000;
constexpr int kTrainingPeriod = 1000;
constexpr int kPotentialChance = 10;

// The attribute gains compare for equality, so each comes once, at its own level. That relies on
// GainLevel raising the level by exactly one per call.
void ClassGains(int level) {
    switch (Player.pcc) {
        case kElementalist: GrantElementalistSpells(); break;
        case kHealer: HealerLevelUpGains(); break;
        case kWeaponsmith:
            if (level == ClassRuleLevel(ClassRule::WeaponsmithStrength)) ChangeAttribute(kStrength, 4);
            if (level == ClassRuleLevel(ClassRule::WeaponsmithToughness)) ChangeAttribute(kToughness, 8);
            break;
        case kFarmer:
            if (level == ClassRuleLevel(ClassRule::FarmerStrength)) {
                ChangeAttribute(kStrength, 3);
                ChangeAttribute(kToughness, 3);
            }
            break;
        case kBarbarian:
            if (level == ClassRuleLevel(ClassRule::BarbarianStrength)) {
                ChangeAttribute(kStrength, 3);
                ChangeAttribute(kToughness, 3);
            }
            break;
        case kMindcrafter:
            if (level == ClassRuleLevel(ClassRule::MindcrafterWill)) ChangeAttribute(kWillpower, 5);
            break;
        case kBeastfighter:
            if (level == ClassRuleLevel(ClassRule::BeastfighterStrength)) {
                ChangeAttribute(kStrength, 6);
                ChangeAttribute(kToughness, 6);
            }
            break;
        case kMerchant:
            if (level == ClassRuleLevel(ClassRule::MerchantCreateItem))
                AddSpellMemory(kSpellCreateItem, kMerchantCreateItemMemory);
            break;
        default: break;
    }
}

// Every attribute below its potential trains with each level, the weak ones
// more, and athletes' bodies more again.
void LevelAttributeTraining(int level) {
    const int athletics = SkillValue(kSkillAthletics);
    for (int i = 0; i < kAttributeCount; ++i) {
        if (Player.CurrentAttributes[i] >= Player.MaxAttributes[i]) continue;
        const int e = EffectiveAttribute(i);
        int t = level - 1;
        if (i == kStrength || i == kToughness) {
            // Weakness adds up: below 10 gives 100 extra and below 5 gives 200. At level 6,
            // strength 4 and athletics 30 train by 5 + 200 + 3 * 30 = 295.
            if (e < kWeakAttribute) t += kWeaknessTraining;
            if (e < kVeryWeakAttribute) t += kWeaknessTraining;
        }
        if (i == kStrength || i == kDexterity || i == kToughness || i == kAppearance) {
            const int a = i == kAppearance ? athletics / 2 : athletics;
            t += a;
            if (e < kVeryWeakAttribute) t += a;
            if (e < kWeakAttribute) t += a;
        }
        AddAttributeTrainingBy(i, t);
    }
    // The class training stands outside the loop, so it is added even to attributes that have
    // reached their potential.
    if (Player.pcc == kMonk) {
        AddAttributeTrainingBy(kStrength, 2 * (level - 1));
        AddAttributeTrainingBy(kWillpower, 4 * (level - 1));
        AddAttributeTrainingBy(kDexterity, 2 * (level - 1));
    } else if (ClassRuleHolds(ClassRule::FarmerTraining)) {
        // The rule's first level trains once, each level after it once more.
        const int levels = level - ClassRuleLevel(ClassRule::FarmerTraining) + 1;
        AddAttributeTrainingBy(kStrength, 20 * levels);
        AddAttributeTrainingBy(kDexterity, 5 * levels);
        AddAttributeTrainingBy(kToughness, 30 * levels);
    }
}

// The rolls are stored in signed bytes; a larger number would not fit, and a negative one would
// lower the maximum.
int8_t RollByte(int roll) { return static_cast<int8_t>(std::clamp(roll, 0, 127)); }

void GainLevel() {
    // What is missing is measured before anything can change the maximum, and taken off the new
    // maximum at the end. A hero at 40 of 50 whose maximum rises to 58 ends at 48, wounded by the
    // same 10 points.
    const int hitDeficit = MaxHitPoints() - Player.PlayerHitPoints;
    const int powerDeficit = MaxPowerPoints() - Player.PlayerPowerPoints;
    const int level = ++Player.pcl;
    PrintMessage("Congratulations! You have reached level %d.", level);
    ClassGains(level);
    AdjustAllPiety(kPietyPerLevel * level);
    LevelAttributeTraining(level);
    MorePrompt();
    LevelUpClassMessages();
    MorePrompt();
    LevelUpSkillGrowth();
    MorePrompt();
    AddLevelUpSkillReserve();
    if (!AllSkillsMaxed()) {
        SkillIncreaseScreen();
    } else {
        // With no skill left to raise, the level trains every attribute instead: level 10 with
        // learning 15 gives 5 + 60 = 65 each.
        const int t = level / 2 + 4 * EffectiveAttribute(kLearning);
        for (int i = 0; i < kAttributeCount; ++i) AddAttributeTrainingBy(i, t);
    }
    if (Player.pcc == kWizard) {
        if (level == ClassRuleLevel(ClassRule::WizardMastery)) WizardMastersAllSpells();
        if (ClassRuleHolds(ClassRule::WizardSpellGrowth)) WizardLearnsRandomSpell();
    } else if (Player.pcc == kBard) {
        BardLevelUpGains();
    }
    int hit = Random(HitPointDie(Player.pcc)) + ClassHitPointBonus() + 1 + level / 12;
    if (ClassRuleHolds(ClassRule::BarbarianHitPoints)) hit += RollDice("1d4");
    if (ClassRuleHolds(ClassRule::HealerHitPoints)) hit += RollDice("2d3");
    // Level 1 has no roll, so reaching level 2 fills slot 0. The roll is stored before the maximum
    // is asked for again on the next line.
    Player.HitPointRolls[level - 2] = RollByte(hit);
    SetHitPoints(MaxHitPoints() - hitDeficit);
    int power = Random(PowerPointDie(Player.pcc)) + 1;
    if (ClassRuleHolds(ClassRule::MindcrafterPower)) power += RollDice("1d6");
    if (ClassRuleHolds(ClassRule::MindcrafterGreatPower)) power += RollDice("3d5");
    Player.PowerPointRolls[level - 2] = RollByte(power);
    SetPowerPoints(MaxPowerPoints() - powerDeficit);
    StatusAllDirty = 1;
}

// The sign of the stored training gives the direction and its size the chance. One call makes at
// most one change to the attribute, or failing that one to its potential.
void TrainAttribute(int i, bool periodic) {
    int32_t& t = Player.AttributeTraining[i];
    const int e = EffectiveAttribute(i);
    const int learning = EffectiveAttribute(kLearning);
    const int64_t need = std::abs(static_cast<int64_t>(t));
    // High values are harder to move and poor learning slows training: learning 8 and a value of
    // 12 give 100 + 500 + 600 = 1200, so training of 600 succeeds when the roll is below 600.
    const int check = kTrainingCheckPerPoint * std::max(0, 10 - learning) + kTrainingCheckBase + kTrainingCheckPerPoint * e;
    bool changed = false;
    if (Random(check) < need && e < kMaxAttributeValue && !(t > 0 && CurrentAttribute(i) >= MaxAttribute(i))) {
        ChangeAttribute(i, t > 0 ? 1 : -1);
        PrintMessage("%s.", t > 0 ? AttributeGainMessage(i) : AttributeLossMessage(i));
        // A gain costs 1000 and keeps the rest, so 1500 leaves 500. After a loss the stored value
        // is negative, and the lower bound sets it to 0.
        t = EffectiveAttribute(i) < kMaxAttributeValue ? std::max(0, t - kTrainingPerPoint) : 0;
        changed = true;
    }
    // The potential is looked at only when the attribute itself did not change, and then when it
    // has reached that potential or the small chance comes up. With a potential of 15 the roll is
    // over 2250, and only positive training can win it.
    if (!changed && (CurrentAttribute(i) == MaxAttribute(i) || Random(kPotentialChance) == 0)) {
        const int potential = MaxAttribute(i);
        if (Random(kPotentialCheckPerPoint * potential + kPotentialCheckBase) < need &&
            potential < kMaxAttributeValue && t > 0) {
            PrintYouMessage("feel a high potential in your %s.", LowercaseCopy(AttributeName(i)));
            ++Player.MaxAttributes[i];
            t = std::max(0, t - kTrainingPerPotential);
        }
    }
    // Each full period wears training down by 1000, and negative training is wiped out entirely.
    if (periodic) t = std::max(0, t - kTrainingPeriod);
}

}  // namespace

void AdvanceExperienceLevels() {
    const uint32_t* thr = Player.ExperienceThresholds;
    // The points between the last two level gains. At the top level, collecting more than this
    // again earns another round of skill increases.
    const uint32_t lastSpan = thr[kMaxPlayerLevel - 2] - thr[kMaxPlayerLevel - 3];
    if (Player.ExperienceAfterMax > lastSpan && !AllSkillsMaxed()) {
        SkillIncreaseScreen();
        Player.ExperienceAfterMax = 0;
    }
    bool gained = false;
    // The threshold for leaving level n sits at index n - 1, so the level must be at least 1. A
    // large award can pass several thresholds, and each level is then gained in turn.
    while (Player.pcl >= 1 && Player.pcl < kMaxPlayerLevel && Player.ExperiencePoints >= thr[Player.pcl - 1]) {
        GainLevel();
        gained = true;
    }
    const bool periodic = --Player.AttributeTrainingCountdown <= 0;
    // Training is tried when the countdown runs out or a level was gained. The pass after a level
    // alone does not take the periodic loss and leaves the countdown running.
    if (!periodic && !gained) return;
    if (periodic) Player.AttributeTrainingCountdown = kTrainingPeriod + Random(kTrainingPeriod);
    for (int i = 0; i < kAttributeCount; ++i) TrainAttribute(i, periodic);
}

}  // namespace varn
