/*
 * Lays out special dungeon levels and puts their inhabitants, items and traps in place. The first
 * group of functions draws a whole map, stairs included except in BuildVillainLevel; the second
 * group mostly adds to a level that already has its rooms and stairs, and looks those up with
 * FindFeature, FirstRoom and RoomAt. All of them work on the current map, so order matters: ground
 * before houses, stairs before whatever is measured from them. Where a search finds no square, the
 * piece is usually left out and the level goes on without it. Some pieces also read the player
 * record, such as kill counts, errand stage and game clock.
 */
#include "dungeon/level_type_builders.h"

#include <algorithm>
#include <climits>

#include "core/helpers.h"
#include "dungeon/inhabitants.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/calendar.h"
#include "player/player.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

namespace {

// The fixed personal names of the named inhabitants.
constexpr const char* kKharvosName = "Kharvos";
constexpr const char* kQuicklingBardName = "Zura";
constexpr const char* kRabbitKingName = "Thumper";
constexpr const char* kDwarvenSmithName = "Thoragrim";
constexpr const char* kHealerName = "Aelwen";
constexpr const char* kMadCarpenterName = "Jorund";
constexpr const char* kChaosKnightName = "Morkhul";
constexpr const char* kBlackDruidName = "Vethrak";
constexpr const char* kBlueWyrmName = "Azurath";
constexpr const char* kKarmaWyrmName = "Samsarion";

// The kinds of the living forest, the town and the casino.
constexpr int kHostileTreeChance = 98;
// These chances are divisors handed to Random and compared with 0, so a larger number means a
// rarer event: 2 plants a tree on about every second square, while 98 makes about one tree in 98
// hostile.
constexpr int kTreeChance = 2;
constexpr int kMachinePaysOftenChance = 4;

int W() { return MapWidth(); }
int H() { return MapHeight(); }

// The stairs a piece stands by; (-1, -1) on a level without them.
void StairsOf(int feature, int& x, int& y) { FindFeature(feature, x, y); }

// A stairs square whose 3 x 3 block is open, drawn as (a + 2, b + 2).
bool PlaceOpenStairs(int feature) {
    // The bounds are the interior of the room that BuildBigCaveLevel makes, columns 2 to W - 5 and
    // rows 2 to H - 4. The feature test keeps the second staircase off the first. When no square
    // fits, nothing is placed and the result is false.
    int x = -1, y = -1;
    const bool found = FindSquareIn(2, 2, W() - 5, H() - 4, [](int sx, int sy) {
        return IsOpenRect(sx - 1, sy - 1, sx + 1, sy + 1) && !HasFeature(sx, sy) && IsPassable(sx, sy);
    }, x, y);
    if (found) PlaceFeature(x, y, feature);
    return found;
}

Monster* PlaceTownsman(int32_t type, int x, int y) { return NewMonsterAt(type, x, y, kAttitudePeaceful); }

// Callers multiply in 64 bits and narrow here, so a huge product stops at the int32 limit instead
// of wrapping to a negative number.
int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Extra levels that add nothing else (the hit points of these grow apart).
void AddExtraLevels(Monster* m, int32_t n) {
    // Accepts null, so the result of a failed placement can be passed straight in.
    if (m != nullptr) m->extraLevels = SaturatingAdd(m->extraLevels, n);
}

}  // namespace

bool BuilderPopulatesLevel(int t) {
    // A type belongs here when its builder brings its own inhabitants, as BuildVillainLevel does
    // by calling PopulateLevel itself. PyramidType(2) is 51 + 2 - 1 = 52, so the first two pyramid
    // floors are listed and the last, 53, is not.
    return t == kLevelTypeKharvosPalace || t == kLevelTypeBanditTown || t == kLevelTypePyramidFirst ||
           t == PyramidType(2) || t == kLevelTypeMountainVillage;
}

// ---- Whole-level builders ----

void BuildBigCaveLevel() {
    // A room's size counts its walls, so this one spans columns 1 to W - 4 and rows 1 to H - 3.
    BuildRoom(1, 1, W() - 4, H() - 3);
    PlaceOpenStairs(kFeatureStairsUp);
    PlaceOpenStairs(kFeatureStairsDown);
}

