/*
 * Lets the player pick a square on the map by moving a cursor, stepping through a list of monsters
 * or accepting a remembered target, with the path from the hero drawn as he goes. SelectTarget
 * chooses a starting square, then loops: legend, path, one command, and erasing the old path once
 * the cursor has moved. TraceTargetLine does both the drawing and the erasing, so the two calls
 * must get the same end points. Player.LastTarget carries the locked monster's id from one
 * selection to the next.
 */
#include "shell/targeting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dungeon/level_map.h"
#include "dungeon/line_walker.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "monsters/monsters_services.h"
#include "player/player.h"
#include "core/command_table.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/system.h"

namespace varn {

void TraceTargetLine(int x0, int y0, int x1, int y1, int range, int draw) {
    // The own square is not part of any path.
    if (x0 == x1 && y0 == y1) return;
    // Drawn over the map: the squares marked before are drawn first, so
    // that the update does not draw them over the path.
    if (draw) DrawMarkedSquares();
    // The path goes on past its target to the map's edge unless it ends
    // there, and a line leaves the map within its larger side.
    const Line line{.x = x0, .y = y0, .targetX = x1, .targetY = y1, .range = kMaxMapWidth + kMaxMapHeight,
                    .aim = LineAim::Line};
    WalkLine(line, [&](const LineStep& at) {
        const int x = at.x, y = at.y;
        const bool inView = IsInView(x, y);
        // A wall out of view does not stop the path or show an X, so the line does not give away
        // what the player has not seen.
        const bool blocked = inView && !IsPassable(x, y);
        const bool atEnd = x == x1 && y == y1;
        if (draw) {
            // The colour call picks the background bank, so highlight first.
            SetHighlightBackground(1);
            // Red starts once the step count exceeds range: with range 6, count 6 keeps its normal
            // colour and count 7 is red. SelectTarget passes its own range plus one.
            SetColor(range - at.count < 0 ? 4 : inView ? 14 : 7);
            MoveCursorToMap(x, y);
            PutChar(atEnd || blocked ? 'X' : '*');
            SetHighlightBackground(0);
            SetColor(7);
        } else {
            DrawCell(x, y);
        }
        // The stop test is the same for drawing and erasing, so erasing walks over the squares
        // that were drawn, as long as view and terrain have not changed in between.
        return !atEnd && !blocked;
    });
    RefreshScreen();
}

namespace {

// A monster waiting in the disguise of an item is never offered as a target.
bool IsDisguised(const Monster* m) {
    return m->attitude == kAttitudeAmbushing && MonsterSpecialDefense(m, kDefenseMimic) != 0;
}

// The null test must come first, since IsDisguised reads through the pointer.
bool IsTargetable(const Monster* m) { return m != nullptr && !IsDisguised(m) && IsMonsterVisible(m); }

// A hidden or disguised monster gives nullptr just as an empty square does, so the legend and the
// information key do not betray it.
Monster* TargetableMonsterAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    return IsTargetable(m) ? m : nullptr;
}

// Still standing on this level's map.
bool IsOnLevel(const Monster* m) {
    // The map must point back at this very monster; coordinates alone could be stale and now
    // belong to another one.
    return m != nullptr && IsOnMap(m->x, m->y) && MonsterMapAt(m->x, m->y) == m;
}

// Limits steps of the cursor to the screen as well as the map: with 25 screen rows, y may run from
// 0 to 19.
bool IsCursorSquare(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y <= ScreenHeight - 6 && IsOnMap(x, y);
}

// The command bound to the key text (either case), or the unbound key itself.
bool IsKeyCommand(int32_t command, const char* lower, const char* upper) {
    // An unbound key has no command to compare, so the typed text decides; a bound one matches if
    // its command is also what the keymap gives for either case of the letter.
    if (command == UnboundCommand) return LastKeysEqual(lower) || LastKeysEqual(upper);
    return command == CommandForSequence(lower) || command == CommandForSequence(upper);
}

const char* Standing(const Monster* m) {
    switch (StandingTowardsHero(*m)) {
        case HeroStanding::Enemy: return "enemy";
        case HeroStanding::Hostile: return "hostile";
        case HeroStanding::Unfriendly: return "unfriendly";
        case HeroStanding::Companion: return "companion";
        case HeroStanding::BoundServant: return "bound servant";
        case HeroStanding::Neutral: break;
    }
    return "neutral";
}

// Writes straight to a message row: the legend is a prompt, not a message
// worth keeping in the history.
void PutMessageRow(int row, const std::string& text) {
    MoveCursor(0, row);
    SetHighlightBackground(0);
    SetColor(7);
    // Leaves the last column free, so 80 columns take 79 characters. The subtraction is done in
    // int and kept at 1 or more, so a tiny width cannot wrap round to a huge size_t.
    const size_t room = static_cast<size_t>(std::max(1, static_cast<int>(ScreenWidth) - 1));
    WindowPutString(text.substr(0, room).c_str(), 0);
    ClearToEndOfLineNoRefresh();
}

void ClearMessageRows() {
    ClearMessages();
    for (int row = 0; row < 2; ++row) {
        MoveCursor(0, row);
        ClearToEndOfLineNoRefresh();
    }
}

void ShowLegend(int cx, int cy, int count) {
    ClearMessageRows();
    const Monster* under = TargetableMonsterAt(cx, cy);
    std::string legend = "[T] target";
    if (under != nullptr) legend += "  [M] information";
    if (count > 0) legend += "  [+] next target  [-] previous target";
    legend += "  [Z] cancel";
    PutMessageRow(0, legend);
    if (under != nullptr) {
        std::string line = "Target: ";
        line += MonsterNameIndefinite(under);
        line += " (";
        line += Standing(under);
        if (under->tactic == kTacticFlee) line += ", fleeing";
        line += ")";
        PutMessageRow(1, line);
    }
    RefreshScreen();
}

// The place of m among the monsters offered for cycling, -1 when not there.
int PlaceInList(const Monster* m, int count, int companions) {
    // The index holds only for the current order of the list, and count must come from CountBeasts
    // with the same companions choice.
    for (int i = 0; i < count; ++i)
        if (NthBeast(i, companions != 0) == m) return i;
    return -1;
}

}  // namespace

