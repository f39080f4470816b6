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

}  // namespace varn
