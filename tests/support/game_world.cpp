/*
 * Brings the globals that tests share back to a known state; where a seed is given it goes in
 * last, so no reset can undo it.
 */
#include "support/game_world.h"

#include "core/checksum_io.h"
#include "core/random.h"
#include "core/resets.h"
#include "shell/save_file.h"
#include "shell/startup.h"

namespace varn::test {

void ResetGameWorld(int32_t seed) {
    ResetEveryComponent();
    SeedRandomState(seed);
}

void Reseed(int32_t seed) {
    ResetRandomIndices();
    SeedRandomState(seed);
}

void ResetRunFlags() {
    ResetChecksumState();
    ResetStartupFlags();
    EndLevelChange();
}

}  // namespace varn::test
