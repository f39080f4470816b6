// The monsters' side of close combat: a monster's whole attacking turn
// against the player next to it, its to-hit roll against his DV with the
// shields' part, the blow through his PV with criticals, theft, armour
// piercing and the touch effects of its type, the damage to worn armour and
// disarming; a monster fighting another; and the vortices that burst.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// Set by MonsterMeleeHits when only the shields turned the blow.
extern int32_t ShieldBlocked;

// The monster at (x, y) takes its attacking turn against the player.
void MonsterAttacksPlayer(int x, int y);
// The to-hit roll of a monster's blow against the player; true is a hit.
bool MonsterMeleeHits(Monster* m);

// The monster at (x, y) fights the one at (x2, y2); the roll of one blow.
void MonsterAttacksMonster(int x, int y, int x2, int y2);
bool MonsterHitsMonster(int x, int y, int x2, int y2);

// The item touches: a worn item rusts, or is destroyed.
void MonsterRustsEquipment(const Monster* m);
void MonsterDestroysEquipment(const Monster* m);

// An exploding vortex bursts and dies; false for every other monster.
bool MonsterExplodes(Monster* m);

// An undead monster holds back its touches from a necromancer.
bool UndeadSparesNecromancer(const Monster* m);

// Blows that cut deeper than this into a hero of more hit points than the
// floor below never leave him with less than 1 (a critical alone).
constexpr int kMercyDamage = 25;
constexpr int kMercyHitPoints = 15;

}  // namespace varn
