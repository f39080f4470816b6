#include "core/status_flags.h"

namespace varn {

int32_t StatusAllDirty = 0;
int32_t StatusHitPointsDirty = 0;
int32_t StatusPowerPointsDirty = 0;
int32_t StatusExperienceDirty = 0;
int32_t StatusDefenceDirty = 0;
int32_t StatusNameDirty = 0;
int32_t StatusAlignmentDirty = 0;
int32_t StatusConditionsDirty = 0;
int32_t StatusCounterDirty = 0;
int32_t StatusAttributeDirty[9] = {};
int32_t StatusHitPointsUrgent = 0;
int32_t StatusRowsUrgent = 0;

}  // namespace varn
