#include "monsters/monster_inventory.h"

#include <cstdint>

#include "core/checksum_io.h"
#include "core/fatal.h"

namespace varn {

// Not built yet: monsters carry nothing.
void InitializeMonsterInventories() {}

void DoneMonsterInventories() {}

// Not built yet: no monster carries anything, so the record holds only its
// count of 0 and level files keep their layout once inventories exist.
void SaveMonsterInventories(std::FILE* file) {
    if (!WriteUInt32LE(file, 0)) FatalError("Could not save the monster inventory count.");
}

// Not built yet: reading inventories; a level file written by this program
// holds none, so any other count means the file is damaged.
void RestoreMonsterInventories(std::FILE* file) {
    uint32_t count = 0;
    if (!ReadUInt32LE(file, count)) FatalError("Could not restore the monster inventory count.");
    if (count != 0) FatalError("Could not restore the monster inventory index %d.", 0);
}

void ResetMonsterInventories() {}

bool HasMonsterInventory(const Monster* m) { return m != nullptr && m->inventoryIndex != -1; }

// Not built yet: monsters carry nothing, so there is no list place to free;
// the hook is only cleared.
void DeleteMonsterInventory(Monster* m) {
    if (m != nullptr) m->inventoryIndex = -1;
}

}  // namespace varn
