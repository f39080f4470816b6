/*
 * Derives a monster's fighting numbers afresh at each call from its type row, its levels, its
 * timers and its rage, so a changed timer or flag shows in the next call. The double of the player
 * takes several of its values from the hero's own instead, and the shopkeeper and the royal guard
 * scale some of theirs with the depth. Variants that take a square look the monster up on the map
 * and pass it on. The last part keeps a shared count of attacks that raises the bonus for crowding
 * the player until it is reset.
 */
#include "monsters/monster_stats.h"

#include <algorithm>
#include <cstdlib>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "player/combat.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/fatal.h"
#include "core/helpers.h"

namespace varn {

// Grows only by attacks whose courage check failed, so it can lag behind the number of blows.
int32_t AttacksReceived = 0;

namespace {

bool IsBlessed(const Monster* m) { return m->blessTimer != 0; }
bool IsEnraged(const Monster* m) { return (m->flags & kMonsterEnraged) != 0; }
bool IsCasino() { return CurrentLevelType() == kLevelTypeCasino; }

// Stops at half the int range, so that two clamped results can still be added without overflow.
int Clamp32(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// The monster on a square; fail reports the square when there is none.
template <class Fail>
Monster* NeedAt(int x, int y, Fail fail) {
    Monster* m = MonsterMapAt(x, y);
    // The fail callback must not return: callers use the result without testing it.
    if (m == nullptr) fail(x, y);
    return m;
}

Monster* Need(const Monster* m, const char* message) {
    if (m == nullptr) FatalError("%s", message);
    return const_cast<Monster*>(m);
}

}  // namespace

// Takes "7" (k = 7, no dice), "2d6" or "2d6+3" (n = 2, m = 6, k = 3). False means the text did not
// parse to its end, but n and m may already be set by then, as with "2d6x".
bool ParseDamageDice(const char* text, int& n, int& m, int& k) {
    n = m = k = 0;
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (end == text) return false;
    if (*end == '\0') {
        k = static_cast<int>(count);
        return true;
    }
    if (*end != 'd') return false;
    const char* p = end + 1;
    const long sides = std::strtol(p, &end, 10);
    if (end == p) return false;
    n = static_cast<int>(count);
    m = static_cast<int>(sides);
    if (*end == '\0') return true;
    if (*end != '+' && *end != '-') return false;
    p = end;
    // Parsing starts at the sign itself, so "1d4-1" yields k = -1 with no separate case for minus.
    const long constant = std::strtol(p, &end, 10);
    if (end == p + 1 || *end != '\0') return false;
    k = static_cast<int>(constant);
    return true;
}

int MonsterLevel(const Monster* m) { return Clamp32(static_cast<int64_t>(m->level) + m->extraLevels); }
int MonsterLevelAt(int x, int y) { return MonsterLevel(NeedAt(x, y, [](int a, int b) { FatalError("No monster of any level at (%d, %d).", a, b); })); }
// Only a quarter of the base level counts, but extra levels count in full: level 10 with 3 extra
// gives 5, where MonsterLevel gives 13.
int MonsterLevelBonus(const Monster* m) { return m->level / 4 + m->extraLevels; }

int MonsterPowerLevel(const Monster* m) {
    Need(m, "Trying to determine the power level of a NULL monster.");
    return MonsterLevelBonus(m) + MonsterTypeLevel(m->type);
}

int MonsterHitDiceAt(int x, int y) {
    return MonsterTypeRow(NeedAt(x, y, [](int a, int b) { FatalError("No monster with any hit dice at (%d, %d).", a, b); })->type).hitDice;
}

int MonsterSizeAt(int x, int y) {
    return MonsterTypeSize(NeedAt(x, y, [](int a, int b) { FatalError("No monster with any size at (%d, %d).", a, b); })->type);
}

int MonsterHitMods(const Monster* m) {
    Need(m, "Trying to determine the hit mods for a 'NULL' monster.");
    if (m->type == kMonsterPlayerDouble) {
        // The double strikes as the hero's next attack would, with his better hand.
        int v = PlayerMeleeToHit(NextAttackBlow(kSlotRightHand));
        v = std::max(v, PlayerMeleeToHit(NextAttackBlow(kSlotLeftHand)));
        v += m->level / 3 + (m->extraLevels >> 1);
        if (IsEnraged(m)) v += 6;
        return v;
    }
    const MonsterType& row = MonsterTypeRow(m->type);
    // The larger of hit dice and a fifth of the hit point bonus counts, capped at twice the level
    // group. With 8 dice, a bonus of 60 and group 5 that is max(8, 12) = 12, cut to 10.
    int64_t v = row.toHit + (IsBlessed(m) ? 2 : 0) +
                std::min(2 * row.levelGroup, std::max(row.hitDice, row.hitPointBonus / 5)) + ((m->level >> 1) >> 1) +
                (m->extraLevels >> 1);
    if (m->type == kMonsterShopkeeper) {
        v += CurrentDepth() >> 1;
        if (IsCasino()) v += 30;
    }
    if (IsEnraged(m)) v += 6;
    // Softens monsters for a low-level player: 50% at level 1, 95% at level 10, full from 11. It
    // comes after the rage bonus and so scales that too; a penalty is left alone, as shrinking it
    // would help the monster.
    if (Player.pcl <= 10 && v > 0 && !MonsterTypeIsUnique(m->type)) v = v * (5 * Player.pcl + 45) / 100;
    return Clamp32(v);
}

int MonsterDamage(const Monster* m) {
    int64_t v = 0;
    if (m->type == kMonsterPlayerDouble) {
        // A fifth of the hero's maximum hit points replaces the dice, so the double's damage does
        // not vary from blow to blow.
        v = MaxHitPoints() / 5 + m->extraLevels / 3 + (IsBlessed(m) ? 2 : 0);
    } else {
        v = RollDice("%s", MonsterTypeRow(m->type).damageDice) + m->extraLevels / 3 + (IsBlessed(m) ? 2 : 0);
        if (m->type == kMonsterShopkeeper && IsCasino()) v += 15;
    }
    if (IsEnraged(m)) v += 6;
    return Clamp32(v);
}

int MonsterDamageAt(int x, int y) {
    return MonsterDamage(NeedAt(x, y, [](int a, int b) { FatalError("No monster with any damaging abilities at (%d, %d).", a, b); }));
}

int MonsterMinDamage(const Monster* m) {
    Need(m, "No monster with any min_damage power available.");
    int n = 0, s = 0, k = 0;
    ParseDamageDice(MonsterTypeRow(m->type).damageDice, n, s, k);
    // Each die shows at least 1, so n dice add n. For 2d6+3, 6 extra levels and a blessing: 2 + 3
    // + 2 + 2 = 9, and the maximum is 12 + 3 + 2 + 2 = 19.
    return std::max(0, n + k + m->extraLevels / 3 + (IsBlessed(m) ? 2 : 0));
}

int MonsterMaxDamage(const Monster* m) {
    Need(m, "No monster with any max_damage power available.");
    int n = 0, s = 0, k = 0;
    ParseDamageDice(MonsterTypeRow(m->type).damageDice, n, s, k);
    return Clamp32(static_cast<int64_t>(n) * s + k + m->extraLevels / 3 + (IsBlessed(m) ? 2 : 0));
}

int MonsterMinDamageAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    // An empty square gives nullptr, which ends in the fatal error of MonsterMinDamage.
    return MonsterMinDamage(m);
}

int MonsterMaxDamageAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    return MonsterMaxDamage(m);
}

