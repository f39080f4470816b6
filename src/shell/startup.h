// Start-up, command line and shut-down, and the globals the whole program reads.
#pragma once

#include <cstdint>
#include <string>

namespace varn {

extern int32_t QuitCode;           // 0 play, 1 nothing chosen / no saved game, 2 quit chosen
extern int32_t GameRestored;       // 1 when the game came from a saved game
extern int32_t GameRunning;        // set once PlayGame's set-up is done
extern int32_t StartupIncomplete;  // 1 until the keymap is initialised
extern int32_t ScreenHeight;       // rows used by the game (25..127)
extern int32_t ScreenWidth;        // columns used by the game (77..127)
extern std::string ConfigurationFileName;  // file named by -c
extern int32_t UseConfigurationFile;       // cleared by -n
extern int32_t MonochromeMode;             // set by -m
extern int32_t UseStandardKeymap;          // set by -k

// The program's entry; returns the exit status.
int VarnMain(int argc, char** argv);

}  // namespace varn
