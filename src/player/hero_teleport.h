// Teleporting the player to another square of the level.
#pragma once

namespace varn {

// The player is carried off to another square of the level.
void TeleportPlayer();

}  // namespace varn
