/*
 * Keeps the hero's timed conditions, intrinsic properties, resistances, satiation, burden and age,
 * and moves the game clock. Nearly all of the state sits in the shared Player record; a change
 * there raises a dirty flag where the status display depends on it. Element damage passes through
 * sleep, protection and resistance before it reaches HurtPlayer. The clock carries seconds up to
 * years, and on a birthday it feeds the age code, which compares the age category before and after
 * a change and applies the attribute effects of each step between them. Death of old age is a
 * separate check after that.
 */
#include "player/conditions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "dungeon/weather.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "player/combat_values.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/derived.h"
#include "player/player.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

int32_t HungerActive = 1;

namespace {

void ResetHunger() { HungerActive = 1; }
// HungerActive lies outside the Player record, so a reset of that record would not reach it; it
// needs a registration of its own.
const ResetRegistration kHungerReset{ResetStage::kPlayer, "hunger", ResetHunger};

// Returns a reference into the record, so an assignment to the result changes the stored timer
// itself.
int32_t& Timer(int t) { return Player.ConditionTimers[t]; }

// Takes the value from before the change. A condition that was already running and only grows
// longer does not mark the status.
void MarkIfWasZero(int before) {
    if (before == 0) StatusAllDirty = 1;
}

// Stun, confusion, blindness: a positive n adds unless permanent, a negative n
// makes it permanent.
void AddHardTimer(int t, int n) {
    int32_t& timer = Timer(t);
    const int before = timer;
    // A timer of 5 with n = 3 becomes 8, while a permanent -1 stays -1. An n of 0 changes nothing.
    if (n > 0) {
        if (timer >= 0) timer += n;
    } else if (n < 0) {
        // This replaces whatever was there, a running count or an earlier permanent value.
        timer = n;
    }
    MarkIfWasZero(before);
}

// Elation, slowness and the like: while not permanent, a negative n sets the
// timer, any other n adds.
void AddSoftTimer(int t, int n) {
    int32_t& timer = Timer(t);
    const int before = timer;
    // A permanent timer is left alone by either sign of n: with -1 stored, n = -5 still leaves -1,
    // where AddHardTimer would store -5.
    if (timer >= 0) {
        if (n < 0) timer = n;
        else timer += n;
    }
    MarkIfWasZero(before);
}

// Indexed by the Satiation codes, which begin at 1, so entry 0 is there to keep the index in step.
// The short names below must keep the same order.
const char* const kSatiationNames[8] = {"", "Stuffed", "Satiated", "", "Hungry", "Very hungry", "Weak", "Starving"};
const char* const kSatiationShort[8] = {"", "Stuff", "Sat", "", "Hung", "VHung", "Weak", "Starv"};

// One row per race code. The columns hold the last age, inclusive, of the categories young, adult,
// middle-aged and old. In the first row 20 is still young, 21 is adult, 80 is old, and from 81 on
// the hero's own maximum age decides between venerable and dead.
const int kAgeLimits[kRaceCount][4] = {
    {20, 40, 60, 80},     {15, 25, 35, 45},    {200, 650, 1000, 1350}, {250, 800, 1500, 2000},
    {120, 400, 750, 900}, {60, 180, 280, 380}, {100, 300, 500, 620},   {32, 60, 75, 90},
    {15, 25, 32, 40},     {22, 40, 60, 80},
};
const char* const kAgeCategoryNames[6] = {"young", "adult", "middle-aged", "old", "venerable", "dead"};

// St Le Wi Dx To Ch Ap Ma Pe per category (times the direction).
const int kAgeEffects[5][kAttributeCount] = {
    {0, -2, -2, 0, 1, 0, 0, 0, 0},
    {1, 2, 2, 0, 0, 0, 0, 0, 0},
    {-1, 1, 0, 0, -2, 0, 0, 0, 0},
    {-3, 1, 2, -2, -2, 0, -2, 2, -2},
    {-4, 2, 1, 0, -3, 0, -2, 2, -3},
};

// The argument is the damage left after protection and picks the message alone; a blow stopped by
// armour can wake the hero too.
void Wake(int felt) {
    if (felt > 0) PrintYouMessage("wake up from a sharp pain!");
    else PrintYouMessage("are startled awake by a strong blow!");
    Timer(kTimerAsleep) = 0;
    // Sleep and paralysis have separate timers, so a hero who wakes may still be unable to act.
    if (IsParalysed()) PrintYouMessage("still cannot move.");
    StatusAllDirty = 1;
}

// The result is used as a divisor plus one. Two worn items and the intrinsic give 3 * 2 + 6 = 12,
// so a thirteenth of the damage remains.
int ResistanceValue(uint32_t protectionBit, uint32_t immunityBit) {
    int r = 3 * CountWornWithProtection(protectionBit);
    if (Player.IntrinsicBits & protectionBit) r += 6;
    // Immunity is asked through HasProperty, so worn items and class rules can give it as well.
    // With 10000 added, damage up to 10000 divides down to zero.
    if (immunityBit != 0 && HasProperty(immunityBit)) r += 10000;
    return r;
}

// The two listed types count in either hand or in the tool slot, the amulet only at the neck.
// IsInvisible uses this to deny a thief his shadow.
bool HoldsLight() {
    static const int kLightTypes[2] = {283, 59};
    for (int slot : {kSlotRightHand, kSlotLeftHand, kSlotTool}) {
        const int type = TypeAtBodyPart(slot);
        for (int t : kLightTypes)
            if (type == t) return true;
    }
    return TypeAtBodyPart(kSlotNeck) == kItemAmuletOfLight;
}

}  // namespace

