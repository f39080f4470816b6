/*
 * Inflicts, queries and counts down the timed conditions stored in a monster record. Each
 * inflicting function sets a bit in statusMask along with its timer, and UpdateMonsterTimers skips
 * the conditions while that mask is zero, so a timer and its bit have to change together. The
 * functions that take a square look the monster up first; an empty square is a fatal error except
 * in two queries, which answer false. Poison and bleeding can kill during the countdown, and a
 * returned true leaves the dead record for the caller to dispose of, as UpdateFollowerTimers does.
 */
#include "monsters/monster_conditions.h"

#include <algorithm>

#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// The sum is formed in 64 bits, where two int32 values cannot overflow, and then clamped:
// INT32_MAX + 5 stays INT32_MAX. For a timer this matters because a wrapped sum would be negative
// and so read as permanent.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

namespace {

// Gives 0 for n below 1 without calling Random, so a monster with no extra levels adds nothing to
// a roll.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }

// Confusion, sleep, stun, paralysis and poison leave such a monster untouched; slowness,
// blindness, blessing, invisibility and bleeding do not ask.
bool IsLifeless(const Monster* m) { return MonsterIsOfKind(m, kKindLifelessMask) != 0; }

// The monster on a square; fail reports the square when there is none.
template <class Fail>
Monster* NeedAt(int x, int y, Fail fail) {
    // The fail callback must not return: the null pointer would be handed on, and the callers
    // dereference the result at once.
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) fail(x, y);
    return m;
}

// Slowness, blindness and invisibility: a negative amount makes the
// condition permanent, a positive one adds to it.
void AddOrStore(int32_t& timer, int32_t turns) {
    if (timer < 0) return;
    // An amount of 0 leaves the timer as it is. From 5, an amount of 10 gives 15 and an amount of
    // -1 gives -1, which is permanent.
    timer = turns < 0 ? turns : SaturatingAdd(timer, turns);
}

// Confusion, sleep, stun and paralysis: 0 or a negative amount is stored.
void AddPositiveElseStore(int32_t& timer, int32_t turns) {
    if (timer < 0) return;
    // Unlike in AddOrStore, 0 replaces a running timer: from 5, an amount of 10 gives 15, but 0
    // gives 0.
    timer = turns > 0 ? SaturatingAdd(timer, turns) : turns;
}

// Shown only when the player perceives the monster.
bool Seen(const Monster* m) { return IsMonsterVisible(m); }

}  // namespace

// The amount is added whatever its sign, so on an unblessed monster -1 makes the blessing
// permanent, while on one with 5 turns left it gives 4.
void BlessMonsterAt(int x, int y, int32_t turns) {
    Monster* m = NeedAt(x, y, [](int a, int b) { FatalError("Trying to bless a non-existent monster at (%d, %d).", a, b); });
    if (m->blessTimer < 0) return;
    m->statusMask |= kStatusBless;
    m->blessTimer = SaturatingAdd(m->blessTimer, turns);
}

bool IsMonsterBlessedAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    return m != nullptr && m->blessTimer != 0;
}

void SlowMonsterAt(int x, int y, int32_t turns) {
    Monster* m = NeedAt(x, y, [](int a, int b) { FatalError("Trying to slow a non-existent monster at (%d, %d).", a, b); });
    if (m->slowTimer < 0) return;
    m->statusMask |= kStatusSlow;
    AddOrStore(m->slowTimer, turns);
}

// Returns the raw timer, so the caller must tell the three cases apart: 0 not slowed, negative for
// good, positive the turns left.
int32_t MonsterSlownessAt(int x, int y) {
    return NeedAt(x, y, [](int a, int b) { FatalError("No monster (slow or not) at (%d, %d).", a, b); })->slowTimer;
}

void BlindMonsterAt(int x, int y, int32_t turns) {
    Monster* m = NeedAt(x, y, [](int a, int b) { FatalError("Trying to blind a non-existent monster at (%d, %d).", a, b); });
    if (m->blindTimer < 0) return;
    m->statusMask |= kStatusBlind;
    AddOrStore(m->blindTimer, turns);
}

// Tests for a running countdown; a negative timer gives false here, while IsMonsterBlessedAt
// accepts one.
bool IsMonsterBlindAt(int x, int y) { return NeedAt(x, y, [](int a, int b) { FatalError("No monster (blind or not) at (%d, %d).", a, b); })->blindTimer > 0; }

bool IsMonsterConfusedAt(int x, int y) {
    return NeedAt(x, y, [](int a, int b) { FatalError("No monster (confused or not) at (%d, %d).", a, b); })->confusionTimer > 0;
}

// Invisibility comes from a timer of either sign or from the monster's type. A nonzero
// outlineTimer cancels it, and so does a player who sees invisible things.
bool IsUnseenInvisibleMonsterAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) return false;
    const bool invisible = m->invisibleTimer != 0 || m->type == kMonsterInvisibleStalker;
    return invisible && m->outlineTimer == 0 && !PlayerSeesInvisible();
}

