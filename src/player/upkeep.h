// The per-turn upkeep of the player: everything that happens to him, the level
// and the carried items in one turn that took time, in its fixed order, and
// the move counters with their timed events.
#pragma once

#include <cstdint>

namespace varn {

// On the overland map one turn stands for many rounds of the timers.
constexpr int kOverlandRounds = 30;

// Program state, not saved: the bleeding the status rows last showed, whether
// the very-hungry warning stopped the player already, and the burden state
// last announced.
extern int32_t LastBleedingAmount;
extern int32_t VeryHungryWarned;
extern int32_t LastBurdenState;

// The rounds of one turn on the current level: 30 on the overland map, else 1.
int UpkeepRounds();

// Advances the move counters by n; after an action that took time also the
// timed events of a move (gifts, the water being, teleportitis).
void AfterPlayerMove(int n);

// Once per turn that took time: the hive and plants of the level, the items,
// corruption from the level, the sights and sounds, skill training, powers and
// senses, the player's conditions, and the shop's purse.
void EndOfTurnUpkeep();

// The player's own part of the turn; returns early when he dies.
void UpdatePlayerConditions();

// The rotting of items near the player and the per-turn effects of carried
// items; nothing while a lasting activity passes its turns.
void UpdateItemsPerTurn();

// The nutrition the worn items cost and the corruption of worn items of chaos.
void WornItemsUpkeep();

// The sights and sounds of the current level, once per turn.
void AmbientLevelMessages();

// Puts the program state above back to its start values (start-up, tests).
void ResetUpkeepState();

}  // namespace varn
