// Corruptions: permanent mutations from contact with chaos.
#pragma once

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

// Whether corruption k (0..31) is among those gained.
bool HasCorruption(int k);
// How many corruptions have been gained.
int CorruptionCount();

// Start-up: the corruption tables ("Initializing chaos powers").
void InitializeChaosPowers();

// The saved game's record of the corruption gain order: the count of
// entries, then one int32 each. A count above this game's corruptions ends
// the program with the version message.
void SaveChaosPowers(RecordStream& out);
void RestoreChaosPowers(RecordStream& in);

// The corruptions section of the character logs; nothing without corruptions.
void LogCorruptions();

// Corruption points gained from contact with chaos.
void AddCorruptionPoints(int n);

}  // namespace varn
