// Casting spells: paying a spell's power points and casting it.
#pragma once

#include <cstdint>

namespace varn {

// Pays for the spell and casts it. Cast from an item (a book, a wand) it
// costs three times as much and wears down no memory; mayAsk lets the hero
// pay what his power points lack with his life.
void PayAndCastSpell(int32_t spell, bool fromItem, bool mayAsk);

}  // namespace varn
