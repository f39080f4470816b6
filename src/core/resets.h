// The resets of the game's state. Every component that keeps state in globals
// owns one reset that puts them back as a new program finds them, and
// registers it here once, with a constant of its own source:
//
//     const ResetRegistration kSightReset{ResetStage::kLevel, "sight", ResetSight};
//
// ResetEveryComponent runs them all (the tests between cases, so that no case
// sees what another left behind); a component's own set-up may still call its
// reset by name. The terminal and the way the program ends are not game state:
// the program opens and closes them, and so does a test's screen fixture.
#pragma once

#include <string>
#include <vector>

namespace varn {

// The stages run in this order; within a stage, the resets run by name.
enum class ResetStage {
    kMonsters,  // first: a monster that goes may still drop what it carries or be told of
    kItems,     // the floor, the body and the pack, and what is known of the kinds
    kPlayer,    // the hero's record and what belongs to him
    kLevel,     // the level's builders, sight, features and encounters
    kShell,     // the command loop, the status rows, the files of a game
    kCore,      // last: messages, printing, configuration, keys and random numbers
};

class ResetRegistration {
public:
    // Only ever for a constant at namespace scope: the registry holds the name.
    ResetRegistration(ResetStage stage, const char* name, void (*reset)()) noexcept;
};

// Every registered reset, stage by stage.
void ResetEveryComponent();

// The names of the registered resets in the order they run.
std::vector<std::string> RegisteredResetNames();

}  // namespace varn
