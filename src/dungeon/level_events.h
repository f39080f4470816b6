// Vegetation, level arrival messages and level events.
#pragma once

#include "core/source.h"

namespace varn {

// Bushes on a new level: some ordinary levels and the huge cave grow them.
void PlantVegetation();
// Once a turn: now and then the bushes spread and die by their neighbours.
void GrowVegetation();
// One growth step of the bushes, whatever the turn: a square with three
// bushes around it grows one, a bush with fewer than two or more than three
// dies, one with three grows stronger; all squares change at once.
void GrowVegetationStep();
// A lit corridor or room floor square without a feature.
bool CanHoldVegetation(int x, int y);
bool IsVegetationAt(int x, int y);
int IsVegetationBit(int x, int y);

// The feeling of a level after arriving on it and at the start of play,
// and the note its building left.
void ShowLevelFeeling();
bool HasLevelMessage();
void ShowLevelMessage();

// Magic used on the living forest's level sets its trees against the monster
// that used it, or against the hero for any other source (wands, spells and
// balls call it after they act).
void AngerLivingTrees(Source source);

}  // namespace varn
