/*
 * Turns the chosen tactic into additions to to-hit, damage and defence. Row finds the table entry
 * for Player.TacticSetting, and the three modifier functions pass its percentage to Modifier,
 * which returns the change to the base and not the new total. SetTactic stores the setting before
 * it prints, because the figures in its message are worked out from that same setting.
 */
#include "player/tactics.h"

#include <algorithm>

#include "core/core_services.h"
#include "core/status_flags.h"
#include "items/inventory.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/fatal.h"
#include "core/print.h"

namespace varn {

namespace {

struct TacticRow {
    const char* name;
    int hitPercent, hitFlat, damagePercent, damageFlat, dvPercent;
};

const TacticRow kTactics[kTacticCount] = {
    {"berserker", 150, 4, 130, 3, 60},      {"very aggressive", 125, 4, 115, 2, 80},
    {"aggressive", 110, 2, 105, 1, 90},     {"normal", 100, 0, 100, 0, 100},
    {"defensive", 85, -2, 90, -1, 115},     {"very defensive", 70, -4, 80, -2, 130},
    {"coward", 55, -4, 70, -3, 150},
};

const TacticRow& Row() {
    const int t = Player.TacticSetting;
    if (t < 0 || t >= kTacticCount) FatalError("Unknown tactic in use (%d)", t);
    return kTactics[t];
}

// Below 100 percent the skill can lift p to 95 at best, so it softens a penalty without removing
// it; the normal tactic stays at 100. With base 20, p 150, divisor 5, flat 4 and skill 50, p
// becomes 160, scaled 32 and the result 32 - 20 + 4 = 16. A negative base is divided by p, so a
// high percentage shrinks it.
int Modifier(int base, int p, int divisor, int flat, bool handsRule) {
    const int cap = p < 100 ? 95 : (p == 100 ? 100 : 10000);
    p = std::min(p + SkillValue(kSkillTactics) / divisor, cap);
    const int64_t scaled = base < 0 ? static_cast<int64_t>(base) * 100 / p : static_cast<int64_t>(p) * base / 100;
    int result = static_cast<int>(scaled - base + flat);
    const int sign = BirthStarSign();
    if (sign == kSignDragon || (sign == kSignSword && result > 0)) result += result / 10;
    // A Beastfighter holding something in either hand keeps a quarter of a bonus, while a penalty
    // stays whole.
    if (handsRule && result > 0 && Player.pcc == kBeastfighter &&
        (TypeAtBodyPart(kSlotRightHand) != -1 || TypeAtBodyPart(kSlotLeftHand) != -1))
        result /= 4;
    return result;
}

}  // namespace

int CurrentTactic() { return Player.TacticSetting; }
const char* TacticName() { return Row().name; }
const char* TacticNameOf(int t) { return t >= 0 && t < kTacticCount ? kTactics[t].name : "unknown"; }

int TacticToHitModifier(int base) { return Modifier(base, Row().hitPercent, 5, Row().hitFlat, true); }
int TacticDamageModifier(int base) { return Modifier(base, Row().damagePercent, 7, Row().damageFlat, true); }
int TacticDefenseModifier(int base) {
    // The flat part is the distance from the normal tactic, from -3 for the berserker to +3 for
    // the coward.
    return Modifier(base, Row().dvPercent, 10, Player.TacticSetting - kTacticNormal, false);
}

void SetTactic(int t) {
    Player.TacticSetting = t;
    StatusAllDirty = 1;
    StatusRowsUrgent = 1;
    ShowMarkedChanges();
    ClearMessages();
    // The numbers are those of the next attack's first blow, whatever the
    // last blow was.
    const Blow next = NextAttackBlow(RightHandStrikes() ? kSlotRightHand : kSlotLeftHand);
    PrintMessage("Tactic: %s (to-hit %+d, damage %+d, DV %+d).", TacticName(),
                 TacticToHitModifier(PlayerMeleeToHitBase(next)), TacticDamageModifier(PlayerMeleeDamageBonusBase(next)),
                 TacticDefenseModifier(PlayerDefenceValueBase()));
}

void ShiftTactic(int n) {
    const int t = Player.TacticSetting + n;
    if (t >= 0 && t < kTacticCount) SetTactic(t);
}

}  // namespace varn
