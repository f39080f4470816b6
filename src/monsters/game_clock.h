// The game clock: the energy every action costs and the turns of the monsters
// until the player may act again.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// Clock fields of the player record (saved with it). The scheduler words hold,
// in order, the fast and slow sums of the current action, the acted flag, the
// per-tick flags and the per-action values below.
int32_t& TickCounter();
int32_t& PlayerEnergy();
int32_t& PlayerHasActed();
int32_t& PlayerTickGranted();
int32_t& ActionSlowSum();
int32_t& ActionFastSum();
int32_t& WalkCarefullyActive();
int32_t& VaultDwellersSeen();
int32_t& ActingMonsterId();
int32_t& SplitsLeftThisAction();
int32_t& BirthsLeftThisAction();
int32_t& DangerSensed();
int32_t& NearestDangerDistance();
int32_t& VortexHeard();
int32_t& LawMessageShown();
int32_t& LibraryVisitTurns();
int32_t& LibrarySilence();

// Adds to the cost of the current action; 1000 is one normal action. A cost of
// 0 or less is ignored.
void AddActionCost(int32_t cost);
// What the current action costs when charged now.
int32_t CurrentActionCost();
// Charges the last action and lets the monsters act until the player's turn;
// returns the player's energy.
int32_t AdvanceTimeToPlayerTurn();
void PerActionUpkeep();
// Speed and energy of a target code (-1 the player, 0.. a monster id).
void GetTargetData(int32_t target, int32_t& speed, int32_t& energy);
void FreeFromWeb(Monster* m);
void StopRunningNearHostile(int32_t id);
// Adds energy to a monster without leaving its 16-bit field.
void AddMonsterEnergy(Monster* m, int32_t amount);

}  // namespace varn
