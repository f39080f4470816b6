// Religion: gods, altars, prayer and sacrifice.
#pragma once

namespace varn {

// Zeroes the prayer request counters.
void InitializeReligion();
void DoneReligion();

}  // namespace varn