void AddStunTimer(int n) { AddHardTimer(kTimerStunned, n); }
void AddConfusionTimer(int n) {
    AddHardTimer(kTimerConfused, n);
    // Confusion does not enter the test inside IsHelpless, so the interruption may follow the
    // timer here, unlike in AddSleepTimer.
    IsHelpless();
}
void AddBlindnessTimer(int n) {
    AddHardTimer(kTimerBlind, n);
    // The timer is changed first, so that the view is worked out with the new state of the eyes.
    UpdateFieldOfView();
    ForceFullSightRedraw();
    Player.RedoView = 1;
}
void AddElatedTimer(int n) { AddSoftTimer(kTimerElated, n); }
void AddSlowTimer(int n) { AddSoftTimer(kTimerSlowed, n); }
void AddInvisibleTimer(int n) { AddSoftTimer(kTimerInvisible, n); }
void AddDeafTimer(int n) { AddSoftTimer(kTimerDeaf, n); }
void AddMuteTimer(int n) { AddSoftTimer(kTimerMute, n); }
void AddSleepTimer(int n) {
    // This must come before the timer is set: once the hero sleeps, IsHelpless no longer
    // interrupts what he was doing.
    IsHelpless();
    AddSoftTimer(kTimerAsleep, n);
}

// Differs from AddSoftTimer at n = 0. A running illness of 12 turns is ended by 0 here, where the
// soft rule would leave it at 12. A permanent illness stays whatever n is.
void AddIllnessTimer(int n) {
    int32_t& timer = Timer(kTimerIll);
    const int before = timer;
    if (timer >= 0) {
        if (n > 0) timer += n;
        else timer = n;
    }
    MarkIfWasZero(before);
    // An illness weakens the body at once: the maxima of the points fall.
    if (before == 0 && timer != 0) KeepPointsWithinMaxima();
}

void AddParalysis(int n) {
    // Interrupts the current activity while the hero still counts as able to act; after the timer
    // has risen the call would do nothing.
    IsHelpless();
    const int before = Timer(kTimerParalysed);
    Timer(kTimerParalysed) += n;
    MarkIfWasZero(before);
}

// A first dose is stored as given. A further dose takes the shorter interval less one and the
// greater strength plus one: interval 10 and strength 2 met by 6 and 3 become 5 and 4.
void AddPoison(int interval, int strength) {
    if (!IsPoisoned()) {
        Player.PoisonInterval = interval;
        Player.PoisonStrength = strength;
    } else {
        // The lower bound of 1 keeps the interval positive, without which IsPoisoned would report
        // the hero as healthy after a second dose.
        Player.PoisonInterval = std::max(1, std::min(Player.PoisonInterval, interval) - 1);
        Player.PoisonStrength = std::max(Player.PoisonStrength, strength) + 1;
    }
    StatusAllDirty = 1;
}

void AddBleeding(int n) {
    Player.BleedingAmount += n;
    StatusAllDirty = 1;
}

void AddAlcohol(int n) {
    Player.AlcoholLevel += n;
    StatusAllDirty = 1;
}

