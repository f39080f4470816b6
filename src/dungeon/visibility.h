// What the player sees now, what the light he carries reaches, and what he
// remembers of every square.
#pragma once

#include <cstdint>

#include "dungeon/level_map.h"

namespace varn {

// How a square is made known: by what the player's sight and light show
// (Off), or whatever its light, as sight itself, detection and a change the
// player feels record it (On). A detected square shows an item only where it
// is lit.
enum class DetectMode : uint8_t { Off, On };

extern int32_t PlayerHasLight;
extern int32_t SightState[2];  // own square visible, radius of this update
extern int32_t FullSightRedraw;

// What a square shows of itself: a mimic lying in wait, the top item, the
// feature or the tile.
char CellGlyph(int x, int y, DetectMode mode);
// Works out what the player sees from where he stands, makes the squares
// whose sight changed known, and marks the squares the next update draws
// (dungeon/square_marks.h).
void UpdateFieldOfView();
void MarkSightChanges();
void MakePlaceKnown(int x, int y, int remember, DetectMode mode);
// Takes the square's colour into its memory again and marks it.
void RefreshCellColor(int x, int y);
inline bool IsPlaceKnown(int x, int y) { return IsOnMap(x, y) && LevelMap.KnowledgeMap[SquareIndex(x, y)] != 0; }
inline bool IsVisible(int x, int y) { return IsOnMap(x, y) && LevelMap.VisibilityMap[SquareIndex(x, y)] != 0; }
inline bool IsTorchLit(int x, int y) { return IsOnMap(x, y) && LevelMap.TorchLightMap[SquareIndex(x, y)] != 0; }
bool WasVisible(int x, int y);
bool WasTorchLit(int x, int y);
void SetTorchLit(int x, int y);
void MarkSeen(int x, int y, int on, DetectMode mode);
void ClearVisibilityMaps();
void SaveOrClearVisibility(int clear);
bool IsInView(int x, int y);
// Forgets or learns a quarter of the map's squares at random, or learns the
// whole map and marks it; true when a passable or door square changed.
enum class MapKnowledgeChange { ForgetQuarter, LearnQuarter, LearnAll };
bool ChangeMapKnowledge(MapKnowledgeChange change);
void ForgetMap();
void RevealWholeMap();
bool DetectMapCells(int range);
void ChangeAreaLight(int radius, int on);
void ForceFullSightRedraw();
bool IsClearLine(int x1, int y1, int x2, int y2);

}  // namespace varn
