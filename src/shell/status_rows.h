// The three status rows at the bottom of the screen. Each field is redrawn
// only when its dirty flag (core/status_flags.h) is set; every setter of a
// shown value sets the flag. The rows only show the record: the points are
// shown within their maxima, and kept there by the rules.
#pragma once

#include <cstdint>

#include "core/status_flags.h"

namespace varn {

// The low hit-point sound has sounded; it stays quiet until hit points recover.
extern int32_t LowHitPointWarned;

// Draws the dirty fields (all with StatusAllDirty); UpdateStatusLinesRefresh
// refreshes the screen afterwards.
void UpdateStatusLines();
void UpdateStatusLinesRefresh();

void DrawPlayerName();
void DrawAttribute(int i);
void DrawAlignmentCode();
void DrawDefenceValues();
void DrawHitPoints();
void DrawPowerPoints();
void DrawExperience();
void DrawLocationCode();
void DrawStatusCounter();
void DrawConditions();
void ClearConditionRow();

// The location code of the current level as the status row shows it.
const char* LocationCode();

// The condition list, long and short forms, with colour bytes (static buffers).
const char* BuildConditionLine();
const char* BuildShortConditionLine();

// Puts the flags back to their start values (tests).
void ResetStatusRows();

}  // namespace varn