void CureBlindness() {
    // A hero who can see leaves here, which spares the work on the view and the redraw.
    if (Timer(kTimerBlind) == 0) return;
    Timer(kTimerBlind) = 0;
    StatusConditionsDirty = 1;
    UpdateFieldOfView();
    MarkPlayerSquare();
}

bool IsBlind() { return Timer(kTimerBlind) != 0; }
bool IsStunned() { return Timer(kTimerStunned) != 0; }
bool IsConfused() { return Timer(kTimerConfused) != 0; }
bool IsSlowed() { return Timer(kTimerSlowed) != 0; }
bool IsParalysed() { return Timer(kTimerParalysed) != 0; }
bool IsIll() { return Timer(kTimerIll) != 0; }
bool IsMute() { return Timer(kTimerMute) != 0; }
bool IsAsleep() { return Timer(kTimerAsleep) != 0; }
// Plugged ears deafen without a timer, so the end of the timer alone need not bring the hearing
// back. Fire can melt the wax in ElementDamageToPlayer.
bool IsDeaf() { return Timer(kTimerDeaf) != 0 || Player.EarsPlugged != 0; }
int32_t& AggravationCounter() { return Player.FurtherFlags[kAggravationCounterIndex]; }
bool AggravationCounterRuns() { return AggravationCounter() != 0; }

void AddAggravationCounter(int n) {
    int32_t& counter = AggravationCounter();
    // A counter that runs for good keeps its negative value, and an n of zero or less cannot
    // shorten a running one.
    if (counter < 0 || n <= 0) return;
    // The sum stops at INT32_MAX. If it wrapped around it would turn negative, which means
    // permanent.
    counter = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(counter) + n));
}

// A crowned hero counts as elated even with the timer at zero.
bool IsElated() { return Timer(kTimerElated) != 0 || Player.Crowned != 0; }
// Both values have to be positive, so setting either one to zero is enough to end a poisoning.
bool IsPoisoned() { return Player.PoisonInterval > 0 && Player.PoisonStrength > 0; }

// Toughness 10 and willpower 11 give 4 * (10 + 5) = 60, as the half is rounded down. IsDrunk is
// then true from a level of 61.
int AlcoholTolerance() { return 4 * (EffectiveAttribute(kToughness) + EffectiveAttribute(kWillpower) / 2); }
// The tolerance is always positive, so a sober hero needs no look at it.
bool IsDrunk() { return Player.AlcoholLevel > 0 && Player.AlcoholLevel > AlcoholTolerance(); }

// The override timer is asked first and beats each source of invisibility. After it come the timer
// and the property, and last the thief's shadow, which depends on where he stands and what he
// carries.
bool IsInvisible() {
    const bool masterThief = ClassRuleHolds(ClassRule::ThiefShadow);
    // The thief's answer can change with a single step or a change of equipment, so the question
    // itself marks the status for renewal.
    if (masterThief) StatusAllDirty = 1;
    if (Timer(kTimerVisibilityOverride) != 0) return false;
    if (Timer(kTimerInvisible) > 0 || HasProperty(kInvisibility)) return true;
    if (!masterThief) return false;
    const int x = Player.pcx, y = Player.pcy;
    // Only the four orthogonal neighbours cast a shadow; one that blocks sight is enough, and
    // diagonals do not count.
    const bool shadowed = BlocksSight(x, y - 1) || BlocksSight(x + 1, y) || BlocksSight(x, y + 1) ||
                          BlocksSight(x - 1, y);
    return shadowed && !HoldsLight();
}

// Returns no answer. It raises the interruption flag for a hero who is neither paralysed nor
// asleep, so callers that start such a state call it beforehand.
void IsHelpless() {
    if (!IsParalysed() && !IsAsleep()) Player.InterruptActivity = 1;
}

void GrantIntrinsic(uint32_t bits) {
    Player.IntrinsicBits |= bits;
    StatusAllDirty = 1;
}
void RevokeIntrinsic(uint32_t bits) {
    // This clears the stored bits alone. A class rule or a worn item may still give the same
    // property through HasProperty.
    Player.IntrinsicBits &= ~bits;
    StatusAllDirty = 1;
}