void BuildDwarfTown() {
    const int w = W(), h = H();
    const int m = h / 2, s = h / 6;
    // The cave narrows towards both ends.
    for (int x = 0; x < w; ++x) {
        // Within 15 columns of either end the open rows are m - s - e to m + s + e - 1, cut to the
        // map, with e the distance from the end rounded down to even. With h = 25 (m = 12, s = 4),
        // column 0 opens rows 8 to 15 and column 5, where e = 4, opens rows 4 to 19.
        int top = 0, bottom = h - 1;
        if (x <= 14 || x >= w - 15) {
            const int e = (x <= 14 ? x : w - x) & ~1;
            top = std::max(0, m - s - e);
            bottom = std::min(h, m + s + e) - 1;
        }
        for (int y = top; y <= bottom; ++y) {
            PlaceTile(x, y, kTileCorridor);
            SetMapFlag(x, y, kMapFlagBuilderA | kMapFlagBuilderB);
        }
    }
    // The cave loop opens squares right up to the map edge, so the solid border has to be drawn
    // after it.
    for (int x = 0; x < w; ++x) {
        PlaceTile(x, 0, kTilePermanentRock);
        PlaceTile(x, h - 1, kTilePermanentRock);
    }
    for (int y = 0; y < h; ++y) {
        PlaceTile(0, y, kTilePermanentRock);
        PlaceTile(w - 1, y, kTilePermanentRock);
    }
    // Row m is open in every column of the cave, so both staircases stand on open ground even
    // where the ends are narrow.
    PlaceFeature(4, m, kFeatureStairsUp);
    PlaceFeature(w - 4, m, kFeatureStairsDown);
    CreateShop(-1, -1);
    CreateTempleAltar();

    // The houses hang on one anchor column X. The search starts a third of the way across and
    // takes the first open square of row 4 outside any room, so what the shop and the altar have
    // already taken up can push the houses east.
    int x0 = w / 3;
    while (x0 < w - 1 && !(IsPassable(x0, 4) && !IsRoomSquare(x0, 4))) ++x0;
    // The houses reach 36 columns east of their first column: they are kept
    // inside the map whatever its width.
    int X = std::min(x0 + 2, w - 38);
    // The westernmost house starts at X - 5, so an X of 6 puts its wall on column 1, just inside
    // the rock border.
    X = std::max(X, 6);

    BuildRoom(X, 4, 5, 5);
    PlaceTile(X + 3, 8, kTileClosedDoor);
    PlaceTownsman(kMonsterEliteDwarfGuard, X + 2, 9);
    PlaceTownsman(kMonsterEliteDwarfGuard, X + 4, 9);
    // The elder is set down on the lever's own square, inside the house whose door the two guards
    // flank.
    PlaceFeature(X + 3, 5, kFeatureLeverThrown);
    PlaceTownsman(kMonsterDwarfElder, X + 3, 5);

    BuildRoom(X - 5, 12, 4, 4);
    PlaceTownsman(kMonsterDwarfMystic, X - 4, 13);

    BuildRoom(X + 8, 2, 10, 7);
    PlaceTile(X + 8, 5, kTileOpenDoor);
    PlaceTownsman(kMonsterDwarfTrainer, X + 13, 5);

    BuildRoom(X + 23, h - 8, 9, 6);
    // A room's rectangle includes its walls, so the corner just passed to BuildRoom is enough for
    // RoomAt to find the tavern.
    SetRoomFlags(RoomAt(X + 23, h - 8), kRoomTavern);
    PlaceTile(X + 29, h - 8, kTileOpenDoor);
    PlaceTownsman(kMonsterInnkeeper, X + 25, h - 6);
    PlaceTownsman(kMonsterGreyGladiator, X + 26, h - 6);

    BuildRoom(X + 28, 3, 7, 7);
    PlaceTile(X + 34, 5, kTileOpenDoor);
    NameInhabitant(PlaceTownsman(kMonsterDwarfSmith, X + 29, 4), kDwarvenSmithName);
    PlaceFeature(X + 31, 6, kFeatureForge);

    // The limit is drawn anew on each pass, so the count runs from 3 to 6 but not evenly: the
    // chances are 8, 12, 9 and 3 in 32. The search covers only the ground around the smithy, and a
    // full area ends the loop early.
    for (int count = 0; count < Random(4) + 3; ++count) {
        int x = -1, y = -1;
        if (!FindSquareIn(X + 29, 4, X + 36, 8, [](int sx, int sy) {
                return !IsNotFreeFloorAt(sx, sy) && !HasFeature(sx, sy) && !IsRoomSquare(sx, sy);
            }, x, y))
            break;
        PlaceTownsman(kMonsterTownDwarf, x, y);
    }
    NewMonsterWhere(kMonsterCrazyRatling, kAttitudePeaceful,
                    [](int x, int y) { return !HasFeature(x, y) && !IsRoomSquare(x, y); });

    // Hardening the walls comes last because it works on finished tiles: a house built after it
    // would keep ordinary walls. Doors are other tiles and stay as they are.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (TileAt(x, y) == kTileRock) PlaceTile(x, y, kTilePermanentRock);
            if (TileAt(x, y) == kTileRoomWall) PlaceTile(x, y, kTilePermanentWall);
        }
}

void BuildLivingForestLevel() {
    const int w = W(), h = H();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // A rim three squares deep stays rock, and everything within it becomes one open floor
            // without inner walls.
            if (x >= 3 && x <= w - 4 && y >= 3 && y <= h - 4) {
                PlaceTile(x, y, kTileRoomFloor);
                SetMapFlag(x, y, kMapFlagBuilderA);
            } else {
                PlaceTile(x, y, kTileRock);
            }
        }
    for (int x = 3; x <= w - 4; ++x)
        for (int y = 3; y <= h - 4; ++y) {
            // Two lanes stay clear through the up stairs, and the down stairs too.
            if (std::abs(x - (w - 5)) <= 1 || std::abs(y - (h - 5)) <= 1 || (x == 4 && y == 4)) continue;
            // Random gives 0 or 1 here, so about half of the squares outside the lanes get a tree.
            // The lanes are three wide, columns w - 6 to w - 4 and rows h - 6 to h - 4, and cross
            // at the up stairs.
            if (Random(kTreeChance) != 0) continue;
            NewMonsterAt(kMonsterLivingTree, x, y,
                         Random(kHostileTreeChance) == 0 ? kAttitudeAggravated : kAttitudeStandard);
        }
    PlaceFeature(4, 4, kFeatureStairsDown);
    PlaceFeature(w - 5, h - 5, kFeatureStairsUp);
}

