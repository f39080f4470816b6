// Builders of the special level types and the per-type pieces laid into
// room levels.
#pragma once

#include <cstdint>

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
// From (x, y) westwards over solid squares: the column inside the room met
// there, or -1 when the row meets no room there fit for a door.
int FindArenaGate(int x, int y);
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
// The small cave's hunt: the waterproof blanket on the square farthest from
// the up stairs, the scrolls of information and warning on the stairs, and
// eight pieces of armour and arms about the cave.
void PlaceBlanketScrollsAndGear();
void PlaceRatlingMerchant();
void PlaceTeleportTraps();
void PlaceBlackDruid();
void PlaceWyrmOfKarma();
void PlaceLostLapdog();
void BreakRoomWalls();
void PlaceBlueWyrmAndBrood();
void FurnishDarkLevel();

// Whether the level type's own builder makes its population, so that the
// level is not populated again when it is entered.
bool BuilderPopulatesLevel(int levelType);

// The numbers the builders' rules compare against.
// The king of cats: friendly to a hero who never killed a feline, aggravated
// by one who killed more than a few; stronger by every feline killed.
constexpr int32_t kCatLordToleratedKills = 4;
constexpr int32_t kCatLordHitPointsPerKill = 20;
constexpr int32_t kCatLordKillsPerLevel = 25;
constexpr int32_t kCatLordMaxExtraLevels = 20;
// The lapdog is found dead once more game days than this have passed.
constexpr int32_t kLapdogSurvivalDays = 3;
// The ancient blue wyrm keeps this far from the up stairs.
constexpr int kBlueWyrmStairDistance = 20;
// The elemental guardians are this much tougher than their kind.
constexpr int32_t kElementalGuardianToughness = 4;
// Walls fall within this distance of every room's heart.
constexpr int kBrokenWallRadius = 8;
// The endless dungeon's level record shows at most this depth.
constexpr int32_t kEndlessDepthShown = 45;
// The errand of the assassin king that lets the quickling bard appear.
constexpr int32_t kBardErrandStage = 1;

// Where the special levels and places stand: the levels whose pieces are
// tied to a level and branch rather than to a level type.
constexpr int32_t kLapdogLevel = 28;

}  // namespace varn