void SetMonsterInvisible(Monster* m, int32_t turns) {
    if (m->invisibleTimer < 0) return;
    m->statusMask |= kStatusInvisible;
    AddOrStore(m->invisibleTimer, turns);
    // The monster's look changes at once, so a square in view is refreshed now and does not wait
    // for the next redraw.
    if (IsVisible(m->x, m->y)) RefreshCellColor(m->x, m->y);
}

void ConfuseMonster(Monster* m, int32_t turns) {
    if (IsLifeless(m)) return;
    m->statusMask |= kStatusConfusion;
    AddPositiveElseStore(m->confusionTimer, turns);
}

void PutMonsterToSleep(Monster* m, int32_t turns) {
    if (IsLifeless(m)) return;
    m->statusMask |= kStatusSleep;
    AddPositiveElseStore(m->sleepTimer, turns);
}

void StunMonster(Monster* m, int32_t turns) {
    if (IsLifeless(m)) return;
    m->statusMask |= kStatusStun;
    AddPositiveElseStore(m->stunTimer, turns);
}

void ParalyseMonster(Monster* m, int32_t turns) {
    if (IsLifeless(m) || m->paralysisTimer < 0) return;
    m->statusMask |= kStatusParalysis;
    AddPositiveElseStore(m->paralysisTimer, turns);
}

// A nonzero poisonInterval is what marks a poisoned monster. A further dose takes the shorter
// interval less 1 and the higher damage plus 1: interval 10 with damage 3, met by 8 and 2, becomes
// 7 and 4. The floor of 1 keeps the poison from vanishing and the countdown from dividing by zero.
void PoisonMonster(Monster* m, int32_t interval, int32_t damage) {
    if (IsLifeless(m)) return;
    if (m->poisonInterval == 0) {
        m->poisonInterval = interval;
        m->poisonDamage = damage;
    } else {
        m->poisonInterval = std::max(1, std::min(m->poisonInterval, interval) - 1);
        m->poisonDamage = SaturatingAdd(std::max(m->poisonDamage, damage), 1);
    }
    m->statusMask |= kStatusPoison;
}

// The amount is no timer but the hit points lost per tick, so wounds add up: 2 and then 3 cost 5 a
// tick.
void BleedMonster(Monster* m, int32_t amount) {
    m->bleeding = SaturatingAdd(m->bleeding, amount);
    m->statusMask |= kStatusBleeding;
}

// Two thirds of the strength come off the type's resistance, and the rest is matched against a
// roll of 1 to 100. Resistance 80 against strength 30 leaves 60, which resists 60 times in 100; a
// rest of 0 or less cannot resist.
bool MonsterResists(const Monster* m, int32_t strength) {
    return MonsterTypeRow(m->type).resistance - strength * 2 / 3 >= 1 + Random(100);
}

int32_t MonsterToughnessRoll(const Monster* m) {
    return Random(5) + Roll(m->level) + Roll(m->extraLevels) + 10;
}

