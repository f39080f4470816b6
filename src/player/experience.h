// The per-character table of experience thresholds, computed once at creation.
#pragma once

#include <cstdint>

namespace varn {

// The first threshold from the sum of the bases, attributes and skills.
uint32_t FirstExperienceThreshold(int64_t sum, int classSignAdjustment);
// The next entry of the chain from the previous one (k = 1..48).
uint32_t GrowExperienceThreshold(int k, uint32_t previous);
int ExperienceAttributeTerm();
int ExperienceSkillTerm();
void ComputeExperienceTable();

// Raises the experience level while the points reach the next threshold, up
// to level 50, with everything a new level brings; then turns the attribute
// training counters into attribute changes and potential.
void AdvanceExperienceLevels();

}  // namespace varn
