#include "monsters/breeding.h"

namespace varn {

// Not built yet: breeders and their climate; a tick passes without them.
void LevelClimateEffects() {}

}  // namespace varn
