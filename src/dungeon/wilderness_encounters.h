// Travellers and bands met on the overland map, and the small encounter maps
// the game builds for them.
#pragma once

#include <cstdint>

namespace varn {

// The encounter map's place in the dungeon table.
constexpr int kEncounterLevel = 45;
constexpr int kEncounterBranch = 1;

// Per mille of a step on each terrain that something is met; a doomed hero
// is met five times, a cursed one three times as often by hostile bands.
constexpr int kDoomedEncounterFactor = 5;
constexpr int kCursedEncounterFactor = 3;

// One band: who it is, in words that follow "You notice" and "You stumble
// upon"; up to four groups, each a count in dice and a monster type (-1 no
// group); the chance in 100 to run away, and to slip away while invisible.
struct EncounterGroup {
    const char* count;
    int32_t type;
};
struct EncounterRow {
    const char* band;
    EncounterGroup groups[4];
    int32_t runAway;
    int32_t slipAway;
};

// The layers of bands: 1 and 2 by terrain, 3 the chaos bands, 4 the gang.
enum class EncounterLayer : int { None = 0, Common = 1, Rare = 2, Chaos = 3, Gang = 4 };
// The band chosen for the next encounter.
struct EncounterChoice {
    EncounterLayer layer = EncounterLayer::None;
    int row = -1;  // -1 no band
    const EncounterRow* band = nullptr;
};

// The per-mille chance of an encounter on the tile; 0 for a tile that is no
// open terrain.
int EncounterChance(int tile);
// The per-mille chance of a hostile band on the tile for the player as he is.
int HostileEncounterChance(int tile);
// The terrain base row of a tile in the first layer (4 rows each) and the
// second (2 each); -1 for a tile that is no open terrain.
int EncounterTerrainIndex(int tile);

// Set by tests that walk the overland map by a fixed script of keys, so that
// nobody is met on the way; never by the game.
extern int32_t EncountersSuspended;

// After an overland step; true when an encounter map was entered.
bool CheckWildernessEncounter();
// A traveller meets the player and may join him.
void PeacefulEncounter();
// Picks the band for the tile under the player.
EncounterChoice ChooseWildernessEncounter();
// The player may notice the band and get away; true when he avoided it.
bool NoticeEncounter(const EncounterChoice& choice);
// Builds the encounter map of the terrain under the player with the band
// (none for row -1) and takes him there.
void StartWildernessEncounter(const EncounterChoice& choice);
// The encounter map of the open terrain under the player, with no band on it.
void StartFixedEncounter();

// Building the encounter map (the level builder calls them for it): the
// ground of the remembered terrain, the road through it, and the band.
void FillEncounterTerrain();
void DrawEncounterRoad();
void PlaceEncounterMonsters();
// The band of the choice around the centre of the map: close around the
// player when he was ambushed, else at a distance.
void PlaceEncounterBand(const EncounterChoice& choice, bool ambushed);

// The state of the encounter being met, for the rules and the tests.
bool EncounterAmbushed();
bool EncounterTriedToEscape();
bool EncounterRoadRunsEastWest();

}  // namespace varn
