// The tools that the Use command hands on: the stethoscope, the djinni ring,
// the instruments and the whistle, the whips, the bandage, the figurine, the
// crystal of knowledge and the magic writing kit.
#pragma once

#include <cstdint>

namespace varn {

struct Item;

// Listens in a direction: the hero's own heart, a monster next to him (what
// it is worth, by the stethoscope's blessing), or what lies behind a door.
void UseStethoscope(Item* stethoscope);
// Rubs the ring and calls its djinni, who makes room first; 1 when the ring
// is gone, else (unless a unique monster stood in the way) it turns to brass.
int SummonDjinni(Item* ring);
// Animals within the instrument's reach may calm down, grow friendlier or be
// tamed; never a fourth companion.
void TameWithMusic(Item* instrument);
// Calls the companions within the whistle's reach and wakes the wrath of the
// hostile ones.
void BlowWhistle(Item* whistle);
// The hero flogs himself, if he is sure he wants to.
void FlogSelf(Item* whip);
// Binds a bleeding wound; 1 when the bandage is used up.
int StopBleeding(Item* bandage);
// The figurine comes alive beside the hero (or crumbles with no room); the
// caller deletes it. A monster type outside the table is refused.
void AnimateFigurine(Item* figurine);
// Reveals the map around the hero; a blessed crystal also teaches.
void UseCrystalOfKnowledge(Item* crystal);
// The scroll type whose known name is most like the typed text, -1 when no
// name is like it at all or the best is not known.
int32_t ScrollTypeNamed(const char* text);
// Writes a blank scroll into the scroll the hero names; 1 when the kit is
// used up.
int WriteScroll(Item* kit);

}  // namespace varn
