// Recipes: combining ingredients into new items.
#pragma once

namespace varn {

// Shut-down; there is nothing to free.
void DoneRecipes();

// The recipes known by a new character.
void InitializeRecipes();

}  // namespace varn