// Ticks are played one by one so that expiries, regeneration and losses fall in their proper
// order. The four flags hold for the whole call and limit their messages to one each, however many
// ticks pass. A death ends the call and drops the remaining ticks.
bool UpdateMonsterTimers(Monster* m, int32_t ticks) {
    bool writhed = false, disoriented = false, staggered = false, regained = false;
    const MonsterType& row = MonsterTypeRow(m->type);
    const bool fastRegeneration = MonsterHasSpecialAttack(m, kAttackFastRegeneration) != 0;
    for (int32_t t = 0; t < ticks; ++t) {
        // Regeneration and poison act on game turns divisible by their interval, not counted from
        // when they began: with Player.pcmov 95, 10 ticks and an interval of 10, they act at t =
        // 5.
        const int64_t turn = static_cast<int64_t>(Player.pcmov) + t;
        if (m->speedModifier > 0) --m->speedModifier;

        if (row.regenerationInterval > 0 || fastRegeneration) {
            // A fast regenerator without an interval of its own heals every update.
            const int interval = row.regenerationInterval > 0 ? row.regenerationInterval : 1;
            if (turn % interval == 0) {
                if (m->hitPoints < m->maxHitPoints) ++m->hitPoints;
                if (fastRegeneration) {
                    // This comes on top of the point given above: with 10 of 30 hit points and a
                    // parameterA of 4 the monster reaches 15.
                    m->hitPoints = std::min(m->maxHitPoints, SaturatingAdd(m->hitPoints, row.parameterA));
                    if (IsMonsterVisible(m)) RecordMonsterAttackFlag(m, kAttackFastRegeneration);
                }
            }
        }
        // The loop goes on instead of returning because speedModifier and regeneration still need
        // the remaining ticks.
        if (m->statusMask == 0) continue;

        if (m->poisonInterval != 0 && turn % m->poisonInterval == 0) {
            // The floor of 0 keeps a negative poisonDamage from healing the monster.
            m->hitPoints = SaturatingAdd(m->hitPoints, -std::max(0, m->poisonDamage));
            if (m->hitPoints <= 0) {
                if (Seen(m)) PrintMessage("%s drops dead.", MonsterNameCapitalised(m));
                if (m->flags & kMonsterHarmedByPlayer) PlayerKillsMonster(m);
                return true;
            }
            if (!writhed && Seen(m)) PrintMessage("%s writhes in pain.", MonsterNameCapitalised(m));
            writhed = true;
            // A successful roll first stretches the interval by 2 to 6 turns; once it is above 30,
            // successes take 1 off the damage instead, and the poison ends when none is left.
            // Damage 3 thus needs three successes after the interval has passed 30.
            if (Random(30) < MonsterToughnessRoll(m)) {
                if (m->poisonInterval <= 30) m->poisonInterval = SaturatingAdd(m->poisonInterval, RollDiceSum(2, 3));
                else --m->poisonDamage;
                if (m->poisonDamage <= 0) {
                    m->statusMask &= ~kStatusPoison;
                    m->poisonInterval = 0;
                }
            }
        }
        // Each of the two messages waits until the other condition is gone too. If both timers
        // stand at 1, the sleeper's timer is still set here, so this line is silent and the
        // monster just wakes up below.
        if (m->paralysisTimer > 0 && --m->paralysisTimer == 0) {
            m->statusMask &= ~kStatusParalysis;
            if (m->sleepTimer == 0 && Seen(m)) PrintMessage("%s can move again.", MonsterNameCapitalised(m));
        }
        if (m->sleepTimer > 0 && --m->sleepTimer == 0) {
            m->statusMask &= ~kStatusSleep;
            if (m->paralysisTimer == 0 && Seen(m)) PrintMessage("%s wakes up.", MonsterNameCapitalised(m));
        }
        if (m->confusionTimer > 0 && --m->confusionTimer == 0) m->statusMask &= ~kStatusConfusion;
        if (m->confusionTimer != 0 && !disoriented) {
            if (Seen(m)) PrintMessage("%s looks disoriented.", MonsterNameCapitalised(m));
            disoriented = true;
        }
        if (m->blessTimer > 0 && --m->blessTimer == 0) m->statusMask &= ~kStatusBless;
        if (m->blindTimer > 0) {
            if (--m->blindTimer == 0) {
                m->statusMask &= ~kStatusBlind;
                if (!regained && Seen(m))
                    PrintMessage("%s regains control of %s movements.", MonsterNameBesidePronounCapitalised(m),
                                 MonsterPossessivePronoun(m));
                regained = true;
            } else if (!staggered) {
                if (Seen(m)) PrintMessage("%s staggers around.", MonsterNameCapitalised(m));
                // Blindness and stun share this flag, so a monster suffering from both staggers
                // once per call.
                staggered = true;
            }
        }
        if (m->stunTimer > 0) {
            if (--m->stunTimer == 0) {
                m->statusMask &= ~kStatusStun;
            } else if (!staggered) {
                if (Seen(m)) PrintMessage("%s staggers around.", MonsterNameCapitalised(m));
                staggered = true;
            }
        }
        if (m->invisibleTimer > 0 && --m->invisibleTimer == 0) {
            m->statusMask &= ~kStatusInvisible;
            // The timer is already 0 when visibility is asked, so the test judges the monster
            // without this invisibility.
            if (Seen(m)) PrintMessage("Suddenly %s becomes visible.", MonsterNameIndefinite(m));
        }
        if (m->bleeding != 0) {
            // The full amount is lost every tick, and 1 time in 10 it then drops by 1. A bleeding
            // of 3 lasts about 30 ticks and costs about 60 hit points (10 ticks each at 3, 2 and
            // 1).
            m->hitPoints = SaturatingAdd(m->hitPoints, -m->bleeding);
            if (Random(10) == 0) --m->bleeding;
            if (m->hitPoints <= 0) {
                if (Seen(m)) PrintMessage("%s dies.", MonsterNameCapitalised(m));
                // The player gets the kill if he caused bleeding and no monster did. Both flags
                // are cleared when the bleeding stops, so a later wound is judged afresh.
                if ((m->flags & kMonsterBleedByPlayer) && !(m->flags & kMonsterBleedByMonster)) PlayerKillsMonster(m);
                return true;
            }
            if (m->bleeding == 0) {
                m->statusMask &= ~kStatusBleeding;
                m->flags &= ~(kMonsterBleedByMonster | kMonsterBleedByPlayer);
            }
        }
        if (m->slowTimer > 0 && --m->slowTimer == 0) m->statusMask &= ~kStatusSlow;
    }
    return false;
}

void UpdateFollowerTimers(int32_t ticks) {
    for (int slot = 0; slot < kFollowerSlots; ++slot) {
        Monster* m = FollowerSlots[slot];
        if (m == nullptr || !UpdateMonsterTimers(m, ticks)) continue;
        // The specials read the record and so come before the deletion. KillMonsterAt is no use
        // here: it finds its victim by square, and a follower is held in a slot.
        MonsterDeathSpecials(m, true);
        DeleteFollower(slot);
    }
}

}  // namespace varn
