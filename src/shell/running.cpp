#include "shell/running.h"

namespace varn {

// Not built yet: the refusals (monsters in view, blindness, confusion...).
// Every repeat is allowed; the repeated command itself decides what happens.
int CheckCanRun(int) { return 1; }

// Not built yet: the run's corner and stop checks; every step goes ahead.
int RunStepChecks(int&, int&, int&) { return 1; }

}  // namespace varn
