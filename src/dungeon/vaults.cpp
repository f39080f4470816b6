/*
 * Builds vaults and half-level maps by stamping character templates onto the level, one character
 * per square, with their monsters, treasure and special features. PlaceVault must run before
 * FillVault: it picks the rectangle, keeps it in the shared Vault variables and fills it with
 * permanent rock. FillVault then works over that rectangle in three passes, laying the template,
 * digging tunnels from its doors to nearby rooms, and finally swapping the two kinds of rock.
 * LayHalfLevelMap stands apart, computing its own position and using none of the shared variables.
 */
#include "dungeon/vaults.h"

#include "core/resets.h"
#include "data/dungeon_templates.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/item_types.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "core/helpers.h"
#include "items/item_generation.h"
#include "monsters/monster_placement.h"

namespace varn {

// The current vault's rectangle in map squares, written by PlaceVault and read by FillVault. All
// four are zero after a level reset, and a zero width or height makes FillVault's loops do
// nothing.
int VaultX = 0, VaultY = 0, VaultWidth = 0, VaultHeight = 0;

namespace {

void ResetVaultPlace() { VaultX = VaultY = VaultWidth = VaultHeight = 0; }
const ResetRegistration kVaultsReset{ResetStage::kLevel, "vault place", ResetVaultPlace};

// The row is the class from VaultDepthClass, 0 to 26, and the column is the template digit 0 to 3.
// Rows of -1 name no monster type.
const int kSmallVaultMonsters[27][4] = {
    {5, 118, 14, 119},    {0, 4, 15, 120},      {8, 16, 30, 32},      {1, 17, 121, 122},
    {131, 13, 123, 124},  {-1, -1, -1, -1},     {16, 30, 32, 50},     {187, 200, 195, 196},
    {43, 29, 92, 132},    {23, 23, 1, 125},     {-1, -1, -1, -1},     {213, 215, 271, 254},
    {207, 208, 209, 210}, {69, 62, 63, 64},     {32, 134, 135, 136},  {53, 54, 55, 56},
    {257, 258, 259, 260}, {134, 135, 136, 137}, {-1, -1, -1, -1},     {31, 47, 36, 37},
    {136, 137, 50, 205},  {38, 248, 248, 247},  {55, 56, 56, 390},    {139, 143, 147, 151},
    {140, 144, 148, 152}, {141, 145, 149, 153}, {138, 142, 146, 150},
};

// The row is the depth class and the column the template digit 0 to 6. Column 5 also supplies the
// guardian for the letter A, and row 4 is used only by great vaults.
const int kLargeVaultMonsters[5][7] = {
    {154, 31, 47, 52, 36, 37, 38},
    {50, 136, 137, 205, 114, 221, 0},
    {79, 166, 138, 169, 142, 146, 150},
    {245, 241, 242, 242, 242, 244, 0},
    {176, 177, 178, 205, 179, 180, 182},
};

// The row is the half map's index and the column the template digit 0 to 5; the monster in column
// 5 stands on the altar.
const int kHalfMapMonsters[5][6] = {
    {156, 157, 158, 159, 94, 160},
    {161, 157, 162, 163, 164, 165},
    {166, 157, 167, 168, 169, 170},
    {171, 157, 55, 172, 173, 174},
    {334, 157, 337, 275, 180, 379},
};

// Percent chance of an artifact, indexed by how many this vault has already given.
const int kGuardianTreasureChance[8] = {100, 70, 40, 20, 10, 5, 2, 1};

int VaultDepthClass(int type, int depth) {
    if (type == kLevelTypeGreatVault) return 4;
    if (type == kLevelTypeSmallVault) {
        // The layout puts small vaults at depth 2 or more; shallower ones
        // (a damaged or unusual table) take the first class.
        const int d = Min(depth / 2 + Random(Max(depth / 4 + 3, 1)) - 1, 26);
        // Depth 10 gives 5 + (0 to 4) - 1, so classes 4 to 8. Depth 1 can give -1, which is raised
        // to 0 here, and the cap of 26 is the table's last row, so the result is always a valid
        // index.
        return Max(d, 0);
    }
    // The choice widens by one class per four levels below 20, then starts over: depth 28 gives
    // classes 0 to 2, depth 32 gives 0 to 3, and depth 36 gives only 0. Class 4 is never reached
    // this way.
    const int q = Max((depth - 20) / 4, 0);
    return Random(q % 4 + 1);
}

// A negative id means there is no monster to change, so callers may pass on the result of a
// creation unchecked.
void DecorateVaultMonster(int32_t id, int type, int depth, char c) {
    if (id < 0) return;
    if (type == kLevelTypeLargeVault && c >= '0' && c <= '6') AddMonsterHitPointsById(id, 2 * depth);
    // Added on top of the line above, so a 6 gains 12 times the depth in all: at depth 10, 20 +
    // 100 hit points, against 20 for the digits 0 to 5.
    if (type == kLevelTypeLargeVault && c == '6') AddMonsterHitPointsById(id, 10 * depth);
    if (type == kLevelTypeGreatVault || type == kLevelTypeLargeVault) {
        RaiseMonsterLevelById(id, 15);
        SetMonsterFlagById(id, kMonsterOutOfDepth);
    } else {
        SetMonsterFlagById(id, kMonsterTreasure);
    }
    SetMonsterFlagById(id, kMonsterInVault);
}

// A vault with vx 0 sits at the map's left edge, so its side exits lead east; otherwise they lead
// west. Unless only sides are allowed, a door outside the side column goes south from a vault at
// the top edge and north from the others. With vx and vy 0, a door at (29, 5) looks east and one
// at (12, 10) looks south.
Room* PickExitRoom(bool eastOrWestOnly, int vx, int vy, int x, int y) {
    if (eastOrWestOnly) return vx == 0 ? RoomEastOf(x, y) : RoomWestOf(x, y);
    const bool sideExit = vx == 0 ? x == 29 : x == vx;
    if (sideExit) return vx == 0 ? RoomEastOf(29, y) : RoomWestOf(x, y);
    return vy == 0 ? RoomSouthOf(x, y) : RoomNorthOf(x, y);
}

void TunnelToRoom(Room* room, int x, int y) {
    if (room == nullptr) return;
    int tx = 0, ty = 0;
    int draws = 0;
    // Draws a square inside the room's edges until both coordinates are even; x1 = 10 and x2 = 20
    // give 11 to 19 before that test. After 10000 draws the last one is used as it is, so a room
    // without such a square cannot hang the level build.
    do {
        tx = room->x1 + 1 + Random(Max(room->x2 - room->x1 - 1, 1));
        ty = room->y1 + 1 + Random(Max(room->y2 - room->y1 - 1, 1));
    } while ((tx % 2 != 0 || ty % 2 != 0) && ++draws < 10000);
    DigTunnel(x, y, tx, ty);
}

}  // namespace

void PlaceVault() {
    const int w = MapWidth(), h = MapHeight();
    const int t = CurrentLevelType();
    if (t == kLevelTypeSmallVault) {
        VaultWidth = kSmallVaultWidth;
        VaultHeight = kSmallVaultHeight;
        // One of the four map corners, each equally likely.
        switch (Random(4)) {
            case 0: VaultX = w - 30; VaultY = h - 11; break;
            case 1: VaultX = 0; VaultY = h - 11; break;
            case 2: VaultX = w - 30; VaultY = 0; break;
            default: VaultX = 0; VaultY = 0; break;
        }
    } else {
        VaultWidth = kLargeVaultWidth;
        VaultHeight = kLargeVaultHeight;
        // Great vaults always take the left edge, while large ones take either side. Both are
        // centred vertically: a map 66 high puts the top row at 24.
        VaultX = (t == kLevelTypeGreatVault || Random(2) == 0) ? 0 : w - 39;
        VaultY = (h - 18) / 2;
    }
    for (int x = VaultX; x < VaultX + VaultWidth; ++x)
        for (int y = VaultY; y < VaultY + VaultHeight; ++y) {
            PlaceTile(x, y, kTilePermanentRock);
            SetMapFlag(x, y, kMapFlagVault);
        }
}

void FillVault() {
    const int t = CurrentLevelType();
    const int w = MapWidth(), h = MapHeight();
    const char* tpl = nullptr;
    if (t == kLevelTypeLargeVault)
        tpl = LargeVaultTemplate(Random(3));
    else if (t == kLevelTypeGreatVault)
        tpl = LargeVaultTemplate(3);
    else
        tpl = SmallVaultTemplate(Random(kSmallVaultCount));
    // A zero, one time in four, leaves the vault's outer kind of rock permanent in the last pass.
    const int b = Random(4);
    SetLevelFlag(kLevelHasVault);
    const int depth = CurrentDepth();
    const int d = VaultDepthClass(t, depth);

    // Set only around the first pass, in which the monsters and treasure are created; any new exit
    // from that loop would have to clear it too.
    SetVaultFillingActive(true);
    int artifactsGiven = 0;
    for (int j = 0; j < VaultWidth; ++j)
        for (int k = 0; k < VaultHeight; ++k) {
            const int x = VaultX + j, y = VaultY + k;
            // Templates are stored row by row: with a width of 30, column 2 of row 3 is character
            // 92.
            const char c = tpl[k * VaultWidth + j];
            // Digits, letters for monsters and unknown characters all keep this floor tile, so
            // whatever is created below stands on open ground.
            int tile = kTileCorridor;
            switch (c) {
                case '#': tile = kTilePermanentRock; break;
                case '!': tile = kTileRock; break;
                case 'X':
                    // An exit on the map's border has nowhere to lead and is sealed, which lets
                    // one template serve every corner. Other exits become closed doors, which
                    // serve as markers for the second pass.
                    tile = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? kTilePermanentRock : kTileClosedDoor;
                    break;
                case 'S': tile = kTileSecretDoor; break;
                default: break;
            }
            PlaceTile(x, y, tile);
            if (tile == kTileCorridor || tile == kTileSecretDoor || tile == kTileClosedDoor)
                SetMapFlag(x, y, kMapFlagBuilderA | kMapFlagBuilderB);
            int32_t id = -1;
            if (c >= '0' && c <= '6') {
                const int n = c - '0';
                // Small vault rows have four columns, so digits from 4 up must give -1 instead of
                // reading past the row.
                const int type =
                    t == kLevelTypeSmallVault ? (n < 4 ? kSmallVaultMonsters[d][n] : -1) : kLargeVaultMonsters[d][n];
                id = CreateMonsterOnSquare(type, x, y, kAttitudeAmbushing);
                DecorateVaultMonster(id, t, depth, c);
            } else if (c == 'A' && t != kLevelTypeSmallVault) {
                id = CreateMonsterOnSquare(kLargeVaultMonsters[d][5], x, y, kAttitudeAmbushing);
                if (id >= 0) AddMonsterHitPointsById(id, 5 * depth);
                const int i = artifactsGiven;
                // The first artifact needs no coin toss and has a 100% chance, so only
                // ArtifactsRemain can deny it. With one given, the next guardian has a half times
                // 70%, or 35%. The test on i keeps the index within the eight chances, and a
                // guardian who gives money leaves the odds unchanged for the next.
                if (i <= 7 && (i == 0 || Random(2) == 1) && Random(100) < kGuardianTreasureChance[i] &&
                    ArtifactsRemain()) {
                    PlaceRandomArtifactAt(x, y);
                    ++artifactsGiven;
                } else {
                    // At depth 10 this is 10d1000+2000.
                    PlaceMoneyAt(x, y, RollDice("%dd1000+%ld", depth, static_cast<long>(depth) * 200L));
                }
                DecorateVaultMonster(id, t, depth, c);
            } else if (c == 'G') {
                PlaceFeature(x, y, kFeatureChaosGate);
                id = CreateMonsterOnSquare(kMonsterBalor, x, y, kAttitudeAmbushing);
                SetMonsterPersonalName(id, "Zuzezuzariz");
                AddMonsterBaseSpeed(id, 25);
                SetMonsterFlagById(id, kMonsterOutOfDepth | kMonsterGrows);
                DecorateVaultMonster(id, t, depth, c);
            } else if (c == 'L') {
                PlaceFeature(x, y, kFeatureLeverThrown);
                id = CreateMonsterOnSquare(kMonsterLeverKeeper, x, y, kAttitudeAmbushing);
                SetMonsterFlagById(id, kMonsterOutOfDepth | kMonsterGrows);
                DecorateVaultMonster(id, t, depth, c);
            }
        }
    SetVaultFillingActive(false);

    // A separate pass, so the whole template is in place before any tunnel is dug. Each marker
    // door becomes open floor and the start of a tunnel.
    for (int j = 0; j < VaultWidth; ++j)
        for (int k = 0; k < VaultHeight; ++k) {
            const int x = VaultX + j, y = VaultY + k;
            if (TileAt(x, y) != kTileClosedDoor) continue;
            PlaceTile(x, y, kTileCorridor);
            // Large vaults connect only to rooms east or west of them; the other types choose the
            // direction by the door's position.
            if (t == kLevelTypeLargeVault)
                JoinVaultToRoom(VaultX, VaultY, x, y);
            else
                ConnectVault(VaultX, VaultY, x, y);
        }

    // Each square is swapped once: walls become diggable (unless b = 0) and
    // the inner rock becomes permanent.
    for (int j = 0; j < VaultWidth; ++j)
        for (int k = 0; k < VaultHeight; ++k) {
            const int x = VaultX + j, y = VaultY + k;
            const int tile = TileAt(x, y);
            if (tile == kTilePermanentRock && b != 0)
                PlaceTile(x, y, kTileRock);
            else if (tile == kTileRock)
                PlaceTile(x, y, kTilePermanentRock);
        }
}

void ConnectVault(int vx, int vy, int x, int y) { TunnelToRoom(PickExitRoom(false, vx, vy, x, y), x, y); }

void JoinVaultToRoom(int vx, int vy, int x, int y) { TunnelToRoom(PickExitRoom(true, vx, vy, x, y), x, y); }

void LayHalfLevelMap() {
    const int t = CurrentLevelType();
    const int w = MapWidth(), h = MapHeight();
    int index = 0;
    switch (t) {
        case kLevelTypeHalfMapBelowGraveyard: index = 0; break;
        case kLevelTypeHalfMapDeep: index = 1; break;
        case kLevelTypeTowerTop: index = 2; break;
        case kLevelTypeHalfMapDeeper: index = 3; break;
        case kLevelTypeElementalManaTemple: index = 4; break;
        // Other level types return here with the map untouched.
        default: return;
    }
    const char* tpl = HalfMapTemplate(index);
    // The last three of these maps take the right half of the level and the first two the left.
    const int bx =
        (t == kLevelTypeTowerTop || t == kLevelTypeHalfMapDeeper || t == kLevelTypeElementalManaTemple) ? w / 2 + 1 : 1;
    const int by = (h - kHalfMapHeight) / 2;
    // Softens permanent rock over the whole level, the border included. It must come before the
    // template is laid, or the template's own permanent squares would be lost.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (TileAt(x, y) == kTilePermanentRock) PlaceTile(x, y, kTileRock);
    const bool plainFloor = index == 3;  // its floor squares carry no builder mark
    for (int i = 0; i < kHalfMapWidth; ++i)
        for (int j = 0; j < kHalfMapHeight; ++j) {
            const int x = bx + i, y = by + j;
            SetMapFlag(x, y, kMapFlagHalfMap);
            const char c = tpl[j * kHalfMapWidth + i];
            switch (c) {
                case ' ':
                    PlaceTile(x, y, kTileCorridor);
                    if (!plainFloor) SetMapFlag(x, y, kMapFlagBuilderA);
                    break;
                case '!':
                    PlaceFeature(x, y, kFeatureHiddenTrap);
                    PlaceTile(x, y, kTileCorridor);
                    if (!plainFloor) SetMapFlag(x, y, kMapFlagBuilderA);
                    break;
                case '#':
                    // On map 3 about half the wall squares turn out permanent, so the diggable
                    // ways through differ from game to game.
                    PlaceTile(x, y, (index == 3 && Random(2) == 0) ? kTilePermanentRock : kTileRock);
                    break;
                case '*': PlaceTile(x, y, kTilePermanentRock); break;
                case '=':
                    PlaceTile(x, y, kTileWater);
                    // Water and secret doors get this mark on every map, even where the plain
                    // floor goes without it.
                    SetMapFlag(x, y, kMapFlagBuilderA);
                    break;
                case 'S':
                    PlaceTile(x, y, kTileSecretDoor);
                    SetMapFlag(x, y, kMapFlagBuilderA);
                    break;
                default:
                    if (c >= '0' && c <= '5') {
                        PlaceTile(x, y, kTileCorridor);
                        if (!plainFloor) SetMapFlag(x, y, kMapFlagBuilderA);
                        // The altar is placed before the monster that stands on it, and the level
                        // is flagged as having one.
                        if (c == '5') {
                            PlaceFeature(x, y, kFeatureAltar);
                            SetLevelFlag(kLevelHasAltar);
                            CurrentLevelRecord().ala = -3000;
                        }
                        CreateMonsterOnSquare(kHalfMapMonsters[index][c - '0'], x, y, kAttitudeAmbushing);
                    }
                    break;
            }
            // Applies to every square of the template, walls included, whatever its character.
            if (t != kLevelTypeTowerTop) SetMapFlag(x, y, kMapFlagBuilderB);
        }
    // With this flag, traps of the teleport kind on the level are shown as bringing down the
    // ceiling (see TrapStringAt).
    if (t == kLevelTypeElementalManaTemple) SetLevelFlag(kLevelNoTeleport);
}


}  // namespace varn
