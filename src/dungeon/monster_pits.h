// Monster pits: a plain room of a new level packed with sleeping monsters of
// one theme around their leader, which wake together when one of them
// notices the hero.
#pragma once

#include <cstdint>

namespace varn {

// Possibly makes the new level's one pit.
void CreatePit();
// The first pit of the level wakes and is heard.
void AnnouncePit();

// The pit type for a depth and the player's draws (what CreatePit decides in
// its third step), for a given level depth.
int ChoosePitType(int depth);
// The sound of a waking pit, nullptr for the pit that never announces itself.
const char* PitSound(int pitType);

// How rare a pit is, how its members are mixed and spaced.
constexpr int kPitChance = 5;
constexpr int kPitRarerMemberChance = 5;
constexpr int kPitEmptySquareChance = 12;
constexpr int kPitClosedDoorChance = 4;  // a pit door is closed 3 times in this, else trapped
constexpr int kRandomPitChance = 4;
constexpr int kMimicPitChance = 20;
constexpr int kMimicPitFromDepth = 10;
// The leaders that change with the depth and the hero's level.
constexpr int kRatPitChieftainDepth = 1;
constexpr int kKoboldPitChieftainBelowDepth = 4;
constexpr int kMimicPitLordFromLevel = 25;

}  // namespace varn
