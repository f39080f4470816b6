// Corruptions: permanent mutations from contact with chaos.
#pragma once

namespace varn {

// Whether corruption k (0..31) is among those gained.
bool HasCorruption(int k);

// Start-up: the corruption tables ("Initializing chaos powers").
void InitializeChaosPowers();

// Corruption points gained from contact with chaos.
void AddCorruptionPoints(int n);

}  // namespace varn
