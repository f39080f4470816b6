#include "shell/hero_turn.h"

#include "shell/curses_layer.h"

namespace varn {

int32_t ActivityTurnsRunning = 0;
int32_t DeathAnnounced = 0;
int32_t DeathUnavoidable = 0;

void RedrawForTurn() {}
void RunTurnAfterAction() {}
void PlaceCursorForTurn() { RefreshScreen(); }
void DescribeSquareContents() {}
void CheckHeroDeath() {}
void PassTurnsInterruptibly(int32_t, const char*) {}
void ShopRestockTick() {}
void ResetHeroTurnState() {
    ActivityTurnsRunning = 0;
    DeathAnnounced = 0;
    DeathUnavoidable = 0;
}

}  // namespace varn
