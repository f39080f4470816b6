// A monster's own turn: its conditions, the notice of the player, the choice
// of goal and tactic, and its action by the tactic. Here also the grades read
// from the type's mind bits (intelligence, tracking, critical wound level)
// that many decisions roll against.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// What lives only during one monster's turn, passed down its steps: the two
// rolls drawn at its start, and what one step leaves for a later one.
struct MonsterTurn {
    int32_t fleeRoll = 0;   // 1..100: it considers fleeing at most the square of its intelligence in 100
    int32_t thinkRoll = 0;  // 1..100: at most its intelligence, it weighs traps and edges in its flight
    bool viewChanged = false;      // a door in the player's view changed: his view is updated after the action
    bool blinkRequested = false;   // it chose to blink away instead of its step
    bool summonRequested = false;  // a fleeing summoner chose to call for help
};

// Runs one turn of the monster, which holds at least 1000 energy (only the
// clock calls it). The record may be gone afterwards: callers keep its id.
// Returns 0, or the non-zero result of the step that ended the turn early.
int ExecuteMonsterTurn(Monster* m);

// Percent grades of the type's mind bits.
int MonsterIntelligence(const Monster* m);
int MonsterTrackingSkill(const Monster* m);
int MonsterCriticalWoundLevel(const Monster* m);
// 1 + Random(100) <= the monster's intelligence.
bool WitRoll(const Monster* m);

void ChooseMonsterTactic(Monster* m, const MonsterTurn& turn);
bool KeepsCurrentTactic(Monster* m, const MonsterTurn& turn);
bool GoalStillValid(const Monster* m);
bool GoalTargetValid(const Monster* m, int kind, int32_t target, int32_t timer);
// The next goal by the attitude. True when a special goal set the tactic with
// it, so that no other tactic is chosen.
bool PlanMonsterGoal(Monster* m);
// The errands of particular monsters at peace (keepers, elders, guards, the
// arena master, village folk): none, a goal, or a goal with its tactic.
enum class SpecialGoal { None, Goal, GoalAndTactic };
SpecialGoal PlanSpecialGoal(Monster* m);
bool ShouldMonsterFlee(const Monster* m, const MonsterTurn& turn);
bool CanHitAndRun(const Monster* m);
// Called by every code that hurts a monster: it may notice that it is badly
// hurt, which its next tactic weighs.
void NoteCriticalWound(Monster* m);

// The square of a target code, (-1, -1) when it is none or gone; a confused
// (or, 1 in 2, a stunned) monster gets a random neighbour when confusable.
void GetTargetPosition(const Monster* m, int32_t target, int& x, int& y, bool confusable);
bool IsAdjacentToMonster(const Monster* m, int x, int y);
bool FollowsPlayerTrail(const Monster* m);
int MimicRevealsItself(Monster* m);

// Some village and town folk shun a crowned chaotic hero in their sight.
bool VillagerStaysQuiet(const Monster* m);

}  // namespace varn
