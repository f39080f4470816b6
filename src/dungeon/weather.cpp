#include "dungeon/weather.h"

namespace varn {

// Not built yet: the sky stays as it is.
void ResetWeather() {}
// Not built yet.
void AdvanceWeather(int32_t) {}

// Not built yet: the weather description; nothing is told.
void DescribeWeather() {}

}  // namespace varn
