// Values computed from the player record whenever they are needed: speed,
// sight, carrying capacity, counts for the score, and small queries.
#pragma once

#include <cstdint>

namespace varn {

int PlayerSpeed();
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

// Messages of the player's square that come with time (sounds, smells).
void AmbientSquareMessages();
// A free passable neighbour of the player; false when there is none.
bool FindFreeNeighbour(int& x, int& y);
// A roll of luck; true when it succeeds.
bool LuckyRoll();

}  // namespace varn
