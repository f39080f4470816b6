// What the player knows of items: per type (identified, name learned, which
// appearance it wears) and per item (known, status known, charges known);
// identification, forgetting, the per-turn knowledge updates and the
// item-knowledge record of the saved game.
#pragma once

#include <cstdint>
#include <cstdio>

#include "items/items.h"

namespace varn {

extern int32_t ItemIdentified[NUM_ITEM_TYPES];
extern int32_t ItemNameIdentified[NUM_ITEM_TYPES];
// Type t shows the appearance texts and colour of row ItemMasks[t].
extern int32_t ItemMasks[NUM_ITEM_TYPES];

bool IsTypeIdentified(int32_t type);
bool IsTypeNameIdentified(int32_t type);
bool IsItemIdentified(const Item* item);
int32_t CountIdentifiedTypes();
void IdentifyItem(Item* item);
void IdentifyType(int32_t type);
void ClearIdentification();
void ForgetIdentifications();
void SyncKnownFlags(int32_t itemClass);
void SyncSpellBookKnowledge();
void MakeCarriedItemsKnown();
void IdentifyCarriedByGlyph(char glyph);
void ForgetCarriedItems();
void IdentifyItemsAt(int x, int y);
void RevealItemsOnAltar();
void ShuffleClassAppearances(int32_t itemClass);
void ShuffleAppearances();
// UncurseAndKnowCarried is declared in inventory.h.

// The saved game's knowledge record: the unique-id counter, what is known of
// every kind, the statistics and the appearance permutation. The FILE forms
// run on a stream of their own.
void SaveItemKnowledge(RecordStream& out);
void RestoreItemKnowledge(RecordStream& in);
void SaveItemKnowledge(std::FILE* file);
void RestoreItemKnowledge(std::FILE* file);

// Flags 0, identity permutation, counts 0 (start-up before the shuffle, tests).
void ResetItemKnowledge();

}  // namespace varn
