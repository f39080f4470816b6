#include "world/quests.h"

#include <cstdint>

#include "core/print.h"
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
constexpr int32_t kPuppysCaveMarked = 2;
constexpr int32_t kUnicornParkToldOf = 0;
constexpr int32_t kUnicornParkMarked = 1;
constexpr int32_t kUnicornParkEntered = 2;
constexpr int32_t kWhiteUnicornQuestTaken = 3;
constexpr int32_t kDistortedGladeKnown = 4;
constexpr int32_t kUnicornQuestFulfilled = 6;
constexpr int32_t kPuppyBackWithGirl = 3;
constexpr int8_t kKarmaWyrmQuestDone = 2;

void Add(OverlandPlaces& places, int dx, int dy, int tile) {
    places.place[places.count++] = {dx, dy, tile};
}

}  // namespace

int32_t& FirePassageOpened() { return Player.StairCommandFlag; }

// Not built yet: the dwarves' lever that opens the stone portal and the
// elder's stairs has no word in the player record; until it has, the way
// stays open so that the deeper levels can still be reached.
bool ElderPassageGranted() { return true; }

bool IsKillQuestActive() {
    const int32_t q = Player.ElderQuest, v = Player.ElderQuestVariant;
    return q == kElderQuestKill || (q == kElderQuestForest && v == kForestQuestAsKill) ||
           (q == kElderQuestArena && v == kArenaQuestAsKill);
}
bool IsForestQuestActive() {
    return Player.ElderQuest == kElderQuestForest && Player.ElderQuestVariant == kForestQuestInTheForest;
}
bool IsOgreQuestActive() { return Player.ElderQuest == kElderQuestOgres; }
bool IsArenaQuestActive() {
    return Player.ElderQuest == kElderQuestArena && Player.ElderQuestVariant == kArenaQuestInTheArena;
}
bool IsDemonQuestActive() {
    return Player.ElderQuest == kElderQuestDemon && Player.ElderQuestVariant == kDemonQuestInTheVillage;
}

bool IsSpiritQuestFulfilled() {
    return Player.SpiritQuestState == kSpiritQuestTaken && NecromancerSlain() != 0 &&
           (Player.GraveBlessed != 0 || BerserkerSlain() != 0);
}

bool IsKillQuestTarget(int32_t type) { return IsKillQuestActive() && type == Player.ElderQuestTarget; }

void AnnounceQuestSolved() {
    if (Player.ElderQuestSolved) return;
    MorePrompt();
    PrintYouMessage("have completed your current quest!");
    MorePrompt();
    Player.ElderQuestSolved = 1;
}

// Where each word sits in the record: the quest run keeps them in the words
// named after the quest they belong to.
int32_t& NecromancerSlain() { return Player.QuestMonstersKilled[0]; }
int32_t& BerserkerSlain() { return Player.QuestMonstersKilled[1]; }
int32_t& CarpenterState() { return Player.HeadmanQuestMonster; }
int32_t& BlackDruidState() { return Player.DruidQuestMonster; }
int32_t& GreatWaterDragonSlain() { return Player.DragonKillFlag; }
int32_t& UnderwaterCaveFound() { return Player.FurtherFlags[kUnderwaterCaveFoundIndex]; }
int32_t& WaterDragonAngered() { return Player.FurtherFlags[kWaterDragonAngeredIndex]; }
int32_t& DruidSlain() { return Player.InventorFlags[0]; }
int32_t& ElderSlain() { return Player.InventorFlags[1]; }
int32_t& FirstKillType() { return Player.BarbarianTargetKind; }
int32_t& BarbarianQuestState() { return Player.BarbarianQuestKind; }
int32_t& BarbarianKillBase() { return Player.BarbarianKillCount; }
int32_t& SheriffQuest() { return Player.GangQuest; }
int32_t& MafiaSheriffQuest() { return Player.MafiaQuests[0]; }
int32_t& MafiaHealerQuest() { return Player.MafiaQuests[1]; }
int32_t& HarmedForHealer() { return Player.HealerTeachingFlag; }
int32_t& FelinesKilled() { return Player.FurtherFlags[kFelinesKilledIndex]; }
int32_t& FelineWarningGiven() { return Player.FurtherFlags[kFelineWarningGivenIndex]; }
int32_t& MummyKingSlain() { return Player.FurtherFlags[kMummyKingSlainIndex]; }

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

// The headman's and the druid's quests keep the stage of their monster in the
// word beside the quest's own.
int CarpenterQuestStage() { return Player.HeadmanQuestMonster; }
int BlackDruidQuestStage() { return Player.DruidQuestMonster; }
bool UnicornQuestFulfilled() { return Player.UnicornQuest == kUnicornQuestFulfilled; }
bool PuppyBackWithGirl() { return Player.PuppyQuest == kPuppyBackWithGirl; }
bool KarmaWyrmEnemySlain() { return Player.KarmaWyrmQuest == kKarmaWyrmQuestDone; }

// Not built yet: the water dragons' quest; nobody is sent home.
bool WaterDragonsBefriended() { return false; }

// Not built yet: the ghost librarian; no service is taken.
int LibrarianTomeState() { return 0; }

// Not built yet: the king of cats' gift; no ring is left.
bool CatKingLeftHisRing() { return false; }

}  // namespace varn
