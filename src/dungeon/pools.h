// Pools: the drinking pools of random levels, each with a colour fixed by its
// square, and the fifty-one things a drink from one may do.
#pragma once

namespace varn {

constexpr int kPoolColourCount = 15;
constexpr int kPoolEffectCount = 51;

// The colour word and the map colour of the pool at (x, y).
const char* PoolColorName(int x, int y);
int PoolColor(int x, int y);

// The player at (x, y) drinks from the pool there.
void DrinkFromPool(int x, int y);
// One drink's effect by its roll 0 .. kPoolEffectCount - 1.
void ApplyPoolEffect(int roll, int x, int y);
// The frog that pops up from a pool.
void PoolFrog();

}  // namespace varn
