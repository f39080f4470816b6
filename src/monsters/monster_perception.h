// What the player perceives of monsters and what monsters perceive of him.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// The player sees the monster: its square in view and lit or torch-lit, and it
// is no invisible monster he cannot see.
bool IsMonsterVisible(const Monster* m);
// The player sees invisible things.
bool PlayerSeesInvisible();

}  // namespace varn
