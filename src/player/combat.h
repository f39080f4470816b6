// The player's side of close combat: the attack with one or two hands when he
// walks into a monster, the single blow with its to-hit roll, criticals,
// damage through the monster's PV and its side effects, and the kick; and the
// small rules several fights share (the to-hit dice, slaying weapons, the
// thief's stun, companions joining a fight, touches that harm the toucher).
#pragma once

#include <cstdint>

#include "monsters/monsters.h"
#include "player/combat_values.h"

namespace varn {

struct Item;

// How often the player has attacked his own companions in this game.
extern int32_t CompanionAttackCount;

// The player attacks the monster at (x, y) with one or two blows and pays for
// them. Returns the attack as its last blow left it.
Blow PlayerMeleeAttack(int x, int y);
// One blow of the blow's hand; the caller pays. The blow is marked refused
// when the player declines to strike.
void MeleeAttackMonster(int x, int y, Blow& blow);
// One kick at the monster at (x, y).
void KickMonster(int x, int y);

// The to-hit rolls of the blow and the kick; true is a hit.
bool PlayerMeleeHits(Monster* m, const Blow& blow);
bool PlayerKickHits(int x, int y);

bool WeaponSlaysMonster(const Item* item, const Monster* m);
// The player turns on a monster that did not attack him (a blow, a kick, a
// shot): his alignment pays, the monster turns hostile and its guards with
// it. False when the player did not survive it.
bool ProvokeNonHostile(Monster* m);
int ThiefStunChance(const Monster* m);
int NecromancerUndeadChance();

// The player's companions near (x, y) turn on the monster standing there.
void CompanionsJoinAttack(int x, int y);
// Touching a monster of bad luck may cost the toucher his fortune.
void TouchingBringsBadLuck(const Monster* m);
// The slime or stare of the monster at (x, y) may paralyse the player.
void MonsterGazeParalyses(int x, int y, const Monster* m);
// The open-ended sum of the paralysing touch: 1 + Random(chance) rolled again
// while a roll equals the chance, at most kMaxGazeRolls times (a chance of 1
// would otherwise roll its 1 for ever).
constexpr int kMaxGazeRolls = 40;
int64_t GazeParalysisRoll(int chance);

// The two-weapon to-hit modifier of an attack with both hands; 0 with one.
int TwoWeaponModifierNow();
// The blow of the hand in the next attack, as it stands before the attack
// begins: the attack's two-weapon modifier, no sneak attack, no power blow.
// The lines and messages that show the hero's melee values ask for it.
Blow NextAttackBlow(int hand);
// The right hand strikes an attack's first blow: it holds no shield, and it
// is not empty beside a left hand that fights while the hero has no claws.
// Otherwise the left hand strikes first.
bool RightHandStrikes();

// The monster is after the player: its tactic or its goal is to attack him.
bool MonsterHuntsPlayer(const Monster* m);
// Its goal is to attack the player.
bool MonsterPursuesPlayer(const Monster* m);

}  // namespace varn
