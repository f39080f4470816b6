// Monster inventories: the body-part slots and further items of each monster.
#pragma once

#include <cstdio>

#include "monsters/monsters.h"

namespace varn {

// Allocates the list of monster inventories; the finisher frees them all.
void InitializeMonsterInventories();
void DoneMonsterInventories();

// The monster inventories of the current level in a level file.
void SaveMonsterInventories(RecordStream& out);
void RestoreMonsterInventories(RecordStream& in);
void ResetMonsterInventories();

// Whether the monster has an inventory; freeing it with its items.
bool HasMonsterInventory(const Monster* m);
void DeleteMonsterInventory(Monster* m);

struct Monster;
// The monster's carried items fall on the square (at its death).
void DropMonsterInventory(Monster* m, int x, int y);
// The monster picks up what lies on its square; true when that spent its move.
bool MonsterPicksUpItems(Monster* m);
// Bits of the monster's inventory flag word, and whether it uses what it carries.
bool MonsterHasItemFlag(const Monster* m, int flag);
bool MonsterUsesStuff(Monster* m);

}  // namespace varn
