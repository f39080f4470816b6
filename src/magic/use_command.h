// The Use command: the item chosen from the tool slot, a worn slot or the
// backpack is applied by its type, and what is left of it goes back where it
// came from.
#pragma once

namespace varn {

struct Item;

// The command handler. (0, -1) uses something from the backpack, (1, 14) the
// tool in the tool slot, (1, -1) a worn item (or, through the slot menu's
// backpack page, a carried one).
void UseCommand(int fromEquipment, int slot);

// Applies one item (quantity 1, held by the caller) that came from `slot`
// (16 the backpack); 1 when it is used up and the caller deletes it.
int ApplyItem(Item* item, int slot);

// Asks whether to call up the power of the item (default no); a no takes no
// time and gives 0.
int ConfirmUsePower(Item* item);

}  // namespace varn
