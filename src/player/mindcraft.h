// Mindcraft: the mental powers of the Mindcrafter.
#pragma once

namespace varn {

// New character: a Mindcrafter controls his teleports; both continuous powers off.
void ResetMentalPowers();

}  // namespace varn
