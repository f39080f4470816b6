// A monster's own turn: its conditions, the notice of the player, the choice
// of goal and tactic, and its action by the tactic. Here also the grades read
// from the type's mind bits (intelligence, tracking, critical wound level)
// that many decisions roll against.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// Values that live only during one monster's turn: the two rolls drawn at
// its start, a door in the player's view changed, the monster chose to blink
// away, a fleeing summoner chose to call for help, and the goal planner set
// the tactic with the goal.
extern int32_t FleeRoll;
extern int32_t ThinkRoll;
extern int32_t ViewChanged;
extern int32_t BlinkRequested;
extern int32_t SummonRequested;
extern int32_t SpecialGoalSet;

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

void ChooseMonsterTactic(Monster* m);
bool KeepsCurrentTactic(Monster* m);
bool GoalStillValid(const Monster* m);
bool GoalTargetValid(const Monster* m, int kind, int32_t target, int32_t timer);
void PlanMonsterGoal(Monster* m);
bool PlanSpecialGoal(Monster* m);
bool ShouldMonsterFlee(const Monster* m);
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
