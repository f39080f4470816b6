// The lines of the player's combat values: the melee values of each hand, the
// kick and the missiles, as the value commands print them in the message rows
// and the character screen and the weapon-skill log show them. Numbers stand
// between colour switches, which the message rows leave out.
#pragma once

#include <string>

namespace varn {

struct Blow;
struct Item;

// Command WST: the melee values of the hands.
void ShowMeleeValues();
// Both hands' lines for the next attack; empty where a hand does not strike.
void DescribeMeleeValues(std::string& right, std::string& left);
// The line of the blow's hand under its label; empty when the hand does not strike.
void FormatMeleeValues(const char* label, const Blow& blow, std::string& out);

// Command KST and its line.
void ShowKickValues();
void FormatKickValues(std::string& out);

// Command DMS and its line; quiet 1 says nothing when nothing can be shot.
void ShowMissileValues();
void DescribeMissileValues(std::string& out, int quiet);
// The damage of a missile from a launcher (none: thrown): dice, divisor, bonus.
std::string FormatMissileDamage(const Item* launcher, const Item* missile);

}  // namespace varn
