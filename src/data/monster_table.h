// The built-in rows of the monster-type table, kept in four files of 104 rows so
// that each stays a readable size. Use MonsterTypeRow (monsters/monster_types.h)
// rather than these arrays. The parts are constinit: a row that needed code at
// start-up would not compile.
#pragma once

#include "core/game_colors.h"
#include "monsters/monster_types.h"

namespace varn {

constexpr int32_t kMonsterTablePartRows = 104;
static_assert(4 * kMonsterTablePartRows == NUM_MONSTER_TYPES);

extern const MonsterType MonsterTablePart0[kMonsterTablePartRows];  // types 0..103
extern const MonsterType MonsterTablePart1[kMonsterTablePartRows];  // types 104..207
extern const MonsterType MonsterTablePart2[kMonsterTablePartRows];  // types 208..311
extern const MonsterType MonsterTablePart3[kMonsterTablePartRows];  // types 312..415

}  // namespace varn
