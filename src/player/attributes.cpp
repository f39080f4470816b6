/*
 * Works out the hero's attributes, hit points, power points and experience from what the Player
 * record stores. Effective attributes and both maxima are not stored but computed afresh at each
 * call, so illness, corruptions or worn items change them at once. Code that may lower a maximum
 * must therefore cut the current points afterwards, mostly through KeepPointsWithinMaxima. Damage
 * from HurtPlayer runs through HurtPlayerArmoured, which may wake a sleeper, to ChangeHitPoints.
 * Changes to shown values also set the status flags, without which the display would keep the old
 * numbers.
 */
#include "player/attributes.h"

#include <algorithm>
#include <cstdarg>

#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/inventory.h"
#include "player/combat_values.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/skills.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// Thousandths of an experience point left over from the Learning share in AddExperience, 0 to 999,
// carried into the next award so that small awards still add up.
int32_t ExperienceRemainder = 0;

namespace {

void ResetExperienceRemainder() { ExperienceRemainder = 0; }
// The remainder lies outside the Player record, so it needs its own reset; otherwise one hero's
// fraction would pass to the next.
const ResetRegistration kExperienceReset{ResetStage::kPlayer, "experience remainder", ResetExperienceRemainder};

const char* const kAttributeNames[kAttributeCount] = {
    "Strength", "Learning", "Willpower", "Dexterity", "Toughness",
    "Charisma", "Appearance", "Mana", "Perception"};

// Rows are races, columns follow kAttributeNames. RollAttribute adds 0 to range - 1 to the base:
// the second race has Strength 18 and range 10, so it starts with 18 to 27.
const int kAttributeBase[kRaceCount][kAttributeCount] = {
    {10, 12, 10, 10, 10, 10, 10, 10, 10}, {18, 5, 8, 8, 18, 6, 5, 6, 7},
    {10, 13, 9, 15, 8, 10, 14, 13, 14},   {10, 13, 10, 14, 7, 8, 18, 15, 14},
    {9, 10, 12, 15, 9, 7, 12, 16, 13},    {12, 11, 11, 9, 13, 9, 9, 10, 11},
    {9, 11, 9, 12, 11, 12, 10, 14, 11},   {6, 10, 10, 15, 12, 12, 10, 8, 10},
    {14, 8, 10, 10, 13, 8, 7, 6, 8},      {13, 10, 12, 9, 13, 10, 8, 10, 9},
};
const int kAttributeRange[kRaceCount][kAttributeCount] = {
    {3, 3, 3, 3, 3, 3, 3, 3, 3}, {10, 3, 3, 3, 7, 3, 3, 3, 3}, {2, 4, 2, 5, 1, 2, 4, 3, 4},
    {1, 4, 2, 3, 1, 1, 5, 5, 5}, {2, 2, 2, 4, 2, 1, 3, 4, 5},  {4, 2, 3, 1, 4, 1, 2, 2, 2},
    {2, 4, 2, 2, 2, 3, 2, 4, 3}, {1, 2, 2, 4, 3, 3, 3, 1, 3},  {4, 2, 3, 2, 4, 2, 1, 3, 3},
    {3, 2, 4, 3, 4, 2, 2, 3, 2},
};

const int kHitPointDie[kClassCount] = {10, 8, 8, 6, 6, 4, 6, 8, 8, 12, 8, 8, 6, 7, 5, 12, 8, 6, 6, 10};
const int kPowerPointDie[kClassCount] = {2, 5, 4, 4, 4, 12, 8, 6, 5, 7, 6, 4, 3, 4, 9, 2, 8, 8, 8, 4};


bool ValidAttribute(int i) { return i >= 0 && i < kAttributeCount; }

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// Strength under rings of weakness: the worst ring sets the cap, a second one
// takes one more point.
int WeaknessRingCap(bool& worn) {
    int rings = 0;
    int lowest = 2;
    for (int slot : {kSlotRightRing, kSlotLeftRing}) {
        if (TypeAtBodyPart(slot) == kItemRingOfWeakness) {
            ++rings;
            lowest = std::min(lowest, StatusAtBodyPart(slot));
        }
    }
    worn = rings > 0;
    if (!worn) return 99;
    // A worst status of 0, 1 or 2 gives a cap of 2, 4 or 6; two rings with a worst status of 0
    // leave 1.
    int cap = 2 + 2 * Clamp(lowest, 0, 2);
    return rings == 2 ? cap - 1 : cap;
}

void SetCappedExperience(uint32_t& field, uint64_t value) {
    field = static_cast<uint32_t>(std::min<uint64_t>(value, kMaxExperience));
}

// Takes losses as well as gains. The sum is held at zero before the cast to unsigned, since a
// negative sum would turn into a huge value and be stored as the maximum.
void AddCapped(uint32_t& field, int64_t n) {
    int64_t sum = static_cast<int64_t>(field) + n;
    SetCappedExperience(field, static_cast<uint64_t>(std::max<int64_t>(0, sum)));
}

}  // namespace

