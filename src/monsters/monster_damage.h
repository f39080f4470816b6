// Damage, death and kill credit of monsters: physical and elemental harm with
// protection, immunities and vulnerabilities; death with corpse, drops, gold
// and its consequences for quests and the level; petrification; the credit of
// a kill to the player; and the alarm of guarded monsters.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"
#include "player/conditions.h"

namespace varn {

// Who does the current damage (DamageSourceMonster): a monster's id (ids start
// at 1), the player, or nobody at all (poison or bleeding nobody caused). The
// callers set it around a damage call; a hurt monster turns on the source.
constexpr int32_t kDamageByPlayer = 0;
constexpr int32_t kDamageByNobody = -1;
int32_t& DamageSourceMonster();
bool DamageSourceIsMonster();

// Switches read at a death, each set by its caller only around one kill: any
// type that can leave a corpse leaves one (a missile kill), and the corpse is
// poisoned 3 times in 4 (a death by poison).
extern int32_t ForceCorpse;
extern int32_t CorpsePoisoned;
// Set around the kill credit of a monster sacrificed at an altar: experience
// and score are divided by 20.
int32_t& SacrificeKillActive();

// The damage operations return true when the monster died. No monster on the
// square is an internal error.
bool DamageMonsterAt(int x, int y, int damage);
// The whole amount lands: the monster's PV is added first.
bool DamageMonsterIgnoringPV(int x, int y, int damage);
// Element 0 fire, 1-3 water and others (no resistances), 4 electricity, 5 acid, 6 cold.
bool ElementalDamageMonsterAt(int x, int y, Element element, int damage);
bool ElementalDamageMonsterIgnoringPV(int x, int y, Element element, int damage);

// The monster on the square dies; nobody is credited by this alone.
void KillMonsterAt(int x, int y);
// A monster killed by another monster (a companion's kill counts its specials).
void KillMonsterByEffect(const Monster* killer, int x, int y);
// The monster turns into a statue; its death is not counted.
void PetrifyMonsterAt(int x, int y);

// Credits the player with the kill of the monster (the record or a copy of it
// taken before its death): experience, score, counters, alignment, quests.
void PlayerKillsMonster(const Monster* m);
int32_t MonsterExperienceValue(const Monster* m);
int32_t MonsterKillExperience(const Monster* m);
int32_t MonsterKillExperienceAt(int x, int y);

// Consequences of particular deaths: at every death and petrification, and
// when the player (byPlayer) or his companion killed the monster.
void MonsterDeathSideEffects(const Monster* m);
void MonsterDeathSpecials(const Monster* m, bool byPlayer);
// A guarded monster was attacked (or died on a guarded level): its guards and
// fellows turn on the attacker.
void MonsterAttackedAlarm(const Monster* m);

// The alignment reward for sparing or harming a monster that deserved it.
void AlignmentForHarmingMonster(const Monster* m, bool strong);
void CountPlayerKill(int32_t type);

}  // namespace varn
