/*
 * Binds each level type to the steps that build it, as one row of switches and function pointers
 * per type. LevelProfileOf turns a type number into its row, and the builder then reads the layout
 * and calls whichever hooks are not null, in the order the header gives. The helpers at the top
 * exist because a hook takes no arguments and a column holds one function: they join several calls
 * into one, or fix which half of the map is meant. They share no state of their own and work on
 * the current map and on Player.
 */
#include "dungeon/level_profiles.h"

#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_type_builders.h"
#include "dungeon/mazes.h"
#include "dungeon/traps.h"
#include "dungeon/vaults.h"
#include "dungeon/wilderness_encounters.h"
#include "items/item_types.h"
#include "player/player.h"
#include "core/helpers.h"

namespace varn {

namespace {

// The half of the map a half-map level keeps for its fixed map is rock while
// the rooms are laid.
void FillEastHalfWithRock() {
    const int w = MapWidth(), h = MapHeight();
    // On a map 80 wide this covers columns 40 to 78, and its western twin covers 1 to 39, so the
    // two halves meet without a gap or an overlap. The outermost rows and columns are left alone.
    for (int x = w / 2; x <= w - 2; ++x)
        for (int y = 1; y <= h - 2; ++y) PlaceTile(x, y, kTilePermanentRock);
}

// A row pairs one of these two fills with a pieces step that lays the fixed half later. Changing
// the side here without changing the fixed map would leave the rooms and the map on the same half.
void FillWestHalfWithRock() {
    const int w = MapWidth(), h = MapHeight();
    for (int x = 1; x <= w / 2 - 1; ++x)
        for (int y = 1; y <= h - 2; ++y) PlaceTile(x, y, kTilePermanentRock);
}

// The encounter map takes the ground of the terrain left behind; a level
// table that sends the hero there from nowhere finds it bare.
void LayEncounterGround() {
    // A negative index means the area the hero came from has no encounter terrain. Returning here
    // skips the monsters as well as the ground, so such a map stays empty of both.
    if (EncounterTerrainIndex(Player.EncounterArea) < 0) return;
    // The ground goes down first, so that the monsters are placed on the finished terrain.
    FillEncounterTerrain();
    PlaceEncounterMonsters();
}

// The residents column has room for one function, so a level that keeps both the bard and the
// knight needs this wrapper. The endless caves use PlaceQuicklingBard directly.
void PlaceBardAndChaosKnight() {
    PlaceQuicklingBard();
    PlaceChaosKnightAndSceptre();
}

// Runs as a finish step, once rooms and tunnels stand. The walls are broken before anyone is
// placed, so that the wyrm and its brood are set down on the map in its final shape.
void BreakWallsForTheBlueWyrm() {
    BreakRoomWalls();
    PlaceBlueWyrmAndBrood();
}

// The dead of those who came for the guarded chamber lie anywhere on the floor.
void ScatterCorpses() {
    const int w = MapWidth(), h = MapHeight();
    // Ten four-sided dice plus ten give between 20 and 50 corpses.
    const int corpses = RollDice("10d4+10");
    int x = Random(w), y = Random(h);
    for (int c = 0; c < corpses; ++c) {
        // Redraws until the square can be walked on, but at most 1000 times, so a map with hardly
        // any floor cannot hang the game. The test is repeated after the loop because it may have
        // ended without finding a square; that corpse is then left out.
        for (int r = 0; r < 1000 && !IsPassable(x, y); ++r) {
            x = Random(w);
            y = Random(h);
        }
        if (IsPassable(x, y)) PlaceNewItem(kItemCorpse, x, y);
        // Each corpse starts from a fresh square; otherwise the next one would find the last
        // square passable and all would pile up there. Two corpses may still share a square by
        // chance.
        x = Random(w);
        y = Random(h);
    }
}

// Short names, so that each row stays readable.
constexpr LevelLayout kWholeLevel = LevelLayout::WholeLevel;
constexpr LevelLayout kFixedMap = LevelLayout::FixedMap;

}  // namespace

// LevelProfileOf finds a row by its position, not by its type field, so a row out of order gives
// its neighbours the wrong build. Designated initializers must follow the order of the members in
// LevelProfile, and a member left out takes its default. In the great vault's row, for instance,
// PlaceVault runs on the bare map, the rooms are then joined by straight tunnels, and FillVault
// runs once the layout stands. The extern declaration in the header is what makes this const table
// visible to other sources.
const LevelProfile LevelProfiles[kLevelProfileCount] = {
    {.type = kLevelTypeOrdinary, .shopAndTrapRoom = true, .secretCorridorDoors = true, .river = true},
    {.type = kLevelTypeArena, .beforeRooms = FillEastHalfWithRock, .pieces = BuildArenaLevel, .furnished = false},
    {.type = kLevelTypeHugeCave, .layout = kWholeLevel, .build = BuildBigCaveLevel, .pieces = PlaceRandomTraps,
     .altar = false},
    {.type = kLevelTypeTrappedArtifact, .residents = PlaceTrappedItem},
    {.type = kLevelTypeDwarvenTown, .layout = kWholeLevel, .build = BuildDwarfTown, .furnished = false},
    {.type = kLevelTypeLivingForest, .layout = kWholeLevel, .build = BuildLivingForestLevel, .altar = false},
    {.type = kLevelTypeDyingSage, .residents = FillStairRoomWithMonsters},
    {.type = kLevelTypeGraveyard, .layout = kWholeLevel, .build = BuildGraveLevel, .straightTunnels = true,
     .pieces = PlaceRandomTraps},
    {.type = kLevelTypeHalfMapBelowGraveyard, .beforeRooms = FillWestHalfWithRock, .pieces = LayHalfLevelMap,
     .altar = false, .river = true},
    {.type = kLevelTypeGuardedChamber, .stairs = StairRule::GuardedCentre, .residents = ScatterCorpses},
    {.type = kLevelTypeTowerTop, .beforeRooms = FillEastHalfWithRock, .pieces = LayHalfLevelMap, .altar = false},
    {.type = kLevelTypeCasino, .layout = kWholeLevel, .build = BuildCasinoLevel, .furnished = false},
    {.type = kLevelTypeHalfMapDeep, .beforeRooms = FillWestHalfWithRock, .pieces = LayHalfLevelMap, .altar = false},
    {.type = kLevelTypeTwoRooms, .layout = kWholeLevel, .build = BuildTwoRoomLevel},
    {.type = kLevelTypeKingOfCats, .residents = PlaceCatLord},
    {.type = kLevelTypeHalfMapDeeper, .beforeRooms = FillEastHalfWithRock, .pieces = LayHalfLevelMap,
     .altar = false},
    {.type = kLevelTypeElementalGuardians, .stairs = StairRule::NoneDown, .pieces = PlaceElementalGuardians},
    {.type = kLevelTypeIceCorridors, .layout = kWholeLevel, .build = BuildCorridorLevel, .furnished = false},
    {.type = kLevelTypeGreatVault, .straightTunnels = true, .beforeRooms = PlaceVault, .finish = FillVault},
    {.type = kLevelTypeSmallVault, .straightTunnels = true, .beforeRooms = PlaceVault, .finish = FillVault,
     .river = true},
    {.type = kLevelTypeLargeVault, .straightTunnels = true, .beforeRooms = PlaceVault, .finish = FillVault},
    {.type = kLevelTypeBrokenCaves, .darkRooms = false, .finish = BreakRoomWalls, .river = true},
    {.type = kLevelTypeChaosSideLevel, .river = true},
    {.type = kLevelTypeGnomishCavesUpper},
    {.type = kLevelTypeGnomishCavesLower},
    {.type = kLevelTypeWilderness, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeVillage, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeUnderwaterCave, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeGnomishGraveyard, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeGnomishCrypt, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeStonePortal},
    {.type = VillageCavesType(1)},
    {.type = VillageCavesType(2)},
    {.type = VillageCavesType(3)},
    {.type = VillageCavesType(4), .residents = PlaceHealer},
    {.type = VillageCavesType(5)},
    {.type = VillageCavesType(6)},
    {.type = kLevelTypeVillageCavesLast, .residents = PlaceMadCarpenter},
    {.type = kLevelTypePiranhaCave, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeEternalGuardian, .darkRooms = false, .residents = PlaceEternalGuardian},
    {.type = kLevelTypeGremlinCave, .finish = FurnishDarkLevel},
    {.type = kLevelTypeBlackSmithCaves, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeLongTunnel, .residents = PlaceSteelGolem},
    {.type = kLevelTypePark, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeDistortedClearing, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeBanditTown, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeTowerFirstFloor},
    {.type = kLevelTypeTowerSecondFloor},
    {.type = kLevelTypeTowerThirdFloor},
    {.type = kLevelTypeHermitClearing, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeSmallCave, .residents = PlaceBlanketScrollsAndGear},
    {.type = kLevelTypeClearing, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypePyramidFirst, .layout = kFixedMap, .furnished = false},
    {.type = PyramidType(2), .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypePyramidLast, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeOgreCamp, .residents = PlaceOgreHorde},
    {.type = kLevelTypeMineFirst},
    {.type = MineType(2), .river = true},
    {.type = MineType(3), .river = true},
    {.type = MineType(4), .river = true},
    {.type = MineType(5), .river = true},
    {.type = MineType(6), .river = true},
    {.type = MineType(7), .river = true},
    {.type = MineType(8)},
    {.type = kLevelTypeMineLast, .residents = PlaceRatlingMerchant},
    {.type = kLevelTypeAncientLibrary, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeEndlessCaves, .beforeRooms = UpdateEndlessDungeonDepth, .stairs = StairRule::Always,
     .residents = PlaceQuicklingBard, .altar = false, .forgeAndPlants = false, .river = true},
    {.type = kLevelTypeEncounterArea, .layout = kFixedMap, .openAir = true, .pieces = LayEncounterGround,
     .furnished = false},
    {.type = kLevelTypeTreeCave, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeChaosDragonRealm, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeEndlessSpecial, .residents = PlaceBardAndChaosKnight},
    {.type = kLevelTypeUnrealLevel, .residents = PlaceTeleportTraps},
    {.type = CreepyCaveType(1), .river = true},
    {.type = CreepyCaveType(2), .river = true},
    {.type = CreepyCaveType(3), .river = true},
    {.type = CreepyCaveType(4), .river = true},
    {.type = CreepyCaveType(5), .river = true},
    {.type = CreepyCaveType(6), .river = true},
    {.type = kLevelTypeCreepyCaveLast, .residents = PlaceBlackDruid, .altar = false},
    {.type = kLevelTypeMountainVillage, .layout = kFixedMap, .openAir = true, .furnished = false},
    {.type = kLevelTypeKharvosPalace, .layout = kWholeLevel, .build = BuildVillainLevel, .furnished = false},
    {.type = kLevelTypeElementalManaTemple, .beforeRooms = FillEastHalfWithRock, .pieces = LayHalfLevelMap,
     .altar = false},
    {.type = kLevelTypeUnrealCave},
    {.type = kLevelTypeBlueWyrmCaves, .darkRooms = false, .finish = BreakWallsForTheBlueWyrm, .altar = false},
    {.type = kLevelTypeAssassinsGuild, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeMolochEmperor, .residents = PlaceMolochEmperor},
    {.type = kLevelTypeDeadCity, .layout = kFixedMap, .furnished = false},
    {.type = kLevelTypeLabyrinth, .layout = kWholeLevel, .build = BuildMazeLevel, .furnished = false},
    {.type = kLevelTypeLabyrinthCentre, .layout = kWholeLevel, .build = BuildMazeLevel, .furnished = false},
};

// The reference stays valid for the whole run, since both the table and the fallback are static.
// The fallback differs from the ordinary level's row: it keeps the default furnishings but has no
// shop, trap room, secret corridor doors or river.
const LevelProfile& LevelProfileOf(int32_t type) {
    static constexpr LevelProfile kPlainRooms{};
    if (type < kLevelTypeOrdinary || type >= kLevelTypeCount) return kPlainRooms;
    // Subtracting the first type turns the number into an index, so the ordinary level lands on
    // row 0 and the type after it on row 1.
    return LevelProfiles[type - kLevelTypeOrdinary];
}

}  // namespace varn
