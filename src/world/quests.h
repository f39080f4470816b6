// The quests: the words of the player record that say how far each quest has
// come are read and moved on here, so that a quest's stages live in one place:
// the predicates that tell which goal of the elder is open, the announcement
// of a solved quest, and the state words that deaths and sightings move on.
#pragma once

#include <cstdint>

namespace varn {

// The elder's quest numbers (ElderQuest) and the forms they take
// (ElderQuestVariant): a forest or arena quest the player is past becomes a
// kill quest.
constexpr int32_t kElderQuestKill = 0;
constexpr int32_t kElderQuestForest = 1;
constexpr int32_t kElderQuestOgres = 2;
constexpr int32_t kElderQuestArena = 3;
constexpr int32_t kElderQuestDemon = 4;
constexpr int32_t kForestQuestInTheForest = 0;
constexpr int32_t kForestQuestAsKill = 1;
constexpr int32_t kArenaQuestAsKill = 0;
constexpr int32_t kArenaQuestInTheArena = 1;
constexpr int32_t kDemonQuestInTheVillage = 0;

// Stages of the smaller quests that monsters move on.
constexpr int32_t kSpiritQuestTaken = 1;
constexpr int32_t kSpiritQuestFulfilled = 2;
constexpr int32_t kCarpenterSeenMad = 1;
constexpr int32_t kCarpenterSlain = 2;
constexpr int32_t kBlackDruidSeen = 1;
constexpr int32_t kBlackDruidSlain = 2;
constexpr int32_t kPuppyQuestGiven = 1;
constexpr int32_t kPuppyQuestDogFound = 3;
constexpr int32_t kKarmaWyrmPact = 1;
constexpr int32_t kBarbarianTaskGiven = 1;
constexpr int32_t kBarbarianKillsAsked = 20;
constexpr int32_t kOldWomanFetching = 2;  // she asks for the corpses of farmers
// The sheriff's and the mafia boss's quests (SheriffQuest, MafiaSheriffQuest,
// MafiaHealerQuest): given, and their target dead by another hand.
constexpr int32_t kBountyGiven = 0;
constexpr int32_t kBountyTargetDied = 1;

// Whether the dwarf elder's current quest is to kill monsters of the target type.
// The ways the stairs guard: the wall of flame on the up stairs of main level
// 27 is out (the stairs' quest word in the player record), and the dwarves
// have opened the stone portal and the elder's stairs.
int32_t& FirePassageOpened();
bool ElderPassageGranted();
bool IsKillQuestActive();
bool IsForestQuestActive();
bool IsOgreQuestActive();
bool IsArenaQuestActive();
bool IsDemonQuestActive();
bool IsSpiritQuestFulfilled();
// A monster of the type is the target of the elder's open kill quest.
bool IsKillQuestTarget(int32_t type);

// At every quest goal: the first call tells the player that his current quest
// is done and marks it solved; further calls do nothing.
void AnnounceQuestSolved();

// State words of the people and their quests.
int32_t& NecromancerSlain();
int32_t& BerserkerSlain();
int32_t& CarpenterState();      // 0 not found, 1 seen mad, 2 killed, 3 done, 4 cured
int32_t& BlackDruidState();     // 0 not seen, 1 seen, 2 killed, 3 rewarded
int32_t& GreatWaterDragonSlain();
int32_t& UnderwaterCaveFound();
int32_t& WaterDragonAngered();
int32_t& DruidSlain();
int32_t& ElderSlain();
int32_t& FirstKillType();       // -1 before the first kill
int32_t& BarbarianQuestState();
int32_t& BarbarianKillBase();
int32_t& SheriffQuest();
int32_t& MafiaSheriffQuest();
int32_t& MafiaHealerQuest();
int32_t& HarmedForHealer();
int32_t& FelinesKilled();
int32_t& FelineWarningGiven();
int32_t& MummyKingSlain();

// Stages of the unicorns' quest (UnicornQuest) that deaths move on.
constexpr int32_t kUnicornQuestGladeKnown = 4;
constexpr int32_t kUnicornQuestBlackUnicornsTask = 5;
constexpr int32_t kUnicornQuestBlackUnicornSlain = 6;
constexpr int32_t kUnicornQuestWhiteSlainOnTask = 7;
constexpr int32_t kUnicornQuestWhiteUnicornSlain = 8;

// The thieves' guild state once its head was killed: the hero heads it now.
constexpr int32_t kThievesGuildHeadSlain = 3;

// A place on the overland map that a quest has made known: the square, counted
// from the corner of the centred fixed map, and the tile that marks it.
struct OverlandPlace {
    int dx = 0;
    int dy = 0;
    int tile = 0;
};

struct OverlandPlaces {
    int count = 0;
    OverlandPlace place[3];
};

// The places to mark when the player comes onto the overland map: the
// carpenter's cave (the headman's quest), the black druid's cave and the cave
// of eternal fear (the assassins' errand). Each quest moves on as its place is
// handed out, so a place is marked once.
OverlandPlaces TakePlacesToMarkOnArrival();
// The places to mark when the player leaves a location for the overland map:
// the puppy's cave, and the unicorn's park or the distorted glade.
OverlandPlaces TakePlacesToMarkOnReturn();
// The player has entered a level of this type: finding the unicorn's park or
// the distorted glade moves its quest on.
void NoteLevelEntered(int levelType);

// Stages and deeds of the quests that the end of the game weighs.
// The village headman's lost carpenter: 0 not found, 1 seen, 2 killed,
// 3 finished, 4 cured and gone home, 5 back in the village.
int CarpenterQuestStage();
// The druid's black druid: 0 not seen, 1 seen, 2 killed, 3 rewarded.
int BlackDruidQuestStage();
// The unicorns' quest came to its end.
bool UnicornQuestFulfilled();
// The little girl's puppy is back with her.
bool PuppyBackWithGirl();
// The karma wyrm's ancient enemy is slain.
bool KarmaWyrmEnemySlain();
// The lost water dragonling was sent home, and its mother, the great water
// dragon, was never killed nor met other than peaceful.
bool WaterDragonsBefriended();
// The ghost librarian's tome: 0 no service taken, 1 taken but the tome not
// delivered, 2 the tome delivered to the bard.
int LibrarianTomeState();
// The king of cats vanished leaving his ring, and the player never killed an animal.
bool CatKingLeftHisRing();

}  // namespace varn
