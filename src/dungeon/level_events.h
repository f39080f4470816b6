// Vegetation, level arrival messages and level events.
#pragma once

namespace varn {

// Bushes and living trees on a new level.
void PlantVegetation();

// The feeling of a level after arriving on it and at the start of play.
void ShowLevelFeeling();

// Magic used on the living forest's level sets its trees against the one who
// used it (wands, spells and balls call it after they act).
void AngerLivingTrees();

// Once per turn: the bushes and living trees of the level grow and spread.
void GrowVegetation();

}  // namespace varn
