// What the player perceives of monsters and what monsters perceive of him and
// of each other; how an ambushing or peaceful monster notices the player; how
// noise and violence spread (waking, rousing, enraging); moving a monster from
// square to square with its side effects, and teleporting monsters.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

// While 1, noticing allows a stealth check (off while everyone notices).
extern int32_t StealthCheckActive;
// Set by the callers around a teleport: a monster spell, a wand or a trap.
extern int32_t TeleportBySpell;
extern int32_t TeleportByWandOrTrap;

// The player sees the monster: its square in view and lit or torch-lit, and it
// is no invisible monster he cannot see.
bool IsMonsterVisible(const Monster* m);
// The player sees invisible things.
bool PlayerSeesInvisible();

// How far the monster perceives, in the doubled unit of Distance.
int MonsterPerceptionRange(const Monster* m);
bool MonsterSeesPlayer(const Monster* m);
// The straight line from the monster to the square is open to it and, unless
// it sees in the dark, lit.
bool MonsterHasPathTowards(const Monster* m, int x, int y);
bool MonsterSeesMonster(const Monster* m, const Monster* other);
// The monster perceives its tactic target.
bool MonsterSeesTarget(const Monster* m);
// Friendly: peaceful, standard or friendly, and not after the player.
bool IsMonsterFriendly(const Monster* m);
bool IsMonsterHostile(const Monster* m);

void MonsterNoticesPlayer(int x, int y, Monster* m);
void AllMonstersNoticePlayer();

// Ambushing monsters on the 5 x 5 squares around (x, y) are provoked.
void WakeMonstersNear(int x, int y);
// The creature at (x, y) (the player or a monster) raised an alarm or was attacked.
void SoundAlarmAt(int x, int y);
void WakeAmbushers();
void MonsterRousesLevel(Monster* m);
void EnrageMonstersOnLevel();
void EnrageMonstersOfType(int32_t type);
void SetMonsterTarget(Monster* m, const Monster* other);
// Goal and tactic attack on the target code (a monster id or the player) without end.
void RouseMonsterAgainst(Monster* m, int32_t target);
// Aggravated, provoked and planning afresh.
void ProvokeMonster(Monster* m);

// Moves the monster from its square to another with the side effects.
void RelocateMonster(int fromX, int fromY, int toX, int toY, Monster* m);
// A random square for a teleport from (x, y); the origin itself when none fits.
void RandomTeleportTarget(int x, int y, int& tx, int& ty);
// How many random squares a teleport draws before it looks in map order.
constexpr int kTeleportTries = 10000;
void TeleportMonsterAt(int x, int y);

}  // namespace varn
