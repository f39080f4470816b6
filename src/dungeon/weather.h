// Weather of the overland map and the outdoor levels: a value that drifts
// between storm and scorching sun as game time passes, the rain that soaks
// a hero standing in it, and what the sky looks like.
#pragma once

#include <cstdint>

namespace varn {

// The weather value stays within these bounds; its levels run from the
// thunderstorm (0, below kThunderstormBelow, which the bounds keep out of
// reach) to the blinding sun (6).
constexpr int32_t kWeatherLowest = -45;
constexpr int32_t kWeatherHighest = 45;
constexpr int32_t kThunderstormBelow = -59;
constexpr int kWeatherLevelCount = 7;
// Rain exposure, in seconds, that soaks the hero's belongings; the water's
// strength against them.
constexpr int32_t kSoakingExposure = 10800;
constexpr int kSoakingStrength = 5;

// A new character's sky: calm, nothing elapsed, dry.
void ResetWeather();
// The weather moves on by the seconds of game time that passed.
void AdvanceWeather(int32_t seconds);
// Seconds of game time between two changes of the weather.
int32_t WeatherPeriod();
// The level of the current weather value, 0 .. kWeatherLevelCount - 1.
int WeatherLevel();
int WeatherLevelOf(int32_t value);
// Moves the weather value by delta within its bounds and, under the open
// sky, announces every level passed, in order.
void ChangeWeather(int32_t delta);
// The rain exposure a stretch of seconds brings the hero where he stands.
int32_t RainExposure(int32_t seconds);
// The level is under the open sky.
bool HasOpenSky();

// The weather command: what the sky looks like, when there is one.
void DescribeWeather();

}  // namespace varn
