#include "player/experience.h"

#include <algorithm>

#include "player/attributes.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

const int kRaceBase[kRaceCount] = {0, 150, 30, 20, 40, 60, 0, 0, 60, 80};
const int kClassBase[kClassCount] = {40, 60, 60, 25, 35, 5, 5, 10, 60, 0, 25, 20, 5, 0, 20, 150, 30, 20, 20, 40};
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

int StrengthRule(int e) {
    if (e > 15) return 3 * e - 45;
    if (e <= 9) return 8 * e - 80;
    return 0;
}

}  // namespace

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
    int64_t first = t - t / 3 + classSignAdjustment;
    return static_cast<uint32_t>(std::clamp<int64_t>(first, 40, UINT32_MAX));
}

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
    for (int k = 0; k < kLevelRollCount; ++k) {
        uint64_t e = thr[k];
        switch (race) {
            case kTroll: e = e / 2 + 2 * e; break;
            case kHuman: e -= e / 7; break;
            case kHurthling: e -= e / 5; break;
            case kGnome: e -= e / 4; break;
            default: break;
        }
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

// Not built yet: level advancement; the level stays as it is.
void AdvanceExperienceLevels() {}

}  // namespace varn
