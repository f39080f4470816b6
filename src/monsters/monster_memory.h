// The monster memory: what the player has learned of each monster type.
#pragma once

namespace varn {

// Resets the records of every monster type.
void InitializeMonsterMemory();
void DoneMonsterMemory();

}  // namespace varn
