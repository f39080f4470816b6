#include "monsters/monster_perception.h"

#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"

namespace varn {

bool PlayerSeesInvisible() { return HasProperty(kSeeInvisible); }

// Not built yet: the perception rules (detection, telepathy, noticing); only
// plain sight counts.
bool IsMonsterVisible(const Monster* m) {
    if (m == nullptr || !IsOnMap(m->x, m->y)) return false;
    if (IsBlind() || !IsInView(m->x, m->y)) return false;
    if (!IsLit(m->x, m->y) && !IsTorchLit(m->x, m->y)) return false;
    const bool invisible = m->invisibleTimer != 0 || m->type == kMonsterInvisibleStalker;
    if (invisible && m->outlineTimer == 0 && !PlayerSeesInvisible()) return false;
    return true;
}

}  // namespace varn
