#include "items/recipes.h"

namespace varn {

void DoneRecipes() {}

// Not built yet: recipes come with the item issues.
void InitializeRecipes() {}

}  // namespace varn
