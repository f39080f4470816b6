// The seven melee tactics and what they do to to-hit, damage and defence.
#pragma once

namespace varn {

constexpr int kTacticCount = 7;

int CurrentTactic();
const char* TacticName();
const char* TacticNameOf(int t);
void SetTactic(int t);
void ShiftTactic(int n);
int TacticToHitModifier(int base);
int TacticDamageModifier(int base);
int TacticDefenseModifier(int base);

}  // namespace varn
