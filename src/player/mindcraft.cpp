#include "player/mindcraft.h"

#include "player/conditions.h"
#include "player/player.h"

namespace varn {

void ResetMentalPowers() {
    if (Player.pcc == kMindcrafter) GrantIntrinsic(kTeleportControl);
    Player.MentalPowerWords[0] = 0;
    Player.MentalPowerWords[1] = 0;
}

// The first word of the mental powers is the shield, the second regeneration.
bool MentalShieldActive() { return Player.MentalPowerWords[0] != 0; }

// Not built yet: the continuous powers cost nothing while they run.
void MentalPowersUpkeep() {}

}  // namespace varn