// The stored word is asked first, then what the class gives without storing it. The class part
// compares for equality, so it answers for a single bit; a mask of several bits can match in the
// stored word only.
bool HasIntrinsic(uint32_t bit) {
    if (Player.IntrinsicBits & bit) return true;
    using R = ClassRule;
    switch (Player.pcc) {
        case kWeaponsmith: return bit == kImmuneFire && ClassRuleHolds(R::WeaponsmithFireImmunity);
        case kBeastfighter:
            return (bit == kResistPoison && ClassRuleHolds(R::BeastfighterPoisonResistance)) ||
                   (bit == kResistBlows && ClassRuleHolds(R::BeastfighterStunResistance));
        case kElementalist:
            return (bit == kResistFire && ClassRuleHolds(R::ElementalistFireResistance)) ||
                   (bit == kResistShock && ClassRuleHolds(R::ElementalistShockResistance)) ||
                   (bit == kWaterBreathing && ClassRuleHolds(R::ElementalistWaterBreathing));
        case kDruid: return bit == kImmuneShock && ClassRuleHolds(R::DruidShockImmunity);
        // This class gets its property without a class rule to satisfy, unlike the others here.
        case kMindcrafter: return bit == kTeleportControl;
        default: return false;
    }
}

bool HasProperty(uint32_t bits) { return HasIntrinsic(bits) || CountWornWithProtection(bits) > 0; }

bool HasAnyProperty() {
    // The whole word is tested, including the bits above kPropertiesShown, while worn items below
    // are asked for the shown properties only.
    if (Player.IntrinsicBits != 0) return true;
    return CountWornWithProtection(kPropertiesShown) > 0;
}

bool HasSeveralProperties() {
    int count = 0;
    // The shown bits are contiguous from bit 0, so the loop can stop at the first one outside the
    // mask. A gap in the mask would end the count too early.
    for (uint32_t bit = 1; (bit & kPropertiesShown) != 0; bit <<= 1) {
        // A property that is both intrinsic and worn counts once.
        if (HasIntrinsic(bit) || CountWornWithProtection(bit) > 0) ++count;
    }
    return count > 1;
}

int FireResistanceValue() { return ResistanceValue(kResistFire, kImmuneFire); }
int ColdResistanceValue() { return ResistanceValue(kResistCold, kImmuneCold); }
int AcidResistanceValue() { return ResistanceValue(kResistAcid, kImmuneAcid); }
int ShockResistanceValue() { return ResistanceValue(kResistShock, kImmuneShock); }
// There is no immunity bit for stunning; 0 makes ResistanceValue skip that part.
int StunResistanceValue() { return ResistanceValue(kResistStun, 0); }

// Takes n before protection. With n = 40, protection 4 and a resistance value of 6, the hero loses
// (40 - 4) / 7 = 5 points. HurtPlayerByElement is the entry for damage that protection should not
// lower.
void ElementDamageToPlayer(int n, Element kind) {
    if (Player.pcr == kDrakeling) {
        if (kind == Element::Fire) {
            // The test looks at the heat gathered before this blow, so the blow that carries the
            // counter past 300 does not hurt yet, but the next one does.
            if (Player.HeatCounter > 300) {
                PrintYouMessage("feel dizzy from the heat.");
                SetDeathCause("overheated");
                HurtPlayer(RollDice("2d2"));
                // A hero killed by the heat must not go on to take the fire damage as well.
                if (HeroIsDead()) return;
            }
            // Fire adds half its strength but at least 1, up to 2000, while cold takes off its
            // full strength down to -1000. A fire of 40 is more than undone by a cold of 40.
            Player.HeatCounter = std::min(2000, Player.HeatCounter + std::max(1, n / 2));
        } else if (kind == Element::Cold) {
            Player.HeatCounter = std::max(-1000, Player.HeatCounter - n);
        }
    }
    // The heat counter above has already taken the full strength; water softens the burn alone.
    if (kind == Element::Fire && CurrentLevelType() == kLevelTypeUnderwaterCave) n /= 4;
    const int pv = PlayerProtectionValue();
    // Each point that gets through adds 15 percent: 3 points wake with 45 percent, 7 or more with
    // certainty. When that roll fails, one chance in ten remains, even for a blow that protection
    // stops.
    if (IsAsleep() && (Random(100) < (n - pv) * 15 || Random(10) == 0)) Wake(n - pv);
    int r = 0;
    switch (kind) {
        case Element::Fire: r = FireResistanceValue(); break;
        // Water breathing leaves a third of the damage, as 2 + 1 is the divisor.
        case Element::Water: r = HasProperty(kWaterBreathing) ? 2 : 0; break;
        case Element::Shock: r = ShockResistanceValue(); break;
        case Element::Acid: r = AcidResistanceValue(); break;
        case Element::Cold: r = ColdResistanceValue(); break;
        // The remaining kinds have no resistance, so protection alone lowers them.
        default: break;
    }
    // The added 1 keeps the divisor from being zero for a hero without resistance. The division
    // rounds down, so a small blow can vanish altogether.
    const int d = (n - pv) / (r + 1);
    if (d < 1) {
        switch (kind) {
            case Element::Fire: PrintYouMessage("withstand the heat."); break;
            case Element::Water: PrintYouMessage("withstand the blow of water."); break;
            case Element::Shock: PrintYouMessage("withstand the discharge."); break;
            case Element::Acid: PrintYouMessage("withstand the acid attack."); break;
            case Element::Cold: PrintYouMessage("withstand the frost."); break;
            default: break;
        }
    } else {
        HurtPlayer(d);
    }
    // This is tested even when the hero withstood the fire, since the wax depends on the kind of
    // blow and not on the damage.
    if (kind == Element::Fire && Player.EarsPlugged) {
        int chance = 10;
        // Doom is asked before the curse and sets the worse odds, one in two against one in five;
        // otherwise it is one in ten.
        if (Player.IntrinsicBits & kDoomed) chance = 2;
        else if (Player.IntrinsicBits & kCursed) chance = 5;
        if (Random(chance) == 0) {
            Player.EarsPlugged = 0;
            PrintMessage("The wax in your ears melts away.");
            StatusAllDirty = 1;
        }
    }
}

