// Eating: food chosen from the hero's square or his backpack, the refusals,
// the turns a meal takes, and what each of the kinds of food does. Corpses
// are told apart by their monster (magic/corpses.h).
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

// The eat command.
void EatCommand();
// The food is chosen, on the hero's square first, and eaten.
void ChooseFoodToEat();

// Where the food to be eaten lies: an entry of the backpack, or a portion
// taken off the floor, which the caller holds and which the hero's hands
// have touched already.
enum class FoodFrom : uint8_t { Backpack, Floor };

// One portion of the food is eaten: the refusals, the meal's turns and its
// effect; what the meal revealed (blessing, kind) passes to the food. The
// eaten portion comes back, a copy of quantity 1 the caller deletes, or none
// when nothing was eaten (a refusal, or a meal cut short: the food stays as
// it was). A backpack entry may be gone after the meal's turns: it is looked
// up again by its id.
Item* EatItem(Item* food, FoodFrom from = FoodFrom::Backpack);
// The portion's nutrition and its effect by its kind; 1. A kind that is no
// food is an internal error.
int EatFood(Item* portion);
// The hunger herb: the stomach aches down to a hungrier state.
void GetStomachAche(Item* food);

// How many turns a meal of this nutrition takes.
int32_t MealTurns(int32_t nutrition);

}  // namespace varn
