// Builders of the special level types and the per-type pieces laid into
// room levels, and the furnishing steps every generated level runs.
#pragma once

namespace varn {

// Whole-level builders.
void BuildBigCaveLevel();
void BuildDwarfTown();
void BuildLivingForestLevel();
void BuildGraveLevel();
void BuildCasinoLevel();
void BuildTwoRoomLevel();
void BuildCorridorLevel();
void BuildVillainLevel();

// Pieces of the room layout by level type.
void UpdateEndlessDungeonDepth();
void BuildArenaLevel();
void PlaceElementalGuardians();
void PlaceQuicklingBard();
void PlaceMolochEmperor();
void PlaceChaosKnightAndSceptre();
void PlaceOgreHorde();
void PlaceCatLord();
void FillStairRoomWithMonsters();
void PlaceMadCarpenter();
void PlaceEternalGuardian();
void PlaceHealer();
void PlaceSteelGolem();
void PlaceType49Items();
void PlaceRatlingMerchant();
void PlaceTeleportTraps();
void PlaceBlackDruid();
void PlaceWyrmOfKarma();
void PlaceLostLapdog();
void BreakRoomWalls();
void PlaceBlueWyrmAndBrood();
void FurnishDarkLevel();

// Furnishings.
void CreateHive();
void PlaceAltar();
void PlaceForge();
void PlantVegetation();
void PlacePool();
void CreatePit();
void PlaceLevelItems();
void CreateShop(int x, int y);
void BuildTreasureRoom();
void DigRiverBand();
void PlaceUniqueGuardian();
void PlaceUniqueItem();
void AssignRoomFeatures();

}  // namespace varn

namespace varn {
// Whether the builder of a special level type is there; a type whose builder
// is missing is laid out as an ordinary room level instead.
bool SpecialBuilderAvailable(int levelType);
// The first pit room of the level wakes and is heard.
void AnnouncePit();

}  // namespace varn
