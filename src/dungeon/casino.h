// The casino: its slot machines, what they pay, and the doorman who keeps a
// winner in until he has spent some of his winnings on the prizes.
#pragma once

#include <cstdint>

namespace varn {

// The gold a pull of the machine at (x, y) costs.
int32_t SlotMachineStake(int x, int y);
// Reel symbol i (0..kSlotSymbolCount-1) with its indefinite article.
const char* SlotSymbolName(int i);
// What three reels pay at a stake: a triple and a pair of a symbol pay by its
// value, anything else nothing.
int32_t SlotPayout(int r1, int r2, int r3, int32_t stake);
// The machine under the player, played until he stops or runs out of gold.
void PlaySlotMachine();
// The doorman steps into the doorway before a winner or out of it.
void MoveCasinoDoorman();

constexpr int kSlotSymbolCount = 18;
// Symbols above this one make a machine that once paid too much spin again.
constexpr int kSlotModestSymbol = 4;
constexpr int kSlotRespinChance = 1000;
// A machine that paid out more than it took turns generous with this chance.
constexpr int kSlotTurnsGenerousChance = 10;
constexpr int32_t kSlotStakeModulus = 25;
// No prize is dearer than this when there is none.
constexpr int32_t kNoPrizePrice = 100000000;

}  // namespace varn
