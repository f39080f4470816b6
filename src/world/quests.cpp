#include "world/quests.h"

#include <cstdint>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"

namespace varn {

namespace {

// The stages of the quests that mark places on the overland map, as the
// record's words hold them.
constexpr int32_t kHeadmanQuestGiven = 1;
constexpr int32_t kCarpentersCaveMarked = 2;
constexpr int32_t kDruidQuestGiven = 1;
constexpr int32_t kBlackDruidsCaveMarked = 2;
constexpr int32_t kAssassinBardPaid = 2;  // the bard told where the drawing lies
constexpr int32_t kCaveOfFearMarked = 3;
constexpr int32_t kPuppyQuestGiven = 1;
constexpr int32_t kPuppysCaveMarked = 2;
constexpr int32_t kUnicornParkToldOf = 0;
constexpr int32_t kUnicornParkMarked = 1;
constexpr int32_t kUnicornParkEntered = 2;
constexpr int32_t kWhiteUnicornQuestTaken = 3;
constexpr int32_t kDistortedGladeKnown = 4;

void Add(OverlandPlaces& places, int dx, int dy, int tile) {
    places.place[places.count++] = {dx, dy, tile};
}

}  // namespace

// Not built yet: the elder's quests; no quest is ever given.
bool IsKillQuestActive() { return false; }

OverlandPlaces TakePlacesToMarkOnArrival() {
    OverlandPlaces places;
    if (Player.HeadmanQuest == kHeadmanQuestGiven) {
        Add(places, 71, 8, kTileOldHillStairs);
        Player.HeadmanQuest = kCarpentersCaveMarked;
    }
    if (Player.DruidQuest == kDruidQuestGiven) {
        Add(places, 72, 9, kTileCreepyCave);
        Player.DruidQuest = kBlackDruidsCaveMarked;
    }
    if (Player.AssassinErrand == kAssassinBardPaid) {
        Add(places, 3, 9, kTileSparklingCave);
        Player.AssassinErrand = kCaveOfFearMarked;
    }
    return places;
}

OverlandPlaces TakePlacesToMarkOnReturn() {
    OverlandPlaces places;
    if (Player.PuppyQuest == kPuppyQuestGiven) {
        Add(places, 70, 3, kTileMountainCave);
        Player.PuppyQuest = kPuppysCaveMarked;
    }
    if (Player.UnicornQuest == kUnicornParkToldOf) {
        Add(places, 34, 11, kTilePark);
        Player.UnicornQuest = kUnicornParkMarked;
    } else if (Player.UnicornQuest == kWhiteUnicornQuestTaken) {
        Add(places, 36, 11, kTileDistortedClearing);
        Player.UnicornQuest = kDistortedGladeKnown;
    }
    return places;
}

void NoteLevelEntered(int levelType) {
    if (levelType == kLevelTypePark && Player.UnicornQuest == kUnicornParkMarked)
        Player.UnicornQuest = kUnicornParkEntered;
    if (levelType == kLevelTypeDistortedClearing && Player.UnicornQuest == kWhiteUnicornQuestTaken)
        Player.UnicornQuest = kDistortedGladeKnown;
}

// Not built yet: the water dragons' quest; nobody is sent home.
bool WaterDragonsBefriended() { return false; }

// Not built yet: the ghost librarian; no service is taken.
int LibrarianTomeState() { return 0; }

// Not built yet: the king of cats' gift; no ring is left.
bool CatKingLeftHisRing() { return false; }

}  // namespace varn
