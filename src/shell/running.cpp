/*
 * Decides whether a repeated command may begin and how far a run carries on. Starting is a chain
 * of refusals in which the first match wins. A step is then judged in stages: bend the target
 * around a corner, note whether this step should be the last, then look ahead from the target. The
 * later stages work on the possibly bent x and y, so their order matters. A run ends in two ways:
 * a result of 0 refuses the step, while clearing Player.CommandRepeatActive still allows it.
 */
#include "shell/running.h"

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "player/conditions.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/command_table.h"
#include "core/helpers.h"
#include "shell/hero_move.h"
#include "core/print.h"

namespace varn {

namespace {

bool IsWalkableOrDoor(int x, int y) {
    const int tile = TileAt(x, y);
    return IsPassable(x, y) || tile == kTileClosedDoor || tile == kTileLockedDoor ||
           tile == kTileTrappedDoor || tile == kTileFoundTrapDoor;
}

// Counting a secret door would change where a run turns, and so give the door away.
bool IsVisibleDoor(int x, int y) { return IsDoorTile(x, y) && TileAt(x, y) != kTileSecretDoor; }

bool TrapOrPit(int x, int y) {
    const int feature = FeatureAt(x, y);
    return feature == kFeatureKnownTrap || feature == kFeaturePit;
}

bool Refuse(const char* why) {
    PrintMessage("%s", why);
    Player.ActionTookTime = 0;
    return false;
}

}  // namespace

int CheckCanRun(int n) {
    if (CurrentLevelType() == kLevelTypeWilderness) return Refuse("That cannot be done in the wilderness.");
    if (IsBlind()) {
        if (n != CMD_WM5) return Refuse("That is impossible while you are blind.");
        // This return skips the sickness, darkness and monster checks below. A hero who is also
        // stunned or confused falls through to those refusals.
        if (!IsStunned() && !IsConfused()) return 1;
    }
    // Continuous search is stopped only by the wilderness and blindness; the checks below do not
    // apply to it.
    if (n == CMD_CSE) return 1;
    if (IsStunned()) return Refuse("You are too stunned to do that.");
    if (IsConfused()) return Refuse("You are too confused to do that.");
    if (IsPoisoned()) return Refuse("You feel too sick from the poison to do that.");
    if (IsIll()) return Refuse("You feel too ill to do that.");
    if (!IsLit(Player.pcx, Player.pcy) && !IsTorchLit(Player.pcx, Player.pcy)) {
        return Refuse("That is impossible in the dark.");
    }
    if (DangerousMonsterAdjacent()) return Refuse("That is impossible while potentially dangerous monsters are near.");
    return 1;
}

int RunStepChecks(int& x, int& y, int& d) {
    const int px = Player.pcx;
    const int py = Player.pcy;
    const int askedX = x;
    const int askedY = y;
    bool cornerAhead = false;
    bool turned = false;

    if (!DangerousMonsterAdjacent()) {
        int ways = 0;
        int wayX = -1;
        int wayY = -1;
        int wayD = -1;
        for (int i = 0; i < 8; ++i) {
            const int nx = px + DirectionDx[i];
            const int ny = py + DirectionDy[i];
            // The square just left is no way on; counted, it would make two ways in a plain
            // corridor and prevent the turn.
            if (nx == Player.PreviousX && ny == Player.PreviousY) continue;
            if (IsPassable(nx, ny) || IsVisibleDoor(nx, ny)) {
                ++ways;
                wayX = nx;
                wayY = ny;
                wayD = i;
            }
        }
        if (IsPassable(x, y)) {
            // With the target free but the square beyond it blocked, side openings do not end the
            // run, so it can reach the corner and turn there.
            if (d >= 0 && d < 8 && !IsPassable(x + DirectionDx[d], y + DirectionDy[d])) cornerAhead = true;
        } else if (ways == 1) {
            const bool vertical = d == 0 || d == 4;
            const bool horizontal = d == 6 || d == 2;
            // Only right-angle turns are taken: with d 0 blocked and the single way at 2, the step
            // becomes direction 2; a single way at 1 leaves it unchanged.
            if ((vertical && (wayD == 6 || wayD == 2)) || (horizontal && (wayD == 0 || wayD == 4))) {
                x = wayX;
                y = wayY;
                d = wayD;
                // Also switches off the stop checks further down for this step.
                RepeatTurnFree = 1;
                CurrentCommand = StepCommandOfDirection(d);
                turned = true;
            }
        }
    }

    if (turned) {
        // A door on the axis of the step first asked for is a choice for the player, so the run
        // does not bend past it.
        const bool doorAcross = (IsVisibleDoor(px, py - 1) || IsVisibleDoor(px, py + 1)) && askedY != py;
        const bool doorAlong = (IsVisibleDoor(px - 1, py) || IsVisibleDoor(px + 1, py)) && askedX != px;
        if (doorAcross || doorAlong || (TrapOrPit(px, py) && CurrentCommand != CMD_SEA)) return 0;
    }

    bool stopAfterStep = false;
    if (RepeatTurnFree == 0 && !cornerAhead) {
        const bool horizontal = y == py && x != px;
        const bool vertical = x == px && y != py;
        // Compares the squares beside the target with those beside the hero: going from (5,5) to
        // (6,5), a wall at (5,4) and floor at (6,4) mean a side passage opens, and the run stops
        // there.
        if (horizontal && CommandRepeatCount != 0 &&
            (IsWalkableOrDoor(x, y - 1) != IsWalkableOrDoor(px, py - 1) ||
             IsWalkableOrDoor(x, y + 1) != IsWalkableOrDoor(px, py + 1))) {
            stopAfterStep = true;
        }
        if (vertical && CommandRepeatCount != 0 &&
            (IsWalkableOrDoor(x - 1, y) != IsWalkableOrDoor(px - 1, py) ||
             IsWalkableOrDoor(x + 1, y) != IsWalkableOrDoor(px + 1, py))) {
            stopAfterStep = true;
        }
        if (IsRoomSquare(x, y) && !IsRoomSquare(px, py)) stopAfterStep = true;
    }

    if (IsInView(x, y)) {
        // The look ahead stands the player on the target for a moment.
        Player.pcx = x;
        Player.pcy = y;
        const bool danger = DangerousMonsterAdjacent() != 0;
        // The real position must be back before either return below.
        Player.pcx = px;
        Player.pcy = py;
        const bool blocked = !IsPassable(x, y) || (TrapOrPit(x, y) && CurrentCommand != CMD_SEA) ||
                             TileAt(x, y) == kTileWater;
        if (danger || blocked) return 0;
    }

    if (stopAfterStep) Player.CommandRepeatActive = 0;
    return 1;
}

}  // namespace varn