void BuildGraveLevel() {
    const int w = W(), h = H();
    BuildRoom(0, 1, 6, 5);
    BuildRoom(w - 7, 1, 6, 5);
    BuildRoom(w - 7, h - 7, 6, 5);
    BuildRoom(0, h - 7, 6, 5);
    BuildRoom(7, 7, w - 15, h - 13);
    // Takes the head of the room list as the graveyard, which relies on the room built last being
    // first in that list. Building another room between these two lines would send the graves to
    // the wrong place.
    Room* graveyard = FirstRoom();
    // The tunnels make one long way round: from the north-west room with the up stairs east along
    // row 3, down the east side, back west along row h - 4, and only from the south-west room into
    // the graveyard, where the down stairs are.
    DigTunnel(3, 3, w - 4, 3);
    DigTunnel(3, h - 4, w - 4, h - 4);
    DigTunnel(w - 4, 3, w - 4, h - 4);
    DigTunnel(4, h - 4, 11, 9);
    for (int x = 8; x < w - 9; x += 2) {
        // Each short cut crosses the row 3 tunnel and leaves a niche above and below it, with a
        // lesser undead waiting in both.
        DigStraightTunnel(x, 2, x, 4);
        for (int y : {2, 4}) SetDownMonster(CreateRandomLesserUndead(), x, y, kAttitudeAmbushing);
    }
    const int downX = w - 11, downY = 9;
    // One grave for every four squares of the room's outer size: an 80 by 25 map gives 65 * 12 / 4
    // = 195.
    const int graves = (w - 15) * (h - 13) / 4;
    for (int g = 0; g < graves; ++g) {
        // Each grave gets up to 100 random tries and is dropped if none fits, so a crowded yard
        // ends with fewer graves instead of looping on. The square of the down stairs is kept free
        // by hand because the stairs are placed only after the graves.
        for (int draw = 0; draw < 100; ++draw) {
            const int x = Random(w - 2) + 1, y = Random(h - 2) + 1;
            if (RoomAt(x, y) != graveyard || TileAt(x, y) != kTileRoomFloor || HasFeature(x, y) ||
                MonsterAt(x, y) || (x == downX && y == downY))
                continue;
            PlaceFeature(x, y, kFeatureGrave);
            SetDownMonster(CreateRandomUndead(), x, y, kAttitudeAmbushing);
            break;
        }
    }
    PlaceFeature(2, 3, kFeatureStairsUp);
    PlaceFeature(downX, downY, kFeatureStairsDown);
}

void BuildCasinoLevel() {
    const int w = W(), h = H();
    // The hall takes about half of the map's width: with w = 80, n is 36 and the hall spans
    // columns 4 to 39, which is n + 3. The stairs lie outside it on opposite sides, so the way
    // between them leads through the hall.
    const int n = (w - 8) / 2;
    BuildRoom(4, 2, n, h - 2);
    DigStraightTunnel(1, 3, 4, 3);
    CreateShop(-1, -1);
    DigStraightTunnel(n + 1, 3, n + 4, 3);
    PlaceTownsman(kMonsterCasinoGuard, 5, 4);
    PlaceTownsman(kMonsterCasinoGuard, n + 2, 4);
    // Machines fill every second row, which leaves the even rows as aisles, and they stop short of
    // the side walls so that the aisles connect at both ends.
    for (int x = 6; x <= n; ++x)
        for (int y = 3; y <= h - 2; y += 2)
            PlaceFeature(x, y, Random(kMachinePaysOftenChance) == 0 ? kFeatureSlotMachine2 : kFeatureSlotMachine);
    // Side doors open the east wall on even rows, level with the aisles, onto a corridor in column
    // n + 4 that the dig below makes continuous.
    for (int y = 6; y < h - 1; y += 2) {
        PlaceTile(n + 3, y, kTileOpenDoor);
        PlaceTile(n + 4, y, kTileCorridor);
        if (IsPassable(n + 1, y + 1) && !HasFeature(n + 1, y + 1)) PlaceTownsman(kMonsterCasinoGuard, n + 2, y + 1);
    }
    DigStraightTunnel(n + 4, 6, n + 4, h - 2);
    const int r = (h - 4) / 2 + 3;
    PlaceTile(n + 5, r, kTileCorridor);
    PlaceTile(n + 6, r, kTileCorridor);
    PlaceTile(n + 6, 1, kTileCorridor);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) PlaceTile(x, y, kTileCorridor);
    for (int x = n + 3; x <= n + 5; ++x)
        for (int y = 1; y <= 3; ++y) PlaceTile(x, y, kTileCorridor);
    PlaceFeature(2, 2, kFeatureStairsUp);
    PlaceFeature(n + 4, 2, kFeatureStairsDown);
    PlaceTownsman(kMonsterCasinoDoorman, n + 6, 1);
    // Runs after all the digging so that it catches every door on the level, whichever step made
    // it, and leaves it open.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (IsDoorTile(x, y)) PlaceTile(x, y, kTileOpenDoor);
}

void BuildTwoRoomLevel() {
    const int w = W(), h = H();
    // With h = 25, b is 8 and the rooms cover rows 3 to 10 and 13 to 20. The only link is dug at
    // column 4 while both stairs stand at column w - 6, so the hero walks the length of both
    // rooms.
    const int b = (h - 8) / 2;
    BuildRoom(3, 3, w - 6, b);
    BuildRoom(3, b + 5, w - 6, b);
    DigStraightTunnel(4, b + 6, 4, 4);
    PlaceFeature(w - 6, 5, kFeatureStairsUp);
    PlaceFeature(w - 6, 2 * b + 2, kFeatureStairsDown);
    NewMonsterAt(kMonsterWarRabbit, w - 6, 2 * b + 3, kAttitudeAggravated);
    // Setting the low bit of h - 8 always gives 2 * b + 1, the row just above the down stairs: for
    // h = 25 it is 17 with the stairs on 18, for h = 26 it is 19 with the stairs on 20. The war
    // rabbit stands just below them.
    Monster* king = NewMonsterAt(kMonsterRabbitKing, w - 6, (h - 8) | 1, kAttitudeAggravated);
    NameInhabitant(king, kRabbitKingName);
    if (king != nullptr) SetMonsterFlag(king, kMonsterProvoked);
}

