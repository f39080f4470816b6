// The release; the same four numbers stand in saved games, the version marker,
// the keymap file and the error report.
#pragma once

#include <cstdint>

namespace varn {

inline constexpr const char* VersionText = "Version 0.9.9";
inline constexpr int32_t VersionMajor = 0;
inline constexpr int32_t VersionMinor = 9;
inline constexpr int32_t VersionPatch = 9;
inline constexpr int32_t GammaNumber = 16;
inline constexpr const char* BuildDateText = "Jan 17 2000";
inline constexpr const char* BuildTimeText = "00:38:44";

}  // namespace varn
