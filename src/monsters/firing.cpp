#include "monsters/firing.h"

namespace varn {

// Not built yet: the launcher and missile rules; nothing can be shot yet, so
// no missile values are shown.
bool GetMissileRange(int, int& range, int) {
    range = 0;
    return false;
}
int PlayerMissileToHit(const Item*, const Item*) { return 0; }
int PlayerMissileDamageBonus(const Item*, const Item*) { return 0; }

}  // namespace varn
