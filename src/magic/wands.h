// Wands: the zap command, the charges a zap spends or wrests from an empty
// wand, the effect of each kind of wand, and the mana a corrupted hero draws
// out of them. Here too are the works of magic that spells and tools share
// with wands: digging through rock, knocking on the doors of a line, the
// earthquake and the blast of destruction.
#pragma once

#include <cstdint>

namespace varn {

struct Item;

// The zap command: a wand from a hand or from the backpack is zapped and goes
// back where it came from unless it was used up.
void ZapCommand();

// Spends a charge of the wand (one split off its stack, held by the caller)
// on its effect; true when the wand is used up and the caller deletes it.
// Fatal for a wand type without an effect.
bool ZapWand(Item* wand);

// Whether the wand fires: with a charge left, or with a last charge wrested
// from an empty wand by luck (which uses the wand up after the zap).
enum class WandCharge : uint8_t { None, Left, Wrested };
WandCharge WrestWandCharge(Item* wand);

// A hero corrupted into a mana battery empties a charged wand he handles into
// himself; anyone else leaves it be.
void AbsorbWandMana(Item* wand);

// Digs up to `squares` squares from the hero in the direction (DirectionSelf:
// a pit at his feet); true when a dug square was in view.
bool DigThroughRock(int direction, int squares);
// Knocks along the line: a blessed or uncursed knock opens locked and trapped
// doors, a cursed one locks open and closed doors. True when a door changed.
bool KnockDoorsInLine(int direction, int squares, int32_t status);
// The level shakes and its ceiling comes down here and there, by the wand's
// blessing (nullptr for a spell). A wand spends its charge here, and only on
// a level the earthquake shakes.
void CauseEarthquake(Item* wand);
// Everything within four squares of the hero is destroyed, and he pays for
// it with his body and spirit.
void DestructionBlast(Item* wand);

// The energy a hero of `powerPoints` puts into the wand of energy, from the
// text he typed: 1 to his power points, else 0 (nothing, not a plain number,
// no energy, more than he has, or more digits than any number).
int32_t ParseWandEnergy(const char* text, int32_t powerPoints);

}  // namespace varn
