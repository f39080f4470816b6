// What the player sees now, what the light he carries reaches, and what he
// remembers of every square.
#pragma once

#include <cstdint>

#include "dungeon/level_map.h"

namespace varn {

extern int32_t PlayerHasLight;
extern int32_t SightState[2];  // own square visible, radius of this update
extern int32_t DetectMode;     // record squares whatever their light
extern int32_t FullSightRedraw;

void UpdateFieldOfView();
void RedrawSightChanges();
void MakePlaceKnown(int x, int y, int remember);
inline bool IsPlaceKnown(int x, int y) { return IsOnMap(x, y) && LevelMap.KnowledgeMap[SquareIndex(x, y)] != 0; }
inline bool IsVisible(int x, int y) { return IsOnMap(x, y) && LevelMap.VisibilityMap[SquareIndex(x, y)] != 0; }
inline bool IsTorchLit(int x, int y) { return IsOnMap(x, y) && LevelMap.TorchLightMap[SquareIndex(x, y)] != 0; }
bool WasVisible(int x, int y);
bool WasTorchLit(int x, int y);
void SetTorchLit(int x, int y);
void MarkSeen(int x, int y, int on);
void ClearVisibilityMaps();
void SaveOrClearVisibility(int clear);
bool IsInView(int x, int y);
// Forgets or learns a quarter of the map's squares at random, or learns the
// whole map and draws it; true when a passable or door square changed.
enum class MapKnowledgeChange { ForgetQuarter, LearnQuarter, LearnAll };
bool ChangeMapKnowledge(MapKnowledgeChange change);
void ForgetMap();
void RevealWholeMap();
bool DetectMapCells(int range);
void ChangeAreaLight(int radius, int on);
void ForceFullSightRedraw();
bool IsClearLine(int x1, int y1, int x2, int y2);

}  // namespace varn