void HurtPlayerByElement(int n, Element kind) {
    // Adding the protection here cancels its subtraction later: 12 points with protection 5 go in
    // as 17 and come out as 12 before resistance. An n of zero or less does nothing, not even a
    // message.
    if (n > 0) ElementDamageToPlayer(n + PlayerProtectionValue(), kind);
}

// With toughness 10 the hero starves below -80, so a tougher hero lasts longer.
int StarvationLimit() { return -8 * EffectiveAttribute(kToughness); }

int SatiationState() {
    const int s = Player.pcst;
    // The limit lies below zero (toughness is at least 1): strength asks
    // for the state, and toughness is worked out only for a hero below zero.
    if (s < 0 && s < StarvationLimit()) return kSatiationStarving;
    if (s > kStuffedAbove) return kSatiationStuffed;
    if (s > kSatiatedAbove) return kSatiationSatiated;
    // The lower limits are tested from the bottom up, and the order matters. A satiation of 70
    // passes the test for weak and stops at very hungry; 120 passes both and ends as hungry. A
    // value of -20 above the starvation limit is weak.
    if (s < kVeryHungryFrom) return kSatiationWeak;
    if (s < kHungryFrom) return kSatiationVeryHungry;
    if (s >= kNormalFrom) return kSatiationNormal;
    return kSatiationHungry;
}

int32_t HighestSatiationOf(int state) {
    switch (state) {
        case kSatiationStuffed: return INT32_MAX;
        case kSatiationSatiated: return kStuffedAbove;
        case kSatiationNormal: return kSatiatedAbove;
        case kSatiationHungry: return kNormalFrom - 1;
        case kSatiationVeryHungry: return kHungryFrom - 1;
        case kSatiationWeak: return kVeryHungryFrom - 1;
        // Starving has no fixed bound, since its limit depends on toughness. An unknown state gets
        // the same answer.
        default: return StarvationLimit() - 1;
    }
}

