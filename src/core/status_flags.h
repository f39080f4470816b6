// Which fields of the three status rows need drawing again. Whatever changes a
// shown value, in any folder, sets its flag; the status rows draw the marked
// fields at the turn's next status update and clear the flags. A change the
// player must see before anything else happens also sets an urgent flag: the
// terminal update before the next key read or delay draws it (the hit points
// as a blow lands, or all marked fields).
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
extern int32_t StatusHitPointsUrgent;
extern int32_t StatusRowsUrgent;

// No field marked.
void ResetStatusFlags();

}  // namespace varn
