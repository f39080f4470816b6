// The player's side of close combat: the attack with one or two hands when he
// walks into a monster, the single blow with its to-hit roll, criticals,
// damage through the monster's PV and its side effects, and the kick; and the
// small rules several fights share (the to-hit dice, slaying weapons, the
// thief's stun, companions joining a fight, touches that harm the toucher).
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

struct Item;

// The player declined to attack a non-hostile monster: the second blow is off.
extern int32_t AttackRefused;
// The power-blow request of a class power, held for all blows of one attack.
extern int32_t PowerBlowActive;
// How often the player has attacked his own companions in this game.
extern int32_t CompanionAttackCount;

// The player attacks the monster at (x, y) with one or two blows and pays for them.
void PlayerMeleeAttack(int x, int y);
// One blow of the hand in AttackingHand; the caller sets the hand and pays.
void MeleeAttackMonster(int x, int y);
// One kick at the monster at (x, y).
void KickMonster(int x, int y);

// The to-hit rolls of the blow and the kick; true is a hit.
bool PlayerMeleeHits(Monster* m);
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

// The monster is after the player: its tactic or its goal is to attack him.
bool MonsterHuntsPlayer(const Monster* m);
// Its goal is to attack the player.
bool MonsterPursuesPlayer(const Monster* m);

}  // namespace varn