const char* AttributeName(int i) { return ValidAttribute(i) ? kAttributeNames[i] : "illegal attribute"; }

// The sentences the callers end with a full stop or an exclamation mark.
const char* AttributeGainMessage(int i) {
    static const char* const gains[kAttributeCount] = {
        "You feel stronger", "You feel cleverer", "You feel more strong-willed",
        "You feel more agile", "You feel healthier", "You feel more self-confident",
        "You feel more beautiful", "You feel more magically able", "You feel sharper-sighted",
    };
    return ValidAttribute(i) ? gains[i] : "You feel different";
}

const char* AttributeLossMessage(int i) {
    static const char* const losses[kAttributeCount] = {
        "You feel weaker", "You feel stupider", "You feel less strong-willed",
        "You feel clumsier", "You feel sickly", "You feel less self-confident",
        "You feel uglier", "You feel less magically able", "Your sight grows dimmer",
    };
    return ValidAttribute(i) ? losses[i] : "You feel different";
}

int RollAttribute(int race, int i) {
    if (race < 0 || race >= kRaceCount || !ValidAttribute(i)) return 1;
    return kAttributeBase[race][i] + Random(kAttributeRange[race][i]);
}

int HitPointDie(int cls) { return cls >= 0 && cls < kClassCount ? kHitPointDie[cls] : 1; }
int PowerPointDie(int cls) { return cls >= 0 && cls < kClassCount ? kPowerPointDie[cls] : 1; }

int CurrentAttribute(int i) { return ValidAttribute(i) ? Player.CurrentAttributes[i] : 0; }
int MaxAttribute(int i) { return ValidAttribute(i) ? Player.MaxAttributes[i] : 0; }

