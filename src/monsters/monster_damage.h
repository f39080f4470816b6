// Damage, death and kill credit of monsters: physical and elemental harm with
// protection, immunities and vulnerabilities; death with corpse, drops, gold
// and its consequences for quests and the level; petrification; the credit of
// a kill to the player; and the alarm of guarded monsters.
#pragma once

#include <cstdint>

#include "core/source.h"
#include "monsters/monsters.h"
#include "player/conditions.h"

namespace varn {

// Every harm to a monster names its source. A monster's harm is laid to that
// monster: the hurt and their fellows turn on it. Nobody's harm (poison or
// bleeding nobody caused, the heat of the level) raises no alarm. Every other
// harm, the hero's and that of the level's traps, pools, features and loose
// items, is laid to the hero: the hurt and the alarms turn on him.
constexpr bool LaidToHero(Source source) { return !source.IsMonster() && source.kind != SourceKind::Nobody; }

// Set around the kill credit of a monster sacrificed at an altar: experience
// and score are divided by 20.
int32_t& SacrificeKillActive();

// What a death leaves of the body besides the type's chance of a corpse.
enum class Corpse : uint8_t {
    ByChance,
    Certain,   // any type that can leave a corpse leaves one (a hunter's missile)
    Poisoned,  // the corpse is poisoned 3 times in 4 (a death by poison)
};

// The damage operations return true when the monster died. No monster on the
// square is an internal error.
bool DamageMonsterAt(int x, int y, int damage, Source source, Corpse corpse = Corpse::ByChance);
// The whole amount lands: the monster's PV is added first.
bool DamageMonsterIgnoringPV(int x, int y, int damage, Source source, Corpse corpse = Corpse::ByChance);
// Element 0 fire, 1-3 water and others (no resistances), 4 electricity, 5 acid, 6 cold.
bool ElementalDamageMonsterAt(int x, int y, Element element, int damage, Source source);
bool ElementalDamageMonsterIgnoringPV(int x, int y, Element element, int damage, Source source);

// The monster on the square dies of the source's harm; nobody is credited by
// this alone.
void KillMonsterAt(int x, int y, Source source, Corpse corpse = Corpse::ByChance);
// A monster killed by another monster (a companion's kill counts its specials);
// no killer is the hero.
void KillMonsterByEffect(const Monster* killer, int x, int y);
// The monster turns into a statue by the source's harm; its death is not counted.
void PetrifyMonsterAt(int x, int y, Source source);

// Credits the player with the kill of the monster (the record or a copy of it
// taken before its death): experience, score, counters, alignment, quests.
void PlayerKillsMonster(const Monster* m);
int32_t MonsterExperienceValue(const Monster* m);
int32_t MonsterKillExperience(const Monster* m);
int32_t MonsterKillExperienceAt(int x, int y);

// Consequences of particular deaths: at every death and petrification by the
// source's harm, and when the player (byPlayer) or his companion killed the
// monster.
void MonsterDeathSideEffects(const Monster* m, Source source);
void MonsterDeathSpecials(const Monster* m, bool byPlayer);
// A guarded monster was attacked by the source (or died on a guarded level):
// its guards and fellows turn on the attacker.
void MonsterAttackedAlarm(const Monster* m, Source source);

// The alignment reward for sparing or harming a monster that deserved it.
void AlignmentForHarmingMonster(const Monster* m, bool strong);
void CountPlayerKill(int32_t type);

}  // namespace varn
