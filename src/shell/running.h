// Running, resting and continuous search: command repeats and what ends them.
#pragma once

namespace varn {

// Whether the repeated command n (64-72 walking, 84 continuous search) may
// start; a refusal says why and clears Player.ActionTookTime. Returns 1 when allowed.
int CheckCanRun(int n);

// The run's own checks inside a step; may turn the step around a corner
// (changing x, y, d and the current command) or refuse it. Returns 0 when the
// step is refused.
int RunStepChecks(int& x, int& y, int& d);

}  // namespace varn