// Starts from the current value plus the temporary modifier, applies the conditions and
// corruptions of that attribute, then adds worn items. Nothing is clamped until the end, so a
// penalty can take the value below zero and a bonus from an item must first make that up. The
// result is 1 to 99, and 1 for an invalid index.
int EffectiveAttribute(int i) {
    if (!ValidAttribute(i)) return 1;
    int v = Player.CurrentAttributes[i] + Player.TemporaryAttributeModifiers[i];
    const bool ill = IsIll();
    switch (i) {
        case kStrength: {
            bool ringWorn = false;
            int cap = WeaknessRingCap(ringWorn);
            // The cap comes before hunger and illness, so these still weaken a ring wearer:
            // Strength 18 under a cap of 6 is 2 when weak from hunger and 0 when also ill.
            // Corruptions do not count while a ring is worn, but the item modifier below does.
            if (ringWorn) v = std::min(v, cap);
            if (SatiationState() == kSatiationWeak) v -= 4;
            if (ill) v -= 2;
            if (!ringWorn) {
                if (HasCorruption(kCorruptionApeLike)) v += 3;
                if (HasCorruption(kCorruptionVeryLight)) v -= 6;
                if (HasCorruption(kCorruptionHardenedMuscles)) v += 2;
            }
            break;
        }
        case kLearning:
            if (HasCorruption(kCorruptionApeLike)) v -= 1;
            if (HasCorruption(kCorruptionHugeSkull)) v += 6;
            if (ill) v -= 2;
            break;
        case kWillpower:
            if (HasCorruption(kCorruptionApeLike)) v -= 1;
            if (HasCorruption(kCorruptionHugeSkull)) v += 4;
            if (ill) v -= 3;
            break;
        case kDexterity:
            if (Player.pcr == kHurthling && TypeAtBodyPart(kSlotBoots) != -1) v -= 2;
            if (HasCorruption(kCorruptionSpikedArms)) v -= 2;
            if (HasCorruption(kCorruptionScales)) v -= 6;
            if (HasCorruption(kCorruptionHooves)) v -= 6;
            if (HasCorruption(kCorruptionVeryLight)) v += 4;
            if (ill) v -= 5;
            break;
        case kToughness:
            if (HasCorruption(kCorruptionHugeSkull)) v -= 3;
            if (HasCorruption(kCorruptionVeryLight)) v -= 6;
            break;
        case kCharisma:
            if (HasCorruption(kCorruptionAcidBreath)) v -= 4;
            if (HasCorruption(kCorruptionUnholyAura)) v -= 10;
            if (HasCorruption(kCorruptionApeLike)) v -= 2;
            break;
        case kAppearance: {
            // The losses add up: rust in all seven slots costs 8 points, and the corruptions below
            // can take 36 more.
            static const int kRustSlots[7][2] = {{kSlotHead, 1},      {kSlotBody, 2},   {kSlotBoots, 1},
                                                 {kSlotGauntlets, 1}, {kSlotGirdle, 1}, {kSlotRightHand, 1},
                                                 {kSlotLeftHand, 1}};
            for (const auto& rs : kRustSlots)
                if (IsRustyAtBodyPart(rs[0])) v -= rs[1];
            static const int kCorruptionLoss[8][2] = {{kCorruptionSpikedArms, 3}, {kCorruptionScales, 4},
                                                      {kCorruptionHorns, 4},      {kCorruptionAntennae, 4},
                                                      {kCorruptionTwelveEyes, 6}, {kCorruptionApeLike, 3},
                                                      {kCorruptionHugeSkull, 6},  {kCorruptionVeryLight, 6}};
            for (const auto& cl : kCorruptionLoss)
                if (HasCorruption(cl[0])) v -= cl[1];
            if (ill) v -= 1;
            break;
        }
        case kMana:
            break;
        case kPerception:
            if (HasCorruption(kCorruptionTwelveEyes)) v += 6;
            if (ill) v -= 1;
            break;
    }
    v += WornItemAttributeModifier(i);
    return Clamp(v, 1, 99);
}

void MarkAttributeDirty(int i) {
    if (ValidAttribute(i)) StatusAttributeDirty[i] = 1;
}

// Raises the maximum when the new value exceeds it but does not lower it. Unlike ChangeAttribute
// it records nothing in AttributeChanges and does not keep a hero at full hit points full.
void SetAttribute(int i, int v) {
    if (!ValidAttribute(i)) return;
    Player.CurrentAttributes[i] = std::min(99, v);
    MarkAttributeDirty(i);
    if (Player.MaxAttributes[i] < Player.CurrentAttributes[i])
        Player.MaxAttributes[i] = Player.CurrentAttributes[i];
    KeepPointsWithinMaxima();
}

void ChangeAttribute(int i, int n) {
    if (!ValidAttribute(i)) return;
    // The old maximum must be read before the attribute changes. A hero who was at full hit points
    // is then moved to the new maximum, up or down; a wounded one keeps his points unless they
    // exceed it.
    const int oldMax = MaxHitPoints();
    const bool wasFull = Player.PlayerHitPoints >= oldMax;
    int& cur = Player.CurrentAttributes[i];
    int target = cur + n;
    if (target <= 0) target = 1;
    if (target >= 100) target = 99;
    // From here n is the change that really takes place: 97 plus 5 stops at 99, so
    // AttributeChanges records 2, not 5.
    n = target - cur;
    cur += n;
    Player.AttributeChanges[i] += n;
    if (Player.MaxAttributes[i] < cur) Player.MaxAttributes[i] = cur;
    Player.MaxAttributes[i] = std::min(99, Player.MaxAttributes[i]);
    MarkAttributeDirty(i);
    const int newMax = MaxHitPoints();
    if (wasFull && newMax != oldMax) {
        Player.PlayerHitPoints = newMax;
        StatusHitPointsDirty = 1;
    }
    KeepPointsWithinMaxima();
}

void AddAttributeTraining(int i) { AddAttributeTrainingBy(i, 1); }

void AddAttributeTrainingBy(int i, int n) {
    if (ValidAttribute(i)) Player.AttributeTraining[i] += n;
}