int MonsterDV(const Monster* m) {
    Need(m, "No defending monster available.");
    int64_t v = 0;
    if (m->type == kMonsterRoyalGuard) v = (CurrentDepth() >> 1) + 14;
    else if (m->type == kMonsterPlayerDouble) v = PlayerDefenceValue();
    else if (m->type == kMonsterShopkeeper) v = 10;
    else v = MonsterTypeRow(m->type).dv;
    v += m->extraLevels * 2 / 3;
    // Being unseen helps only while the player cannot see invisible things.
    if (m->invisibleTimer != 0 && !PlayerSeesInvisible()) v += 4;
    if (IsEnraged(m)) v -= 3;
    return Clamp32(v);
}

int MonsterDVAt(int x, int y) { return MonsterDV(MonsterMapAt(x, y)); }

int MonsterPV(const Monster* m) {
    Need(m, "No monster with any kind of protection available.");
    const int depth = CurrentDepth();
    int64_t v = 0;
    // The guard's cap of 20 is reached at depth 32 (16 + 4); the shopkeeper's floor of 10 holds up
    // to depth 16.
    if (m->type == kMonsterRoyalGuard) v = std::min(20, (depth >> 1) + 4);
    else if (m->type == kMonsterPlayerDouble) v = PlayerProtectionValue();
    else if (m->type == kMonsterShopkeeper) v = std::max(10, depth * 2 / 3);
    else v = MonsterTypeRow(m->type).pv;
    v += (IsBlessed(m) ? 1 : 0) + m->extraLevels / 5;
    return Clamp32(v);
}

