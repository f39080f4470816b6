// The hero's burden and speed follow from most of what he is and carries,
// and are asked for many times each turn (the clock, the monsters' blows,
// the status rows) while their inputs rarely change. Each is worked out
// again only when one of its inputs differs from those it was last worked
// out from; the inputs are compared, never trusted to announce a change, so
// no path that changes them (an item worn, cursed, rusted or used up, a
// drained attribute, a condition, a level gained, a game loaded) can leave
// a stale value behind.
#pragma once

namespace varn {

// BurdenState (conditions.h) and PlayerSpeed (derived.h) are defined here
// and return the kept values.

// True when the kept values are those that working them out from scratch
// gives now; a value not kept yet agrees.
bool HeroValuesAgree();

}  // namespace varn
