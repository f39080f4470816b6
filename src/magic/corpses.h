// Corpses: what eating one does to the hero, by the monster type it came from.
// Every type whose corpses exist has one row of the corpse table, naming the
// effect its meat has; types that share an effect share its function.
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

// What the monster was to a hero who might eat it: the kin some heroes refuse.
enum class CorpseKin : uint8_t {
    None,
    Hurthling,     // a black hurthling: a hurthling's own kind, even an enemy
    Dwarf,         // no dwarf eats his kin
    Orc,           // nor any orc
    Doppelganger,  // only a troll eats a shape-changer, or one starving
    HeroDouble,    // nobody but a troll eats himself
};

// The monster type has a row of the corpse table (types outside 0..415, from
// a damaged file, have none).
bool CorpseHasBody(int32_t type);
// Who the monster of a corpse was; None for a type without a row.
CorpseKin CorpseKinOf(int32_t type);
// What of the corpse is not eaten turns to stone in the stomach.
bool CorpseTurnsToStone(int32_t type);

// The hero has eaten the corpse (its `special` is the monster type): its
// effect, then what every corpse does. 1 when it fed him, 0 when the meal
// was worthless. A type without a row is an internal error.
int EatCorpse(Item* corpse);

}  // namespace varn
