#include "player/crafting.h"

#include "core/print.h"
#include "player/player.h"

namespace varn {

// Not built yet: cooking; the hero finds nothing to cook and no time passes.
void CookFood(Item*) {
    PrintYouMessage("find nothing that you could cook.");
    Player.ActionTookTime = 0;
}

// Not built yet: fletching; the hero has no wood to work and no time passes.
int FletchMissiles(Item*) {
    PrintYouMessage("have no wood fit for missiles.");
    Player.ActionTookTime = 0;
    return 0;
}

}  // namespace varn
