// Corruptions: permanent mutations from contact with chaos. Every full 1000
// corruption points give one; the order in which they come is shuffled once
// per game and saved with it.
#pragma once

#include <cstdint>

#include "core/record_codec.h"

namespace varn {

// The corruptions, by their bit in the player's corruption set.
enum Corruption : int {
    kCorruptionWarpedAstralLink = 0,
    kCorruptionWarpedRegeneration = 1,
    kCorruptionPoisonHands = 2,
    kCorruptionAcidBreath = 3,
    kCorruptionSpikedArms = 4,
    kCorruptionScales = 5,
    kCorruptionHorns = 6,
    kCorruptionAntennae = 7,
    kCorruptionTwelveEyes = 8,
    kCorruptionVeryThin = 9,
    kCorruptionUnholyAura = 10,
    kCorruptionFeral = 11,
    kCorruptionHooves = 12,
    kCorruptionManaBattery = 13,
    kCorruptionHugeSkull = 14,
    kCorruptionVeryLight = 15,
    kCorruptionHardenedMuscles = 16,
    kCorruptionApeLike = 17,
    kCorruptionCreatureOfChaos = 18,  // ends the game as a death
    kCorruptionAbsorbedByChaos = 19,  // ends the game
    kCorruptionCount = 20,
};

// Points are kept in 0..kMaxCorruptionPoints; each kCorruptionPointsEach give one corruption.
constexpr int32_t kMaxCorruptionPoints = 19999;
constexpr int32_t kCorruptionPointsEach = 1000;
// The corruptions that the order shuffles: 0..17; 18 and 19 keep their places.
constexpr int kShuffledCorruptions = 18;

// The order in which corruptions are gained, a permutation of 0..19 with 18
// and 19 in their own places.
extern int32_t CorruptionGainOrder[kCorruptionCount];

// Whether corruption k (0..31) is among those gained.
bool HasCorruption(int k);

// Start-up ("Initializing chaos powers"): shuffles the order.
void InitializeChaosPowers();
// The order unshuffled, as before start-up (tests).
void ResetCorruptionOrder();

// The only way points change: positive n corrupts, negative n purifies.
void AddCorruptionPoints(int n);
// Gaining and losing one corruption with its effects and messages; nothing
// when it is held already (gain) or not held (loss).
void GainCorruption(int k);
void LoseCorruption(int k);
// After a loss: the corruptions not yet gained change their order.
void ReshuffleCorruptionOrder();

// The corruptions the points give (at most 19), the percentage the status
// row shows, and entry i of the order.
int CorruptionCount();
int CorruptionPercent();
int CorruptionInOrder(int i);
// What a corruption is, and the messages of its gain and loss. A description
// fits one line of the corruption screen after its letter on the narrowest
// screen, at most kCorruptionDescriptionWidth characters.
constexpr int kCorruptionDescriptionWidth = 72;
const char* CorruptionDescription(int k);
const char* CorruptionGainMessage(int k);
const char* CorruptionLossMessage(int k);

// Once per turn: the corruption the level brings.
void CorruptionUpkeep();

// The screen of the corruptions held.
void ShowCorruptions();
// The corruptions section of the character logs; nothing without corruptions.
void LogCorruptions();

// The saved game's record of the gain order: the count of entries, then one
// int32 each. A count above this game's corruptions ends the program with the
// version message; an order that is no permutation with 18 and 19 in their
// places is refused as damaged.
void SaveChaosPowers(RecordStream& out);
void RestoreChaosPowers(RecordStream& in);

}  // namespace varn
