// Random items: the rarity sums per class, per item level and in total, the
// draws for the current level and for a class, the enchantment every new item
// receives, the switches that keep artifacts, corpses or leather and paper out
// of random generation, and the artifact bookkeeping (each exists once a game).
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

constexpr int kMaxItemLevel = 50;
// The highest rarity a kind may have: the rarest and the commonest kinds of
// the table lie far below, and the rarities of every kind together stay
// below 2^31 (the sums are taken in 64 bits all the same).
constexpr int32_t kMaxItemRarity = 1000000;
static_assert(static_cast<int64_t>(kMaxItemRarity) * NUM_ITEM_TYPES < INT32_MAX);

extern int32_t ClassTypeCounts[NUM_ITEM_CLASSES];
extern int32_t ClassRarities[NUM_ITEM_CLASSES];
extern int32_t LevelRarities[kMaxItemLevel + 1];      // [L] for item level L
extern int32_t CumulativeRarities[kMaxItemLevel + 1];  // [L]: item levels 1..L
extern int32_t TotalRarity;
extern int32_t ArtifactRarity;
extern int32_t ItemStatistics[NUM_ITEM_TYPES];  // generated this game

extern int32_t ArtifactsAllowed;
extern int32_t RandomCorpsesAllowed;
extern int32_t LeatherPaperAllowed;
// On while the starting kit is made: two plain rings and four special books
// are not handed out.
extern int32_t StartingKitExclusions;

// The sums are taken in 64 bits and kept at most INT32_MAX.
void RecomputeItemRarities();

// The danger level new items are made for: the current level's, at least 0.
int32_t ItemDangerLevel();

Item* CreateRandomItem();
int32_t ChooseRandomItemTypeOfClass(int32_t itemClass);
int32_t SimpleIdOfType(int32_t itemClass);
Item* CreateRandomItemOfClass(int32_t itemClass, int32_t known, int32_t statusKnown,
                              int32_t status);
void EnchantNewItem(Item* item);

void AllowArtifacts();
void ForbidArtifacts();
void AllowRandomCorpses();
void ForbidRandomCorpses();
void AllowLeatherAndPaper();
void ForbidLeatherAndPaper();

bool IsAvailableArtifactType(int32_t type);
bool ArtifactsRemain();
int32_t ChooseRandomArtifact();
bool WasTypeGenerated(int32_t type);
int32_t CountGeneratedArtifacts();
void SetItemAsArtifact(Item* item);
const char* ArtifactTitle(int32_t type);  // "" for most
void SelectReservedArtifacts(const int32_t* candidates, int32_t count, int32_t n);
void ReleaseArtifactType(int32_t type);
// SetSpellBookRarity and ChooseReservedArtifacts are declared in item_types.h.

// Switches, rarities, sums and counts back to the start of a program (tests).
void ResetItemGeneration();

}  // namespace varn
