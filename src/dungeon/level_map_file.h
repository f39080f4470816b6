// The level map's share of a level file: the map header, seven maps run-length
// coded, the features as a list and the rooms.
#pragma once

#include <cstdio>

#include "core/record_codec.h"

namespace varn {

void SaveLevelMap(RecordStream& out);
void RestoreLevelMap(RecordStream& in);
void SaveRooms(RecordStream& out);
void RestoreRooms(RecordStream& in);

// The same on a stream of their own over `file`, ending the program on a failure.
void SaveLevelMap(std::FILE* file);
void RestoreLevelMap(std::FILE* file);

}  // namespace varn
