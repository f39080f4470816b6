// Monster names in messages: definite and indefinite forms, capitalised forms,
// short names, pronouns, wound words, danger and descriptions. Texts live in
// rotating buffers: callers copy what they keep.
#pragma once

#include <cstdint>

#include "monsters/monsters.h"

namespace varn {

extern int32_t PlainMonsterNamesFlag;
void BeginPlainMonsterNames();
void EndPlainMonsterNames();

// A monster as a sentence names it: "the goblin", "a goblin", "the female
// robber", "Black Barrow, the gang leader~" (the mark becomes a comma or goes),
// "the dwarf elder" (a unique one is named so in both forms); "something" or
// "someone" when the player cannot perceive it.
const char* MonsterName(const Monster* m);
const char* MonsterNameIndefinite(const Monster* m);
const char* BuildMonsterName(const Monster* m, int32_t type);
const char* BuildMonsterNameIndefinite(const Monster* m, int32_t type);
const char* MonsterNameCapitalised(const Monster* m);
const char* MonsterNameIndefiniteCapitalised(const Monster* m);
// The definite forms without the word that marks a female, for a sentence whose
// pronoun already says it ("The robber regenerates her wounds.").
const char* MonsterNameBesidePronoun(const Monster* m);
const char* MonsterNameBesidePronounCapitalised(const Monster* m);
// The indefinite form without that word, for the death cause: the hall of fame
// names the kind of monster that killed the hero after the hero's own pronoun.
const char* MonsterNameInDeathCause(const Monster* m);
const char* MonsterTypeNameOf(const Monster* m, int32_t type);
const char* MonsterShortName(const Monster* m);
const char* MonsterShortNameAt(int x, int y);
const char* MonsterArticleAt(int x, int y);
const char* MonsterArticleCapitalisedAt(int x, int y);
const char* MonsterPronoun(const Monster* m);
const char* MonsterPronounCapitalised(const Monster* m);
const char* MonsterPossessivePronoun(const Monster* m);
const char* MonsterObjectPronoun(const Monster* m);
int32_t MonsterGenderForType(int32_t type);
const char* WyrmPersonalName();
const char* RandomGuardName();
const char* NextPersonalName();
const char* MonsterWoundStatus(int x, int y);
const char* WoundWord(int32_t hitPoints, int32_t maxHitPoints);
void DescribeMonsterDanger(const Monster* m);
const char* DangerPhrase(const Monster* m);  // nullptr when nothing is said
const char* MonsterTypeDescription(int32_t type);
const char* MonsterTypeDescriptionAlt(int32_t type);
const char* MonsterDescription(const Monster* m);
const char* MonsterDescriptionVariant(int32_t type, int32_t gender, int32_t id);
// The fixed personal names of the few types that have one; "" for others.
const char* FixedPersonalName(int32_t type);
// The personal name the thieves' level gives the head of the thieves' guild;
// eight letters, so that its first nine bytes (the end mark with them) tell him.
const char* ThievesLeaderName();
// The names the dwarf elder and the weaponmaster give when they first meet
// the player; "" for other types.
const char* IntroductionName(int32_t type);

}  // namespace varn
