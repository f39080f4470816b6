// Weather of the overland map and the outdoor levels.
#pragma once

#include <cstdint>

namespace varn {

void ResetWeather();
// The weather moves on by the seconds of game time that passed.
void AdvanceWeather(int32_t seconds);

// Tells the player the weather of the overland map.
void DescribeWeather();

}  // namespace varn
