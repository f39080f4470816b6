#include "player/corruptions.h"

#include "player/player.h"

namespace varn {

bool HasCorruption(int k) {
    if (k < 0 || k > 31) return false;
    return (static_cast<uint32_t>(Player.pcp) >> k) & 1u;
}

// Not built yet: the corruption tables; nothing to prepare for now.
void InitializeChaosPowers() {}

}  // namespace varn