// Hit points gained or lost for each level after the first, with smaller steps as Toughness grows:
// 14 gives 1, 20 gives 4, 30 gives 7, 40 gives 9 and 50 gives 11. At 60 a troll has 13 and others
// 12. Division rounds towards zero, so 8 costs nothing, 7 costs 1 and 1 costs 4.
int ToughnessHitPointBonus(int to, int race) {
    if (to < 9) return (to - 9) / 2;
    if (to <= 12) return 0;
    int tb = (std::min(20, to) - 12) / 2;
    if (to > 20) tb += (std::min(30, to) - 20) / 3;
    if (to > 30) tb += (std::min(40, to) - 30) / 4;
    if (to > 40) tb += (std::min(50, to) - 40) / 5;
    if (to > 50) tb += race == kTroll ? (to - 50) / 5 : (to - 50) / 10;
    return tb;
}

// Adds the stored bonus, the attribute shares and the level rolls, then divides. With no bonus,
// Toughness 14, Willpower 10, Strength 10 and rolls 5 and 3 at level 3, this is 12 + 5 + 6 + 4 =
// 27. The divisor and the result are both held at 1 or more.
int MaxHitPoints() {
    const int to = EffectiveAttribute(kToughness);
    const int tb = ToughnessHitPointBonus(to, Player.pcr);
    int64_t sum = static_cast<int64_t>(Player.MaxHitPointsBonus) + (to + EffectiveAttribute(kWillpower)) / 2 +
                  EffectiveAttribute(kStrength) / 2;
    const int top = std::min(Player.pcl, 50);
    // Rolls start at level 2, hence the index level - 2, and levels above 50 add nothing. A level
    // is worth at least 1 even when the Toughness penalty exceeds its roll.
    for (int level = 2; level <= top; ++level) sum += std::max(1, Player.HitPointRolls[level - 2] + tb);
    const int divisor = std::max(1, Player.HitPointDivisor);
    return static_cast<int>(std::max<int64_t>(1, sum / divisor));
}

void SetHitPoints(int v) {
    const int max = MaxHitPoints();
    const bool wasBelow = Player.PlayerHitPoints < max;
    // Bounded by kMaxPointValue and not by the maximum, so a caller can set more than the hero's
    // usual full points. Bleeding stops only when he rises from below to exactly the maximum.
    Player.PlayerHitPoints = std::min(kMaxPointValue, v);
    if (wasBelow && Player.PlayerHitPoints == max) {
        Player.BleedingAmount = 0;
        StatusAllDirty = 1;
    } else {
        StatusHitPointsDirty = 1;
    }
}

void ChangeHitPoints(int n) {
    const int max = MaxHitPoints();
    const bool wasBelow = Player.PlayerHitPoints < max;
    // Healing stops at the maximum, but there is no lower bound: a heavy blow leaves a negative
    // value, which GodsWrath tests for. Points above the maximum are lost on any call, so 60 of 50
    // changed by -3 gives 50.
    Player.PlayerHitPoints = std::min(max, Player.PlayerHitPoints + n);
    if (n < 0) Player.LastDamage = n;
    if (wasBelow && Player.PlayerHitPoints == max) {
        Player.BleedingAmount = 0;
        StatusAllDirty = 1;
    } else {
        // Seen as the blow lands, not only at the end of the turn.
        StatusHitPointsDirty = 1;
        StatusHitPointsUrgent = 1;
    }
}

// Leaves the death cause as it stands; the overload below stores a cause first and then comes
// here.
void KillHero() {
    Player.PlayerHitPoints = 0;
    StatusHitPointsDirty = 1;
}

void KillHero(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SetDeathCauseV(format, args);
    va_end(args);
    KillHero();
}

void AddMaxHitPointsBonus(int n) {
    Player.MaxHitPointsBonus = std::min(kMaxPointValue, Player.MaxHitPointsBonus + n);
    StatusHitPointsDirty = 1;
    KeepPointsWithinMaxima();
}

// Only ever lowers the points. It writes the fields directly, so a cut made here does not count as
// damage in LastDamage.
void KeepPointsWithinMaxima() {
    const int maxHp = MaxHitPoints();
    if (Player.PlayerHitPoints > maxHp) {
        Player.PlayerHitPoints = maxHp;
        StatusHitPointsDirty = 1;
    }
    const int maxPp = MaxPowerPoints();
    if (Player.PlayerPowerPoints > maxPp) {
        Player.PlayerPowerPoints = maxPp;
        StatusPowerPointsDirty = 1;
    }
}

