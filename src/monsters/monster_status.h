// The first step of every monster turn: quest events that hang on particular
// monsters, rotting, growth, hot and flooded levels, mana draining, desertion,
// regeneration and the countdown of the timed conditions with their messages.
#pragma once

#include "monsters/monsters.h"

namespace varn {

// Non-zero when the monster's turn ends here: it is asleep, paralysed, held in
// a web, dead or removed, or its turn was spent otherwise. When the record was
// freed the answer is non-zero; callers never touch it again.
int UpdateMonsterStatus(Monster* m);

}  // namespace varn