void BuildCorridorLevel() {
    const int w = W(), h = H();
    // The five tunnels wind inwards as one path from the up stairs to the down stairs in the
    // middle. Several start a square beyond the tunnel they leave, so the corners are sure to
    // join; changing one end means checking its neighbour.
    DigStraightTunnel(w - 3, h - 3, 2, h - 3);
    DigStraightTunnel(2, h - 2, 2, 2);
    DigStraightTunnel(1, 2, w - 5, 2);
    DigStraightTunnel(w - 5, 1, w - 5, h / 2);
    DigStraightTunnel(w - 4, h / 2, w / 2, h / 2);
    PlaceFeature(w - 3, h - 3, kFeatureStairsUp);
    PlaceFeature(w / 2, h / 2, kFeatureStairsDown);
    SetLevelFlag(kLevelNoTeleport);
}

void BuildVillainLevel() {
    const int w = W(), h = H();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (border)
                PlaceTile(x, y, kTilePermanentRock);
            else
                PlaceTile(x, y, Random(4) == 0 ? kTileRock : kTileCorridor);
        }
    // The ordinary inhabitants come first, so the named one takes a square that they left free.
    // This call is also why the level must not be populated a second time.
    PopulateLevel(CurrentDepth());
    Monster* kharvos = CreateMonster(kMonsterChaosGod);
    // A monster that has not been set down has x below 0, and the outer loop uses that to stop,
    // since the break leaves only the inner loop. The scan goes from the south-east corner
    // upwards, then column by column to the west.
    for (int x = w - 1; x >= 0 && kharvos != nullptr && kharvos->x < 0; --x)
        for (int y = h - 1; y >= 0; --y)
            if (CanStandOn(kharvos, x, y)) {
                SetDownMonster(kharvos, x, y, kAttitudeAggravated);
                break;
            }
    if (kharvos == nullptr) return;
    // No square could hold him, so the monster made above is deleted again and must not be touched
    // afterwards.
    if (kharvos->x < 0) {
        DeleteMonster(&kharvos);
        return;
    }
    NameInhabitant(kharvos, kKharvosName);
    SetMonsterFlag(kharvos, kMonsterProvoked);
}

// ---- Pieces of the room layout ----

int FindArenaGate(int x, int y) {
    // Walks west from the square beside x through solid ground until it meets a room or something
    // open. It gives -1 at the map edge, at open ground outside a room, and on a room's top or
    // bottom wall row, where a door would open along the wall. Otherwise it gives the column just
    // inside the room: an east wall at column 30 returns 29.
    int g = x - 1;
    while (g >= 0 && !IsRoomSquare(g, y) && !IsPassableOrDoor(g, y)) {
        if (g == 0) return -1;
        --g;
    }
    if (g < 0 || !IsRoomSquare(g, y)) return -1;
    const Room* r = RoomAt(g, y);
    if (y <= r->y1 || y >= r->y2) return -1;
    return g - 1;
}