// Whole division means the bonus starts late: a fighter gets his first point at level 5 and has 4
// at level 20, when a paladin has 2.
int ClassHitPointBonus() {
    switch (Player.pcc) {
        case kFighter: return Player.pcl / 5;
        case kPaladin: case kRanger: case kMonk: case kBarbarian: return Player.pcl / 9;
        case kThief: case kAssassin: return Player.pcl / 11;
        case kBeastfighter: return Player.pcl / 7;
        default: return 0;
    }
}

int HitPointRegeneration() {
    int n = 1;
    const int type = CurrentLevelType();
    // Only the first class rule that holds counts, while the star sign and the room add to it. A
    // healer with fast healing, born under the Candle in an invigorating room, gets 3 + 1 + 3 = 7.
    if (ClassRuleHolds(ClassRule::BardHealing)) n = 2;
    else if (Player.pcc == kHealer) n = ClassRuleHolds(ClassRule::HealerFastHealing) ? 3 : 2;
    else if (ClassRuleHolds(ClassRule::DruidHealing) &&
             (type == kLevelTypeWilderness || type == kLevelTypeEncounterArea))
        n = 2;
    if (BirthStarSign() == kSignCandle) n += 1;
    const int feature = RoomFeatureAtPc();
    if (feature == kRoomFeatureInvigorating)
        n += 3;
    else if (feature == kRoomFeatureHerbs)
        n += 1;
    return n;
}

// The argument is the damage left after armour; below 1 the blow woke him without hurting. Waking
// does not end paralysis, so a hero who is also paralysed is told that he still cannot move.
static void WakeFromPain(int felt) {
    if (felt >= 1) PrintYouMessage("wake up from a sharp pain!");
    else PrintYouMessage("are startled awake by a strong blow!");
    Player.ConditionTimers[kTimerAsleep] = 0;
    if (IsParalysed()) PrintYouMessage("still cannot move.");
    StatusAllDirty = 1;
}

void HurtPlayerArmoured(int n) {
    const int pv = PlayerProtectionValue();
    if (IsAsleep()) {
        // Each point that gets through armour gives 15 in 100 to wake, so 4 points give 60 and 7
        // make it certain. Failing that there is one chance in ten, then an Alertness check whose
        // number falls with the force of the blow, down to 20.
        if (Random(100) < (n - pv) * 15 || Random(10) == 0 ||
            SkillCheckAgainst(kSkillAlertness, std::max(20, 100 - n)))
            WakeFromPain(n - pv);
    }
    // Comes after the waking test, so a blow the armour stops can still wake the hero. Without
    // this return, protection above n would heal him.
    if (n - pv < 1) return;
    ChangeHitPoints(pv - n);
}

// Damage that armour does not reduce. Protection is added first because HurtPlayerArmoured takes
// it off again: 5 points with protection 8 go in as 13 and cost 5. This way a sleeper can still
// wake.
void HurtPlayer(int n) {
    if (n > 0) HurtPlayerArmoured(n + PlayerProtectionValue());
}

void KickSelfDamage(int a, int b) {
    // With a = -2 and b = 6 the roll is -2 to 3. Under protection 1, a roll of 0 or less does
    // nothing, 1 is stopped by the armour, and 2 or 3 cost 1 or 2 points.
    const int d = a + Random(b);
    const int pv = PlayerProtectionValue();
    if (d <= 0) PrintMessage("Luckily, nothing happens to you.");
    else if (d > pv) ChangeHitPoints(pv - d);
    else PrintMessage("Your armour takes the brunt of it.");
}

void KickSelfDamageUnarmoured(int a, int b) {
    const int d = a + Random(b);
    if (d > 0) ChangeHitPoints(-d);
    else PrintMessage("Luckily, nothing happens to you.");
}

int CurrentPowerPoints() { return Player.PlayerPowerPoints; }

