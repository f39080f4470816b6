#include "player/hero_teleport.h"

#include "dungeon/arena.h"
#include "dungeon/level_map.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "player/player.h"
#include "core/helpers.h"

namespace varn {

namespace {

bool IsRandomTeleportTarget(int x, int y) {
    return IsPassable(x, y) && !(x == Player.pcx && y == Player.pcy) && !MonsterAt(x, y) && !IsArenaSquare(x, y) &&
           TileAt(x, y) != kTileMapEdge && TileAt(x, y) != kTileWater;
}

}  // namespace

// Not built yet: teleport control, the casino's shop and the allowance of the
// unreal level. The player is taken to a random free square, and stays where
// he is when the level has none.
void TeleportPlayer() {
    int tx = -1;
    int ty = -1;
    for (int k = 0; k < kTeleportTries && tx < 0; ++k) {
        const int x = Random(MapWidth());
        const int y = Random(MapHeight());
        if (IsRandomTeleportTarget(x, y)) {
            tx = x;
            ty = y;
        }
    }
    for (int x = 0; x < MapWidth() && tx < 0; ++x)
        for (int y = 0; y < MapHeight() && tx < 0; ++y)
            if (IsRandomTeleportTarget(x, y)) {
                tx = x;
                ty = y;
            }
    if (tx < 0) return;
    const int ox = Player.pcx;
    const int oy = Player.pcy;
    Player.pcx = tx;
    Player.pcy = ty;
    if (!IsLit(ox, oy)) MarkSquare(ox, oy);
    if (FeatureAt(tx, ty) != kFeaturePit) Player.InPit = 0;
    if (FeatureAt(tx, ty) != kFeatureWeb) Player.InWeb = 0;
    Player.RedoView = 1;
    MarkPlayerSquare();
    UpdateFieldOfView();
    AutoPickup();
    Player.CommandRepeatActive = 0;
}

}  // namespace varn
