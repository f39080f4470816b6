// Firing and throwing: the launcher and missile rules, and the to-hit and
// damage of missiles.
#pragma once

namespace varn {

struct Item;

// Whether the readied missiles can be shot or thrown; the range goes to
// `range`. With firing set the conditions of the moment count too; with quiet
// set nothing is said of a refusal.
bool GetMissileRange(int firing, int& range, int quiet);
// Launcher may be none (thrown).
int PlayerMissileToHit(const Item* launcher, const Item* missile);
int PlayerMissileDamageBonus(const Item* launcher, const Item* missile);

}  // namespace varn
