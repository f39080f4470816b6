// Firing and throwing: the fire command, the launcher and missile rules with
// the range they give, the to-hit and damage of missiles, the flight of the
// item with its falling force, and where the item ends: on the floor, back in
// the hero's hand, with a monster, or broken.
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

// The thrown item's base range: never below this.
constexpr int kMinThrownBaseRange = 2;
// A thrown stone flies no farther than this unless a third of its range is more.
constexpr int kStoneRangeCap = 3;
// The god's gift for the useless potion comes once per game (the player
// record keeps the mark).
int32_t& UselessPotionRewarded();

// The weapon skill that trains and counts when the item is thrown by hand.
int ThrownWeaponSkill(const Item* item);

// Whether the readied items can be shot or thrown, the range to `range`.
// With `firing` the conditions of the moment count too and a refusal takes no
// time; with `quiet` nothing is printed.
bool GetMissileRange(int firing, int& range, int quiet);

// What the readied missile is launched with: the readied launcher, or none
// (a throw by hand) when there is none or the missile is a potion.
const Item* LauncherForMissile(const Item* missile);

// The values of a shot; launcher nullptr is a throw by hand.
int PlayerMissileToHit(const Item* launcher, const Item* missile);
int PlayerMissileDamageBonus(const Item* launcher, const Item* missile);
int PlayerMissileDamage(const Item* launcher, const Item* missile);
bool PlayerMissileHits(const Item* launcher, const Item* missile, int x, int y);

// The force left in a missile on the given square of its flight, in percent
// of its damage: full on the first, falling by 100 / (range + 9) a square.
constexpr int kMinMissileForce = 10;
int MissileForce(int range, int squares);

// The flight of one item from the hero towards (targetX, targetY). The
// missile is a single item of quantity 1 that this takes over: it ends on the
// floor, in the missile slot, with a monster, or deleted.
void FlyMissile(const Item* launcher, Item* missile, int direction, int range, int targetX, int targetY);

// The fire command.
void FireMissile();

}  // namespace varn
