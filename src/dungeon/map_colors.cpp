/*
 * Picks the colour number, 0 to 15, in which a map square, an item or the player is drawn.
 * MapColorAt is the entry for a whole square: a shimmering level decides first, then a monster,
 * then items, then a feature, and the terrain is what remains. The narrower functions repeat the
 * shimmer test, so they give fitting answers when called on their own. Two pieces of state live
 * here, the shimmer generator and the cached player colour, and one level reset restarts both.
 */
#include "dungeon/map_colors.h"

#include <cstdint>

#include "core/resets.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/pools.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "core/config.h"
#include "core/fatal.h"

namespace varn {

namespace {

// Indexed by material; the bound of 14 in MaterialColor has to follow the size of this table.
constexpr int MaterialColors[14] = {7, 7, 6, 6, 10, 15, 15, 6, 6, 14, 8, 7, 7, 0};
constexpr int ClassColors[20] = {7, 14, 10, 6, 8, 9, 15, 10, 6, 15, 12, 2, 1, 6, 7, 6, 2, 8, 4, 6};

int CachedPCColor = 0;
// Nonzero while CachedPCColor holds a worked-out colour; PCColor sets it and ResetPCColor clears
// it.
int PCColorCached = 0;

// Shimmering and random colours use a generator of their own, so drawing the
// map never changes the game's random sequence.
constexpr uint32_t kFirstShimmerState = 0x9e3779b9u;
// Must never be set to zero: the shifts and xors below would then keep it at zero for good. From a
// nonzero value they never reach zero.
uint32_t ShimmerState = kFirstShimmerState;
// Every call moves the state on, so asking twice about the same square usually gives two different
// numbers, and the order of calls matters. The player's values and the position are only added to
// the result and don't feed back into the state. Unsigned arithmetic lets the sums wrap
// harmlessly.
uint32_t ShimmerNumber(int x, int y) {
    ShimmerState ^= ShimmerState << 13;
    ShimmerState ^= ShimmerState >> 17;
    ShimmerState ^= ShimmerState << 5;
    return ShimmerState + static_cast<uint32_t>(Player.pcmov) + Player.ExperiencePoints +
           static_cast<uint32_t>(x) * 31u + static_cast<uint32_t>(y);
}
// The remainder is 0 to 14, so adding 1 leaves out colour 0: a number of 30 gives 1 and one of 44
// gives 15.
int RandomColor1To15(int x, int y) { return static_cast<int>(ShimmerNumber(x, y) % 15u) + 1; }

enum class Shimmer { None, RedAndDarkRed, BlueAndDarkBlue, AnyColour, AnyColourOnTerrain };

// The one place that ties a level type to its shimmer; LevelColoursShimmer and all the colour
// functions follow from it, so a new shimmering level needs only a case here.
Shimmer ShimmerOfLevel(int levelType) {
    switch (levelType) {
        case kLevelTypeTowerTop: return Shimmer::RedAndDarkRed;
        case kLevelTypeUnderwaterCave: return Shimmer::BlueAndDarkBlue;
        case kLevelTypeEndlessSpecial:
        case kLevelTypeKharvosPalace: return Shimmer::AnyColour;
        case kLevelTypeMolochEmperor: return Shimmer::AnyColourOnTerrain;
        default: return Shimmer::None;
    }
}

// The colour every square takes on a shimmering level, -1 elsewhere. Level
// type 84 shimmers only its terrain.
int ShiftingColorOn(int levelType, int x, int y, bool terrain) {
    switch (ShimmerOfLevel(levelType)) {
        case Shimmer::RedAndDarkRed: return (ShimmerNumber(x, y) & 1u) ? 12 : 4;
        case Shimmer::BlueAndDarkBlue: return (ShimmerNumber(x, y) & 1u) ? 9 : 1;
        case Shimmer::AnyColour: return RandomColor1To15(x, y);
        // Callers asking about a whole square, a feature or an item pass false and get -1, so
        // those go on to their own colours; TerrainColorOn passes true and gets the random one.
        case Shimmer::AnyColourOnTerrain: return terrain ? RandomColor1To15(x, y) : -1;
        case Shimmer::None: break;
    }
    return -1;
}

int ShiftingColor(int x, int y, bool terrain) { return ShiftingColorOn(CurrentLevelType(), x, y, terrain); }

bool OutsideMap(int x, int y) { return !IsOnMap(x, y); }

// A corpse's special may name no type at all; it is drawn plain grey then.
int ColourOfMonsterType(int type) {
    if (!IsValidMonsterType(type)) return 7;
    return MonsterTypeColour(type);
}

int BorderColorByLevel() {
    switch (CurrentLevelType()) {
        case kLevelTypeWilderness:
        case kLevelTypeDistortedClearing: return 6;
        case kLevelTypeVillage:
        case kLevelTypeGnomishGraveyard:
        case kLevelTypePark:
        case kLevelTypeBanditTown:
        case kLevelTypeHermitClearing:
        case kLevelTypeClearing:
        case kLevelTypeEncounterArea:
        case kLevelTypeMountainVillage:
        case kLevelTypeDeadCity: return 10;
        case kLevelTypeChaosDragonRealm: return 0;
        default: return 4;
    }
}

// The border around a fixed map takes the colour of the first square inside
// it, looking straight inwards; its corners take the level's own colour.
int BorderColor(int x, int y) {
    int cx = 0;
    int cy = 0;
    // TerrainColor would come back here if the square found were itself a map edge tile, so the
    // search has to lead inwards for this to end.
    return FirstSquareInsideBorder(x, y, cx, cy) ? TerrainColor(cx, cy) : BorderColorByLevel();
}

}  // namespace

// True also where only the terrain shimmers, since any kind but None counts.
bool LevelColoursShimmer() { return ShimmerOfLevel(CurrentLevelType()) != Shimmer::None; }

// Depends on the position alone, so a square keeps its colour from one redraw to the next, unlike
// the shimmer. For (3, 2) the sum is 53, the remainder 8 and the colour 9. A negative sum leaves a
// negative remainder, which is lifted by 15 first: (-1, 0) gives -13, then 2, and colour 3.
int FixedColorAt(int x, int y) {
    const int value = (13 * x + 7 * y) % 15;
    return (value < 0 ? value + 15 : value) + 1;
}

int MaterialColor(int material) {
    if (material < 0 || material >= 14) return 7;
    return MaterialColors[material];
}

namespace {

// TerrainColor of a square on the map of a level of this type (the type is
// asked for once by a caller that needs it more than once).
int TerrainColorOn(int type, int x, int y) {
    const int shifted = ShiftingColorOn(type, x, y, true);
    if (shifted >= 0) return shifted;
    // Relies on the tower's floors having consecutive level type numbers, as the pyramid test
    // below does for its own levels.
    const bool towerOfFire = type >= kLevelTypeTowerFirstFloor && type <= kLevelTypeTowerThirdFloor;
    switch (TileAt(x, y)) {
        case kTileRock:
        case kTilePermanentRock:
        case kTileRoomWall:
        case kTilePermanentWall:
        // Shares the walls' colour on every level, so the colour never gives a secret door away.
        // Trapped doors are likewise grouped with ordinary closed ones below.
        case kTileSecretDoor:
        case kTileGnomeGraveyard:
        case kTileMazeWall:
            if (towerOfFire) return 4;
            if (type == kLevelTypeTreeCave) return 6;
            if (type >= kLevelTypePyramidFirst && type <= kLevelTypePyramidLast) return 14;
            return 8;
        case kTileCorridor:
        case kTileRoomFloor:
        case kTileBrokenDoor: return towerOfFire ? 12 : 7;
        case kTileLockedDoor:
        case kTileOpenDoor:
        case kTileClosedDoor:
        case kTileTrappedDoor: return towerOfFire ? 8 : 6;
        case kTileFoundTrapDoor:
        case kTileVolcano:
        case kTileFireTower: return 4;
        case kTileWater: return type == kLevelTypePiranhaCave ? 4 : 1;
        case kTileSwamp:
        case kTileForest:
        case kTileOverlandSwamp: return 2;
        case kTilePlain:
        case kTilePark:
        case kTileClearing: return 10;
        case kTileHighCliffs:
        case kTileIce: return 15;
        case kTileGrass: return type == kLevelTypeDistortedClearing ? 6 : 10;
        case kTileUnderwaterCave: return 9;
        case kTileRockyGround:
        case kTileMountains:
        case kTileDeepTunnel:
        case kTileTinyLadder:
        case kTileCreepyTunnel:
        case kTileLongTunnel:
        case kTileSmallCave:
        case kTileDeepShaft:
        case kTileLibrary:
        case kTileLongStaircase:
        case kTileDarkClearing:
        case kTileBoringCave:
        case kTileCreepyCave:
        case kTileInconspicuousCave:
        case kTileFortressVillage:
        case kTileInconspicuousTunnel:
        case kTileMountainCave:
        case kTileSparklingCave:
        case kTileRuins: return 8;
        case kTileRoughGround:
        case kTileRoad:
        case kTileHills:
        case kTileVillage:
        case kTileOldHillStairs:
        case kTileBridge:
        case kTileDistortedClearing:
        case kTileBanditTown:
        case kTileHut:
        case kTilePyramid:
        case kTileDistortedCave:
        case kTileStoneCircle: return 6;
        case kTileMapEdge: return BorderColor(x, y);
        default: return 14;
    }
}

}  // namespace

int TerrainColor(int x, int y) {
    if (OutsideMap(x, y)) return 12;
    return TerrainColorOn(CurrentLevelType(), x, y);
}

int FeatureColor(int x, int y) {
    if (OutsideMap(x, y)) return 12;
    const int shifted = ShiftingColor(x, y, false);
    if (shifted >= 0) return shifted;
    switch (FeatureAt(x, y)) {
        case kFeatureStairsDown:
        case kFeatureStairsUp:
        case kFeatureStairsDown2:
        case kFeatureStairsUp2:
        case kFeatureWeb: return 7;
        case kFeatureAltar: {
            // Without the level's altar flag the record's value is not consulted and the altar
            // gets colour 4.
            if (!TestLevelFlag(kLevelHasAltar)) return 4;
            const int32_t value = CurrentLevelRecord().ala;
            // The two limits are symmetric: -1000 and below give 8, 1000 and above give 15, and
            // everything from -999 to 999 gives 7.
            if (value < -999) return 8;
            if (value >= 1000) return 15;
            return 7;
        }
        case kFeatureHiveHole:
        case kFeatureExhaustedHive:
        case kFeatureForge:
        case kFeatureGrave: return 8;
        case kFeatureBeehive: return 14;
        // An undiscovered trap takes the colour of the ground under it, so the map does not betray
        // it; TrapColor is asked only once the trap is known.
        case kFeatureHiddenTrap: return TerrainColor(x, y);
        case kFeatureKnownTrap: return TrapColor(x, y);
        case kFeaturePool: return PoolColor(x, y);
        case kFeatureChaosGate:
            if (Player.WorldSaved) return 8;
            // A remainder by 16 lets colour 0 appear too, which RandomColor1To15 never returns.
            return static_cast<int>(ShimmerNumber(x, y) % 16u);
        case kFeatureFloweringBush:
        case kFeatureLushBush:
        case kFeatureDryBush:
        case kFeatureBush1:
        case kFeatureBush2:
        case kFeatureBush3:
        case kFeatureSpatialRift:
        case kFeatureSpentPlace5: return 2;
        case kFeatureSlotMachine:
        case kFeatureSlotMachine2: {
            int colour = RandomColor1To15(x, y);
            // Colour 7 is swapped for 15, so a machine never shows 7 and shows 15 on two of the
            // fifteen outcomes.
            if (colour == 7) colour = 15;
            return colour;
        }
        case kFeatureClotOfFire:
        case kFeatureSpentPlace2: return 4;
        case kFeatureWhirlwind:
        case kFeatureSpentPlace3: return 9;
        case kFeatureSparklingPool:
        case kFeatureSpentPlace4: return 1;
        case kFeatureTree: return CurrentLevelType() == kLevelTypeDistortedClearing ? 8 : 2;
        case kFeaturePit:
        case kFeatureStoneColumn:
        case kFeatureSpentPlace1:
        case kFeatureLeverUp:
        case kFeatureLeverThrown: return 6;
        default: return 12;
    }
}

int ColorOfItem(int type, int special) {
    // An item here has no position, so its type and special stand in for x and y; they merely vary
    // the random number.
    const int shifted = ShiftingColor(type, special, false);
    if (shifted >= 0) return shifted;
    // For these two the special holds a monster type, and the item is drawn in that monster's
    // colour.
    if (type == kItemCorpse || type == kItemStatuette) return ColourOfMonsterType(special);
    // Has to come before the lookups below, which use the type to find its colour and its row.
    if (!IsValidItemType(type)) return 7;
    // The colour follows the appearance the type wears, so an unknown item's
    // colour never gives away what it is.
    const int colour = TypeColor(type);
    // Anything outside 0 to 15 means the type has no colour of its own, and its material decides:
    // material 4, for instance, gives 10.
    if (colour >= 0 && colour <= 15) return colour;
    return MaterialColor(ItemTypeRow(type).material);
}

int ItemColor(int x, int y) {
    if (OutsideMap(x, y)) FatalError("Invalid coordinates (%d, %d) in 'ItemColor'.", x, y);
    const int type = TopItemTypeAt(x, y);
    // Fatal only when both tests find nothing. MapColorAt calls this under the same either-or
    // condition, so any other caller must make sure of an item first.
    if (!HasItemsAt(x, y) && type < 0) FatalError("No item at (%d, %d) in 'ItemColor'.", x, y);
    // Under water every item looks alike, whatever its type, even on a shimmering level.
    if (TileAt(x, y) == kTileWater) return 9;
    return ColorOfItem(type, TopItemSpecialAt(x, y));
}

int MapColorAt(int x, int y) {
    if (OutsideMap(x, y)) return 12;
    const int type = CurrentLevelType();
    // Comes before the monster test, so on levels where everything shimmers monsters and items
    // lose their own colours as well.
    const int shifted = ShiftingColorOn(type, x, y, false);
    if (shifted >= 0) return shifted;
    if (const Monster* monster = MonsterMapAt(x, y)) {
        // Tested before visibility, so an ambushing mimic gets its steady position colour whether
        // or not the player can see it.
        if (MonsterSpecialDefense(monster, kDefenseMimic) && monster->attitude == kAttitudeAmbushing) {
            return FixedColorAt(x, y);
        }
        // A monster that isn't visible falls through, and the square is coloured by what lies
        // there as though it were empty.
        if (IsMonsterVisible(monster)) return ColourOfMonsterType(monster->type);
    }
    const bool hasItems = HasItemsAt(x, y) || TopItemTypeAt(x, y) >= 0;
    // Items count only on passable squares lit in either way; otherwise the feature or terrain
    // shows and the items' presence stays hidden.
    if (hasItems && IsPassable(x, y) && (IsLit(x, y) || IsTorchLit(x, y))) return ItemColor(x, y);
    if (FeatureAt(x, y) != kFeatureNone) return FeatureColor(x, y);
    // Asks about the shimmer again, this time as terrain, which is how bare ground gets random
    // colours on a level that shimmers only its terrain.
    return TerrainColorOn(type, x, y);
}

// Worked out once and then served from the cache, so a change of corruption, class or
// configuration shows only after ResetPCColor. The corruption outranks the class colour, and 15 is
// the fallback.
int PCColor() {
    if (PCColorCached) return CachedPCColor;
    if (HasCorruption(kCorruptionCreatureOfChaos)) {
        CachedPCColor = 5;
    } else if (IsConfigTrue("Colored_PC") && Player.pcc >= 0 && Player.pcc < kClassCount) {
        CachedPCColor = ClassColors[Player.pcc];
    } else {
        CachedPCColor = 15;
    }
    PCColorCached = 1;
    return CachedPCColor;
}

void ResetPCColor() {
    PCColorCached = 0;
    CachedPCColor = 0;
}

namespace {

// The player's colour worked out anew, and the shimmer starting over.
void ResetMapColours() {
    // The shimmer restarts from the same state each time, so equal calls with equal player values
    // repeat the same colours after a reset.
    ResetPCColor();
    ShimmerState = kFirstShimmerState;
}

const ResetRegistration kMapColoursReset{ResetStage::kLevel, "map colours", ResetMapColours};

}  // namespace

}  // namespace varn
