#include "magic/digging.h"

#include "core/print.h"
#include "player/player.h"

namespace varn {

// Not built yet: digging; the pick-axe finds nothing it can dig and no time passes.
void DigWithPickAxe(Item*) {
    PrintYouMessage("find nothing here that you could dig.");
    Player.ActionTookTime = 0;
}

// Not built yet: a failed dig never breaks the tool.
void MaybeBreakDiggingTool(Item*) {}

// Not built yet: felling trees and building bridges; the axe finds no work.
void ChopTreeOrBuildBridge(Item*, int) {
    PrintYouMessage("see no tree to fell and no water to bridge.");
    Player.ActionTookTime = 0;
}

}  // namespace varn
