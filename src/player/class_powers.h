// The class powers: what every class gains at the levels 6, 12, 18, 25, 32,
// 40 and 50, their screen and their effects.
#pragma once

namespace varn {

// The announcement of the class's new power at a level-up.
void LevelUpClassMessages();
// What a Bard and a Healer gain at each level.
void BardLevelUpGains();
void HealerLevelUpGains();

}  // namespace varn
