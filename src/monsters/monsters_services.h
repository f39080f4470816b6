// What the monsters' and the fighting components need from the game above
// them. Each is a thin call into its owner in the shell.
#pragma once

namespace varn {

// The target screen for a shot of that range: the chosen square, or (-1, -1)
// when the player cancelled.
void ChooseMissileTarget(int& x, int& y, int range);
// The hero is moved onto the square by force (a slide on the ice), facing
// direction d.
void ForceHeroStep(int x, int y, int d);

}  // namespace varn
