// Scrolls: what reading a scroll or a note does, and the small effects that
// scrolls share with wands and tools: sensing monsters, items and gold,
// lighting and darkening the hero's surroundings, restoring power points and
// enchanting the wielded weapon and the worn armour.
#pragma once

#include <cstdint>

#include "items/item_types.h"

namespace varn {

struct Item;

// Every type that ReadScroll knows, each of class 18.
inline constexpr int32_t kReadableScrollTypes[] = {
    kItemScrollOfIdentify,         kItemScrollOfAmnesia,         kItemScrollOfMagicMapping,
    kItemScrollOfMagic,            kItemScrollOfSummonMonster,   kItemScrollOfMonsterDetection,
    kItemScrollOfGoldDetection,    kItemScrollOfItemDetection,   kItemScrollOfAggravateMonsters,
    kItemScrollOfBalance,          kItemScrollOfBewilderingLogic, kItemScrollOfRemoveCurse,
    kItemScrollOfDarkProphecies,   kItemScrollOfChaosResistance, kItemScrollOfGreaterIdentify,
    kItemScrollOfLight,            kItemScrollOfDarkness,        kItemScrollOfTeleportation,
    kItemScrollOfSatiation,        kItemScrollOfLuck,            kItemScrollOfMisfortune,
    kItemScrollOfTreasure,         kItemScrollOfCreateItem,      kItemScrollOfDanger,
    kItemScrollOfPeace,            kItemScrollOfDestroyItem,     kItemScrollOfRecharging,
    kItemScrollOfInformation,      kItemPapyrusScroll,           kItemScrollOfAccuracy,
    kItemScrollOfSharpness,        kItemScrollOfProtection,      kItemScrollOfArmour,
    kItemScrollOfRepair,           kItemScrollOfBreedingControl, kItemStrangeMessage,
    kItemScrollOfWarning,          kItemRatlingLeaflet,          kItemTornScroll,
    kItemBlankScroll,              kItemScrollOfCureBlindness,
};

// The hero reads the scroll, one split off its stack and held by the caller;
// true when it is used up (the caller then deletes it). A failed Literacy
// check may cost the scroll. A type that is no scroll is an internal error.
bool ReadScroll(Item* scroll);

// The detections: the map area blanked and what is sensed drawn on it until
// the next key after a (more). DetectMonsters with skipLifeless leaves out
// the undead, constructs and mindless monsters, which a living mind does not
// sense.
void DetectGold();
void DetectMonsters(bool skipLifeless);
void DetectItems();

// The item (a scroll, a wand, a tool) lights or darkens the squares around
// the hero; it becomes known when he sees what it did.
void LightArea(Item* item);
void DarkenArea(Item* item);
// The item restores the hero's power points, or drains them when cursed.
void RestorePowerByItem(Item* item);

// The scroll's points of enchantment go to the melee weapon in a hand, to
// its to-hit or (toHit false) its damage modifier; or to the first armour
// worn, to its DV or (dv false) its PV modifier. A point takes the harder the
// higher the modifier already is.
void EnchantWieldedWeapon(Item* scroll, bool toHit);
void EnchantWornArmour(Item* scroll, bool dv);

}  // namespace varn
