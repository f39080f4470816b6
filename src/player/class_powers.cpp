#include "player/class_powers.h"

namespace varn {

// Not built yet: the class powers; a new level announces no power and brings
// the Bard and the Healer nothing beyond what every class gains.
void LevelUpClassMessages() {}
void BardLevelUpGains() {}
void HealerLevelUpGains() {}

}  // namespace varn
