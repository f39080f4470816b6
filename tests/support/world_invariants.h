// The invariants the world must keep whenever the game waits for a key: the
// level's squares hold known tiles and features, the monster map, the speed
// list and the follower slots agree, the item lists are well formed and share
// no node or item, the hero stands on the map, and his numbers are within
// their ranges.
//
// The soak test checks them after every key; other tests may call them after
// anything that changes the world. Each group is one function in
// world_invariants.cpp, listed in StructureInvariantFaults (when it holds at
// every key) or WorldInvariantFaults (between commands): a component that
// keeps a new structure adds its group there.
#pragma once

#include <string>
#include <vector>

namespace varn::test {

// One line per broken invariant ("monsters: ..."); empty when the world is
// sound. All of them hold between two commands.
std::vector<std::string> WorldInvariantFaults();
// Those that hold at every key the game reads, inside a command too (its
// menus, questions and "(more)"): the level's, the monsters' and the items'.
// The hero's wait until he is placed on a level he is changing to, and the
// behaviour switches until a monster's turn is over. While a level is built,
// read or written none need hold.
std::vector<std::string> StructureInvariantFaults();

// The groups, each adding its faults.
void CheckLevelInvariants(std::vector<std::string>& faults);
void CheckMonsterInvariants(std::vector<std::string>& faults);
void CheckItemInvariants(std::vector<std::string>& faults);
void CheckHeroInvariants(std::vector<std::string>& faults);
// What monster behaviour leaves between two commands: no monster listed
// without hit points and no copy of one listed, plans and attitudes within
// their codes, a square target on the map, and the switches of one damage or
// one notice back at rest.
void CheckBehaviourInvariants(std::vector<std::string>& faults);
// What a fight keeps at every key: no copy of a monster on the map, weapon
// skills within their levels and marks, the blow's globals in range.
void CheckCombatInvariants(std::vector<std::string>& faults);
// What the special places keep: at most one pit on a level, of a known
// theme; an arena fight only on the arena's level; the casino's totals never
// below nothing; no pool beside an altar, a forge or bushes.
void CheckPlaceInvariants(std::vector<std::string>& faults);
// What living and growing keep: the corruption points in their range, the
// order a permutation with its last two places fixed and every corruption the
// points give held; the level, the satiation and its states, the burden
// state, the skill values and the upkeep's countdowns within their bounds;
// no lasting activity left running.
void CheckGrowthInvariants(std::vector<std::string>& faults);
// What the hero knows of spells: every book's looks its own (the tome types
// a permutation), the name order a permutation with its places as inverse,
// memory, effectivity and marks within their ranges, the flags 0 or 1.
void CheckSpellInvariants(std::vector<std::string>& faults);
// What a reading leaves behind: no casting from a book under way and no
// element waiting to strike the pack.
void CheckReadingInvariants(std::vector<std::string>& faults);

}  // namespace varn::test
