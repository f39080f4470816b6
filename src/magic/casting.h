// Casting spells: the cast command, the price of a casting in power points
// (or in life when they run short) and in memory, and the effects of the 47
// spells. Books and wands that cast enter at PayAndCastSpell; class powers
// that work as spells call CastSpellEffect directly.
#pragma once

#include <cstdint>

namespace varn {

// The cast command: the hero must be able to speak and concentrate; he picks
// a known spell from the spell menu.
void CastCommand();

// Pays for the spell and casts it. Cast from an item the price is tripled and
// no memory is lost; with mayAsk 0 the hero is never asked to pay with his
// life and pays what power points he has.
void PayAndCastSpell(int32_t spell, bool fromItem, bool mayAsk);

// The effect of a paid spell; a successful casting trains the spell. A spell
// number outside the table is an internal error.
void CastSpellEffect(int32_t spell, int32_t paidCost);

}  // namespace varn
