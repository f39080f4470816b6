// The seven melee tactics and what they do to to-hit, damage and defence.
#pragma once

namespace varn {

// The melee tactics, from the wildest to the most careful.
enum Tactic : int {
    kTacticBerserker = 0,
    kTacticVeryAggressive = 1,
    kTacticAggressive = 2,
    kTacticNormal = 3,
    kTacticDefensive = 4,
    kTacticVeryDefensive = 5,
    kTacticCoward = 6,
};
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
