// What a new level is furnished with once its rooms, tunnels and stairs
// stand: its hive, an altar, a forge, a pool, the floor items (an artifact
// with its guardian), a sealed treasure room, a river, and once in a game a
// guardian with an artifact and a climbing kit.
#pragma once

#include <cstdint>

namespace varn {

void CreateHive();
void PlaceAltar();
void PlaceForge();
void PlacePool();
void PlaceLevelItems();
void BuildTreasureRoom();
void DigRiverBand();
void PlaceUniqueGuardian();
void PlaceUniqueItem();

// A value from least up to below bound; least itself when the range is empty.
int32_t RandomInRange(int32_t least, int32_t bound);

// The chances and bounds of the furnishings.
constexpr int kAltarChance = 9;
constexpr int kForgeChance = 8;
constexpr int kForgeFromDepth = 6;
constexpr int kPoolChance = 6;
constexpr int kPoolSquareTries = 200;
constexpr int kTreasureRoomChance = 3;
constexpr int kTreasureRoomTries = 10;
constexpr int kRiverChance = 15;
// The hero hears a hive with chance Perception in this, a treasure room in
// the second; the Listening check is against the third.
constexpr int kHearHiveRange = 50;
constexpr int kHearCoinsRange = 150;
constexpr int kHearingDifficulty = 150;
// Floor items: how many tries a square gets, more for the careful seekers;
// then a few more that take solid rock too.
constexpr int kItemSquareTries = 50;
constexpr int kSeekerItemSquareTries = 200;
constexpr int kItemRockTries = 10;
// The guardian of an artifact grows with these.
constexpr int32_t kArtifactGuardianBonus = 7;
constexpr int32_t kArtifactGuardianDanger = 4;
// The once-per-game guardian comes from this depth on, the item from the second.
constexpr int32_t kUniqueGuardianDepth = 10;
constexpr int32_t kUniqueGuardianRate = 10;
constexpr int32_t kUniqueItemDepth = 5;
constexpr int32_t kUniqueItemRate = 4;
// The level of the main dungeon without an altar.
constexpr int32_t kAltarlessLevel = 50;

}  // namespace varn