void BuildArenaLevel() {
    const int w = W(), h = H();
    for (int x = w / 2 + 1; x <= w - 3; ++x)
        for (int y = 2; y <= h - 3; ++y) {
            PlaceTile(x, y, kTileCorridor);
            SetMapFlag(x, y, kMapFlagBuilderA | kMapFlagBuilderB);
        }
    // The frame one square outside the open ground gets only the second flag, and its tiles are
    // not changed here.
    for (int y = 1; y <= h - 2; ++y) {
        SetMapFlag(w / 2, y, kMapFlagBuilderB);
        SetMapFlag(w - 2, y, kMapFlagBuilderB);
    }
    for (int x = w / 2; x <= w - 2; ++x) {
        SetMapFlag(x, 1, kMapFlagBuilderB);
        SetMapFlag(x, h - 2, kMapFlagBuilderB);
    }

    // The way in from the rooms: an even row whose first room westwards can
    // take a door.
    int row = -1, gate = -1;
    // Odd rows are thrown away but still use up a draw. If 1000 draws find nothing, the next loop
    // tries each even row in turn, so a usable row is not missed by bad luck.
    for (int draw = 0; draw < 1000 && gate < 0; ++draw) {
        row = Random(h - 3);
        if (row % 2 != 0) continue;
        gate = FindArenaGate(w / 2 + 1, row);
    }
    for (int y = 0; y < h - 3 && gate < 0; y += 2) {
        row = y;
        gate = FindArenaGate(w / 2 + 1, row);
    }
    if (gate >= 0) {
        PlaceTile(w / 2, row, kTileRock);
        DigStraightTunnel(w / 2 + 1, row, gate, row);
        // The gate is one column inside the room, so gate + 1 is its east wall. The door goes in
        // after the tunnel because the tunnel is dug through that very square.
        PlaceTile(gate + 1, row, kTileOpenDoor);
    } else {
        // No row meets a room squarely: the easternmost room is joined by a
        // tunnel from the open ground, so that the arena can still be reached.
        const Room* east = nullptr;
        for (const Room* r = FirstRoom(); r != nullptr; r = r->next)
            if (east == nullptr || r->x2 > east->x2) east = r;
        if (east != nullptr) {
            // The row is clamped to the rows of the open ground, so the tunnel is sure to come out
            // there. The clamp may move it onto or past the room's wall rows, hence the test
            // before a door is set.
            row = std::clamp((east->y1 + east->y2) / 2, 2, h - 3);
            for (int x = east->x2; x <= w / 2; ++x)
                if (!IsRoomSquare(x, row)) PlaceTile(x, row, kTileCorridor);
            if (RoomAt(east->x2, row) == east && row > east->y1 && row < east->y2)
                PlaceTile(east->x2, row, kTileOpenDoor);
        }
    }

    // This width leaves three open columns on each side of the arena: with w = 80, d is 31 and the
    // walls stand at columns 44 and 74, inside open ground from 41 to 77.
    const int d = w - w / 2 - 9;
    const int ax = w / 2 + 4, ay = h - 10;
    BuildRoom(ax, ay, d, 6);
    Room* arena = RoomAt(ax, ay);
    SetRoomFlags(arena, kRoomArena);
    for (int x = arena->x1; x <= arena->x2; ++x)
        for (int y = arena->y1; y <= arena->y2; ++y)
            if (TileAt(x, y) == kTileRoomWall) PlaceTile(x, y, kTilePermanentWall);
    const int e = d / 2;
    // The doorway is in the middle of the top wall, and the three wall squares under it close it
    // off from the inside. The arena master stands in this niche and can be reached only from the
    // open ground.
    PlaceTile(ax + e, ay, kTileBrokenDoor);
    for (int x = ax - 1 + e; x <= ax + 1 + e; ++x) PlaceTile(x, ay + 1, kTilePermanentWall);
    NewMonsterAt(kMonsterArenaMaster, ax + e, ay, kAttitudePeaceful);

    for (int k = 0; k < 10; ++k) {
        const int32_t type = k == 0 ? kMonsterRatlingAgitator : kMonsterRatlingTrader;
        int x = -1, y = -1;
        if (!FindSquareIn(w / 2 + 1, 0, w - 1, h - 1, [](int sx, int sy) {
                return IsOnMap(sx, sy) && !IsRoomSquare(sx, sy) && !IsNotFreeFloorAt(sx, sy);
            }, x, y))
            break;
        const int32_t attitude = k == 0 || Random(6) == 0 ? kAttitudePeaceful : kAttitudeFriendly;
        NewMonsterAt(type, x, y, attitude);
    }
}

void FillStairRoomWithMonsters() {
    int sx = -1, sy = -1;
    StairsOf(kFeatureStairsDown, sx, sy);
    if (sx < 0) return;
    // The sage has to be placed before the servants: he occupies the stairs square, and the
    // MonsterAt test below then keeps a servant from being put on it.
    NewMonsterAt(kMonsterDyingSage, sx, sy, kAttitudePeaceful);
    const Room* r = RoomAt(sx, sy);
    if (r == nullptr) return;
    for (int x = r->x1 + 1; x < r->x2; ++x)
        for (int y = r->y1 + 1; y < r->y2; ++y)
            if (Random(2) == 0 && !MonsterAt(x, y)) NewMonsterAt(kMonsterServantOfChaos, x, y, kAttitudeAmbushing);
}

void PlaceCatLord() {
    Monster* cat = NewMonsterWhere(kMonsterKingOfCats, kAttitudeFriendly,
                                   [](int x, int y) { return !IsNotFreeFloorAt(x, y) && !HasFeature(x, y); });
    if (cat == nullptr) return;
    // The number of felines killed decides the mood: none leaves him friendly, up to the tolerated
    // number makes him neutral, more makes him hostile. Every kill also adds hit points and one
    // point of speed, and extra levels come with every kCatLordKillsPerLevel kills up to a limit.
    const int32_t k = Player.FurtherFlags[kFelinesKilledIndex];
    if (k <= 0) return;
    cat->attitude = k <= kCatLordToleratedKills ? kAttitudeStandard : kAttitudeAggravated;
    StrengthenInhabitant(cat, ClampToInt32(static_cast<int64_t>(k) * kCatLordHitPointsPerKill));
    cat->baseSpeed = static_cast<int16_t>(std::clamp<int64_t>(static_cast<int64_t>(cat->baseSpeed) + k, 1, INT16_MAX));
    AddExtraLevels(cat, std::min(kCatLordMaxExtraLevels, k / kCatLordKillsPerLevel));
}

void PlaceElementalGuardians() {
    struct Guardian {
        int32_t type;
        int feature;
    };
    const Guardian guardians[] = {{kMonsterColumnGuardian, kFeatureStoneColumn},
                                  {kMonsterFlameGuardian, kFeatureClotOfFire},
                                  {kMonsterPoolGuardian, kFeatureSparklingPool},
                                  {kMonsterWhirlwindGuardian, kFeatureWhirlwind},
                                  {kMonsterCloakedFigure, kFeatureSpatialRift}};
    int ux = -1, uy = -1;
    StairsOf(kFeatureStairsUp, ux, uy);
    // Null when there are no up stairs or they lie outside a room. The test below then excludes no
    // room, since every square it accepts belongs to one.
    const Room* stairRoom = ux >= 0 ? RoomAt(ux, uy) : nullptr;
    for (const Guardian& g : guardians) {
        Monster* m = NewMonsterWhere(g.type, kAttitudeAmbushing, [stairRoom](int x, int y) {
            return x >= 1 && y >= 1 && x <= W() - 2 && y <= H() - 2 && IsRoomSquare(x, y) &&
                   RoomAt(x, y) != stairRoom && IsPassable(x, y) && !IsDoorTile(x, y) && !HasFeature(x, y);
        });
        if (m == nullptr) continue;
        // The feature is added under the guardian only after he has his square, because the search
        // refuses squares with a feature. That same refusal keeps the next guardians off this one.
        PlaceFeature(m->x, m->y, g.feature);
        m->hitPoints = ClampToInt32(static_cast<int64_t>(m->hitPoints) * kElementalGuardianToughness);
        m->maxHitPoints = ClampToInt32(static_cast<int64_t>(m->maxHitPoints) * kElementalGuardianToughness);
    }
}

