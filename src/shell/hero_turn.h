// The player's turn: the redraw of each pass, the per-turn hook after a command
// that took time, the cursor, death with life saving, and the loop of lasting
// activities.
#pragma once

#include <cstdint>

namespace varn {

// Set while PassTurnsInterruptibly lets turns pass (monster attacks read it).
extern int32_t ActivityTurnsRunning;
// The death message was printed for the current death.
extern int32_t DeathAnnounced;
// The current death cannot be averted (cave-in, sacrifice).
extern int32_t DeathUnavoidable;

// A menu that closed without giving the screen back still covers the game
// view: its text goes (the message rows stay while a message waits in them)
// and the map and status rows are drawn whole. Nothing when the view is shown.
void UncoverGameViewAfterMenu();
void RedrawForTurn();
void RunTurnAfterAction();
void PlaceCursorForTurn();
void DescribeSquareContents();
// Death and life saving; called first by FinishHeroAction.
void CheckHeroDeath();
// Lets count turns pass for an activity; asks `question` when interrupted.
void PassTurnsInterruptibly(int32_t count, const char* question);
void ShopRestockTick();

// Puts this component's globals back to their start values (tests).
void ResetHeroTurnState();

}  // namespace varn
