/*
 * Plays out one turn of a monster, from paying its energy to recording where it stood.
 * ExecuteMonsterTurn runs the upkeep first, then asks KeepsCurrentTactic whether the tactic still
 * holds; if not, ChooseMonsterTactic derives a new one from the goal, after PlanMonsterGoal has
 * replaced a goal that no longer stands. TacticAction then turns the tactic into a blow, a ranged
 * attack or a step. Goals and tactics each have a target and a timer, where 0 means run out and -1
 * without end, and MonsterTurn carries the rolls and requests that belong to this turn alone.
 */
#include "monsters/monster_turn.h"

#include <algorithm>
#include <cstdlib>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "monsters/monster_melee.h"
#include "monsters/game_clock.h"
#include "monsters/breeding.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_names.h"
#include "monsters/monster_path.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_status.h"
#include "monsters/monster_types.h"
#include "monsters/townsfolk_and_oddities.h"
#include "player/alignment.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/shops.h"

namespace varn {

namespace {

int Roll(int n) { return n >= 1 ? Random(n) : 0; }
// Unlike TwiceOneIn, an n below 1 makes this true, because Roll then gives 0.
bool OneIn(int n) { return Roll(n) == 0; }
// Random(k) = 0 or a second Random(k) = 0; a chance divisor below 1 never fires.
bool TwiceOneIn(int k) { return k >= 1 && (Random(k) == 0 || Random(k) == 0); }

// Timers are 16-bit fields; -1 means without end, so a long count must stop
// at the field's top and never wrap into the negative.
int16_t Timer16(int64_t turns) { return static_cast<int16_t>(std::clamp<int64_t>(turns, -1, INT16_MAX)); }

bool IsConfused(const Monster* m) { return m->confusionTimer != 0; }
bool IsStunned(const Monster* m) { return m->stunTimer != 0; }
bool IsBlindMonster(const Monster* m) { return m->blindTimer != 0; }

bool OnLever(const Monster* m) {
    const int f = FeatureAt(m->x, m->y);
    return f == kFeatureLeverUp || f == kFeatureLeverThrown;
}

bool FindLever(int& x, int& y) {
    FindFeature(kFeatureLeverUp, x, y);
    if (x < 0) FindFeature(kFeatureLeverThrown, x, y);
    return x >= 0;
}

bool PlayerOwes() {
    return static_cast<int64_t>(UnpaidValue()) + Player.GuildDebt > 0;
}

bool OnGuardSquare(const Monster* m) {
    const LevelRecord& r = CurrentLevelRecord();
    return m->x == r.sgx && m->y == r.sgy;
}

// The keeper of an open shop guards its door while the player owes him.
bool KeeperGuardsDoor(const Monster* m) {
    // KeepsCurrentTactic uses this to break off what he is doing, ChooseMonsterTactic to send him
    // to the guard square. Once he stands there it is false and the ordinary rules apply.
    return m->type == kMonsterShopkeeper && IsShopAt(m->x, m->y) && IsShopOpen() && !OnGuardSquare(m) &&
           PlayerOwes() && MonsterSeesPlayer(m);
}

// A monster goes to (x, y) as its own errand, at peace with the player.
SpecialGoal GoHome(Monster* m, int x, int y, int goalTimer, int tacticTimer) {
    // The errand lives in the tactic alone. The goal is idle and has no target, so it is planned
    // anew once the approach is over.
    m->attitude = kAttitudePeaceful;
    m->goal = kGoalIdle;
    m->goalTarget = kTargetNone;
    m->tactic = kTacticApproach;
    m->tacticTarget = kTargetSquare;
    m->targetX = x;
    m->targetY = y;
    m->goalTimer = Timer16(goalTimer);
    m->tacticTimer = Timer16(tacticTimer);
    return SpecialGoal::GoalAndTactic;
}

bool IsVillageGuardFolk(int32_t type) {
    switch (type) {
        case kMonsterFarmer: case kMonsterVillageChild: case kMonsterHousewife: case kMonsterVillageDruid:
        case kMonsterWaterDragonling: case kMonsterVillageIdiot: case kMonsterVillageHeadman: case kMonsterSheriff:
        case kMonsterVillageCarpenter:
            return true;
        default: return false;
    }
}

int MonsterSpeedOf(int32_t target) {
    if (target == kTargetPlayer) return PlayerSpeed();
    const Monster* o = FindMonsterById(target);
    return o != nullptr ? MonsterSpeed(o) : 0;
}

}  // namespace

// ---- Grades ----

int MonsterIntelligence(const Monster* m) {
    // The grade is the percentage with which WitRoll succeeds. A type without any grade flag is a
    // fault in the data and ends in FatalError.
    const uint32_t mind = MonsterTypeRow(m->type).mind;
    if (mind & kMindIntel55) return 55;
    if (mind & kMindIntel75) return 75;
    if (mind & kMindIntel25) return 25;
    if (mind & kMindIntel90) return 90;
    if (mind & kMindIntel0) return 0;
    if (mind & kMindIntel100) return 100;
    FatalError("No intelligence level for monster type %d.", m->type);
}

int MonsterTrackingSkill(const Monster* m) {
    const uint32_t mind = MonsterTypeRow(m->type).mind;
    if (mind & kMindTrack20) return 20;
    if (mind & kMindTrack45) return 45;
    if (mind & kMindTrack70) return 70;
    if (mind & kMindTrack90) return 90;
    if (mind & kMindTrack98) return 98;
    if (mind & kMindTrack100) return 100;
    return 0;
}

// A percentage of the maximum hit points, not the points themselves: intelligence 75 gives 60, so
// a monster with a maximum of 80 is critical at 48.
int MonsterCriticalWoundLevel(const Monster* m) {
    const uint32_t mind = MonsterTypeRow(m->type).mind;
    if (mind & kMindIntel55) return 50;
    if (mind & (kMindIntel75 | kMindIntel90 | kMindIntel100)) return 60;
    if (mind & kMindIntel25) return 30;
    if (mind & kMindIntel0) return 0;
    FatalError("No critical wound level for monster type %d.", m->type);
}

bool WitRoll(const Monster* m) { return 1 + Random(100) <= MonsterIntelligence(m); }

// ---- Targets ----

void GetTargetPosition(const Monster* m, int32_t target, int& x, int& y, bool confusable) {
    // Callers read -1 as no position. It stays so for a target that has none, for a monster that
    // is gone and for one that is off the map.
    x = y = -1;
    // A confused monster, and a stunned one half the time, aims in one of eight random directions.
    // Callers that only judge a plan pass false, so that this roll does not sway them.
    if (confusable && (IsConfused(m) || (IsStunned(m) && Random(2) != 0))) {
        StepInDirection(m->x, m->y, x, y, Random(8));
        return;
    }
    if (target == kTargetPlayer) {
        x = Player.pcx;
        y = Player.pcy;
    } else if (target == kTargetSquare) {
        x = m->targetX;
        y = m->targetY;
    } else if (target >= 0) {
        const Monster* o = FindMonsterById(target);
        if (o != nullptr && IsOnMap(o->x, o->y)) {
            x = o->x;
            y = o->y;
        }
    }
}

bool IsAdjacentToMonster(const Monster* m, int x, int y) { return std::abs(x - m->x) <= 1 && std::abs(y - m->y) <= 1; }

bool FollowsPlayerTrail(const Monster* m) {
    if (!IsOnMap(m->x, m->y) || PlayerDirectionAt(m->x, m->y) > 7) return false;
    return 1 + Random(100) <= MonsterTrackingSkill(m);
}

// ---- Validity of a plan ----

bool GoalTargetValid(const Monster* m, int kind, int32_t target, int32_t timer) {
    if (m->replan != 0 || timer == 0) return false;
    int x = -1, y = -1;
    GetTargetPosition(m, target, x, y, false);
    if (x < 0 || y < 0) return false;
    // An approach is finished next to its target: it fails here, and the next tactic is chosen
    // from the goal.
    return kind != kTacticApproach || !IsAdjacentToMonster(m, x, y);
}

bool GoalStillValid(const Monster* m) { return GoalTargetValid(m, m->goal, m->goalTarget, m->goalTimer); }

// Who shuns a crowned chaotic hero: the village folk (the headman one in two,
// the farmers seven in eight, the children and housewives all) and the dwarf
// town's women, children and three guards in four. Which of the headmen,
// farmers and guards they are is fixed by the monster's id, so that one
// villager keeps to one mind. Dragons, undead and demons never shun him, nor
// does anyone already running from him or fighting him, and only while they
// see him.
bool VillagerStaysQuiet(const Monster* m) {
    if (!Player.Crowned || AlignmentBand() != kAlignmentChaotic) return false;
    if (MonsterIsOfKind(m, kKindDragon | kKindUndead | kKindDemon)) return false;
    if ((m->tactic == kTacticFlee || m->tactic == kTacticAttack) && m->tacticTarget == kTargetPlayer) return false;
    const int lt = CurrentLevelType();
    // Example: id 21 gives 5, so a farmer with it shuns the hero (5 is below 7) and so does a
    // dwarf villager (below 6), but a headman does not (not below 4).
    const int32_t share = m->id % 8;  // 0..7, the same for the monster's whole life
    bool shuns = false;
    if (lt == kLevelTypeVillage) {
        switch (m->type) {
            case kMonsterVillageHeadman: shuns = share < 4; break;
            case kMonsterFarmer: shuns = share < 7; break;
            case kMonsterVillageChild: case kMonsterHousewife: shuns = true; break;
            default: break;
        }
    } else if (lt == kLevelTypeDwarvenTown) {
        switch (m->type) {
            case kMonsterDwarfWoman: case kMonsterDwarfChild: shuns = true; break;
            case kMonsterDwarfVillager: shuns = share < 6; break;
            default: break;
        }
    }
    return shuns && MonsterSeesPlayer(m);
}

// False hands over to ChooseMonsterTactic. The urgent tests come before the plain check of target
// and timer, so that they can interrupt a plan that still holds. The flee test uses the turn's
// fixed fleeRoll but may roll wits anew, so ChooseMonsterTactic can still decide against flight.
bool KeepsCurrentTactic(Monster* m, const MonsterTurn& turn) {
    if (VillagerStaysQuiet(m)) return false;
    if (m->tactic != kTacticFlee && !(m->flags & kMonsterHitByMissile) && ShouldMonsterFlee(m, turn)) return false;
    if (CanHitAndRun(m)) return false;
    if (KeeperGuardsDoor(m)) return false;
    if (m->type == kMonsterDwarfElder && m->attitude == kAttitudePeaceful && m->tactic == kTacticWait && !OnLever(m))
        return false;
    return GoalTargetValid(m, m->tactic, m->tacticTarget, m->tacticTimer);
}

// ---- Choosing ----

void ChooseMonsterTactic(Monster* m, const MonsterTurn& turn) {
    // PlanMonsterGoal answers true when it has set the tactic along with the goal, and nothing is
    // left to choose. Otherwise the tactic follows from the goal in the switch below.
    if (!GoalStillValid(m) && PlanMonsterGoal(m)) return;
    if (!(m->flags & kMonsterHitByMissile) && ShouldMonsterFlee(m, turn)) {
        if (IsMonsterVisible(m) && m->attitude != kAttitudeAmbushing)
            PrintMessage("%s seems to panic.", MonsterNameCapitalised(m));
        m->tactic = kTacticFlee;
        if (1 + Random(100) > MonsterIntelligence(m)) {
            m->tacticTimer = Timer16(10 + Random(10));
        } else {
            // A clever one flees until it has healed back to its critical level.
            const int64_t r = MonsterRegenerationInterval(m);
            const int64_t w = MonsterCriticalWoundLevel(m);
            // With a maximum of 80, a level of 60 and 20 hit points left, 48 - 20 = 28 points are
            // missing. At one point per 10 turns that makes 280, plus 3 to 10. The product counts
            // as at least 1, and Timer16 caps a very long flight.
            const int64_t missing = w * m->maxHitPoints / 100 - m->hitPoints;
            m->tacticTimer = Timer16(Random(8) + 3 + std::max<int64_t>(1, r * missing));
        }
        if (m->tacticTarget == kTargetNone) {
            m->tacticTarget = kTargetSquare;
            m->targetX = m->x;
            m->targetY = m->y;
        }
        // In these two cases the goal stays as it was. Otherwise the goal becomes an attack on the
        // one it flees from, so that it turns on him again when the flight ends.
        if (m->tacticTarget == kTargetSquare || (m->tacticTarget == kTargetPlayer && m->attitude == kAttitudeCompanion))
            return;
        m->goal = kGoalAttack;
        m->goalTarget = m->tacticTarget;
        m->goalTimer = -1;
        return;
    }
    if (KeeperGuardsDoor(m)) {
        m->tactic = kTacticApproach;
        m->tacticTarget = kTargetSquare;
        m->targetX = CurrentLevelRecord().sgx;
        m->targetY = CurrentLevelRecord().sgy;
        // The timer drops to 0 later in this same turn, so the need to guard is judged afresh on
        // the next one.
        m->tacticTimer = 1;
        return;
    }
    // A fast monster strikes, steps away and comes back. The timer of 0 makes the flight invalid
    // by the next turn; the tactic is then no longer attack, so this branch is passed over and the
    // attack goal normally brings the monster back to the fight.
    if (m->tactic == kTacticAttack && CanHitAndRun(m) && WitRoll(m)) {
        m->tactic = kTacticFlee;
        m->tacticTimer = 0;
        if (m->tacticTarget != kTargetSquare) {
            m->goal = kGoalAttack;
            m->goalTarget = m->tacticTarget;
            m->goalTimer = -1;
        }
        return;
    }
    switch (m->goal) {
        case kGoalAttack:
            m->tactic = kTacticAttack;
            m->tacticTarget = m->goalTarget;
            m->tacticTimer = m->goalTimer;
            break;
        case kGoalIdle: {
            const bool waits = MonsterHasMindFlag(m, kMindWaitsWhenIdle) || m->attitude == kAttitudeAmbushing ||
                               (m->flags2 & kMonster2KinOfThePlayer) ||
                               (m->attitude == kAttitudeCompanion && (m->flags & kMonsterUndeadServant));
            m->tacticTarget = kTargetNone;
            if (waits) {
                m->tactic = kTacticWait;
                m->tacticTimer = (m->flags & kMonsterUndeadServant) ? -1 : 20;
            } else {
                m->tactic = kTacticWander;
                m->tacticTimer = Timer16(3 + Random(3));
            }
            break;
        }
        case kGoalFollow:
            if (m->goalTarget == kTargetPlayer) {
                const bool nextTo = IsAdjacentToMonster(m, Player.pcx, Player.pcy);
                // Away from the hero it approaches 9 times in 10. Next to him it needs the 1 in 3
                // roll as well, so it approaches 3 times in 10 and otherwise wanders about him.
                if ((!nextTo || OneIn(3)) && Random(10) != 0) {
                    m->tactic = kTacticApproach;
                    m->tacticTarget = kTargetPlayer;
                    m->tacticTimer = -1;
                } else {
                    m->tactic = kTacticWander;
                    m->tacticTarget = kTargetNone;
                    m->tacticTimer = Timer16(4 + static_cast<int64_t>(RollOpenEnded(4, 20)));
                }
            } else {
                m->tactic = kTacticApproach;
                m->tacticTarget = m->goalTarget;
                m->tacticTimer = Timer16(10 + Random(5));
            }
            break;
        default: break;
    }
}

bool PlanMonsterGoal(Monster* m) {
    if (const SpecialGoal special = PlanSpecialGoal(m); special != SpecialGoal::None)
        return special == SpecialGoal::GoalAndTactic;
    const auto attack = [m] {
        m->goal = kGoalAttack;
        m->goalTarget = kTargetPlayer;
        m->goalTimer = -1;
    };
    const auto standard = [m] {
        // One plan in ten turns against the hero, but none while replan is set. For a living tree
        // in its forest the second roll replaces the first success, which leaves 1 in 30000.
        bool turns = Random(10) == 0 && m->replan == 0;
        if (turns && m->type == kMonsterLivingTree && CurrentLevelType() == kLevelTypeLivingForest)
            turns = Random(3000) == 0;
        m->goal = turns ? kGoalAttack : kGoalIdle;
        m->goalTarget = turns ? kTargetPlayer : kTargetNone;
        m->goalTimer = Timer16(10 + Random(10));
    };
    switch (m->attitude) {
        case kAttitudeAggravated: attack(); break;
        case kAttitudeSlightlyAggravated:
            if (Random(3) != 0) attack();
            else standard();
            break;
        case kAttitudeStandard: standard(); break;
        case kAttitudeFriendly:
        case kAttitudeAmbushing:
        case kAttitudePeaceful:
            m->goal = kGoalIdle;
            m->goalTarget = kTargetNone;
            m->goalTimer = Timer16(10 + Random(10));
            break;
        case kAttitudeCompanion:
            m->goal = kGoalFollow;
            m->goalTarget = kTargetPlayer;
            m->goalTimer = -1;
            break;
        default: break;
    }
    return false;
}

SpecialGoal PlanSpecialGoal(Monster* m) {
    if (IsHostileAttitude(m->attitude) || m->attitude == kAttitudeCompanion) return SpecialGoal::None;
    const int lt = CurrentLevelType();
    switch (m->type) {
        case kMonsterShopkeeper:
            if (OnGuardSquare(m) || !TestLevelFlag(kLevelHasShop)) return SpecialGoal::None;
            return GoHome(m, CurrentLevelRecord().sgx, CurrentLevelRecord().sgy, 20, -1);
        case kMonsterDwarfElder: {
            int lx = -1, ly = -1;
            if (lt != kLevelTypeDwarvenTown || OnLever(m) || !FindLever(lx, ly)) return SpecialGoal::None;
            return GoHome(m, lx, ly, -1, -1);
        }
        case kMonsterEliteDwarfGuard: {
            int lx = -1, ly = -1;
            if (lt != kLevelTypeDwarvenTown || !FindLever(lx, ly)) return SpecialGoal::None;
            // The two posts lie four rows below the lever, one column to either side: a lever at
            // (40, 5) gives (39, 9) and (41, 9). The left one is taken unless a monster stands
            // there.
            const int postY = ly + 4;
            if ((m->x == lx - 1 || m->x == lx + 1) && m->y == postY) {
                m->replan = 1;
                return SpecialGoal::None;
            }
            return GoHome(m, MonsterAt(lx - 1, postY) ? lx + 1 : lx - 1, postY, 20, 20);
        }
        case kMonsterArenaMaster: {
            if (lt != kLevelTypeArena) return SpecialGoal::None;
            const int w = MapWidth();
            const int b = w / 2 + 1;
            // Integer division places him: a map 80 wide gives b = 41 and px = 41 + 31 / 2 + 3 =
            // 59.
            const int px = b + (w - b - 8) / 2 + 3, py = ScreenHeight - 15;
            if (m->x == px && m->y == py) return SpecialGoal::None;
            return GoHome(m, px, py, -1, -1);
        }
        default: break;
    }
    if (lt != kLevelTypeVillage || !IsVillageGuardFolk(m->type)) return SpecialGoal::None;
    const Monster* h = FindHostileForGuards();
    // Three times in four the villager joins in against the hostile monster; otherwise he wanders
    // with a short timer, so that he soon thinks again.
    if (h != nullptr && Random(4) != 0) {
        RouseMonsterAgainst(m, h->id);
        return SpecialGoal::GoalAndTactic;
    }
    m->attitude = kAttitudePeaceful;
    m->goal = kGoalIdle;
    m->tactic = kTacticWander;
    m->goalTarget = m->tacticTarget = kTargetNone;
    m->goalTimer = m->tacticTimer = h != nullptr ? Timer16(10 + Random(10)) : int16_t{-1};
    return SpecialGoal::Goal;
}

bool ShouldMonsterFlee(const Monster* m, const MonsterTurn& turn) {
    if (MonsterHasMindFlag(m, kMindIntel0 | kMindFearless)) return false;
    const int intelligence = MonsterIntelligence(m);
    // The chance to consider flight is the square of the intelligence over 100, rounded down: 55
    // gives 30 in 100, 90 gives 81.
    if (turn.fleeRoll > intelligence * intelligence / 100) return false;
    const int32_t target = m->tacticTarget;
    if (target == kTargetPlayer || target >= 0) {
        if (target >= 0 && FindMonsterById(target) == nullptr) return false;
        const int own = MonsterSpeed(m);
        // Running from someone more than a tenth faster is pointless: at speed 100 a pursuer with
        // 110 still allows flight, one with 111 does not.
        if (MonsterSpeedOf(target) - own > own / 10) return false;
        if (!WitRoll(m)) return false;
    }
    const int64_t critical = static_cast<int64_t>(MonsterCriticalWoundLevel(m)) * m->maxHitPoints / 100;
    // A noted wound or bleeding makes the higher critical level count; without either, the monster
    // holds out until it is below a quarter of its maximum.
    if ((m->woundNoted || m->bleeding) && m->hitPoints <= critical) return true;
    return m->hitPoints < m->maxHitPoints / 4;
}

// A monster notes a wound only if its wits allow, and keeps the first note until
// ExecuteMonsterTurn clears it after an action. A failed roll leaves it free to notice the next
// one.
void NoteCriticalWound(Monster* m) {
    if (m->woundNoted != 0 || !WitRoll(m)) return;
    m->woundHitPoints = m->hitPoints;
    m->woundNoted = 1;
}

bool CanHitAndRun(const Monster* m) {
    if (m->tactic != kTacticAttack) return false;
    const int32_t target = m->tacticTarget;
    if (target != kTargetPlayer && target < 0) return false;
    int x = -1, y = -1;
    GetTargetPosition(m, target, x, y, false);
    if (x < 0 || !IsAdjacentToMonster(m, x, y)) return false;
    int32_t speed = 0, energy = 0;
    GetTargetData(target, speed, energy);
    // A turn costs 1000 energy. A target that one more gain of its speed does not bring to 1000
    // cannot strike back yet, so the monster stays and hits. At speed 100 it needs 900 energy to
    // count.
    if (static_cast<int64_t>(energy) + speed < 1000) return false;
    return static_cast<int64_t>(MonsterSpeed(m)) >= 3 * static_cast<int64_t>(speed);
}

// Non-zero keeps the disguise and ends the turn while the hero is not adjacent. Otherwise the
// mimic drops it and goes on at once; replan makes sure that its old waiting tactic does not
// survive.
int MimicRevealsItself(Monster* m) {
    if (m->attitude != kAttitudeAmbushing) return 0;
    if (!IsAdjacentToMonster(m, Player.pcx, Player.pcy)) return 1;
    if (IsMonsterVisible(m)) {
        PrintMessage("Suddenly %s attacks you!", MonsterNameIndefinite(m));
        RecordMonsterResistance(m, kDefenseMimic);
    }
    m->attitude = kAttitudeAggravated;
    m->flags |= kMonsterProvoked;
    m->goal = kGoalAttack;
    m->goalTarget = kTargetPlayer;
    m->goalTimer = -1;
    m->replan = 1;
    if (IsInView(m->x, m->y)) MarkSquare(m->x, m->y);
    return 0;
}

// ---- The turn ----

namespace {

void MovementStep(Monster* m, int tx, int ty, MonsterTurn& turn) {
    const bool confused = IsConfused(m);
    // Without a step to take, or when its senses fail, the monster staggers at random. A blinker
    // with its wits about it may ask to blink instead, a confused one only 1 time in 4.
    if (tx < 0 || ty < 0 || IsStunned(m) || (IsBlindMonster(m) && Random(3) != 0) || confused) {
        RandomMonsterStep(m, tx, ty);
        if (MonsterHasSpecialAttack(m, kAttackBlinks) && m->tactic != kTacticWander && WitRoll(m) &&
            (!confused || OneIn(4)))
            turn.blinkRequested = true;
    }
    MoveMonster(m, tx, ty, turn);
}

// Takes the target's square in tx, ty and leaves there the next step towards it. Attack passes a
// square it has already looked up, so the confusion roll is not made twice. With neither sight nor
// trail of the hero it leaves -1, which MovementStep turns into a random step.
void Approach(Monster* m, int& tx, int& ty, MonsterTurn& turn) {
    const int32_t target = m->tacticTarget;
    if (tx < 0 || ty < 0) GetTargetPosition(m, target, tx, ty, true);
    if (tx < 0 || ty < 0) return;
    if (MonsterHasMindFlag(m, kMindTrack100) && target == kTargetPlayer) {
        int sx = -1, sy = -1;
        if (PathStepTowardsPlayer(m, m->x, m->y, sx, sy)) {
            tx = sx;
            ty = sy;
            return;
        }
    }
    if ((target == kTargetPlayer && MonsterSeesPlayer(m)) || target == kTargetSquare || target >= 0) {
        MonsterStepTowards(m, tx, ty);
    } else if (target == kTargetPlayer && FollowsPlayerTrail(m)) {
        StepInDirection(m->x, m->y, tx, ty, PlayerDirectionAt(m->x, m->y));
    } else {
        tx = ty = -1;
        if (MonsterHasSpecialAttack(m, kAttackBlinks) && target == kTargetPlayer && WitRoll(m))
            turn.blinkRequested = true;
    }
}

// The ranged means of an attacker whose target is not next to it; true when
// one of them spent the action.
bool RangedAttack(Monster* m, int tx, int ty) {
    // The means are tried in the order breath, missiles, summons. TwiceOneIn gives each of the
    // first two a chance of 19 in 100 when k is 10; a missile that was not shot leaves summoning
    // open.
    const int k = MonsterSpecialChance(m);
    if (MonsterHasSpecialAttack(m, kAttackBreath) && TwiceOneIn(k) && WitRoll(m) && TargetInMonsterRange(m) &&
        HasLineToTarget(m) && IsDirectPathClear(m->x, m->y, tx, ty)) {
        MonsterBreathes(m, MonsterAttackDirection(m));
        return true;
    }
    if (MonsterHasSpecialAttack(m, kAttackMissiles) && !(m->flags & kMonsterNoMissiles) && TwiceOneIn(k) &&
        IsInMonsterRange(m, tx, ty) && WitRoll(m) && HasMissileLine(m) && MonsterShootsMissile(m))
        return true;
    if (MonsterHasSpecialAttack(m, kAttackSummons) && !(m->flags & kMonsterExhaustedSummoner) &&
        (!(m->flags & kMonsterSummoned) || OneIn(40))) {
        const int die = MonsterTypeParameterB(m);
        const bool called = die >= 1 && (RollDice("1d%d", die) == 1 || RollDice("1d%d", die) == 1);
        if (called && (MonsterSeesTarget(m) || (WitRoll(m) && OneIn(50))) && MonsterCount() < MaxMonstersOnLevel() &&
            !IsStunned(m)) {
            SummonSupport(m, m->x, m->y);
            return true;
        }
    }
    return false;
}

// Returns non-zero when the action ended the turn at once.
int Attack(Monster* m, MonsterTurn& turn) {
    int tx = -1, ty = -1;
    GetTargetPosition(m, m->tacticTarget, tx, ty, true);
    const bool own = tx == m->x && ty == m->y;
    // Even next to its target, a stunned monster strikes only 1 time in 8 and a blind one 1 in 4.
    // Otherwise it goes on to the ranged means and then to a step.
    if (tx >= 0 && !own && IsAdjacentToMonster(m, tx, ty) && !(IsStunned(m) && Random(8) != 0) &&
        !(IsBlindMonster(m) && Random(4) != 0)) {
        // A spell that answers 0 has not ended the turn, so the blow still follows.
        if (OneIn(6)) {
            const int r = CastMonsterSpell(m, m->tacticTarget);
            if (r != 0) return r;
        }
        // A stunned attacker may have been given a random square, so whatever monster stands there
        // takes the blow.
        if (MonsterAt(tx, ty)) {
            MonsterAttacksMonster(m->x, m->y, tx, ty);
        } else if (tx == Player.pcx && ty == Player.pcy && MonsterSeesPlayer(m)) {
            MonsterAttacksPlayer(m->x, m->y);
        } else if (IsMonsterVisible(m)) {
            if (!MonsterSeesPlayer(m)) {
                if (OneIn(4)) PrintMessage("%s seems to be looking for someone or something.", MonsterNameCapitalised(m));
            } else if (OneIn(2)) {
                PrintMessage("%s seems disoriented.", MonsterNameCapitalised(m));
            }
        }
        return 0;
    }
    if (tx >= 0 && RangedAttack(m, tx, ty)) return 0;
    Approach(m, tx, ty, turn);
    MovementStep(m, tx, ty, turn);
    return 0;
}

void Flee(Monster* m, MonsterTurn& turn) {
    int tx = -1, ty = -1;
    if (m->type == kMonsterChaosGod && IsMonsterVisible(m) && OneIn(12)) turn.blinkRequested = true;
    else UpdateFlightGoal(m, tx, ty, turn);
    MovementStep(m, tx, ty, turn);
}

int TacticAction(Monster* m, MonsterTurn& turn) {
    // Confusion overrides every tactic, so a confused monster does not reach Attack or Flee.
    // Waiting has no case below and simply does nothing.
    if (IsConfused(m)) {
        MovementStep(m, -1, -1, turn);
        return 0;
    }
    switch (m->tactic) {
        case kTacticWander: MovementStep(m, -1, -1, turn); return 0;
        case kTacticAttack: return Attack(m, turn);
        case kTacticApproach: {
            int tx = -1, ty = -1;
            Approach(m, tx, ty, turn);
            MovementStep(m, tx, ty, turn);
            return 0;
        }
        case kTacticFlee: Flee(m, turn); return 0;
        default: return 0;
    }
}

bool IsVortex(int32_t type) { return type >= kMonsterFireVortex && type <= kMonsterAcidVortex; }

}  // namespace

int ExecuteMonsterTurn(Monster* m) {
    if (Player.GameStatusFlags != 0 && m->hitPoints > 0) {
        // The maximum is set to the doubled current value, not doubled itself: 30 of 40 becomes 60
        // of 60.
        const int32_t doubled = static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(m->hitPoints), INT32_MAX));
        m->hitPoints = m->maxHitPoints = doubled;
    }
    if (!(m->flags2 & kMonster2SeenByPlayer) && IsMonsterVisible(m)) m->flags2 |= kMonster2SeenByPlayer;

    const int32_t id = m->id;
    const int startX = m->x, startY = m->y;
    MonsterTurn turn;
    if (IsVortex(m->type) && !IsMonsterVisible(m) && !IsDeaf() &&
        SkillCheckAgainst(kSkillListening, 20 * DistanceFromPc(m->x, m->y)))
        VortexHeard() = 1;

    // Paid before any early return, so that a monster which loses its turn still pays for it.
    AddMonsterEnergy(m, -1000);
    // Rolled once for the whole turn, so that KeepsCurrentTactic and ChooseMonsterTactic measure
    // the urge to flee against the same number.
    turn.fleeRoll = 1 + Random(100);
    turn.thinkRoll = 1 + Random(100);

    // The record may already be freed when this is non-zero, so m must not be read before
    // returning.
    if (const int r = UpdateMonsterStatus(m)) return r;
    if (const int r = MonsterBreeds(m)) return r;
    if (MonsterSpecialDefense(m, kDefenseMimic))
        if (const int r = MimicRevealsItself(m)) return r;

    if ((m->attitude == kAttitudeAmbushing || m->attitude == kAttitudePeaceful) && MonsterSeesPlayer(m) &&
        (!(m->flags & kMonsterPitInhabitant) || IsClearLine(m->x, m->y, Player.pcx, Player.pcy)))
        MonsterNoticesPlayer(m->x, m->y, m);
    TownsfolkBehaviour(m);
    if (!KeepsCurrentTactic(m, turn)) ChooseMonsterTactic(m, turn);

    m->replan = 0;
    // The timers run down after the choice, so a tactic chosen with a timer of 1 serves this turn
    // and has run out by the next. Timers of -1 are left alone. Clearing replan first would have
    // hidden it from the planning above.
    if (m->tacticTimer > 0) --m->tacticTimer;
    if (m->goalTimer > 0) --m->goalTimer;
    if (const int r = TacticAction(m, turn)) return r;

    if (turn.viewChanged) {
        UpdateFieldOfView();
        if (!IsInvisible() || PlayerSeesInvisible()) MarkPlayerSquare();
    }
    // The action may have killed or removed the monster (a trap, a door, a
    // level edge): it is looked up again by its id.
    m = FindMonsterById(id);
    if (m == nullptr) return 0;
    // The note of a wound lasts until the monster has acted once, so the next wound can be noted
    // again. A turn that ended early leaves it standing.
    m->woundNoted = 0;
    if (m->x == startX && m->y == startY) {
        m->previousX = m->previousY = -1;
    } else {
        m->previousX = startX;
        m->previousY = startY;
    }
    // The missile hit has barred flight for this turn; from the next one the monster may flee
    // again.
    m->flags &= ~kMonsterHitByMissile;
    FreeFromWeb(m);
    return 0;
}

}  // namespace varn