void AddSatiation(int64_t n) {
    const int64_t sum = static_cast<int64_t>(Player.pcst) + n;
    // Judged on the old value. 29990 plus 50 stops at 30000, but a stored 40000 plus 50 becomes
    // 40050 instead of being pulled back by a single meal.
    const bool within = Player.pcst >= kSatiationFloor && Player.pcst <= kSatiationCeiling;
    Player.pcst = static_cast<int32_t>(within ? std::clamp<int64_t>(sum, kSatiationFloor, kSatiationCeiling)
                                              : std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    StatusAllDirty = 1;
}

const char* SatiationName(int state) { return state >= 0 && state < 8 ? kSatiationNames[state] : ""; }
const char* SatiationShortName(int state) { return state >= 0 && state < 8 ? kSatiationShort[state] : ""; }
void SetHungerActive(int v) { HungerActive = v; }

// Tests the heaviest state first. With a capacity of 100, a weight of 76 is burdened, 101
// strained, 151 stressed, 176 overtaxed and 601 overloaded; exactly 75 is still free.
int BurdenStateFor(int32_t w, int32_t c) {
    // The products with 6 and 7 could exceed 32 bits for a large capacity.
    const int64_t W = w, C = c;
    if (W > 6 * C) return 5;
    if (W > 7 * C / 4) return 4;
    if (W > 3 * C / 2) return 3;
    if (W > C) return 2;
    if (W > 3 * C / 4) return 1;
    return 0;
}

int WorkOutBurdenState() { return BurdenStateFor(CarriedWeight(), CarryingCapacity()); }
// The hero may load himself to twice his capacity: 120 carried with a capacity of 100 leaves 80.
// The result is negative once he is beyond that.
int32_t RemainingCapacity() { return 2 * CarryingCapacity() - CarriedWeight(); }
bool IsTooHeavy(int32_t itemWeight) { return itemWeight > RemainingCapacity(); }

// Birthdays raise BaseAge, while AgePlayer changes AddedYears, so the two kinds of ageing stay
// apart and are summed here.
int PlayerAge() { return Player.BaseAge + Player.AddedYears; }

int AgeCategoryFor(int race, int age, int maximumAge) {
    // An unknown race is treated as human, which keeps the row index inside the table.
    if (race < 0 || race >= kRaceCount) race = kHuman;
    for (int c = 0; c < 4; ++c)
        if (age <= kAgeLimits[race][c]) return c;
    // The maximum age is looked at only past the fourth limit, so a low one cannot kill a hero
    // whose race still counts him as old or younger.
    return age <= maximumAge ? kAgeVenerable : kAgeDead;
}

int AgeCategory() { return AgeCategoryFor(Player.pcr, PlayerAge(), Player.MaximumAge); }

const char* AgeCategoryName(int category) {
    return category >= 0 && category < 6 ? kAgeCategoryNames[category] : "ageless";
}

// A direction of 1 applies the row of the category and -1 takes it back. Category 5 has no row: it
// ends the game, and the direction plays no part.
void AgeCategoryEffects(int category, int direction) {
    if (category >= kAgeYoung && category < kAgeDead) {
        for (int i = 0; i < kAttributeCount; ++i)
            if (kAgeEffects[category][i] != 0) ChangeAttribute(i, kAgeEffects[category][i] * direction);
        return;
    }
    if (category == 5) {
        PrintYouMessage("have grown too old and die peacefully of old age.");
        if (IsBlind()) PrintMessage("In death, your blindness passes.");
        KillHero("died of old age");
        // PassTimePeriods looks for this code to stop the clock.
        Player.GameEndCode = kGameEndOldAge;
    }
}

void ApplyAgeCategoryChange(int oldCategory, int newCategory) {
    if (newCategory > oldCategory) {
        // Each category on the way is applied in turn: from adult to old the hero gets the effects
        // of middle-aged and then of old. The cap at 4 leaves death to CheckDeathOfOldAge.
        for (int c = oldCategory + 1; c <= std::min(newCategory, 4); ++c) {
            PrintYouMessage("are now %s.", AgeCategoryName(c));
            AgeCategoryEffects(c, 1);
        }
    } else {
        // Going back from old to adult takes back the effects of old, then those of middle-aged,
        // and names the category reached each time.
        for (int c = oldCategory; c >= newCategory + 1; --c) {
            PrintYouMessage("are %s again.", AgeCategoryName(c - 1));
            AgeCategoryEffects(c, -1);
        }
    }
    StatusAllDirty = 1;
}

void AddYearOfAge() {
    const int before = AgeCategory();
    Player.BaseAge += 1;
    ApplyAgeCategoryChange(before, AgeCategory());
}

void AgePlayer(int n) {
    const int before = AgeCategory();
    // The doubling works for negative n as well, so in such a room a rejuvenation is twice as
    // strong.
    if (RoomFeatureAtPc() == kRoomFeatureVeryOld) n *= 2;
    // The floor at zero means that a rejuvenation can take back added years but not the years
    // lived.
    Player.AddedYears = std::max(0, Player.AddedYears + n);
    ApplyAgeCategoryChange(before, AgeCategory());
}

// Has to follow a change of age, because ApplyAgeCategoryChange stops at venerable. The result
// tells the caller whether the hero has died.
bool CheckDeathOfOldAge() {
    if (AgeCategory() != kAgeDead) return false;
    AgeCategoryEffects(kAgeDead, 1);
    return true;
}

void AdvanceGameClock(int forced) {
    const int type = CurrentLevelType();
    int64_t s;
    // A forced period, like the base of an overland step, lasts 1800 to 2340 seconds; an ordinary
    // turn elsewhere lasts 25 to 40.
    if (type == kLevelTypeWilderness || forced)
        s = 20 * (90 + 3 * Random(10));
    else s = RollDice("5d4") + 20;
    if (type == kLevelTypeWilderness) {
        // A march over rough country takes its own time, in place of the
        // half hour an overland step over easy ground costs.
        int32_t march = 1800;
        if (PlayerHasMoved()) {
            switch (TileAt(Player.pcx, Player.pcy)) {
                case kTileMountains: march = 16200; break;
                case kTileForest: march = 5400; break;
                case kTileHills: march = 3600; break;
                case kTileOverlandSwamp: march = 9000; break;
                default: break;
            }
        }
        s += march;
        // Illness comes before the boots, so they shorten or stretch the slowed march. A base of
        // 1800 on easy ground gives 3600, illness makes it 5400, and uncursed boots bring it to
        // 1800.
        if (IsIll()) s += s / 2;
        if (PlayerHasMoved() && TypeAtBodyPart(kSlotBoots) == kItemSevenLeagueBoots) {
            switch (StatusAtBodyPart(kSlotBoots)) {
                case kStatusBlessed: s /= 7; break;
                case kStatusUncursed: s /= 3; break;
                // Boots that are neither blessed nor uncursed double the time instead of saving
                // it.
                default: s *= 2; break;
            }
        }
    }
    if (type == kLevelTypeTreeCave)
        s *= 180;
    else if (type == kLevelTypeKharvosPalace)
        s *= Random(1000) + 1;
    // At least one second passes, so the clock cannot stand still.
    s = std::max<int64_t>(1, s);

    // Taken before the day moves, so that the greeting comes once, on arriving at the birthday,
    // and not on each further turn of that day.
    const bool birthdayBefore = ShiftDayOfYear(Player.GameClock[3]) == Player.Birthday;
    int64_t total = Player.GameClock[0] + s;
    // The fields run seconds, minutes, hours, days, years, and each passes its excess on: 50
    // seconds plus 30 leave 20 and carry one minute.
    Player.GameClock[0] = static_cast<int32_t>(total % 60);
    total = Player.GameClock[1] + total / 60;
    Player.GameClock[1] = static_cast<int32_t>(total % 60);
    total = Player.GameClock[2] + total / 60;
    Player.GameClock[2] = static_cast<int32_t>(total % 24);
    // The day moves on before the weather, whose period follows the days
    // played; the whole years are taken out of it afterwards.
    const int64_t days = Player.GameClock[3] + total / 24;
    Player.GameClock[3] = static_cast<int32_t>(std::min<int64_t>(days, INT32_MAX));
    AdvanceWeather(static_cast<int32_t>(std::min<int64_t>(s, INT32_MAX)));
    Player.GameClock[4] += static_cast<int32_t>(days / kDaysPerYear);
    Player.GameClock[3] = static_cast<int32_t>(days % kDaysPerYear);
    if (ShiftDayOfYear(Player.GameClock[3]) == Player.Birthday && !birthdayBefore) {
        MorePrompt();
        PrintMessage("Today is your birthday! Many happy returns!");
        MorePrompt();
        // The year is added before the check, since this birthday may be the one that passes the
        // maximum age.
        AddYearOfAge();
        CheckDeathOfOldAge();
    }
}

void PassTimePeriods(int n) {
    for (int i = 0; i < n; ++i) {
        // Checked before each period, as a birthday inside the previous one may have killed the
        // hero.
        if (Player.GameEndCode == kGameEndOldAge || HeroIsDead()) return;
        AdvanceGameClock(1);
    }
}

namespace {

struct SelfKnowledgeLine {
    uint32_t bit;
    const char* text;
};

// The order in which the screen lists what the player has.
constexpr SelfKnowledgeLine kSelfKnowledgeLines[] = {
    {kResistFire, "You are resistant to fire"},
    {kResistPoison, "You are resistant to poison"},
    {kResistCold, "You are resistant to cold"},
    {kResistAcid, "You are resistant to acid"},
    {kLucky, "Luck is with you"},
    {kFated, "Fate watches over you"},
    {kDoomed, "You are doomed"},
    {kCursed, "A curse lies on you"},
    {kResistSleep, "You need no sleep"},
    {kResistPetrification, "You cannot be turned to stone"},
    {kTeleportitis, "You teleport now and then against your will"},
    {kTeleportControl, "You can steer your teleports"},
    {kInvisibility, "You are invisible"},
    {kResistBlows, "You hold a blow well"},
    {kResistParalysis, "You cannot be paralysed"},
    {kResistDeathRay, "Death rays cannot harm you"},
    {kResistShock, "You are resistant to lightning"},
    {kSeeInvisible, "You see what is invisible"},
    {kImmuneShock, "Lightning cannot harm you at all"},
    {kImmuneFire, "Fire cannot harm you at all"},
    {kImmuneAcid, "Acid cannot harm you at all"},
    {kImmuneCold, "Cold cannot harm you at all"},
    {kWaterBreathing, "You can breathe under water"},
    {kBaneOfUndead, "You are a bane of the undead"},
    {kResistStun, "You are hard to stun"},
};

std::string RegenerationText(const char* what, int interval) {
    // Covers an interval of 1, for which the other wording would be clumsy, and anything lower.
    if (interval <= 1) return FormatString("You regain %s every turn.", what);
    return FormatString("You regain %s every %d turns.", what, interval);
}

// Waits for the player to read a full screen of self-knowledge.
void SelfKnowledgeMore(int row) {
    // Keeps the prompt on the last row when the text reaches the bottom of the screen.
    MoveCursor(0, std::min(row, static_cast<int>(ScreenHeight) - 1));
    WindowPutString("(more)", 1);
    GetKeyFromSetCursorOff(" \nZ");
}

}  // namespace

// All the lines are gathered first and then shown in pages, so the number of properties need not
// fit on one screen. The regeneration lines appear only for a hero with some property, since the
// others leave early.
void ShowSelfKnowledge() {
    PrintMessage("Suddenly you know all about yourself.");
    if (!HasAnyProperty()) {
        PrintMessage("There is nothing special about you.");
        return;
    }
    MorePrompt();
    std::vector<std::string> lines;
    for (const SelfKnowledgeLine& line : kSelfKnowledgeLines)
        if (HasProperty(line.bit))
            lines.push_back(std::string(line.text) + IntrinsicSourcePhrase(line.bit) + ".");
    lines.emplace_back();
    lines.push_back(RegenerationText("hit points", Player.HitPointRegenInterval));
    lines.push_back(RegenerationText("power points", Player.PowerRegenInterval));

    const int width = std::max(0, static_cast<int>(ScreenWidth) - 1);
    const std::string label = " Self-knowledge ";
    // With a width of 79 and a label of 16 characters, 31 dashes stand before it and 32 after; the
    // right side takes the odd one.
    const int before = std::max(0, (width - static_cast<int>(label.size())) / 2);
    const std::string title = std::string(static_cast<size_t>(before), '-') + label +
                              std::string(static_cast<size_t>(std::max(0, width - before - static_cast<int>(label.size()))), '-');
    const int firstRow = 2;
    // On 25 rows the text fills rows 2 to 22, which leaves room for the prompt. The maximum lets a
    // tiny screen still show one line per page, without which the loop would never end.
    const int lastRow = std::max(firstRow, static_cast<int>(ScreenHeight) - 3);
    size_t next = 0;
    while (next < lines.size()) {
        ClearScreen();
        MoveCursor(0, 0);
        WindowPutString(title.c_str(), 0);
        int row = firstRow;
        for (; next < lines.size() && row <= lastRow; ++next, ++row) {
            MoveCursor(1, row);
            WindowPutString(lines[next].c_str(), 0);
        }
        RefreshScreen();
        SelfKnowledgeMore(row + 1);
    }
    RestoreScreenAfterMenu();
}

}  // namespace varn