int MaxPowerPoints() {
    const int ma = EffectiveAttribute(kMana);
    const int wi = EffectiveAttribute(kWillpower);
    // Bonus for each level. Mana adds from 16 up and takes away from 5 down; Willpower adds from
    // 20 up and takes away only at 1. Mana 20 with Willpower 20 gives 2 + 1 = 3.
    const int bonus = std::max(0, (ma - 12) / 4) + std::min(0, (ma - 9) / 4) + std::max(0, (wi - 12) / 8) +
                      std::min(0, (wi - 9) / 8);
    int64_t sum = Player.MaxPowerPointsBonus;
    const int top = std::min(Player.pcl, 50);
    // Unlike with hit points, a level with a poor roll and a penalty may add nothing at all.
    for (int level = 2; level <= top; ++level) sum += std::max(0, Player.PowerPointRolls[level - 2] + bonus);
    return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

void AddPowerPoints(int n) {
    // Spending more than the hero has leaves 0, and a gain stops at the maximum.
    Player.PlayerPowerPoints = std::min(MaxPowerPoints(), std::max(0, Player.PlayerPowerPoints + n));
    StatusPowerPointsDirty = 1;
}

void SetPowerPoints(int v) {
    Player.PlayerPowerPoints = std::max(0, std::min(MaxPowerPoints(), v));
    StatusPowerPointsDirty = 1;
}

void AddMaxPowerPointsBonus(int n) {
    // This sign enlarges gains by a fifth, 10 to 12, and leaves losses and gains below 5 as they
    // are.
    if (n > 0 && BirthStarSign() == kSignSalamander) n += n / 5;
    Player.MaxPowerPointsBonus = std::min(kMaxPointValue, std::max(0, Player.MaxPowerPointsBonus + n));
    // A lower bonus lowers the maximum, so the current points are cut at once. Hit points do not
    // depend on this bonus and need no check.
    Player.PlayerPowerPoints = std::min(Player.PlayerPowerPoints, MaxPowerPoints());
    StatusPowerPointsDirty = 1;
}

void AddExperience(int64_t n) {
    const bool atTop = Player.pcl >= 50;
    AddCapped(Player.ExperiencePoints, n);
    if (atTop) AddCapped(Player.ExperienceAfterMax, n);
    // Learning adds its value in thousandths of the award. With 150 points, Learning 15 and a
    // remainder of 900, r is 3150: 3 extra points now and 150 kept for later. The effective value
    // counts, so illness slows the hero's progress. From level 50 on, both parts are also counted
    // in ExperienceAfterMax.
    const int64_t r = n * EffectiveAttribute(kLearning) + ExperienceRemainder;
    const int64_t share = r / 1000;
    AddCapped(Player.ExperiencePoints, share);
    if (atTop) AddCapped(Player.ExperienceAfterMax, share);
    ExperienceRemainder = static_cast<int32_t>(((r % 1000) + 1000) % 1000);
    StatusExperienceDirty = 1;
}

// Replaces the total, with a negative value stored as 0. The Learning remainder and
// ExperienceAfterMax stay as they were.
void SetExperience(int64_t v) {
    SetCappedExperience(Player.ExperiencePoints, static_cast<uint64_t>(std::max<int64_t>(0, v)));
    StatusExperienceDirty = 1;
}

void AddScoreBonusPoints(int64_t n) {
    AddCapped(Player.BonusPoints, n);
    StatusExperienceDirty = 1;
}

// A mask may cross out choices; the draw repeats until it lands on one that is
// left. The bound is generous, and a scan finds a choice the draws missed.
static int ChooseMasked(const char* optionId, int count, const char* allCrossed) {
    const char* mask = GetConfigValue(optionId);
    // Without a mask every choice is open.
    if (mask == nullptr || mask[0] == 0) return Random(count);
    // At least one choice must be left, so a mask with as many characters as there are choices, or
    // more, ends the program with the caller's message.
    if (std::string_view(mask).size() > static_cast<size_t>(count - 1))
        AbortExternalProblem("%s", allCrossed);
    // The letter a stands for choice 0, so the mask "bd" crosses out choices 1 and 3.
    auto allowed = [&](int c) { return std::string_view(mask).find(static_cast<char>('a' + c)) == std::string_view::npos; };
    for (int tries = 0; tries < 10000; ++tries) {
        int c = Random(count);
        if (allowed(c)) return c;
    }
    for (int c = 0; c < count; ++c)
        if (allowed(c)) return c;
    AbortExternalProblem("%s", allCrossed);
}

int ChooseRandomRace() { return ChooseMasked("Race_Mask", kRaceCount, "All race choices have been crossed out."); }
int ChooseRandomClass() { return ChooseMasked("Class_Mask", kClassCount, "All class choices have been crossed out."); }

}  // namespace varn
