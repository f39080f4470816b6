#include "dungeon/level_events.h"

namespace varn {

// Not built yet: no level gives a feeling.
void ShowLevelFeeling() {}

// Not built yet: the living forest's trees; they keep to themselves whatever
// magic is used near them.
void AngerLivingTrees() {}

// Not built yet: vegetation; a new level grows no bushes.
void PlantVegetation() {}

// Not built yet: vegetation; the bushes stay as they were laid out.
void GrowVegetation() {}

}  // namespace varn
