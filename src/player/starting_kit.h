// The starting kit of a new character and the weapon skills of its weapons.
#pragma once

namespace varn {

void GiveStartingKit();
void GiveStartingWeaponSkills();

}  // namespace varn
