// Monsters that multiply on their own, and what a level's climate does to them.
#pragma once

namespace varn {

// One tick in ten of the game clock.
void LevelClimateEffects();

struct Monster;
// A breeder may multiply in its turn; non-zero when that spent the turn.
int MonsterBreeds(Monster* m);

}  // namespace varn
