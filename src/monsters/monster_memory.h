// The monster memory: what the player has learned of each monster type.
#pragma once

#include "core/record_codec.h"

namespace varn {

// Resets the records of every monster type.
void InitializeMonsterMemory();
void DoneMonsterMemory();

// The saved game's monster-memory record: the count of monster types, then
// 112 bytes per type. A count above this game's types ends the program with
// the version message.
void SaveMonsterMemory(RecordStream& out);
void RestoreMonsterMemory(RecordStream& in);

struct Monster;
// What the player learns by watching a monster: its speed, its form, and
// special attacks or defences it showed.
void RecordMonsterSpeed(const Monster* m, int speed);
void RememberMonsterForm(const Monster* m);
void RecordMonsterResistance(const Monster* m, unsigned bit);
void RecordMonsterAttackFlag(const Monster* m, unsigned bit);

// Shows the recall page of the monster: what the player knows of its type.
void RecallMonster(const Monster* m);

// What a kill and a resistance taught: the type's maximum hit points, the
// experience its kill gave, and a resistance the type turned out not to have.
void RecordMonsterHitPoints(const Monster* m, int maxHitPoints);
void RecordMonsterKillExperience(const Monster* m, int experience);
void ForgetMonsterResistance(const Monster* m, unsigned bit);

// Whether the player has met the type; the recall page of a type (gender and
// id -1 for the type in general); the page of a person named by the text, or
// of the player himself, with 1 when a page was shown.
bool IsMonsterKnown(int type);
void ShowMonsterRecall(int type, int gender, int id);
int ShowPersonRecall(const char* text);

// What a fight taught: the type's DV and PV, the damage of one of its blows,
// and how many attacks it made in one turn.
void RecordMonsterDV(const Monster* m, int dv);
void RecordMonsterPV(const Monster* m, int pv);
void RecordMonsterDamage(const Monster* m, int damage);
void RecordMonsterAttacks(const Monster* m, int count);

}  // namespace varn
