// The lasting work of tools: digging with a pick-axe, felling a tree with the
// woodcutter's axe, and building a bridge section from a log. Each passes its
// turns as a lasting activity; an interrupted one leaves the tool, the log
// and the map as they were.
#pragma once

#include "items/items.h"

namespace varn {

// Digs into the square in a direction the player is asked for, or down on
// the hero's own: rock breaks into floor, ice and bridges give way to the
// water beneath, bare ground becomes a pit. A cancelled direction takes no
// time; a monster there is never attacked.
void DigWithPickAxe(Item* pick);
// After a dig that failed its Mining check the tool may break (a rusty one
// far sooner); an artifact never does.
void MaybeBreakDiggingTool(Item* tool);
// On a tree the hero may fell it for a log; otherwise (or when he would
// rather) he builds a bridge section from his best log and lays it over the
// water next to him. `slot` is where the axe was used from (16 the backpack).
void ChopTreeOrBuildBridge(Item* axe, int slot);

}  // namespace varn
