// Religion: gods, altars, prayer and sacrifice.
#pragma once

namespace varn {

// Zeroes the prayer request counters.
void InitializeReligion();
void DoneReligion();

// The alignment band (0 chaotic, 1 neutral, 2 lawful) of the level's altar.
int AltarAlignment();

}  // namespace varn
