/*
 * Sets down the monsters and items that level builders ask for and tests the squares they want. A
 * monster passed to SetDownMonster ends up on the map or is deleted, so a caller may go on only
 * with the pointer it returns. Unfit types, squares or null pointers are passed over quietly.
 */
#include "dungeon/inhabitants.h"

#include <cstring>

#include "core/helpers.h"
#include "monsters/monster_conditions.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"

namespace varn {

bool CanStandOn(const Monster* m, int x, int y) {
    return IsOnMap(x, y) && !MonsterAt(x, y) && CanMonsterEnter(m, x, y);
}

Monster* SetDownMonster(Monster* m, int x, int y, int32_t attitude) {
    if (m == nullptr) return nullptr;
    if (!IsOnMap(x, y) || MonsterAt(x, y)) {
        DeleteMonster(&m);
        return nullptr;
    }
    m->attitude = attitude;
    SetMonsterMapAt(x, y, m);
    return m;
}

Monster* NewMonsterAt(int32_t type, int x, int y, int32_t attitude) {
    // The square is tested before CreateMonster, so no monster is made only to be deleted again.
    if (!IsValidMonsterType(type) || !IsOnMap(x, y) || MonsterAt(x, y)) return nullptr;
    return SetDownMonster(CreateMonster(type), x, y, attitude);
}

void NameInhabitant(Monster* m, const char* name) {
    if (m == nullptr || name == nullptr) return;
    // The buffer is cleared and at most its size less one is copied, so a long name is cut and
    // still ends in a zero.
    std::memset(m->personalName, 0, sizeof m->personalName);
    std::strncpy(m->personalName, name, sizeof m->personalName - 1);
    SetMonsterFlag(m, kMonsterNamed);
}

void StrengthenInhabitant(Monster* m, int32_t hitPoints) {
    if (m == nullptr) return;
    // Both sums stop at the limit of the type and do not wrap.
    m->hitPoints = SaturatingAdd(m->hitPoints, hitPoints);
    m->maxHitPoints = SaturatingAdd(m->maxHitPoints, hitPoints);
}

void LayItem(int32_t type, int x, int y) {
    if (type < 0 || type >= NUM_ITEM_TYPES || !IsOnMap(x, y)) return;
    PlaceItemAt(x, y, CreatePlacedItem(type));
}

bool IsCorridorOrRoomFloor(int x, int y) {
    const int t = TileAt(x, y);
    return IsOnMap(x, y) && (t == kTileCorridor || t == kTileRoomFloor);
}

bool IsFeaturelessPassable(int x, int y) { return IsPassable(x, y) && !HasFeature(x, y); }

}  // namespace varn