void BreakRoomWalls() {
    const int w = W(), h = H();
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // Picks a point strictly inside the walls: a room from x1 = 10 to x2 = 15 gives columns 11
        // to 14. The max keeps the argument of Random at 1 or more for a room without an interior.
        const int px = r->x1 + 1 + Random(std::max(1, r->x2 - r->x1 - 1));
        const int py = r->y1 + 1 + Random(std::max(1, r->y2 - r->y1 - 1));
        for (int x = std::max(1, px - kBrokenWallRadius); x <= std::min(w - 2, px + kBrokenWallRadius); ++x)
            for (int y = std::max(1, py - kBrokenWallRadius); y <= std::min(h - 2, py + kBrokenWallRadius); ++y) {
                if (!WithinRange(x, y, px, py, kBrokenWallRadius)) continue;
                const int t = TileAt(x, y);
                // Permanent wall is broken here like any other, but permanent rock is not in the
                // list and survives. The loops also leave out the outermost rows and columns, so
                // the map keeps its edge.
                const bool solid = t == kTileRoomWall || t == kTileMazeWall || t == kTilePermanentWall || t == kTileRock;
                if (IsDoorTile(x, y))
                    PlaceTile(x, y, kTileBrokenDoor);
                else if (solid)
                    PlaceTile(x, y, IsRoomSquare(x, y) ? kTileRoomFloor : kTileCorridor);
            }
    }
}

void PlaceHealer() {
    NameInhabitant(NewMonsterWhere(kMonsterCaveHealer, kAttitudePeaceful,
                                   [](int x, int y) { return IsLit(x, y) && IsRoomSquare(x, y) && !IsDoorTile(x, y); }),
                   kHealerName);
}

void PlaceMadCarpenter() {
    Monster* m = NewMonsterWhere(kMonsterMadCarpenter, kAttitudeAggravated, [](int x, int y) { return !HasFeature(x, y); });
    NameInhabitant(m, kMadCarpenterName);
    if (m != nullptr) SetMonsterFlag(m, kMonsterProvoked);
}

void PlaceEternalGuardian() {
    int x = -1, y = -1;
    StairsOf(kFeatureStairsDown, x, y);
    if (x >= 0) NewMonsterAt(kMonsterEternalGuardian, x, y, kAttitudePeaceful);
}

void FurnishDarkLevel() {
    const int w = W(), h = H();
    for (int x = 1; x <= w - 2; ++x)
        for (int y = 1; y <= h - 2; ++y) SetLit(x, y, false);
    // A trap's kind belongs to the square and not to the feature, so only squares whose kind is
    // already water are considered, and one in four of them gets a hidden trap.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (IsFeaturelessPassable(x, y) && TrapTypeAt(x, y) == kTrapWater && Random(4) == 0)
                PlaceFeature(x, y, kFeatureHiddenTrap);
    int ux = -1, uy = -1;
    StairsOf(kFeatureStairsUp, ux, uy);
    // Without up stairs the distance is measured from the corner (0, 0), so the phial is still
    // laid somewhere.
    if (ux < 0) ux = uy = 0;
    int fx = -1, fy = -1, far = -1;
    // Finds the featureless square farthest from the stairs, the first one scanned winning a tie.
    // It runs after the traps are laid, so the phial does not end up on one.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (IsFeaturelessPassable(x, y) && Distance(x, y, ux, uy) > far) {
                far = Distance(x, y, ux, uy);
                fx = x;
                fy = y;
            }
    if (fx >= 0) LayItem(kItemPhial, fx, fy);
    // The limit is redrawn on each pass and gives 6 to 9 items: one climbing kit first, then
    // fluffy balls.
    for (int count = 0; count < Random(4) + 6; ++count) {
        int x = -1, y = -1;
        if (!FindSquareWhere(IsFeaturelessPassable, x, y)) break;
        LayItem(count == 0 ? kItemClimbingKit : kItemFluffyBall, x, y);
    }
}

void PlaceSteelGolem() {
    int x = -1, y = -1;
    StairsOf(kFeatureStairsDown, x, y);
    if (x < 0) return;
    // CanStandOn needs an actual monster to ask about, so the golem is made first and deleted if
    // the square north-west of the stairs will not hold it.
    Monster* golem = CreateMonster(kMonsterSteelGolem);
    if (CanStandOn(golem, x - 1, y - 1))
        SetDownMonster(golem, x - 1, y - 1, kAttitudeAmbushing);
    else
        DeleteMonster(&golem);
}

