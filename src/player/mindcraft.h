// Mindcraft: the mental powers of the Mindcrafter.
#pragma once

namespace varn {

// New character: a Mindcrafter controls his teleports; both continuous powers off.
void ResetMentalPowers();

// The continuous mental shield is up: it adds to the DV and the PV.
bool MentalShieldActive();
// Per turn: what the continuous mental powers cost.
void MentalPowersUpkeep();

}  // namespace varn
