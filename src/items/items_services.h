// What the items need from the game above them. Each is a thin call into its
// owner in the shell.
#pragma once

#include <cstdint>

namespace varn {

// The hero's turn: lets count turns pass for an activity (changing armour);
// asks `question` when something interrupts it.
void SpendActivityTurns(int32_t count, const char* question);

}  // namespace varn
