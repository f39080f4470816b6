// The command loop: one pass per command, turning a key sequence into a command
// number and that number into its handler, and letting game time pass after
// every command that used it.
#pragma once

#include <cstdint>

#include "player/player.h"
#include "core/command_table.h"

namespace varn {

// The index of a command in the dispatch: 0..108, or UnboundCommand (keys bound
// to nothing) and NoRepeatCommand (a declined quit), which match no command.
using CommandNumber = int32_t;

// Whether a command used time, whether one repeats and how the game ended
// travel in the player record (ActionTookTime, CommandRepeatActive,
// GameEndCode), so that a saved game keeps them.

extern CommandNumber CurrentCommand;     // the command being executed
extern int32_t CommandRepeatCount;       // passes the current command has repeated
extern int32_t AwaitingCommand;          // the loop waits for the keys of the next command
extern int32_t RepeatTurnFree;           // this repetition skips the game clock
extern int32_t ForceViewUpdate;          // recompute sight at the next redraw
extern int32_t DescribeSquareOnRestore;  // first redraw describes the player's square
extern int32_t DescribeSquareOnNewGame;

// Runs the game from its first view to its end (Player.GameEndCode set).
void PlayGame();

// One pass of the loop PlayGame repeats: redraw, let time pass, read and run
// one command.
void RunCommandPass();

// After a command that took time: death check, then the move counters.
void FinishHeroAction();

// On the endless-dungeon level its danger follows the player's experience.
void UpdateLevelDangerByExperience();

// Ends a repeated search or wait when it reaches its limit.
void HandleCommandRepeat();

// What one command is beyond its key row in core: its handler, and the rules
// the dispatch keeps around it.
struct CommandFlags {
    bool refusedInWilderness = false;  // on the wilderness map it is refused for free
    bool free = false;                 // it never takes time
    bool updatesView = false;          // sight is recomputed at the next redraw
};
using CommandHandler = void (*)(CommandNumber command);
struct CommandRow {
    CommandNumber command;
    CommandHandler handler;
    CommandFlags flags;
};
// One row per command number, in number order, so a number finds its row at once.
extern const CommandRow CommandRows[CommandCount];

// Calls the handler of one command number, with the wilderness refusal, the
// free-command rule and the view update that the command has. Any number
// outside 0..108 says that the keys typed are no command and takes no time.
void DispatchCommand(CommandNumber command);

// Puts the loop's own globals back to their start values (tests).
void ResetCommandLoopState();

}  // namespace varn
