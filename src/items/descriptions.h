// The one-line description of an item and the name helpers it is built from.
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

// The line for an item in the next of four rotating 320-byte buffers; "-" for
// no item. Callers copy what they keep.
const char* DescribeItem(const Item* item);

void ShowPlayerItemNames();
void HidePlayerItemNames();
void SetLongCountForm(int on);
int LongCountForm();
// While on, descriptions end with the stack's weight.
void SetDescribeWithWeight(int on);

const char* ItemArticle(const Item* item);
// The description as the object of a message: "an axe (+0, 1d8)", "a heap of
// 3 travel rations"; money and plural names stand without an article. Uses
// one description buffer and the next of four buffers of its own.
const char* DescribeItemWithArticle(const Item* item);
const char* ItemArticleCapital(const Item* item);
// The sentence naming a single stack on the floor, without its weight: "A
// kobold corpse lies here.", "16 gold pieces lie there." (place: "here" or
// "there"); a statue stands. One buffer of its own.
const char* FloorItemSentence(const Item* item, const char* place);
bool ItemNameIsPlural(const Item* item);
const char* ItemStatusName(const Item* item);
const char* ItemRealName(const Item* item);
const char* ItemAppearanceName(const Item* item);

const char* TypeName(int32_t type);
const char* TypePluralName(int32_t type);
const char* TypeAppearance(int32_t type);
const char* TypeAppearanceForWish(int32_t type);
const char* TypeUnknownName(int32_t type);
const char* TypeUnknownPluralName(int32_t type);
int32_t TypeByNameOrder(int32_t position);

// For the self-knowledge screens: that worn items give or improve a protection.
const char* IntrinsicSourcePhrase(uint32_t protection);

// Switches back to their start values (tests).
void ResetDescriptionSwitches();

}  // namespace varn
