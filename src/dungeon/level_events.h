// Vegetation, level arrival messages and level events.
#pragma once

namespace varn {

// The feeling of a level after arriving on it and at the start of play.
void ShowLevelFeeling();

}  // namespace varn
