// The level map's share of a level file: geometry, seven maps run-length
// coded, the features as a list and the rooms.
#pragma once

#include <cstdio>

namespace varn {

void SaveLevelMap(std::FILE* file);
void RestoreLevelMap(std::FILE* file);
void SaveRooms(std::FILE* file);
void RestoreRooms(std::FILE* file);

}  // namespace varn
