// The invariants the world must keep whenever the game waits for a key: the
// level's squares hold known tiles and features, the monster map, the speed
// list and the follower slots agree, the item lists are
// well formed and share no node or item, the hero stands on the map, and his
// numbers are within their ranges.
//
// The soak test checks them after every key; other tests may call them after
// anything that changes the world. Each group is one function in
// world_invariants.cpp, listed in WorldInvariantFaults: a component that keeps
// a new structure adds its group there.
#pragma once

#include <string>
#include <vector>

namespace varn::test {

// One line per broken invariant ("monsters: ..."); empty when the world is sound.
// Between the pieces of a level change (while a level is built, read or
// written) the world is not whole; check it before or after.
std::vector<std::string> WorldInvariantFaults();

// The groups, each adding its faults.
void CheckLevelInvariants(std::vector<std::string>& faults);
void CheckMonsterInvariants(std::vector<std::string>& faults);
void CheckItemInvariants(std::vector<std::string>& faults);
void CheckHeroInvariants(std::vector<std::string>& faults);
// What monster behaviour leaves between two keys: plans and attitudes within
// their codes, a square target on the map, and the switches of one damage or
// one notice back at rest.
void CheckBehaviourInvariants(std::vector<std::string>& faults);

}  // namespace varn::test
