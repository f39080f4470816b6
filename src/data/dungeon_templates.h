// Built-in maps laid into levels: fixed 77 x 18 maps, vaults and half maps.
// Each template is its rows one after another (no separators).
#pragma once

namespace varn {

constexpr int kFixedMapWidth = 77;
constexpr int kFixedMapHeight = 18;
constexpr int kFixedMapCount = 21;
constexpr int kSmallVaultWidth = 30;
constexpr int kSmallVaultHeight = 11;
constexpr int kSmallVaultCount = 13;
constexpr int kLargeVaultWidth = 38;
constexpr int kLargeVaultHeight = 18;
constexpr int kLargeVaultCount = 4;
constexpr int kHalfMapWidth = 30;
constexpr int kHalfMapHeight = 17;
constexpr int kHalfMapCount = 5;

// Template 0 is the overland map; nullptr outside 0..kFixedMapCount-1.
const char* FixedMapTemplate(int index);
const char* OverlandMapTemplate();
const char* SmallVaultTemplate(int index);
const char* LargeVaultTemplate(int index);
const char* HalfMapTemplate(int index);

}  // namespace varn
