/*
 * Plain flags that start at zero, with one reset that clears them all. The reset is registered for
 * the last stage, so marks left by the resets of earlier stages go too.
 */
#include "core/status_flags.h"

#include <algorithm>
#include <iterator>

#include "core/resets.h"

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

// A flag added above must be cleared here as well, the array element by element.
void ResetStatusFlags() {
    StatusAllDirty = StatusHitPointsDirty = StatusPowerPointsDirty = StatusExperienceDirty = 0;
    StatusDefenceDirty = StatusNameDirty = StatusAlignmentDirty = StatusConditionsDirty = 0;
    StatusCounterDirty = StatusHitPointsUrgent = StatusRowsUrgent = 0;
    std::fill(std::begin(StatusAttributeDirty), std::end(StatusAttributeDirty), 0);
}

namespace {
const ResetRegistration kStatusFlagsReset{ResetStage::kCore, "status flags", ResetStatusFlags};
}  // namespace

}  // namespace varn
