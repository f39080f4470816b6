// The three status rows at the bottom of the screen. Each field is redrawn
// only when its dirty flag is set; every setter of a shown value sets the flag.
#pragma once

#include <cstdint>

namespace varn {

extern int32_t StatusAllDirty;
extern int32_t StatusHitPointsDirty;
extern int32_t StatusPowerPointsDirty;
extern int32_t StatusExperienceDirty;
extern int32_t StatusDefenceDirty;
extern int32_t StatusNameDirty;
extern int32_t StatusAlignmentDirty;
extern int32_t StatusConditionsDirty;
extern int32_t StatusCounterDirty;
extern int32_t StatusAttributeDirty[9];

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
