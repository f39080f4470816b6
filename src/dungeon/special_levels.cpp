/*
 * Builds the fixed levels from character templates. SetupSpecialLocation has SpecialLocationMap
 * fill the whole map with a default tile and name the template, then passes each character to
 * ApplyCharacter, which puts the result of Decode on the map. The same character can mean
 * different things on different level types, so most choices depend on the type number as well. A
 * character with no meaning for the type ends the program, which makes a template and the cases in
 * Decode something to change together.
 */
#include "dungeon/special_levels.h"

#include <algorithm>
#include <initializer_list>

#include "data/dungeon_templates.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/traps.h"
#include "player/player.h"
#include "shell/fatal.h"
#include "shell/helpers.h"
#include "shell/targeting.h"

namespace varn {

namespace {

bool In(int t, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); }

struct Cell {
    int tile = -1;  // -1: the character has no meaning here
    int feature = 0;
    bool roofed = false;
    int monster = -2;  // -2 none, -1 random for the level
    int attitude = 4;
};

// Never returns, so ApplyCharacter can go on below its check with a valid tile.
[[noreturn]] void UnknownCharacter(char c, int t) {
    FatalError("Trying to create an unknown tile ('%c') for special level %d (%d, %d).", c, t, Player.mdl,
               Player.sdl);
}

// The tile for '#' and '%'. A type not listed gives -1, which ApplyCharacter turns into a fatal
// error.
int WallTile(int t) {
    if (t == 24) return kTileMountains;
    if (In(t, {25, 44, 83})) return kTileRock;
    if (In(t, {26, 27, 28, 37, 40, 50, 51, 52, 53, 64, 67, 68})) return kTilePermanentRock;
    if (t == 78) return kTileRoomWall;
    return -1;
}

// Only type 85 tells the two characters apart: a comma is room floor there and a dot is grass.
int GroundTile(int t, bool comma) {
    if (t == 24) return kTileRoad;
    if (In(t, {25, 27, 42, 43, 44, 48, 50, 68})) return kTileGrass;
    if (t == 78) return kTileRoomFloor;
    if (t == 85) return comma ? kTileRoomFloor : kTileGrass;
    return -1;
}

// Tile numbers of the places on the type 24 map. The characters do not follow the numbers in
// order: '8' is 49, between 'D' for 48 and 'E' for 50.
int OverlandPlace(char c) {
    switch (c) {
        case '0': return 27; case 'x': return 28; case '1': return 34; case '2': return 35;
        case '3': return 36; case '4': return 39; case '5': return 40; case '6': return 41;
        case '7': return 42; case '9': return 44; case 'A': return 45; case 'B': return 46;
        case 'C': return 47; case 'D': return 48; case '8': return 49; case 'E': return 50;
        case 'F': return 52; case 'G': return 54; case 'H': return 55; case 'I': return 59;
        default: return -1;
    }
}

// Changes nothing on the map, but some characters roll dice, so decoding the same square twice can
// give two different cells.
Cell Decode(char c, int t, int x, int y) {
    Cell cell;
    // Places are looked up before the shared characters. Case matters: 'x' is a place here, while
    // 'X' falls through to the map edge below.
    if (t == 24) {
        const int place = OverlandPlace(c);
        if (place >= 0) {
            cell.tile = place;
            return cell;
        }
    }
    switch (c) {
        case 'X': cell.tile = kTileMapEdge; break;
        case '#': cell.tile = WallTile(t); break;
        // The same tile as '#', but under a roof.
        case '%': cell.tile = WallTile(t); cell.roofed = true; break;
        case ' ':
            // A blank is a real character, not a gap: on a type missing from this list it leaves
            // the tile at -1 and is fatal.
            if (In(t, {26, 28, 37, 40, 51, 52, 53, 64, 67, 68, 83})) cell.tile = kTileCorridor;
            break;
        case '.': cell.tile = t == 85 ? kTileGrass : GroundTile(t, false); break;
        case ',': cell.tile = GroundTile(t, true); cell.roofed = true; break;
        case '\'':
            if (t == 24) cell.tile = kTilePlain;
            if (t == 78) cell.tile = kTileGrass;
            break;
        case '/':
            if (t == 24) cell.tile = kTileOverlandSwamp;
            if (t == 28) cell.tile = kTileRock;
            if (t == 78) cell.tile = kTileClosedDoor;
            break;
        case '=':
            if (t == 24 || In(t, {25, 37, 42, 43, 44, 48, 50, 78, 85})) cell.tile = kTileWater;
            if (t == 68) {
                cell.tile = kTileCorridor;
                cell.feature = kFeaturePool;
            }
            break;
        case '~':
            if (t == 24) cell.tile = kTileHills;
            if (t == 40) {
                // An even chance for each such square of a pool on corridor floor or plain water,
                // so the level differs from one building to the next.
                if (Random(2) == 0) {
                    cell.tile = kTileCorridor;
                    cell.feature = kFeaturePool;
                } else {
                    cell.tile = kTileWater;
                }
            }
            break;
        case '*':
            if (t == 24) cell.tile = kTileHighCliffs;
            if (t == 40) {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureStairsDown2;
            }
            if (t == 78 || t == 85) cell.tile = kTilePermanentWall;
            if (t == 83) cell.tile = kTilePermanentRock;
            break;
        case 'Y':
            if (t == 24) cell.tile = kTileForest;
            if (In(t, {25, 42, 43, 44, 48, 50, 68, 78, 85})) {
                cell.tile = kTileGrass;
                cell.feature = kFeatureTree;
            }
            break;
        case '+':
            if (t == 28) {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureGrave;
            }
            if (t == 37) { cell.tile = kTileTrappedDoor; cell.roofed = true; }
            if (In(t, {40, 44, 83})) { cell.tile = kTileClosedDoor; cell.roofed = true; }
            if (t == 78) { cell.tile = kTileLockedDoor; cell.roofed = true; }
            break;
        case 'S':
            if (In(t, {28, 40, 51, 52, 64, 67, 78, 83, 85})) {
                cell.tile = kTileSecretDoor;
                cell.roofed = true;
            }
            break;
        case '^':
            if (In(t, {40, 51, 52})) { cell.tile = kTileCorridor; cell.feature = kFeatureHiddenTrap; }
            // The square is corridor either way, and half the time it holds a hidden trap. A
            // feature of 0 means none, which ApplyCharacter does not place.
            if (t == 28) { cell.tile = kTileCorridor; cell.feature = Random(2) == 0 ? kFeatureHiddenTrap : 0; }
            // The trap type already recorded for the square is read here: type 9 leaves it without
            // a trap feature, any other gets a hidden trap.
            if (t == 83) { cell.tile = kTileCorridor; cell.feature = TrapTypeAt(x, y) == 9 ? 0 : kFeatureHiddenTrap; }
            break;
        case '<': cell.tile = kTileCorridor; cell.feature = kFeatureStairsUp; break;
        case '>':
            // Type 27 gets bare grass with no stairs. Types 78 and 85 put theirs on a roofed room
            // floor, and the rest use corridor.
            if (t == 27) {
                cell.tile = kTileGrass;
            } else if (t == 78 || t == 85) {
                cell.tile = kTileRoomFloor;
                cell.roofed = true;
                cell.feature = t == 78 ? kFeatureStairsDown2 : kFeatureStairsDown;
            } else {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureStairsDown;
            }
            break;
        default:
            break;
    }
    return cell;
}

void ApplyCharacter(char c, int t, int x, int y) {
    const Cell cell = Decode(c, t, x, y);
    // Checked before anything is placed, so an unknown character leaves its square untouched.
    if (cell.tile < 0) UnknownCharacter(c, t);
    if (cell.roofed) SetMapFlag(x, y, kMapFlagRoofed);
    if (cell.feature != 0) PlaceFeature(x, y, cell.feature);
    PlaceTile(x, y, cell.tile);
}

// Ties a level type to its template and to the tile that fills the map first. A templateIndex of
// -1 means there is no template.
struct FixedMapEntry {
    int type;
    int templateIndex;
    int defaultTile;
};

// Type 66 is the entry without a template: its map is filled with tile 26 and SetupSpecialLocation
// then stops.
constexpr FixedMapEntry kFixedMaps[] = {
    {24, 0, 22}, {25, 1, 26}, {26, 2, 2},   {27, 3, 26},  {28, 4, 2},   {37, 5, 2},   {40, 6, 2},
    {42, 7, 26}, {43, 8, 26}, {44, 9, 26},  {48, 10, 26}, {50, 11, 26}, {51, 12, 2},  {52, 13, 2},
    {53, 14, 2}, {64, 15, 2}, {66, -1, 26}, {67, 16, 2},  {68, 17, 26}, {78, 18, 26}, {83, 19, 2},
    {85, 20, 26},
};

}  // namespace

