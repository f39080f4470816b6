// Potions: the drink command, what each of the potion types does to the hero
// who drinks it, and what it does to the monster it shatters on (thrown at
// it, or broken in the hand on it).
#pragma once

#include <cstdint>

namespace varn {

struct Item;

// The drink command: on a pool the hero is asked whether he drinks from it;
// otherwise, or when he declines, he chooses a potion from his backpack.
void QuaffCommand();
// Lets the player pick a potion from the backpack and drinks one of the stack.
void ChoosePotionToDrink();
// One potion's effect on the hero; the caller owns the potion and deletes it
// afterwards. A type without an effect is an internal error.
void DrinkPotion(Item* potion);

// The helpers of the potion families: the change of attributes, a temporary
// raise of an attribute, a skill learned and a skill's growth pondered.
void SwapTwoAttributes();
bool AllAttributesEqual();
void RaiseAttributeByPotion(Item* potion, int attribute);
void LearnSkillByPotion(Item* potion);
void PonderSkillByPotion(Item* potion);

// The potion (one of a stack, the caller's to move or delete) shatters on the
// monster at (x, y); report 1 when it was thrown to the monster, 0 when it
// broke in the hand. PotionHitsTargetVerbose is the thrown form.
void PotionHitsTarget(const Item* potion, int x, int y, int report);
void PotionHitsTargetVerbose(const Item* potion, int x, int y);

// The potion types, one row of the potion table each, in the table's order.
int PotionTypeCount();
int32_t PotionTypeAt(int index);

}  // namespace varn