int MonsterPVAt(int x, int y) { return MonsterPV(MonsterMapAt(x, y)); }

int MonsterAttackCount(const Monster* m) {
    Need(m, "No monster with any number of attacks available.");
    int64_t v = MonsterTypeRow(m->type).attacks + m->extraLevels / 10;
    if (m->type == kMonsterShopkeeper && IsCasino()) v += 3;
    // Doubling comes last and so covers the extras: 2 attacks and 10 extra levels make 3, enraged
    // 6.
    if (IsEnraged(m)) v *= 2;
    return Clamp32(v);
}

int MonsterAttackCountAt(int x, int y) { return MonsterAttackCount(MonsterMapAt(x, y)); }

int MonsterSpeed(const Monster* m) {
    // Leaves early, so the double's own speed modifier and slow timer have no effect.
    if (m->type == kMonsterPlayerDouble) return PlayerSpeed();
    int v = m->baseSpeed + m->speedModifier;
    if (m->type == kMonsterShopkeeper) v += IsCasino() ? 2 * CurrentDepth() : CurrentDepth();
    // Halves the whole sum, the shopkeeper's depth bonus included.
    if (m->slowTimer != 0) v >>= 1;
    return v;
}

// Hit dice grow with the player's level, not the monster's: at level 12 a die has 5 sides, or 7
// for a unique, whose minimum stops mattering from level 26.
int MonsterHitDieSides(int32_t type) {
    const int l = Player.pcl;
    int d = l < 6 ? 3 : l <= 10 ? 4 : l <= 15 ? 5 : l <= 25 ? 6 : l <= 40 ? 7 : l <= 49 ? 8 : 9;
    if (type >= 0 && MonsterTypeIsUnique(type)) d = std::max(d, 7);
    return d;
}

int RollMonsterHitPoints(int32_t type, int n) {
    const MonsterType& row = MonsterTypeRow(type);
    const int d = MonsterHitDieSides(type);
    // A huge level count cannot make the roll run for ever or overflow.
    const int64_t rolls = std::clamp<int64_t>(static_cast<int64_t>(row.hitDice) + n, 0, 100000);
    int64_t sum = 0;
    for (int64_t i = 0; i < rolls; ++i) sum += 1 + Random(d);
    sum += row.hitPointBonus;
    // A negative hit point bonus could outweigh the dice; the monster still starts with at least
    // 1.
    return Clamp32(std::max<int64_t>(1, sum));
}

bool HitChanceBySize(const Monster* m) {
    const int r = 1 + Random(100);
    switch (MonsterTypeSize(m->type)) {
        case kSizeTiny: return r <= 10;
        case kSizeSmall: return r <= 25;
        case kSizeLarge: return r <= 75;
        case kSizeHuge: return r <= 95;
        default: return r <= 50;
    }
}

// Fighting classes ignore the first three counted attacks, others only the first: at a count of 5
// the bonus is 10 against 20.
int MultipleAttackersBonus() {
    switch (Player.pcc) {
        case kFighter: case kPaladin: case kRanger: case kMonk: case kBarbarian: case kBeastfighter:
            return std::max(0, AttacksReceived - 3) * 5;
        default:
            return std::max(0, AttacksReceived - 1) * 5;
    }
}

bool CountAttackReceived() {
    // The check uses the count before this attack: 110 at first, 125 after one failure, so each
    // failure makes the next more likely.
    const bool held = SkillCheckAgainst(kSkillCourage, 15 * AttacksReceived + 110) != 0;
    if (!held && AttacksReceived < INT32_MAX) ++AttacksReceived;
    Player.CommandRepeatActive = 0;
    return held;
}

void ResetAttacksReceived() { AttacksReceived = 0; }

namespace {
const ResetRegistration kAttacksReceivedReset{ResetStage::kMonsters, "attacks received", ResetAttacksReceived};
}  // namespace

}  // namespace varn
