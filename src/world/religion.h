// Religion: gods, altars, prayer and sacrifice.
#pragma once

#include <cstdint>

#include "core/record_codec.h"

namespace varn {

// Zeroes the prayer request counters.
void InitializeReligion();
void DoneReligion();

// The saved game's record of the prayer request counters: their count, then
// one int32 each. A count above this game's counters ends the program with
// the version message.
void SaveReligion(RecordStream& out);
void RestoreReligion(RecordStream& in);

// The alignment value of an altar: below the first bound its god is
// chaotic, from the second on lawful, neutral in between.
constexpr int32_t kAltarChaoticBelow = -999;
constexpr int32_t kAltarLawfulFrom = 1000;
constexpr int32_t kAltarValueSpread = 2000;

// The alignment band (0 chaotic, 1 neutral, 2 lawful) of the level's altar.
int AltarAlignment();
// A random altar value, -kAltarValueSpread to kAltarValueSpread.
int32_t RandomAltarValue();
// On the dwarven town: the temple room with its altar and its priest;
// elsewhere nothing.
void CreateTempleAltar();

// The player's standing with his god, 0 and up.
int PietyLevel();

// The name of the god of an alignment band (0 chaotic, 1 neutral, 2 lawful)
// of the player's race, and of the player's own god (that of his band).
const char* DeityName(int band);
const char* PlayerDeityName();

// How often the player asked the gods for help, and whether he ever did.
int TotalPrayerRequests();
bool AnyPrayerRequests();
struct Item;
// A god of another alignment reacts to an item dropped on his altar; true when
// the item is consumed (the caller then deletes it).
bool DropOnAltarReaction(Item* item);

// A kick against the altar at (x, y).
void KickAltar(int x, int y);

// The name of the god of the level's altar.
const char* AltarDeityName();
// The player's own god reacts to his present standing.
void OwnGodReaction();
// The god of a band reacts to the player's standing with him; `fortunately`
// turns an indifferent god's reaction to the better.
void DivineReaction(int band, bool fortunately);
// Per turn: piety slowly sinks toward its floors.
void DecayPiety();

}  // namespace varn
