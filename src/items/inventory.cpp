#include "items/inventory.h"

namespace varn {

// Not built yet: the body-part slots are empty until the inventory lands.
int TypeAtBodyPart(int) { return -1; }
// Not built yet: no item, so every status query reads as uncursed.
int StatusAtBodyPart(int) { return 1; }
// Not built yet.
bool IsRustyAtBodyPart(int) { return false; }
// Not built yet.
int CountWornWithProtection(uint32_t) { return 0; }
// Not built yet.
int CountWornWithProperty(uint32_t) { return 0; }
// Not built yet: nothing is carried.
int32_t CarriedWeight() { return 0; }
// Not built yet.
int WornItemAttributeModifier(int) { return 0; }
// Not built yet.
int32_t WeightAtBodyPart(int) { return 0; }
// Not built yet.
int32_t CarriedGoldWeight() { return 0; }
// Not built yet: no training material is carried.
int CarriesItemOfSubtype(int) { return 0; }
// Not built yet.
int WornItemSpeedModifier() { return 0; }

// Not built yet: the slots and the backpack hold nothing to empty or delete.
void InitializeInventory() {}
void DoneInventory() {}

// Not built yet: nothing is carried that could be cursed.
void CurseCarriedItems() {}

// Not built yet: a new character carries nothing so far.
void UncurseAndKnowCarried() {}

// Not built yet: the backpack's money stack; no money is carried.
int32_t MoneyInBackpack() { return 0; }

// Not built yet: item quantities in the body-part slots.
int32_t MissilesReadyCount() { return 0; }

// Not built yet: carried items take no damage.
void DamageCarriedItems(int, int) {}

}  // namespace varn