void PlaceBlanketScrollsAndGear() {
    const int w = W(), h = H();
    int ux = -1, uy = -1;
    StairsOf(kFeatureStairsUp, ux, uy);
    if (ux >= 0) {
        int fx = -1, fy = -1, far = -1;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (IsPassable(x, y) && Distance(x, y, ux, uy) > far) {
                    far = Distance(x, y, ux, uy);
                    fx = x;
                    fy = y;
                }
        LayItem(kItemWaterproofBlanket, fx, fy);
        Item* scroll = CreatePlacedItem(kItemScrollOfInformation);
        // The scroll carries the distance from the stairs to the blanket: if the blanket lies 60
        // away, special is 60. It must be set from the same scan that placed the blanket.
        scroll->special = far;
        PlaceItemAt(ux, uy, scroll);
        LayItem(kItemScrollOfWarning, ux, uy);
    }
    // Repeated classes are deliberate weights: of the eight pieces three are one-handed and two
    // are two-handed.
    const int32_t classes[8] = {kClassBodyArmour, kClassOneHanded, kClassOneHanded, kClassOneHanded,
                                kClassTwoHanded,  kClassTwoHanded, kClassShield,    kClassCloak};
    // Artifacts are barred only while these items are chosen. The break leaves just the loop, so
    // AllowArtifacts still runs; a return in its place would leave them barred for later items.
    ForbidArtifacts();
    for (int32_t c : classes) {
        int x = -1, y = -1;
        if (!FindSquareWhere([](int sx, int sy) { return IsPassable(sx, sy); }, x, y)) break;
        LayItem(ChooseRandomItemTypeOfClass(c), x, y);
    }
    AllowArtifacts();
}

void PlaceOgreHorde() {
    const int32_t depthLevels = Player.pcl / 3;
    // The horde is one lord, two mages and 37 ogres, of which the first eight (k from 3 to 10) are
    // enraged. Each gains a third of the player's pcl in levels, so a pcl of 20 gives 6. A monster
    // that finds no square is skipped and the rest still come.
    for (int k = 0; k < 40; ++k) {
        const int32_t type = k == 0 ? kMonsterOgreLord : k <= 2 ? kMonsterOgreMage : kMonsterOgre;
        Monster* m = NewMonsterWhere(type, kAttitudeAggravated,
                                     [](int x, int y) { return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y); });
        if (m == nullptr) continue;
        if (k == 0) SetMonsterFlag(m, kMonsterGrowsSilently);
        if (k >= 3 && k <= 10) SetMonsterFlag(m, kMonsterEnraged);
        SetMonsterFlag(m, kMonsterProvoked | kMonsterQuestTribe);
        LevelUpMonster(m, depthLevels);
    }
}

void PlaceRatlingMerchant() {
    int x = -1, y = -1;
    if (FindSquareWhere([](int sx, int sy) { return IsFeaturelessPassable(sx, sy) && !IsRoomSquare(sx, sy); }, x, y)) {
        Item* gift = CreatePlacedItem(Random(2) == 0 ? kItemAmuletOfWaterBreathing : kItemDivingMask);
        // The gift is cursed before it is laid down. The merchant below does not depend on it and
        // comes even when no square was free for the gift.
        gift->status = kStatusCursed;
        PlaceItemAt(x, y, gift);
    }
    NewMonsterWhere(kMonsterRatlingMerchant, kAttitudePeaceful, [](int sx, int sy) { return !HasFeature(sx, sy); });
}

void PlaceTeleportTraps() {
    // Not a matter of chance: every free square whose own trap kind is teleport gets a hidden
    // trap, so the number depends on the map alone.
    for (int x = 1; x <= W() - 2; ++x)
        for (int y = 1; y <= H() - 2; ++y)
            if (IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y) && TrapTypeAt(x, y) == kTrapTeleport)
                PlaceFeature(x, y, kFeatureHiddenTrap);
}

void UpdateEndlessDungeonDepth() {
    // Only the depth stored in the level record is capped. Player.pcil goes on beyond it, and
    // pcmil keeps the greatest value reached, so it must be taken from pcil and not from the
    // record.
    LevelRecordAt(kEndlessCavesLevel, kBranchWilderness).depth = std::min(Player.pcil, kEndlessDepthShown);
    Player.pcmil = std::max(Player.pcil, Player.pcmil);
}

void PlaceQuicklingBard() {
    const int32_t target = Player.BarbarianTargetKind;
    // The validity test must come first, since the target kind is then used to look up the kills.
    // The count has to equal pcil exactly: at 7 the bard needs seven kills of the target, and an
    // eighth keeps him away there.
    if (!IsValidMonsterType(target) || PlayerKillsOfType(target) != Player.pcil) return;
    if (Player.AssassinErrand != kBardErrandStage || DeathsOfType(kMonsterQuicklingBard) > 0) return;
    NameInhabitant(NewMonsterWhere(kMonsterQuicklingBard, kAttitudePeaceful,
                                   [](int x, int y) {
                                       return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y) && !HasItemsAt(x, y);
                                   }),
                   kQuicklingBardName);
}

void PlaceChaosKnightAndSceptre() {
    Monster* knight = CreateMonster(kMonsterChaosKnight);
    int ux = -1, uy = -1, dx = -1, dy = -1;
    StairsOf(kFeatureStairsUp, ux, uy);
    StairsOf(kFeatureStairsDown, dx, dy);
    int64_t best = -1;
    int bx = -1, by = -1;
    for (int x = 0; x < W(); ++x)
        for (int y = 0; y < H(); ++y) {
            if (!CanStandOn(knight, x, y)) continue;
            // Squares are scored by the product of the distances to both stairs, which favours one
            // far from each: 10 and 10 score 100, while 30 and 2 score 60. Missing stairs count as
            // 1, so the other staircase alone decides.
            const int64_t a = ux >= 0 ? Distance(x, y, ux, uy) : 1;
            const int64_t b = dx >= 0 ? Distance(x, y, dx, dy) : 1;
            if (a * b > best) {
                best = a * b;
                bx = x;
                by = y;
            }
        }
    // If no square can hold the knight he is deleted and the sceptre is not laid either, as it
    // belongs on his square.
    if (bx < 0) {
        DeleteMonster(&knight);
        return;
    }
    SetDownMonster(knight, bx, by, kAttitudeAmbushing);
    knight->replan = 1;
    LevelUpMonster(knight, 75);
    NameInhabitant(knight, kChaosKnightName);
    LayItem(kItemSceptreOfChaos, bx, by);
}

