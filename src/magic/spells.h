// The spell system: the table of the 47 spells, the appearance of their books,
// and what the hero knows of each (memory, effectivity, identification); the
// cost of a casting, the training that follows it, the spell menu and the
// log's spell section, the spells some classes gain with their levels, and
// the saved game's record of it all.
#pragma once

#include <cstdint>

#include "core/record_codec.h"
#include "player/player.h"

namespace varn {

// Rows of the spell table; a spell number is 0..kSpellCount - 1.
constexpr int kSpellCount = 47;

// Spells by number, where rules name them.
constexpr int32_t kMagicMissileSpell = 0;
constexpr int32_t kLightningBoltSpell = 1;
constexpr int32_t kFireBallSpell = 8;
constexpr int32_t kDestroyUndeadSpell = 18;
constexpr int32_t kEarthquakeSpell = 23;
constexpr int32_t kSpellCreateItem = 26;
constexpr int32_t kFrostBoltSpell = 29;
constexpr int32_t kAcidBoltSpell = 30;
constexpr int32_t kFireBoltSpell = 31;
constexpr int32_t kImprovedFireballSpell = 34;
constexpr int32_t kDeathRaySpell = 38;
constexpr int32_t kBurningHandsSpell = 41;
constexpr int32_t kWishSpell = 42;
constexpr int32_t kIceBallSpell = 44;
constexpr int32_t kLightningBallSpell = 45;
constexpr int32_t kAcidBallSpell = 46;

// Memory never leaves 0..kMaxSpellMemory.
constexpr int32_t kMaxSpellMemory = 30000;
// Effectivity grows only while it is below twice Learning (at most 99), and
// the castings to its next point are at most three times the old value + 2.
constexpr int32_t kMaxSpellEffectivity = 2 * 99;
constexpr int32_t kMaxSpellMarks = 3 * (kMaxSpellEffectivity + 2);

// One row of the spell table. A spell is arcane when its arcane rarity is at
// least its divine one, divine when its divine rarity is at least its arcane
// one; equal rarities make it both.
struct SpellTableEntry {
    const char* arcaneName = "";
    const char* divineName = "";     // "" where the spell has no divine name
    const char* bookAdjective = "";  // the looks of the books whose tome type is this row
    int32_t arcaneRarity = 0;
    int32_t divineRarity = 0;
    int32_t baseCost = 0;
    int32_t learningModifier = 0;
    int32_t bookPrice = 0;
};
extern const SpellTableEntry SpellTable[kSpellCount];
// An unknown book is named by the adjective of its tome type before this word.
extern const char* const SpellBookNoun;

// How well each class learns spells from books: Learning is scaled by the
// multiplier over the divisor and the bonus added; the failure band is the
// width of the harmless failures.
struct SpellLearningRow {
    int32_t multiplier = 1;
    int32_t divisor = 1;
    int32_t bonus = 0;
    int32_t failureBand = 0;
};
extern const SpellLearningRow SpellLearning[kClassCount];  // by class

// The sums of the two rarity columns.
extern const int32_t ArcaneRaritySum;
extern const int32_t DivineRaritySum;

// What the hero knows, per spell. Only this component's operations change it.
struct SpellKnowledgeArrays {
    int32_t tomeType[kSpellCount];      // the row whose adjective the books show; a permutation
    int32_t identified[kSpellCount];    // 0/1: the spell and its books are known
    int32_t generated[kSpellCount];     // 0/1: a book of it was made while books may not repeat
    int32_t sortedOrder[kSpellCount];   // spell numbers by displayed name
    int32_t sortPosition[kSpellCount];  // the place of a spell in sortedOrder
    int32_t memory[kSpellCount];        // 0..kMaxSpellMemory; above 0 the spell is known
    int16_t effectivity[kSpellCount];   // 0..kMaxSpellEffectivity; counts only while known
    int16_t marks[kSpellCount];         // castings to the next effectivity point
};
extern SpellKnowledgeArrays SpellKnowledge;

// New books may teach a spell that an earlier book taught (1), or not (0).
extern int32_t SpellBooksMayRepeat;
// The class's fixed first book is still to come; play clears it, so only the
// starting kit can get it.
extern int32_t FirstSpellBookPending;

// Start-up: the shuffled book looks, nothing known.
void InitializeSpellSystem();
void DoneSpellSystem();
// The state of start-up before the shuffle (tests): every book its own looks.
void ResetSpellKnowledge();

// Sorts the spells by displayed name before play; a new game also resets
// effectivity and training marks by class.
void PrepareSpellList();

// True for 0..46; every operation below refuses any other number.
bool IsSpellNumber(int32_t spell);

// Spells as items know them: the spell of a new book, its identification, its
// name (fatal for a number outside the table), the looks and price of its
// book, its place in the name order.
int32_t ChooseRandomSpell();
bool IsSpellIdentified(int32_t spell);
void MarkSpellIdentified(int32_t spell);
void ClearSpellIdentification();
const char* GetSpellName(int32_t spell);
const char* GetSpellBookAppearance(int32_t spell);  // rotating buffer; "" outside the table
int32_t GetSpellBookPrice(int32_t spell);
int32_t GetSortedSpell(int32_t position);
int32_t GetSpellSortPosition(int32_t spell);
// Clears the generated marks and sets whether books may repeat spells.
void SetSpellBookRepeats(int32_t flag);

// The spell groups the rules ask for.
bool IsFireSpell(int32_t spell);
bool IsAttackSpell(int32_t spell);
bool IsArcaneSpell(int32_t spell);
bool IsDivineSpell(int32_t spell);

// The hero's memory of a spell (0: not known), a change of it kept within
// 0..kMaxSpellMemory, whether he knows any spell, and his effectivity with
// it (0 while the memory is 0).
int32_t GetSpellMemory(int32_t spell);
void AddSpellMemory(int32_t spell, int32_t amount);
bool KnowsAnySpell();
int32_t GetSpellEffectivity(int32_t spell);

// The power points a casting costs now; at least 1 and half the base cost.
int32_t GetSpellCost(int32_t spell);
// After a successful casting: counts the casting towards the next effectivity point.
void TrainSpellEffectivity(int32_t spell);

// The spell menu: with choose 1 the spell picked, else (and on Z or space) -1.
int32_t DisplaySpells(int choose);
// The spells section of a character log.
void WriteSpellList();

// The saved game's spell-knowledge record: the count of spells, then 16 bytes
// per spell. A count above this game's spells ends the program with the
// version message; a shorter record leaves the rest unknown.
void SaveSpellKnowledge(RecordStream& out);
void RestoreSpellKnowledge(RecordStream& in);

// Class gains. An Elementalist knows the spells of his element from the
// start and learns more of them with each level; a Wizard from level 25
// learns or improves a random spell at each level, and at level 50 masters
// them all. The percent off his costs that a Wizard's or a Priest's level gives.
void GrantElementalistSpells();
void WizardLearnsRandomSpell();
void WizardMastersAllSpells();
int32_t WizardCostBonus();
int32_t PriestCostBonus();

}  // namespace varn
