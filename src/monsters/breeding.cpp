#include "monsters/breeding.h"

namespace varn {

// Not built yet: breeders and their climate; a tick passes without them.
void LevelClimateEffects() {}

// Not built yet: breeding; nobody multiplies and the turn goes on.
int MonsterBreeds(Monster*) { return 0; }

}  // namespace varn
