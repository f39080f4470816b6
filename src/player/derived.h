// Values computed from the player record whenever they are needed: speed,
// sight, carrying capacity, counts for the score, and small queries.
#pragma once

#include <cstdint>

namespace varn {

int PlayerSpeed();
// The same worked out from scratch, where PlayerSpeed keeps it while its inputs stay.
int WorkOutPlayerSpeed();
int HeatSpeedModifier();
const char* SpeedWord(int speed);
int MonkMovementCost();
int SightRange();
int32_t CarryingCapacity();
int StrengthCapacity(int strength);  // the Strength part of the capacity
int TotalExplorationScore();
int TotalKills();
int CountVisitedLevels();
int PlayerBodyWeight(int metric);
int ShopTheftChance();
int SpecialAttributeModifier(int i);
bool PlayerHasMoved();

// Fate weighed once: luck from items and conditions plus worn rings of luck,
// against a roll of 1-100.
bool LuckyRoll();
// No worn item gives protection.
bool WearsNothing();
// The gold in the backpack, 0 when there is none.
int32_t CarriedGold();

// A neighbour of the player for a monster or an item to go to. The first free
// floor square in a shuffled order (blocked 0); failing that the first square
// that only a monster blocks (blocked 1); failing that x = y = -1, blocked 1.
void FindFreeNeighbour(int& x, int& y, int& blocked);
// The same search when only a free floor square will do; false when none.
bool FindFreeNeighbour(int& x, int& y);
// A passable neighbour in a shuffled order; all three -1 when there is none.
void FindPassableNeighbour(int& x, int& y, int& direction);

// Per turn: sight through walls that a corruption gives now and then.
void SensesUpkeep();
// Per turn: what the player hears of unseen movement and of wind.
void AmbientSquareMessages();

}  // namespace varn
