// Timed conditions, intrinsics, resistances, satiation, burden, age and the
// game clock. Timers share one rule: 0 absent, negative permanent, positive
// counting down each turn.
#pragma once

#include <cstdint>

namespace varn {

// The player's intrinsic properties: bit n has the value 2 to the power n. Worn
// items give the same bits through the protection word of their type.
enum PropertyBit : uint32_t {
    kResistFire = 1u << 0, kResistPoison = 1u << 1, kResistCold = 1u << 2, kResistAcid = 1u << 3,
    kLucky = 1u << 4, kFated = 1u << 5, kCursed = 1u << 6, kResistSleep = 1u << 7,
    kResistPetrification = 1u << 8, kDoomed = 1u << 9, kTeleportitis = 1u << 10,
    kInvisibility = 1u << 11, kTeleportControl = 1u << 12, kResistBlows = 1u << 13,
    kResistDeathRay = 1u << 14, kResistParalysis = 1u << 15, kResistShock = 1u << 16,
    kSeeInvisible = 1u << 17, kImmuneFire = 1u << 18, kImmuneAcid = 1u << 19,
    kImmuneCold = 1u << 20, kImmuneShock = 1u << 21, kWaterBreathing = 1u << 22,
    kBaneOfUndead = 1u << 23, kResistStun = 1u << 24
};
// The properties that self-knowledge and the logs speak of: bits 0 to 22.
constexpr uint32_t kPropertiesShown = (kWaterBreathing << 1) - 1;

// Elements of damage, as every caller numbers them (breath, balls, traps,
// item decay); None is pure force.
enum class Element : int { None = -1, Fire = 0, Water = 1, Crushing = 2, Blast = 3, Shock = 4, Acid = 5, Cold = 6 };

// Hunger consumption switch (not saved).
extern int32_t HungerActive;

void AddStunTimer(int n);
void AddConfusionTimer(int n);
void AddBlindnessTimer(int n);
void AddElatedTimer(int n);
void AddSlowTimer(int n);
void AddInvisibleTimer(int n);
void AddDeafTimer(int n);
void AddMuteTimer(int n);
void AddSleepTimer(int n);
void AddIllnessTimer(int n);
void AddParalysis(int n);
void AddPoison(int interval, int strength);
void AddBleeding(int n);
void AddAlcohol(int n);
// The hero sees again at once, however his blindness came (a permanent one too).
void CureBlindness();

bool IsBlind();
bool IsStunned();
bool IsConfused();
bool IsSlowed();
bool IsParalysed();
bool IsIll();
bool IsMute();
bool IsAsleep();
bool IsDeaf();
bool IsElated();
bool IsPoisoned();
int AlcoholTolerance();
bool IsDrunk();
bool IsInvisible();
void IsHelpless();
// The aggravation counter: while it runs every new monster is aggravated. It
// keeps to the rule of the timers (0 stopped, negative for good, positive
// counting down a turn at a time) and lives in a free word of the player record.
int32_t& AggravationCounter();
bool AggravationCounterRuns();
// Adds n turns unless the counter runs for good.
void AddAggravationCounter(int n);

void GrantIntrinsic(uint32_t bits);
void RevokeIntrinsic(uint32_t bits);
bool HasIntrinsic(uint32_t bit);
bool HasProperty(uint32_t bits);
bool HasAnyProperty();
bool HasSeveralProperties();

int FireResistanceValue();
int ColdResistanceValue();
int AcidResistanceValue();
int ShockResistanceValue();
int StunResistanceValue();
void ElementDamageToPlayer(int n, Element element);
void HurtPlayerByElement(int n, Element element);

constexpr int kSatiationStateCount = 8;
int StarvationLimit();
// Satiation states, tested in the order of SatiationState.
enum Satiation : int {
    kSatiationStuffed = 1,
    kSatiationSatiated = 2,
    kSatiationNormal = 3,
    kSatiationHungry = 4,
    kSatiationVeryHungry = 5,
    kSatiationWeak = 6,
    kSatiationStarving = 7,
};
int SatiationState();
// Where the states begin: more than kStuffedAbove is stuffed, more than
// kSatiatedAbove satiated, from kNormalFrom normal, from kHungryFrom hungry,
// from kVeryHungryFrom very hungry, below it weak down to the starvation limit.
constexpr int32_t kStuffedAbove = 2500;
constexpr int32_t kSatiatedAbove = 1500;
constexpr int32_t kNormalFrom = 200;
constexpr int32_t kHungryFrom = 100;
constexpr int32_t kVeryHungryFrom = 50;
// The most satiation of a state (stuffed has no most: INT32_MAX; starving
// is below the starvation limit), so that what lowers the satiation to a state
// can say how far at once.
int32_t HighestSatiationOf(int state);
// The satiation's bounds: far beyond the richest meal a hero who may still
// eat can take, and far below where he starves.
constexpr int32_t kSatiationCeiling = 30000;
constexpr int32_t kSatiationFloor = -kSatiationCeiling;
// Food for n more turns (fewer when n is negative), the sum taken in 64 bits
// and kept within the bounds; a satiation already beyond them (a damaged
// record) is kept within the int range only.
void AddSatiation(int64_t n);
const char* SatiationName(int state);
const char* SatiationShortName(int state);
void SetHungerActive(int v);

// The states of BurdenState, from 0 free to 5 overloaded.
enum BurdenStage : int {
    kBurdenNone, kBurdenBurdened, kBurdenStrained, kBurdenStressed, kBurdenOvertaxed, kBurdenOverloaded
};
int BurdenStateFor(int32_t weight, int32_t capacity);
int BurdenState();
// The same worked out from scratch, where BurdenState keeps it while its inputs stay.
int WorkOutBurdenState();
int32_t RemainingCapacity();
bool IsTooHeavy(int32_t itemWeight);

int PlayerAge();
// Age categories; past the maximum age the hero dies of old age.
enum AgeCategoryCode : int {
    kAgeYoung = 0,
    kAgeAdult = 1,
    kAgeMiddleAged = 2,
    kAgeOld = 3,
    kAgeVenerable = 4,
    kAgeDead = 5,
};
int AgeCategoryFor(int race, int age, int maximumAge);
int AgeCategory();
const char* AgeCategoryName(int category);
void AddYearOfAge();
void AgePlayer(int n);
void ApplyAgeCategoryChange(int oldCategory, int newCategory);
void AgeCategoryEffects(int category, int direction);
bool CheckDeathOfOldAge();

void AdvanceGameClock(int forced);
void PassTimePeriods(int n);

void ShowSelfKnowledge();

}  // namespace varn
