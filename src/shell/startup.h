// Start-up, command line and shut-down, and the globals the whole program reads.
#pragma once

#include <cstdint>
#include <string>

namespace varn {

extern int32_t QuitCode;           // 0 play, 1 nothing chosen / no saved game, 2 quit chosen
extern int32_t GameRestored;       // 1 when the game came from a saved game
extern int32_t GameRunning;        // set once PlayGame's set-up is done
extern int32_t StartupIncomplete;  // 1 until the keymap is initialised

// The program's entry; returns the exit status (the quit code).
int VarnMain(int argc, char** argv);

// Reads the options; true when the game is to start, false when an
// informational option was present (its output has then been printed).
// A bad option ends the program through AbortExternalProblem.
bool ParseCommandLine(int argc, char** argv);

// Seeds the random numbers, installs the signal handlers, takes the real
// screen size and sets up the colours. A screen below 25x77 shows a notice
// until it is made larger; Q or Escape there ends the program with status 1
// and one line on standard error.
void CheckScreenSize();

// Clears the screen and draws the title banner; does not wait.
void ShowTitleScreen();

// The random-number test files: the distribution of 25,000,000 draws of
// 0..maxnum to "rngtest.txt", or a series of 1,000,000 draws to
// "rngstest.txt". A maxnum of 1 or less means 250001.
enum class RngTest { Distribution, Series };
void TestRng(RngTest test, int32_t maxnum);

// The four flags above back to their start values.
void ResetStartupFlags();
// Those, and what the command line sets: the screen size and colours, the
// configuration file and the keymap (tests).
void ResetStartupState();

}  // namespace varn
