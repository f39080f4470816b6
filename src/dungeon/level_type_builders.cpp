#include "dungeon/level_type_builders.h"

#include "dungeon/level_builder.h"

namespace varn {

// Not built yet: the special level builders, the per-type pieces and the
// furnishings come with their own work. Until then each does nothing, and a
// special level type whose builder lays the whole level falls back on the
// ordinary room layout (see BuildLevel), so every level stays playable.

void BuildBigCaveLevel() {}
void BuildDwarfTown() {}
void BuildLivingForestLevel() {}
void BuildGraveLevel() {}
void BuildCasinoLevel() {}
void BuildTwoRoomLevel() {}
void BuildCorridorLevel() {}
void BuildVillainLevel() {}
void UpdateEndlessDungeonDepth() {}
void BuildArenaLevel() {}
void PlaceElementalGuardians() {}
void PlaceQuicklingBard() {}
void PlaceMolochEmperor() {}
void PlaceChaosKnightAndSceptre() {}
void PlaceOgreHorde() {}
void PlaceCatLord() {}
void FillStairRoomWithMonsters() {}
void PlaceMadCarpenter() {}
void PlaceEternalGuardian() {}
void PlaceHealer() {}
void PlaceSteelGolem() {}
void PlaceType49Items() {}
void PlaceRatlingMerchant() {}
void PlaceTeleportTraps() {}
void PlaceBlackDruid() {}
void PlaceWyrmOfKarma() {}
void PlaceLostLapdog() {}
void BreakRoomWalls() {}
void PlaceBlueWyrmAndBrood() {}
void FurnishDarkLevel() {}
void CreateHive() {}
void PlaceAltar() {}
void PlaceForge() {}
void PlantVegetation() {}
void PlacePool() {}
void CreatePit() {}
void PlaceLevelItems() {}
void BuildTreasureRoom() {}
void DigRiverBand() {}
void PlaceUniqueGuardian() {}
void PlaceUniqueItem() {}
void AssignRoomFeatures() {}
void CreateShop(int, int) {}

}  // namespace varn

namespace varn {
// Not built yet: no special builder exists so far.
bool SpecialBuilderAvailable(int) { return false; }
// Not built yet: pits wake as one; the pit stays asleep but for the one who noticed.
void AnnouncePit() {}

}  // namespace varn
