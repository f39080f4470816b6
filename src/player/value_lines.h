// The lines of the player's combat values: the melee values of each hand, the
// kick and the missiles, as the value commands print them in the message rows
// and the character screen and the weapon-skill log show them. Numbers stand
// between colour switches, which the message rows leave out.
#pragma once

#include <string>

namespace varn {

struct Item;

// Command WST: the melee values of the hands.
void ShowMeleeValues();
// Both hands' lines; empty where a hand does not strike. The attack's globals
// (hand, two-weapon modifier) are as before when it returns.
void DescribeMeleeValues(std::string& right, std::string& left);
// One hand's line under its label; empty when the hand does not strike.
void FormatMeleeValues(const char* label, int hand, std::string& out);

// Command KST and its line.
void ShowKickValues();
void FormatKickValues(std::string& out);

// Command DMS and its line; quiet 1 says nothing when nothing can be shot.
void ShowMissileValues();
void DescribeMissileValues(std::string& out, int quiet);
// The damage of a missile from a launcher (none: thrown): dice, divisor, bonus.
std::string FormatMissileDamage(const Item* launcher, const Item* missile);

}  // namespace varn
