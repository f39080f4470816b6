// The body-part slots and the backpack of the player.
#pragma once

#include <cstdint>
#include <cstdio>

#include "items/item_lists.h"
#include "items/items.h"

namespace varn {

// Body-part slot numbers.
enum BodyPart : int {
    kSlotHead, kSlotNeck, kSlotBody, kSlotGirdle, kSlotCloak, kSlotRightHand, kSlotLeftHand,
    kSlotRightRing, kSlotLeftRing, kSlotBracers, kSlotGauntlets, kSlotBoots, kSlotMissileWeapon,
    kSlotMissiles, kSlotTool
};
constexpr int kBodyPartCount = 15;
constexpr int kSlotBackpack = 16;  // stands for the backpack where a slot is passed or returned

extern Item* BodyPartItems[kBodyPartCount];
// The backpack list's head; made by InitializeInventory.
extern ItemListNode* Backpack;

Item* ItemAtBodyPart(int slot);
void PutItemAtBodyPart(int slot, Item* item);
void DeleteItemAtBodyPart(int slot);
void RemoveItemAtBodyPart(int slot);

// Type id in a slot, -1 when empty.
int TypeAtBodyPart(int slot);
// Blessing state 0 cursed, 1 uncursed, 2 blessed of the item in a slot; fatal when empty.
int StatusAtBodyPart(int slot);
bool IsRustyAtBodyPart(int slot);
bool ItemFitsSlot(const Item* item, int slot);
bool ItemWrongForSlot(const Item* item, int slot);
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
// Every cursed worn or carried item becomes uncursed; stacks merge.
void UncurseCarriedItems();

// The backpack.
int AddItemToBackpack(Item* item);
void DeleteFromBackpack(Item* item);
void RemoveFromBackpack(const Item* item);
// `quantity` out of this very backpack entry (the stack shrinks or goes).
void TakeFromBackpackEntry(Item* entry, int32_t quantity);
Item* BackpackItem(int32_t n);
int32_t CountBackpackItems();
bool BackpackIsEmpty();
void MergeBackpackStacks();
// A part of a carried item taken out of its place while the hero works with
// it (a key turned in a lock, an item dipped): `count` of the item found in
// `slot` (16 the backpack). The whole worn item leaves its slot; part of a
// stack is a copy of that quantity, and the stack keeps the rest. The part
// is the caller's, who deletes it or gives it back with ReturnCarriedPart.
Item* TakeCarriedPart(Item* item, int slot, int32_t count);
// The part goes back where it came from: into the backpack, into its slot
// when that is empty, or onto the worn stack while it is still equal to it;
// a part that no longer is goes into the backpack, and the hero is told.
void ReturnCarriedPart(Item* part, int slot);
// The money stack of the backpack, none when there is none.
Item* MoneyStackInBackpack();

// The quantity of the money stack in the backpack, 0 when none.
int32_t MoneyInBackpack();
// The quantity of the item in the missiles slot, 0 when empty.
int32_t MissilesReadyCount();

// The saved game's inventory record: each slot's flag and item, then the
// backpack's count and items. The FILE forms run on a stream of their own.
// A backpack count past kMaxBackpackRecords can only come from damage.
constexpr int32_t kMaxBackpackRecords = 1000000;
void SaveInventory(RecordStream& out);
void RestoreInventory(RecordStream& in);
void SaveInventory(std::FILE* file);
void RestoreInventory(std::FILE* file);

// Makes the item in a slot known; deletes the item in a slot.
void IdentifyItemAtBodyPart(int slot);
void DeleteItemAtBodyPart(int slot);

// An element strikes the worn and carried items; strength -1 is the full strength.
enum class Element : int;  // player/conditions.h
void DamageCarriedItems(Element element, int strength);
// Per turn: food near the player and in the backpack rots, torches burn down.
void RotItemsNearHero();
void UpdateCarriedItems();
// The best item of the type among the worn ones and then the backpack; the
// slot it was found in (16 the backpack); nullptr when there is none.
Item* FindBestWornItemOfType(int32_t type, int& slot);
// The backpack item of the type with the highest status, unbroken before broken.
Item* FindBestBackpackItemOfType(int32_t type);
// Whether an item of the type is worn or carried.
bool IsTypeWorn(int32_t type);

// Class and state queries of a slot.
int32_t ClassAtBodyPart(int slot);         // fatal when empty
int32_t ClassAtBodyPartOrNone(int slot);   // -1 when empty
int32_t WeaponClassAtBodyPart(int slot);   // weapons merged; an empty hand counts as 27
int32_t MergedClassAtBodyPart(int slot);   // -1 when empty
int32_t MaterialAtBodyPart(int slot);      // kMaterialNone when empty
bool IsCursedAtBodyPart(int slot);
bool IsBrokenAtBodyPart(int slot);
bool WornItemProtectsAgainst(int slot, uint32_t bits);
int32_t WeaponSkillAtBodyPart(int slot);   // empty hand 0 (unarmed), other empty slot -1
// Numbers of a slot; DV, PV and missile to-hit count only when the item fits.
int32_t DVModAtBodyPart(int slot);
int32_t PVModAtBodyPart(int slot);
int32_t MissileHitModAtBodyPart(int slot);
int32_t MeleeHitModAtBodyPart(int slot);
bool HandsAreEmpty();
bool HandsFreeOfShields();
bool WearsLightArmour();
int32_t CountWornItems();
bool AnySlotUsed();
bool CarriesAnyItem();
int32_t MetalHardnessAtBodyPart(int slot);
Item* HammerInHand();
bool MoneyBeltHolds();
int32_t ArmourChangeTurns(const Item* item);
int ChooseArmourHitSlot();
Item* RandomCarriedItem(int& slot);
int32_t LuckRoll();
int32_t BadLuckRoll();
void ClearUnpaidMarks();
int32_t UnpaidValue();
int32_t CarriedValue();
int32_t WornWeight();
const char* CarriedItemGlyphs();

// Presence tests of the backpack: true when there is none.
bool BackpackHasNoPotion();
bool BackpackHasNoFood();
bool BackpackHasNoWood();
bool BackpackHasNoCorpse();
bool BackpackHasNoText();
bool BackpackHasNoWeapon();
bool BackpackHasNoDamaged();

// Slot names for screens and dumps: "Right Hand", and the two-letter "RH".
const char* BodyPartName(int slot);
const char* BodyPartShortName(int slot);

// Per turn: unpaid goods carried out of the shop are stolen, the
// self-multiplying item may multiply, chaos-tainted items corrupt.
void CarriedItemsTurnEffects();

// The equipment and backpack sections of a character dump, into the text log.
void WriteEquipmentDump();
void WriteBackpackDump();

// A copy of the item in a slot, none when empty.
Item* CopyItemAtBodyPart(int slot);
// Off while body armour is being put on or taken off: element damage and
// monster attacks on worn items skip the body slot meanwhile.
void SetArmourFullyWorn(int on);
int ArmourFullyWorn();
// No wand in the backpack (nor, with Zap_Wands_In_Hand, in a hand).
bool NoWandToZap();

}  // namespace varn
