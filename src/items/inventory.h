// The body-part slots and the backpack of the player.
#pragma once

#include <cstdint>

namespace varn {

// Body-part slot numbers.
enum BodyPart : int {
    kSlotHead, kSlotNeck, kSlotBody, kSlotGirdle, kSlotCloak, kSlotRightHand, kSlotLeftHand,
    kSlotRightRing, kSlotLeftRing, kSlotBracers, kSlotGauntlets, kSlotBoots, kSlotMissileWeapon,
    kSlotMissiles, kSlotTool
};

// Type id in a slot, -1 when empty.
int TypeAtBodyPart(int slot);
// Blessing state 0 cursed, 1 uncursed, 2 blessed of the item in a slot.
int StatusAtBodyPart(int slot);
bool IsRustyAtBodyPart(int slot);
int CountWornWithProtection(uint32_t bits);
int CountWornWithProperty(uint32_t bits);
int32_t CarriedWeight();
// Sum of the attribute modifiers of worn items for attribute i (special == i).
int WornItemAttributeModifier(int attribute);
// Weight of the item in a slot, 0 when empty; weight of the carried gold.
int32_t WeightAtBodyPart(int slot);
int32_t CarriedGoldWeight();
// 1 when a worn or carried item is training material for the skill.
int CarriesItemOfSubtype(int skill);
// Sum of the speed modifiers of worn items that fit their slots.
int WornItemSpeedModifier();

// Start-up: empties the body-part slots and the backpack; shut-down deletes
// what they hold.
void InitializeInventory();
void DoneInventory();

// Makes every worn and carried item cursed (start of play of a marked game).
void CurseCarriedItems();

// Every worn and carried item becomes uncursed, known and identified (new
// character; a Hurthling's right ring excepted).
void UncurseAndKnowCarried();

// The quantity of the money stack in the backpack, 0 when none.
int32_t MoneyInBackpack();
// The quantity of the item in the missiles slot, 0 when empty.
int32_t MissilesReadyCount();

// Damage of a kind to the carried items (1 wet, 2 a blow or a fall).
void DamageCarriedItems(int kind, int amount);

}  // namespace varn