void PlaceBlackDruid() {
    Monster* m = NewMonsterWhere(kMonsterBlackDruid, kAttitudeAggravated,
                                 [](int x, int y) { return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y); });
    NameInhabitant(m, kBlackDruidName);
    if (m != nullptr) SetMonsterFlag(m, kMonsterProvoked);
}

void PlaceBlueWyrmAndBrood() {
    int ux = -1, uy = -1;
    StairsOf(kFeatureStairsUp, ux, uy);
    // The range test uses one less than the wanted distance, so a square at exactly that distance
    // is still allowed. Without up stairs the condition drops out.
    Monster* wyrm = NewMonsterWhere(kMonsterAncientBlueWyrm, kAttitudeAggravated, [ux, uy](int x, int y) {
        return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y) &&
               (ux < 0 || !WithinRange(x, y, ux, uy, kBlueWyrmStairDistance - 1));
    });
    // A level too cramped to keep the wyrm from the stairs still has its wyrm.
    if (wyrm == nullptr)
        wyrm = NewMonsterWhere(kMonsterAncientBlueWyrm, kAttitudeAggravated,
                               [](int x, int y) { return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y); });
    if (wyrm != nullptr) {
        NameInhabitant(wyrm, kBlueWyrmName);
        SetMonsterFlag(wyrm, kMonsterProvoked | kMonsterGrowsSilently);
    }
    struct Brood {
        int32_t type;
        int count;
        uint32_t flags;
    };
    const Brood brood[] = {{kMonsterGreatBlueWyrm, 6, kMonsterProvoked | kMonsterGrowsSilently},
                           {kMonsterAncientBlueDragon, 12, kMonsterProvoked | kMonsterGrowsSilently},
                           {kMonsterBlueDragon, 24, kMonsterProvoked},
                           {kMonsterYoungBlueDragon, 36, kMonsterProvoked}};
    // Up to 78 dragons follow (6 + 12 + 24 + 36), strongest kinds first. They come after the wyrm
    // so that they cannot take the squares it needs, and those that find no room are left out.
    for (const Brood& b : brood)
        for (int k = 0; k < b.count; ++k) {
            Monster* m = NewMonsterWhere(b.type, kAttitudeAggravated,
                                         [](int x, int y) { return IsCorridorOrRoomFloor(x, y) && !HasFeature(x, y); });
            if (m != nullptr) SetMonsterFlag(m, b.flags);
        }
}

void PlaceMolochEmperor() {
    Monster* m = NewMonsterWhere(kMonsterMolochEmperor, kAttitudeAmbushing, [](int x, int y) { return !HasFeature(x, y); });
    if (m != nullptr) m->replan = 1;
}

void PlaceWyrmOfKarma() {
    int sx = -1, sy = -1;
    StairsOf(kFeatureStairsDown2, sx, sy);
    Monster* wyrm = CreateMonster(kMonsterKarmaWyrm);
    int x = -1, y = -1;
    if (sx >= 0 && FindFreeSquareNear(sx, sy, x, y) && CanStandOn(wyrm, x, y)) {
        SetDownMonster(wyrm, x, y, kAttitudePeaceful);
    } else if (FindStandingSquare(wyrm, [](int, int) { return true; }, x, y)) {
        // No room around the stairs (or no stairs): the wyrm waits elsewhere.
        SetDownMonster(wyrm, x, y, kAttitudePeaceful);
    } else {
        DeleteMonster(&wyrm);
    }
    // This test relies on DeleteMonster clearing the pointer whose address it is given.
    if (wyrm != nullptr) NameInhabitant(wyrm, kKarmaWyrmName);
    // The stairs room is lit even if the wyrm ended up elsewhere or found no square at all.
    if (sx >= 0)
        if (const Room* r = RoomAt(sx, sy)) LightRect(r->x1, r->y1, r->x2, r->y2);
}

void PlaceLostLapdog() {
    Monster* dog = NewMonsterWhere(kMonsterLapdog, kAttitudeCompanion, [](int x, int y) {
        return IsLit(x, y) && IsRoomSquare(x, y) && !HasFeature(x, y) && IsCorridorOrRoomFloor(x, y);
    });
    if (dog == nullptr) return;
    // Turns the clock into days: day 10 of year 2 counts as 10 + 2 * kDaysPerYear. The 64-bit sum
    // cannot overflow however long the game has run.
    const int64_t days = static_cast<int64_t>(Player.GameClock[3]) + static_cast<int64_t>(kDaysPerYear) * Player.GameClock[4];
    if (days > kLapdogSurvivalDays) {
        Item* corpse = CreatePlacedItem(kItemCorpse);
        corpse->special = kMonsterLapdog;
        corpse->status = kStatusBlessed;
        // The living dog was placed first only to find a suitable square. Its position has to be
        // copied before the deletion, because the corpse is laid on the same spot afterwards.
        const int x = dog->x, y = dog->y;
        CountDeath(kMonsterLapdog);
        DeleteMonster(&dog);
        PlaceItemAt(x, y, corpse);
        return;
    }
    SetMonsterFlag2(dog, kMonster2StaysLoyal);
}

}  // namespace varn
