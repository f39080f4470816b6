// The level map's share of a level file: the map header, seven maps run-length
// coded, the features as a list and the rooms.
#pragma once

#include <cstdio>

#include "core/record_codec.h"

namespace varn {

// Readies the maps for RestoreLevelMap, which reads back every map a clear of
// the level would set: only the torch light, which no file holds, is cleared.
// The whole clear is made where it does more than set the maps: outside a file
// operation (where it draws) and on a level whose colours shimmer (where
// working them out moves the shimmer on).
void ClearLevelMapForRestore();

void SaveLevelMap(RecordStream& out);
void RestoreLevelMap(RecordStream& in);
void SaveRooms(RecordStream& out);
void RestoreRooms(RecordStream& in);

// The same on a stream of their own over `file`, ending the program on a failure.
void SaveLevelMap(std::FILE* file);
void RestoreLevelMap(std::FILE* file);

}  // namespace varn
