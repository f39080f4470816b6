/*
 * Turns text templates into the squares of fixed levels and then sets their named residents and
 * special items. SetupSpecialLocation drives the work: it fills the map with the level type's
 * default tile, sends each template character through ApplyCharacter, and ends with
 * PopulateFixedMap. What a character means depends on the level type: outside the wilderness
 * ApplyInhabitant is asked first, and what it declines with -1 goes to Decode. The order matters,
 * because the later steps build rooms over the template and search its finished tiles for free
 * squares. Positions are offsets from an origin that centres the map on the screen.
 */
#include "dungeon/fixed_maps.h"

#include <algorithm>
#include <initializer_list>

#include "core/curses_layer.h"
#include "data/dungeon_templates.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/furnishings.h"
#include "dungeon/inhabitants.h"
#include "dungeon/level_builder.h"
#include "dungeon/rooms.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/traps.h"
#include "items/item_types.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "world/shops.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "items/item_generation.h"
#include "magic/spells.h"
#include "monsters/monster_placement.h"

namespace varn {

namespace {

bool In(int t, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); }

// What a character means, worked out before the map is touched. The tile alone tells whether the
// character is known: where no case of Decode fits the level type it stays -1, and ApplyCharacter
// then stops the game instead of laying a guess.
struct Cell {
    int tile = -1;  // -1: the character has no meaning here
    int feature = 0;
    bool roofed = false;
    int monster = -2;  // -2 none, -1 random for the level
    int attitude = 4;
};

[[noreturn]] void UnknownCharacter(char c, int t) {
    FatalError("Trying to create an unknown tile ('%c') for special level %d (%d, %d).", c, t, Player.mdl,
               Player.sdl);
}

// A level type without a wall of its own gives -1, which passes through Decode as the tile. A '#'
// in the park's template would therefore end in UnknownCharacter, so a new template that uses
// walls needs its type in one of these lists.
int WallTile(int t) {
    if (t == kLevelTypeWilderness) return kTileMountains;
    if (In(t, {kLevelTypeVillage, kLevelTypeBanditTown, kLevelTypeAssassinsGuild})) return kTileRock;
    if (In(t, {kLevelTypeUnderwaterCave, kLevelTypeGnomishGraveyard, kLevelTypeGnomishCrypt, kLevelTypePiranhaCave,
               kLevelTypeBlackSmithCaves, kLevelTypeClearing, kLevelTypePyramidFirst, PyramidType(2),
               kLevelTypePyramidLast, kLevelTypeAncientLibrary, kLevelTypeTreeCave, kLevelTypeChaosDragonRealm}))
        return kTilePermanentRock;
    if (t == kLevelTypeMountainVillage) return kTileRoomWall;
    return -1;
}

int GroundTile(int t, bool comma) {
    if (t == kLevelTypeWilderness) return kTileRoad;
    if (In(t, {kLevelTypeVillage, kLevelTypeGnomishGraveyard, kLevelTypePark, kLevelTypeDistortedClearing,
               kLevelTypeBanditTown, kLevelTypeHermitClearing, kLevelTypeClearing, kLevelTypeChaosDragonRealm}))
        return kTileGrass;
    if (t == kLevelTypeMountainVillage) return kTileRoomFloor;
    // Only the dead city tells the two ground characters apart here: ',' is room floor and '.' is
    // grass. On other types both give the same tile, and the difference is the roof that Decode
    // adds for ','.
    if (t == kLevelTypeDeadCity) return comma ? kTileRoomFloor : kTileGrass;
    return -1;
}

// The tiles do not follow the order of the characters: '7' gives 42, '9' gives 44, and '8' comes
// later with 49. A tile cannot be reckoned from its character, so a new place needs a case of its
// own.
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

Cell Decode(char c, int t, int x, int y) {
    Cell cell;
    // Places come first on the overland map, and a character that names none falls through to the
    // common switch. Case counts: 'x' is a place with tile 28, while 'X' is not one and becomes
    // the map edge below.
    if (t == kLevelTypeWilderness) {
        const int place = OverlandPlace(c);
        if (place >= 0) {
            cell.tile = place;
            return cell;
        }
    }
    switch (c) {
        case 'X': cell.tile = kTileMapEdge; break;
        case '#': cell.tile = WallTile(t); break;
        case '%': cell.tile = WallTile(t); cell.roofed = true; break;
        case ' ':
            // A blank is open corridor on these types only. On the others, the village for one, it
            // leaves the tile at -1, so their templates must spell out the ground with '.' or ','.
            if (In(t,
                   {kLevelTypeUnderwaterCave, kLevelTypeGnomishCrypt, kLevelTypePiranhaCave, kLevelTypeBlackSmithCaves,
                    kLevelTypePyramidFirst, PyramidType(2), kLevelTypePyramidLast, kLevelTypeAncientLibrary,
                    kLevelTypeTreeCave, kLevelTypeChaosDragonRealm, kLevelTypeAssassinsGuild}))
                cell.tile = kTileCorridor;
            break;
        case '.': cell.tile = t == kLevelTypeDeadCity ? kTileGrass : GroundTile(t, false); break;
        case ',': cell.tile = GroundTile(t, true); cell.roofed = true; break;
        case '\'':
            if (t == kLevelTypeWilderness) cell.tile = kTilePlain;
            if (t == kLevelTypeMountainVillage) cell.tile = kTileGrass;
            break;
        case '/':
            if (t == kLevelTypeWilderness) cell.tile = kTileOverlandSwamp;
            if (t == kLevelTypeGnomishCrypt) cell.tile = kTileRock;
            if (t == kLevelTypeMountainVillage) cell.tile = kTileClosedDoor;
            break;
        case '=':
            if (t == kLevelTypeWilderness ||
                In(t, {kLevelTypeVillage, kLevelTypePiranhaCave, kLevelTypePark, kLevelTypeDistortedClearing,
                       kLevelTypeBanditTown, kLevelTypeHermitClearing, kLevelTypeClearing, kLevelTypeMountainVillage,
                       kLevelTypeDeadCity}))
                cell.tile = kTileWater;
            // In this realm the same character is a pool, a feature lying on corridor, where the
            // types above get a water tile. Code that looks for water by tile alone will not find
            // these squares.
            if (t == kLevelTypeChaosDragonRealm) {
                cell.tile = kTileCorridor;
                cell.feature = kFeaturePool;
            }
            break;
        case '~':
            if (t == kLevelTypeWilderness) cell.tile = kTileHills;
            if (t == kLevelTypeBlackSmithCaves) {
                // The draw is made for each square, so a stretch of '~' becomes a mix of pools and
                // water tiles that differs from one building of the level to the next.
                if (Random(2) == 0) {
                    cell.tile = kTileCorridor;
                    cell.feature = kFeaturePool;
                } else {
                    cell.tile = kTileWater;
                }
            }
            break;
        case '*':
            if (t == kLevelTypeWilderness) cell.tile = kTileHighCliffs;
            if (t == kLevelTypeBlackSmithCaves) {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureStairsDown2;
            }
            if (t == kLevelTypeMountainVillage || t == kLevelTypeDeadCity) cell.tile = kTilePermanentWall;
            if (t == kLevelTypeAssassinsGuild) cell.tile = kTilePermanentRock;
            break;
        case 'Y':
            if (t == kLevelTypeWilderness) cell.tile = kTileForest;
            if (In(t, {kLevelTypeVillage, kLevelTypePark, kLevelTypeDistortedClearing, kLevelTypeBanditTown,
                       kLevelTypeHermitClearing, kLevelTypeClearing, kLevelTypeChaosDragonRealm,
                       kLevelTypeMountainVillage, kLevelTypeDeadCity})) {
                cell.tile = kTileGrass;
                cell.feature = kFeatureTree;
            }
            break;
        case '+':
            if (t == kLevelTypeGnomishCrypt) {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureGrave;
            }
            if (t == kLevelTypePiranhaCave) {
                cell.tile = kTileTrappedDoor;
                cell.roofed = true;
            }
            if (In(t, {kLevelTypeBlackSmithCaves, kLevelTypeBanditTown, kLevelTypeAssassinsGuild})) {
                cell.tile = kTileClosedDoor;
                cell.roofed = true;
            }
            if (t == kLevelTypeMountainVillage) {
                cell.tile = kTileLockedDoor;
                cell.roofed = true;
            }
            break;
        case 'S':
            if (In(t, {kLevelTypeGnomishCrypt, kLevelTypeBlackSmithCaves, kLevelTypePyramidFirst, PyramidType(2),
                       kLevelTypeAncientLibrary, kLevelTypeTreeCave, kLevelTypeMountainVillage,
                       kLevelTypeAssassinsGuild, kLevelTypeDeadCity})) {
                cell.tile = kTileSecretDoor;
                cell.roofed = true;
            }
            break;
        case '^':
            if (In(t, {kLevelTypeBlackSmithCaves, kLevelTypePyramidFirst, PyramidType(2)})) {
                cell.tile = kTileCorridor;
                cell.feature = kFeatureHiddenTrap;
            }
            if (t == kLevelTypeGnomishCrypt) {
                cell.tile = kTileCorridor;
                // About half of these squares hold a trap. The others keep feature 0, which
                // ApplyCharacter skips, and are plain corridor, so the mark in the template shows
                // a possible trap and not a certain one.
                cell.feature = Random(2) == 0 ? kFeatureHiddenTrap : 0;
            }
            if (t == kLevelTypeAssassinsGuild) {
                cell.tile = kTileCorridor;
                // The kind of trap is asked of the square and not chosen here. Where it is a
                // teleport trap no hidden trap is laid, on the same level that PopulateFixedMap
                // marks with kLevelNoTeleport.
                cell.feature = TrapTypeAt(x, y) == kTrapTeleport ? kFeatureNone : kFeatureHiddenTrap;
            }
            break;
        case '<': cell.tile = kTileCorridor; cell.feature = kFeatureStairsUp; break;
        case '>':
            if (t == kLevelTypeGnomishGraveyard) {
                cell.tile = kTileGrass;
                cell.feature = kFeatureStairsDown;
            } else if (t == kLevelTypeMountainVillage || t == kLevelTypeDeadCity) {
                cell.tile = kTileRoomFloor;
                cell.roofed = true;
                // The mountain village leads down by the second kind of stairs, the kind that '*'
                // gives in the smith caves, while the dead city has the ordinary one.
                cell.feature = t == kLevelTypeMountainVillage ? kFeatureStairsDown2 : kFeatureStairsDown;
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

// A monster of the fixed map; the assassins of the guild are peaceful to a
// player of their own trade.
int32_t Inhabitant(int type, int x, int y, int attitude = kAttitudeAmbushing) {
    return CreateMonsterOnSquare(type, x, y, attitude);
}

void Assassin(int type, int x, int y) {
    // The hero's trade is read once, while the level is built, and settles attitude and kinship
    // together. The guild's '2' does not come through here: its monster is peaceful and kin to a
    // hero of any trade.
    const bool kin = Player.pcc == kAssassin;
    const int32_t id = Inhabitant(type, x, y, kin ? kAttitudePeaceful : kAttitudeAmbushing);
    SetMonsterFlag2ById(id, kMonster2NeverFollows | (kin ? kMonster2KinOfThePlayer : 0u));
}

// Works on the number that Inhabitant returns, while the populate steps hold pointers and name
// through NameInhabitant. The flag and the name are set together so that neither stands without
// the other.
void Named(int32_t id, const char* name) {
    SetMonsterFlagById(id, kMonsterNamed);
    SetMonsterPersonalName(id, name);
}

// The first graveyard: an undead with chance 1 in 4, a grave with chance 1 in 8.
void GraveyardDigit(int undead, int other, int otherChance, int x, int y) {
    // Monster and grave are drawn apart, so a square can get both (1 in 32) or neither (21 in 32).
    // With otherChance 2 the two monster types come up with 1 in 8 each; with 3 the other type has
    // 1 in 12 and the undead 1 in 6. An otherChance of 0 is caught before Random is called with
    // it.
    if (Random(4) == 0) Inhabitant(otherChance > 0 && Random(otherChance) == 0 ? other : undead, x, y);
    if (Random(8) == 0) PlaceFeature(x, y, kFeatureGrave);
}

// The library's readers: a monster of the level group over a book or a scroll.
void LibraryDigit(int flagChance, bool book, bool climbingSet, int x, int y) {
    const int32_t id = CreateLevelGroupMonsterOnSquare(CurrentDepth(), x, y, kAttitudeAmbushing);
    // The chance rises with the digit: '1' passes 6, '2' passes 4 and '3' passes 2. '4' passes 1,
    // which sets the flag without a draw.
    if (flagChance <= 1 || Random(flagChance) == 0) SetMonsterFlagById(id, kMonsterGrowsSilently);
    // The trade of the hero reaches this point through book: at a '1' only a wizard finds a spell
    // book, at a '2' a priest does too, and at '3' and '4' everybody. The rest find a random
    // scroll.
    if (book)
        PlaceNewItem(kItemSpellBook, x, y);
    else
        PlaceNewItem(ChooseRandomItemTypeOfClass(kClassScroll), x, y);
    if (climbingSet) PlaceNewItem(kItemClimbingKit, x, y);
}

// Monsters and items of the dungeon's fixed maps: the tile of the square, or
// -1 when the character means nothing of the kind on this level type. The
// monsters and items come first, the caller lays the tile last.
int ApplyInhabitant(char c, int t, int x, int y) {
    // A branch that returns -1 must do so before it draws or places anything, because the caller
    // then passes the same character to Decode and lays what that says. A monster created before
    // such a return would stay on a square meant for something else.
    const int depth = CurrentDepth();
    const int pcc = Player.pcc;
    switch (c) {
        case '$':
            if (t != kLevelTypeBlackSmithCaves) return -1;
            PlaceNewItem(kItemGold, x, y);
            return kTileCorridor;
        case '(':
            if (t != kLevelTypeBlackSmithCaves) return -1;
            PlaceNewItem(ChooseRandomItemTypeOfClass(Random(2) == 0 ? kClassOneHanded : kClassTwoHanded), x, y);
            return kTileCorridor;
        case '[':
            if (t != kLevelTypeBlackSmithCaves) return -1;
            PlaceNewItem(ChooseRandomItemTypeOfClass(kClassBodyArmour), x, y);
            return kTileCorridor;
        case '_':
            if (t != kLevelTypeBlackSmithCaves) return -1;
            PlaceFeature(x, y, kFeatureForge);
            return kTileCorridor;
        case '0':
            // Decode knows no digits outside the wilderness, so a digit that finds no case for its
            // level type here ends in UnknownCharacter. A template may use '4' only in the library
            // and the guild, for example.
            switch (t) {
                case kLevelTypeGnomishGraveyard: GraveyardDigit(16, 8, 2, x, y); return kTileGrass;
                case kLevelTypeGnomishCrypt:
                    Inhabitant(RandomMonsterTypeForLevelType(kLevelTypeGnomishCrypt), x, y);
                    return kTileCorridor;
                case kLevelTypeBlackSmithCaves: Inhabitant(302, x, y); return kTileCorridor;
                case kLevelTypePyramidFirst:
                    // The four items lie on the very square of the hidden trap, so whoever comes
                    // for them steps onto it.
                    PlaceFeature(x, y, kFeatureHiddenTrap);
                    for (int item : {kItemBone, kItemClimbingKit, kItemLockPicks, kItemPickAxe})
                        PlaceNewItem(item, x, y);
                    return kTileCorridor;
                case kLevelTypePyramidLast: Inhabitant(276, x, y); return kTileCorridor;
                case kLevelTypeAncientLibrary: Inhabitant(338, x, y, kAttitudePeaceful); return kTileCorridor;
                case kLevelTypeTreeCave: Inhabitant(344, x, y); return kTileCorridor;
                case kLevelTypeChaosDragonRealm: Named(Inhabitant(362, x, y), "Xaphanoth"); return kTileCorridor;
                case kLevelTypeAssassinsGuild: Assassin(315, x, y); return kTileCorridor;
                case kLevelTypeDeadCity:
                    // The roof has to be set here: ApplyCharacter returns as soon as this function
                    // gives a tile, and so never reaches the step that roofs a square from its
                    // Cell.
                    SetMapFlag(x, y, kMapFlagRoofed);
                    Inhabitant(410, x, y);
                    return kTileRoomFloor;
                default: return -1;
            }
        case '1':
            switch (t) {
                case kLevelTypeUnderwaterCave: PlaceRandomItemAt(x, y, true); return kTileCorridor;
                case kLevelTypeGnomishGraveyard: GraveyardDigit(30, 16, 3, x, y); return kTileGrass;
                case kLevelTypePyramidLast:
                    Inhabitant(RandomMonsterTypeNearLevel(3, depth), x, y);
                    return kTileCorridor;
                case kLevelTypeAncientLibrary: LibraryDigit(6, pcc == kWizard, false, x, y); return kTileCorridor;
                case kLevelTypeTreeCave: Inhabitant(345, x, y); return kTileCorridor;
                case kLevelTypeChaosDragonRealm: Inhabitant(275, x, y); return kTileCorridor;
                case kLevelTypeAssassinsGuild: Assassin(380, x, y); return kTileCorridor;
                default: return -1;
            }
        case '2':
            switch (t) {
                case kLevelTypeGnomishGraveyard: GraveyardDigit(32, 32, 0, x, y); return kTileGrass;
                case kLevelTypePyramidLast: Inhabitant(327, x, y); return kTileCorridor;
                case kLevelTypeAncientLibrary:
                    LibraryDigit(4, pcc == kWizard || pcc == kPriest, false, x, y);
                    return kTileCorridor;
                case kLevelTypeTreeCave: Inhabitant(360, x, y); return kTileCorridor;
                case kLevelTypeChaosDragonRealm: Inhabitant(178, x, y); return kTileCorridor;
                case kLevelTypeAssassinsGuild:
                    SetMonsterFlag2ById(Inhabitant(381, x, y, kAttitudePeaceful),
                                       kMonster2NeverFollows | kMonster2KinOfThePlayer);
                    return kTileCorridor;
                default: return -1;
            }
        case '3':
            switch (t) {
                case kLevelTypeGnomishGraveyard: GraveyardDigit(134, 134, 0, x, y); return kTileGrass;
                case kLevelTypePyramidLast: {
                    const int32_t id = Inhabitant(328, x, y);
                    Named(id, "Amenhakhet");
                    SetMonsterFlagById(id, kMonsterGrows);
                    return kTileCorridor;
                }
                case kLevelTypeAncientLibrary: LibraryDigit(2, true, false, x, y); return kTileCorridor;
                case kLevelTypeTreeCave:
                    Inhabitant(361, x, y);
                    PlaceNewItem(kItemSlippersOfTheQuicklingQueen, x, y);
                    return kTileCorridor;
                // This digit stands on grass, unlike the others of the realm, which stand on
                // corridor. The returned tile must fit the ground drawn around it in the template.
                case kLevelTypeChaosDragonRealm: Inhabitant(358, x, y); return kTileGrass;
                case kLevelTypeAssassinsGuild: Assassin(202, x, y); return kTileCorridor;
                default: return -1;
            }
        case '4':
            switch (t) {
                case kLevelTypeAncientLibrary: LibraryDigit(1, true, true, x, y); return kTileCorridor;
                case kLevelTypeAssassinsGuild: Assassin(45, x, y); return kTileCorridor;
                default: return -1;
            }
        default:
            return -1;
    }
}

void ApplyCharacter(char c, int t, int x, int y) {
    // On the overland map the digits are places, which Decode looks up, so the step for monsters
    // and items is passed over.
    if (t != kLevelTypeWilderness) {
        const int tile = ApplyInhabitant(c, t, x, y);
        if (tile >= 0) {
            PlaceTile(x, y, tile);
            return;
        }
    }
    const Cell cell = Decode(c, t, x, y);
    // Tested before the flag, the feature and the tile are written. UnknownCharacter does not
    // return, so the lines below can count on a tile of 0 or more.
    if (cell.tile < 0) UnknownCharacter(c, t);
    if (cell.roofed) SetMapFlag(x, y, kMapFlagRoofed);
    if (cell.feature != 0) PlaceFeature(x, y, cell.feature);
    PlaceTile(x, y, cell.tile);
}

// Ties a level type to its template and to the tile that fills the map before the template is
// laid. A templateIndex of -1 means there is none: such a level consists of the fill tile and
// whatever PopulateFixedMap adds.
struct FixedMapEntry {
    int type;
    int templateIndex;
    int defaultTile;
};

// The one list that decides which level types are fixed maps. The rows are searched from the top
// and the first match counts, so a type must not appear twice. Type 66 is the row without a
// template; the others use templates 0 to 20, one each.
constexpr FixedMapEntry kFixedMaps[] = {
    {24, 0, 22}, {25, 1, 26}, {26, 2, 2},   {27, 3, 26},  {28, 4, 2},   {37, 5, 2},   {40, 6, 2},
    {42, 7, 26}, {43, 8, 26}, {44, 9, 26},  {48, 10, 26}, {50, 11, 26}, {51, 12, 2},  {52, 13, 2},
    {53, 14, 2}, {64, 15, 2}, {66, -1, 26}, {67, 16, 2},  {68, 17, 26}, {78, 18, 26}, {83, 19, 2},
    {85, 20, 26},
};

// ---- The populate steps: the named inhabitants at their squares ----

constexpr const char* kVillageElderName = "Halvard";
constexpr const char* kVillageDruidName = "Eirwyn";
constexpr const char* kDragonlingName = "Sprinkle";
constexpr const char* kSheriffName = "Roderick";
constexpr const char* kVillageIdiotName = "Dunstan";
constexpr const char* kGreatWaterDragonName = "Thalassa";
constexpr const char* kNecromancerName = "Morvane";
constexpr const char* kBerserkerName = "Brokkir";
constexpr const char* kInventorName = "Tinkerbolt";
constexpr const char* kWhiteUnicornName = "Silverhoof";
constexpr const char* kBlackUnicornName = "Nightmane";
constexpr const char* kMafiaBossName = "Don Vittorio";
constexpr const char* kBouncerNames[2] = {"Grusk", "Murgh"};
constexpr const char* kMadDoctorName = "Doctor Skalpell";
constexpr const char* kCloakedRatlingName = "Skritch";
constexpr const char* kOldWomanName = "Granny Wenna";
constexpr const char* kWandererName = "Hagen";

// The traps of a pyramid floor beyond those of its template.
constexpr int kPyramidExtraTraps = 8;

// Peaceful unless told otherwise, the reverse of Inhabitant, whose monsters lie in ambush by
// default. The callers that change the monster afterwards test the pointer for null first, and new
// ones must do the same.
Monster* Resident(int32_t type, int x, int y, int32_t attitude = kAttitudePeaceful) {
    return NewMonsterAt(type, x, y, attitude);
}

Monster* NamedResident(int32_t type, int x, int y, const char* name, int32_t attitude = kAttitudePeaceful) {
    Monster* m = Resident(type, x, y, attitude);
    NameInhabitant(m, name);
    return m;
}

// A room of a fixed map with its door.
void BuildRoomWithDoor(int x, int y, int w, int h, int doorX, int doorY, int door) {
    BuildRoom(x, y, w, h);
    // Laid after the room, so that the door has the last word on its square, which must be part of
    // the room's wall. The village's room starts at (20, 5) and measures 6 by 5, so it reaches to
    // column 25 and row 9, and its door at (22, 9) is in the bottom wall.
    PlaceTile(doorX, doorY, door);
}

// The villagers walk anywhere but near the edge of the map and the well.
Monster* Villager(int32_t type) {
    const int ox = MapOriginX(), oy = MapOriginY();
    // Counted from the origin, the bounds leave columns 3 to 73 and rows 3 to 14, with (52, 4)
    // taken out for the well. The origin is captured by value, so the test does not depend on this
    // function's variables.
    return NewMonsterWhere(type, kAttitudePeaceful, [ox, oy](int x, int y) {
        return x > ox + 2 && x < MapRightColumn() - 2 && y > oy + 2 && y < MapBottomRow() - 2 &&
               !(x == ox + 52 && y == oy + 4);
    });
}

void PopulateVillage() {
    const int ox = MapOriginX(), oy = MapOriginY();
    CreateShop(-1, -1);
    BuildRoomWithDoor(ox + 20, oy + 5, 6, 5, ox + 22, oy + 9, kTileOpenDoor);
    NamedResident(kMonsterVillageHeadman, ox + 22, oy + 8, kVillageElderName);
    NamedResident(kMonsterVillageDruid, ox + 38, oy + 9, kVillageDruidName);
    NameInhabitant(Villager(kMonsterWaterDragonling), kDragonlingName);
    {
        const int rx = ox, ry = oy;
        // The villagers' bounds with one more condition: the sheriff must stand on grass. The test
        // reads finished tiles, so it belongs after the shop and the headman's room.
        Monster* sheriff = NewMonsterWhere(kMonsterSheriff, kAttitudePeaceful, [rx, ry](int x, int y) {
            return x > rx + 2 && x < MapRightColumn() - 2 && y > ry + 2 && y < MapBottomRow() - 2 &&
                   !(x == rx + 52 && y == ry + 4) && TileAt(x, y) == kTileGrass;
        });
        NameInhabitant(sheriff, kSheriffName);
    }
    NameInhabitant(Villager(kMonsterVillageIdiot), kVillageIdiotName);
    Villager(kMonsterLittleGirl);
    // n is 5 to 7, c is 0 to 2, and d and e are 0 to 3. That makes 5 to 7 farmers, 3 to 7
    // housewives and 2 to 10 children. With n = 5, c = 2, d = 3 and e = 0 the sum for the children
    // is 0, and the lower bound raises it to 2.
    const int n = 5 + Random(3), c = Random(3), d = Random(4), e = Random(4);
    for (int k = 0; k < n; ++k) Villager(kMonsterFarmer);
    for (int k = 0; k < n - c; ++k) Villager(kMonsterHousewife);
    for (int k = 0; k < std::max(2, n - c + e - d); ++k) Villager(kMonsterVillageChild);
}

void PopulateLocationGY2() {
    const int ox = MapOriginX(), oy = MapOriginY();
    // These three are given the ambushing attitude outright, since Resident and NamedResident
    // would otherwise make them peaceful. The gauntlets lie on the golem's own square, so the way
    // to them is past it.
    NamedResident(kMonsterNecromancerMaster, ox + 73, oy + 9, kNecromancerName, kAttitudeAmbushing);
    NamedResident(kMonsterDeadBerserker, ox + 72, oy + 8, kBerserkerName, kAttitudeAmbushing);
    Resident(kMonsterBoneGolem, ox + 75, oy + 9, kAttitudeAmbushing);
    LayItem(kItemElementalGauntlets, ox + 75, oy + 9);
}

void PopulateLocationUCBT() {
    const int ox = MapOriginX(), oy = MapOriginY();
    Monster* king = Resident(kMonsterSkeletonKing, ox + 27, oy + 9, kAttitudeAggravated);
    // Only the king's strength hangs on this test. The ring and the ban on teleporting follow
    // outside it, so the level has them even if no king could be created.
    if (king != nullptr) {
        SetMonsterFlag(king, kMonsterProvoked);
        StrengthenInhabitant(king, kSkeletonKingHitPoints);
        LevelUpMonster(king, kSkeletonKingLevels);
    }
    Item* ring = CreatePlacedItem(kItemRingOfTheHighKings);
    // Set after creation, so the ring is blessed whatever status CreatePlacedItem gave it. The
    // crown in PopulateLocationDFG and the scroll in PopulateLocationHIVI get their fixed status
    // in the same way.
    ring->status = kStatusBlessed;
    PlaceItemAt(ox + 27, oy + 9, ring);
    SetLevelFlag(kLevelNoTeleport);
}

void PopulateLocationDFG() {
    const int ox = MapOriginX(), oy = MapOriginY();
    NamedResident(kMonsterDwarfInventor, ox + 37, oy + 8, kInventorName);
    Item* crown = CreatePlacedItem(kItemCrownOfTheSteelKing);
    crown->status = kStatusUncursed;
    PlaceItemAt(ox + 8, oy + 16, crown);
    Resident(kMonsterSteelGolem, ox + 8, oy + 16, kAttitudeAmbushing);
}

void PopulateLocationBVL() {
    const int ox = MapOriginX(), oy = MapOriginY();
    CreateShop(-1, -1);
    // The room covers columns 34 to 38 and rows 11 to 15. Its door is in the left wall at row 13,
    // the boss sits in that same row, and a bouncer stands directly above and below him. Moving
    // the room means moving all three.
    BuildRoomWithDoor(ox + 34, oy + 11, 5, 5, ox + 34, oy + 13, kTileClosedDoor);
    NamedResident(kMonsterMafiaBoss, ox + 37, oy + 13, kMafiaBossName);
    NamedResident(kMonsterBouncer, ox + 37, oy + 12, kBouncerNames[0]);
    NamedResident(kMonsterBouncer, ox + 37, oy + 14, kBouncerNames[1]);
    Monster* leader = NamedResident(kMonsterThievesLeader, ox + 24, oy + 6, ThievesLeaderName());
    if (leader != nullptr) {
        SetMonsterFlag2(leader, kMonster2KinOfThePlayer);
        leader->gender = kMonsterMale;
    }
    // Three rows high with its walls, this room has a single row of floor, row 6, which holds both
    // the doctor at its left end and the door in the right wall.
    BuildRoomWithDoor(ox + 63, oy + 5, 5, 3, ox + 67, oy + 6, kTileClosedDoor);
    NamedResident(kMonsterMadDoctor, ox + 64, oy + 6, kMadDoctorName);
    // The test rejects room squares, so the search must come after both rooms are built; earlier,
    // the ratling could be put where a room is about to stand.
    NameInhabitant(NewMonsterWhere(kMonsterCloakedRatling, kAttitudePeaceful,
                                   [](int x, int y) { return !IsRoomSquare(x, y) && TileAt(x, y) != kTileMapEdge; }),
                   kCloakedRatlingName);
    PopulateLevel(CurrentDepth());
}

void PopulateLocationPL() {
    for (int k = 0; k < kPyramidExtraTraps; ++k) {
        int x = -1, y = -1;
        // A search without result ends the loop, and the floor then has fewer than eight extra
        // traps. Since only featureless squares qualify, no trap is laid over one from the
        // template or from an earlier round.
        if (!FindSquareWhere(IsFeaturelessPassable, x, y)) break;
        PlaceFeature(x, y, kFeatureHiddenTrap);
    }
    PlaceLevelItems();
    PopulateLevel(CurrentDepth());
}

void PopulateLocationHIVI() {
    const int ox = MapOriginX(), oy = MapOriginY();
    Resident(kMonsterRatlingGuard, ox + 36, oy + 12);
    Resident(kMonsterRatlingGuard, ox + 39, oy + 12);
    Resident(kMonsterOracle, ox + 48, oy + 8);
    NamedResident(kMonsterOldWoman, ox + 71, oy + 10, kOldWomanName);
    Resident(kMonsterEvilDoctor, ox + 10, oy + 4);
    NamedResident(kMonsterSturdyWanderer, ox + 37, oy + 16, kWandererName);
    LayItem(kItemStrangeMessage, ox + 37, oy + 4);
    Item* scroll = CreatePlacedItem(kItemScrollOfChaosResistance);
    scroll->status = kStatusCursed;
    PlaceItemAt(ox + 37, oy + 4, scroll);
    const int depth = CurrentDepth();
    // Two columns by three rows: one beast is tried for each of the six squares.
    for (int x = ox + 25; x <= ox + 26; ++x)
        for (int y = oy + 6; y <= oy + 8; ++y) {
            // The depth is held between 1 and kLevelGroups and then lowered by one, because the
            // groups count from 0. A depth of 0 thus draws from group 0, and one beyond the last
            // group draws from the last.
            int32_t type = RandomMonsterType(std::clamp(depth, 1, kLevelGroups) - 1);
            // Abnormal types are drawn again, but only kCageDrawBound times, so the loop ends even
            // where a group offers nothing else. The last draw is then used as it is.
            for (int k = 0; k < kCageDrawBound && IsAbnormalMonsterType(type); ++k)
                type = RandomMonsterType(std::clamp(depth, 1, kLevelGroups) - 1);
            Monster* beast = CreateMonster(type);
            // Whether a beast can stand on the square is asked of the beast itself, so it has to
            // exist first. One that cannot has not been set down yet and must be deleted here, and
            // its square stays empty.
            if (!CanStandOn(beast, x, y)) {
                DeleteMonster(&beast);
                continue;
            }
            SetDownMonster(beast, x, y, kAttitudeAggravated);
            SetMonsterFlag(beast, kMonsterProvoked);
        }
    Resident(kMonsterOgreGuard, ox + 28, oy + 7);
    CreateShop(-1, -1);
    LayItem(kItemPotionOfGreaterHealing, ox + 5, oy + 9);
    PopulateLevel(depth);
}

// Runs after the template, whose tiles the residents stand on. Types without a case, among them
// the last pyramid floor and the library, have their monsters from the digits of the template
// alone.
void PopulateFixedMap(int t) {
    const int ox = MapOriginX(), oy = MapOriginY();
    switch (t) {
        case kLevelTypeVillage: PopulateVillage(); break;
        case kLevelTypeUnderwaterCave:
            NamedResident(kMonsterGreatWaterDragon, ox + 37, oy + 9, kGreatWaterDragonName);
            break;
        case kLevelTypeGnomishCrypt: PopulateLocationGY2(); break;
        case kLevelTypePiranhaCave: PopulateLocationUCBT(); break;
        case kLevelTypeBlackSmithCaves: PopulateLocationDFG(); break;
        case kLevelTypePark: NamedResident(kMonsterGreatWhiteUnicorn, ox + 42, oy + 10, kWhiteUnicornName); break;
        case kLevelTypeDistortedClearing:
            NamedResident(kMonsterGreatBlackUnicorn, ox + 42, oy + 7, kBlackUnicornName);
            break;
        case kLevelTypeBanditTown: PopulateLocationBVL(); break;
        case kLevelTypeHermitClearing:
            BuildRoomWithDoor(ox + 38, oy + 7, 5, 5, ox + 42, oy + 9, kTileOpenDoor);
            Resident(kMonsterBard, ox + 40, oy + 9);
            break;
        case kLevelTypeClearing: {
            Monster* barbarian = NewMonsterWhere(kMonsterOldBarbarian, kAttitudePeaceful,
                                                 [](int x, int y) { return TileAt(x, y) != kTileMapEdge; });
            // The search for a square can come back empty, so the pointer is tested before the
            // field is written.
            if (barbarian != nullptr) barbarian->replan = 1;
            break;
        }
        case kLevelTypePyramidFirst:
        case PyramidType(2): PopulateLocationPL(); break;
        case kLevelTypeMountainVillage: PopulateLocationHIVI(); break;
        case kLevelTypeAssassinsGuild: SetLevelFlag(kLevelNoTeleport); break;
        default: break;
    }
}

}  // namespace

// Asks the same table as SpecialLocationMap, which stops the game for a type that is not in it. A
// true answer here is therefore what makes SetupSpecialLocation possible for a level type.
bool IsFixedMapLevelType(int levelType) {
    for (const FixedMapEntry& e : kFixedMaps)
        if (e.type == levelType) return true;
    return false;
}

int SpecialLocationMap(int levelType) {
    for (const FixedMapEntry& e : kFixedMaps) {
        if (e.type != levelType) continue;
        const int w = MapWidth(), h = MapHeight();
        // The whole map is filled and not just the part the template will cover, so the margins
        // around the centred template get the default tile too. It must come first, as it would
        // wipe out tiles laid before it.
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) PlaceTile(x, y, e.defaultTile);
        return e.templateIndex;
    }
    FatalError("Trying to setup unknown special location (%d).", levelType);
}

// Does the full work for a single character, monsters, items and random draws included. Calling it
// twice for one square can create its monster twice.
void ApplyFixedMapCharacter(char c, int levelType, int x, int y) { ApplyCharacter(c, levelType, x, y); }

void SetupSpecialLocation() {
    const int t = CurrentLevelType();
    const int ox = MapOriginX(), oy = MapOriginY();
    const int index = SpecialLocationMap(t);
    // Holds while the template is read, since that is when LibraryDigit lays the books, and goes
    // back to 1 at the end. A return added in between would leave it at 0 for whatever is built
    // next.
    if (t == kLevelTypeAncientLibrary) SetSpellBookRepeats(0);
    const char* tpl = index < 0 ? nullptr : FixedMapTemplate(index);
    if (tpl != nullptr) {
        for (int j = 0; j < kFixedMapWidth; ++j)
            for (int i = 0; i < kFixedMapHeight; ++i)
                ApplyCharacter(tpl[i * kFixedMapWidth + j], t, ox + j, oy + i);
    }
    PopulateFixedMap(t);
    if (t == kLevelTypeAncientLibrary) SetSpellBookRepeats(1);
}

// Centres a map of 77 columns. A screen of 100 columns gives 23 / 2 = 11, so the map runs from
// column 11 to 87. Below 76 columns the result turns negative.
int MapOriginX() { return (ScreenWidth - 77) / 2; }
int MapOriginY() { return (ScreenHeight - 23) / 2; }
int MapRightColumn() { return MapOriginX() + 76; }
// The map has 18 rows, 0 to 17 from the origin, out of the 23 that MapOriginY centres; the other
// five lie below it.
int MapBottomRow() { return MapOriginY() + 17; }

}  // namespace varn
