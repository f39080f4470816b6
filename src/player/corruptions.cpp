#include "player/corruptions.h"

#include "core/logging.h"
#include "player/player.h"

namespace varn {

bool HasCorruption(int k) {
    if (k < 0 || k > 31) return false;
    return (static_cast<uint32_t>(Player.pcp) >> k) & 1u;
}

// Not built yet: the corruption tables; nothing to prepare for now.
void InitializeChaosPowers() {}

// Not built yet: the names of the corruptions; a corrupted hero's log says
// they are missing.
void LogCorruptions() {
    if (Player.pcp == 0) return;
    LogText("Corruptions: the corruptions of chaos are not described yet.");
}

// Not built yet: corruptions from accumulated points; the points are only counted.
void AddCorruptionPoints(int n) {
    if (n > 0) Player.pcs = Player.pcs > INT32_MAX - n ? INT32_MAX : Player.pcs + n;
}

}  // namespace varn