// More than a lookup: when it finds the type it also overwrites the whole map. A type not in the
// table is fatal.
int SpecialLocationMap(int levelType) {
    for (const FixedMapEntry& e : kFixedMaps) {
        if (e.type != levelType) continue;
        const int w = MapWidth(), h = MapHeight();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) PlaceTile(x, y, e.defaultTile);
        return e.templateIndex;
    }
    FatalError("Trying to setup unknown special location (%d).", levelType);
}

void SetupSpecialLocation() {
    const int t = CurrentLevelType();
    const int ox = MapOriginX(), oy = MapOriginY();
    // Has to come before the template is drawn, since the fill would wipe out tiles already
    // placed.
    const int index = SpecialLocationMap(t);
    if (index < 0) return;
    const char* tpl = FixedMapTemplate(index);
    if (tpl == nullptr) return;
    // The template is one string, row after row with no separators. Row 2, column 5 is character 2
    // * kFixedMapWidth + 5 and lands at (ox + 5, oy + 2).
    for (int j = 0; j < kFixedMapWidth; ++j)
        for (int i = 0; i < kFixedMapHeight; ++i) ApplyCharacter(tpl[i * kFixedMapWidth + j], t, ox + j, oy + i);
    if (t == 83) SetLevelFlag(kLevelNoTeleport);
}

}  // namespace varn