void SelectTarget(int& outX, int& outY, int range, int companions) {
    const bool wantCompanions = companions != 0;
    // Sorting has to precede the calls of NthBeast: entry 0 is taken as the nearest monster below,
    // and n counts in this order throughout the loop.
    SortSpeedListByDistance();
    const int count = CountBeasts(wantCompanions);
    int cx = Player.pcx, cy = Player.pcy;
    int n = -1;

    const bool autoLock = IsConfigTrue("Auto_Lock_Nearest");
    if (Player.LastTarget != -1 || autoLock) {
        Monster* taken = nullptr;
        bool nearest = false;
        if (Player.LastTarget != -1) {
            taken = FindMonsterById(Player.LastTarget);
            // IsOnLevel also rejects nullptr, so the attitude is read only from a monster that was
            // found. A lock that fails here is forgotten for good.
            if (!IsOnLevel(taken) || (wantCompanions && taken->attitude != kAttitudeCompanion)) {
                Player.LastTarget = -1;
                taken = nullptr;
            }
        } else if (count > 0) {
            taken = NthBeast(0, wantCompanions);
            nearest = true;
        }
        if (taken == nullptr && autoLock && count > 0) {
            taken = NthBeast(0, wantCompanions);
            nearest = true;
        }
        // A locked monster that is merely out of sight keeps its lock, but with automatic locking
        // the cursor starts at the nearest one instead. Without it the cursor stays on the hero.
        if (taken != nullptr && !IsTargetable(taken) && autoLock && count > 0) {
            taken = NthBeast(0, wantCompanions);
            nearest = true;
        }
        if (taken != nullptr && IsTargetable(taken)) {
            cx = taken->x;
            cy = taken->y;
            n = nearest ? 0 : PlaceInList(taken, count, companions);
        }
    }

    bool legendNeeded = true;
    for (;;) {
        if (legendNeeded) {
            ShowLegend(cx, cy, count);
            legendNeeded = false;
        }
        if (cx != Player.pcx || cy != Player.pcy) TraceTargetLine(Player.pcx, Player.pcy, cx, cy, range + 1, 1);
        MoveCursorToMap(cx, cy);
        RefreshScreen();
        const int32_t command = ReadBoundCommand(1);
        HandleTerminationRequest();

        static constexpr int32_t moveCommands[8] = {CMD_MON, CMD_MNE, CMD_MOE, CMD_MSE,
                                                    CMD_MOS, CMD_MSW, CMD_MOW, CMD_MNW};
        // Movement is tested before the letter keys, so a letter bound to a direction moves the
        // cursor rather than triggering its legend entry.
        int direction = -1;
        for (int d = 0; d < 8; ++d)
            if (command == moveCommands[d]) direction = d;

        const int oldX = cx, oldY = cy;
        bool done = false;
        if (direction >= 0) {
            const int nx = cx + DirectionDx[direction], ny = cy + DirectionDy[direction];
            if (IsCursorSquare(nx, ny)) {
                cx = nx;
                cy = ny;
            }
        } else if (IsKeyCommand(command, "z", "Z")) {
            outX = -1;
            outY = -1;
            done = true;
        } else if (IsKeyCommand(command, "m", "M")) {
            if (Monster* m = TargetableMonsterAt(cx, cy)) {
                RecallMonster(m);
                RestoreScreenAfterMenu();
                legendNeeded = true;
            }
        } else if (IsKeyCommand(command, "t", "T")) {
            // Choosing a square without a monster leaves the earlier lock in place.
            if (const Monster* m = MonsterMapAt(cx, cy)) Player.LastTarget = m->id;
            outX = cx;
            outY = cy;
            done = true;
        } else if (count > 0 && (IsKeyCommand(command, "+", "+") || IsKeyCommand(command, "-", "-"))) {
            const bool forward = IsKeyCommand(command, "+", "+");
            // Wraps at both ends. With count 3, plus takes 2 to 0 and minus takes 0 to 2; from the
            // start value -1, plus gives 0 and minus gives 2.
            n = forward ? (n + 1) % count : (n <= 0 ? count - 1 : n - 1);
            const Monster* m = NthBeast(n, wantCompanions);
            cx = m->x;
            cy = m->y;
        }

        if (done) {
            ClearMessageRows();
            // Runs after a cancel too, since the path is still on the screen then.
            if (cx != Player.pcx || cy != Player.pcy) TraceTargetLine(Player.pcx, Player.pcy, cx, cy, range + 1, 0);
            MoveCursorToMap(Player.pcx, Player.pcy);
            RefreshScreen();
            return;
        }
        // The old path must go before the next pass draws the new one, or its marks would stay on
        // the map. The legend is renewed because it depends on the monster under the cursor.
        if (cx != oldX || cy != oldY) {
            if (oldX != Player.pcx || oldY != Player.pcy)
                TraceTargetLine(Player.pcx, Player.pcy, oldX, oldY, range + 1, 0);
            legendNeeded = true;
        }
    }
}

void ChooseMissileTarget(int& x, int& y, int range) { SelectTarget(x, y, range, 0); }

}  // namespace varn
