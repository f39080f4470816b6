// The monsters and items that builders lay into a level: made, put on a
// square that suits them, given their names. Every search for a square is
// bounded and then falls back on a scan, so a crowded level never hangs the
// build; a monster without a square is not made at all.
#pragma once

#include <cstdint>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"

namespace varn {

struct Item;

// Whether a monster may stand on the square: on the map, a tile it can enter,
// no other monster there.
bool CanStandOn(const Monster* m, int x, int y);

// Puts a monster just made on (x, y) with the attitude; when the square is off
// the map or taken the monster is deleted and nullptr returned.
Monster* SetDownMonster(Monster* m, int x, int y, int32_t attitude);
// A new monster of the type on (x, y), as SetDownMonster.
Monster* NewMonsterAt(int32_t type, int x, int y, int32_t attitude);

// A square of the whole map, drawn as (Random(W), Random(H)), on which the
// monster may stand and `fits` holds; false when none does.
template <class Fits>
bool FindStandingSquare(const Monster* m, Fits fits, int& x, int& y) {
    struct Context {
        const Monster* m;
        Fits* fits;
    } context{m, &fits};
    return FindRandomSquare(
        0, 0, MapWidth() - 1, MapHeight() - 1,
        [](int sx, int sy, void* c) {
            Context* k = static_cast<Context*>(c);
            return CanStandOn(k->m, sx, sy) && (*k->fits)(sx, sy);
        },
        &context, x, y);
}

// A new monster of the type (made first, since where it may stand depends on
// it) on a random square of the map where `fits` holds; nullptr, and no
// monster, when there is none.
template <class Fits>
Monster* NewMonsterWhere(int32_t type, int32_t attitude, Fits fits) {
    Monster* m = CreateMonster(type);
    if (m == nullptr) return nullptr;
    int x = -1, y = -1;
    if (!FindStandingSquare(m, fits, x, y)) {
        DeleteMonster(&m);
        return nullptr;
    }
    return SetDownMonster(m, x, y, attitude);
}

// A random square of the whole map where `fits` holds.
template <class Fits>
bool FindSquareWhere(Fits fits, int& x, int& y) {
    return FindRandomSquare(
        0, 0, MapWidth() - 1, MapHeight() - 1,
        [](int sx, int sy, void* c) { return (*static_cast<Fits*>(c))(sx, sy); }, &fits, x, y);
}
template <class Fits>
bool FindSquareIn(int x0, int y0, int x1, int y1, Fits fits, int& x, int& y) {
    return FindRandomSquare(
        x0, y0, x1, y1, [](int sx, int sy, void* c) { return (*static_cast<Fits*>(c))(sx, sy); }, &fits, x, y);
}

// The fixed personal name and the named flag.
void NameInhabitant(Monster* m, const char* name);
// Adds to the hit points and their maximum.
void StrengthenInhabitant(Monster* m, int32_t hitPoints);

// A placed item of the type on the square (nothing off the map). It may join
// a stack already there, so it is not handed back.
void LayItem(int32_t type, int x, int y);

// Squares the pieces of a level look for.
bool IsCorridorOrRoomFloor(int x, int y);
bool IsFeaturelessPassable(int x, int y);

}  // namespace varn
