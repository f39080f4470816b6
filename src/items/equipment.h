// The equipment screen and list, the choosers over the backpack and the worn
// items, and putting items on and taking them off.
#pragma once

#include <cstdint>

#include "items/items.h"

namespace varn {

// The equipment list under a title (slot letter, name, item, weight).
void ShowEquipmentList(const char* title);
// The equipment screen; with allowChanges 0 it only shows (V the backpack).
void EquipmentScreen(int allowChanges);
// Picks a worn item by slot letter or (V) a backpack item; slot -1 and none
// when cancelled, 16 for a backpack item.
Item* ChooseWornItem(const char* prompt, int& slot);

// Merges the stacks and offers the backpack's items of a filter; the entry's
// number or -1.
int32_t ChooseItemFromBackpack(const char* prompt, int32_t filter);
// The multi-select menu over the backpack, after InitializeBackpackChoosing.
void InitializeBackpackChoosing();
void ChooseSeveralFromBackpack(const char* prompt);

// One slot's change as the equipment screen makes it; true when the slot
// changed.
bool TakeOffItemAt(int slot);
bool PutOnItemAt(int slot);

// The inventory command: the equipment screen with changes, then the map again.
void ShowEquipmentCommand();

}  // namespace varn
