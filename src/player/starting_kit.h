// The starting kit of a new character and the weapon skills of its weapons.
#pragma once

#include <cstdint>

namespace varn {

// One item of the type into a slot (16: the backpack).
void GiveStartingItem(int32_t type, int slot);
// A random non-artifact item of the class into a slot.
void GiveRandomStartingItem(int32_t itemClass, int slot);
// n separate items of the type (none for n <= 0).
void GiveStartingItems(int32_t type, int slot, int n);
// Whether new kit items of a class or a type start known.
bool StartsIdentified(int32_t itemClass);
bool TypeStartsIdentified(int32_t type);

void GiveStartingKit();
void GiveStartingWeaponSkills();

}  // namespace varn
