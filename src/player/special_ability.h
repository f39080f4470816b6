// The special ability (spitting acid) and teleporting the player.
#pragma once

namespace varn {

// The player is carried off to another square of the level.
void TeleportPlayer();

}  // namespace varn
