#include "monsters/monster_inventory.h"

#include <cstdint>

#include "core/record_codec.h"

namespace varn {

// Not built yet: monsters carry nothing.
void InitializeMonsterInventories() {}

void DoneMonsterInventories() {}

namespace {

// Not built yet: reading inventories; a level file written by this program
// holds none, so any other count means the file is damaged.
constexpr FieldSpec kInventoryCount = ValueField<uint32_t>("monster inventory count").Range(0, 0);

}  // namespace

// Not built yet: no monster carries anything, so the record holds only its
// count of 0 and level files keep their layout once inventories exist.
void SaveMonsterInventories(RecordStream& out) { WriteValue(out, kInventoryCount, 0); }

void RestoreMonsterInventories(RecordStream& in) {
    uint32_t count = 0;
    ReadValue(in, kInventoryCount, count);
}

void ResetMonsterInventories() {}

bool HasMonsterInventory(const Monster* m) { return m != nullptr && m->inventoryIndex != -1; }

// Not built yet: monsters carry nothing, so there is no list place to free;
// the hook is only cleared.
void DeleteMonsterInventory(Monster* m) {
    if (m != nullptr) m->inventoryIndex = -1;
}

// Not built yet: monsters carry nothing, so nothing falls, is picked up or used.
void DropMonsterInventory(Monster*, int, int) {}
bool MonsterPicksUpItems(Monster*) { return false; }
bool MonsterHasItemFlag(const Monster*, int) { return false; }
bool MonsterUsesStuff(Monster*) { return false; }

}  // namespace varn
