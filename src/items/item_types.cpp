/*
 * Answers questions about item kinds from the constant table ItemTypes and keeps the changeable
 * rarities apart from it. Lookups by type id check the range first or go through ItemTypeRow,
 * which puts kNoItemType in place of an id outside the table. The rarities are copied from the
 * table on first use; setting or resetting them raises a version number, so that callers can tell
 * when values worked out from them are stale.
 */
#include "items/item_types.h"

#include <array>

#include "core/format.h"

namespace varn {

// Several classes share a glyph (0 to 6 are all '['), so a glyph alone doesn't settle the class.
// The extra element holds the terminating zero.
const char ClassGlyphs[NUM_ITEM_CLASSES + 1] = "[[[[[[['~((}/]{=\\!?\"%$*";

// The sizes add up to NUM_ITEM_TYPES (691), so a row added to the table or moved to another class
// must be counted here too.
const int32_t ItemClassSizes[NUM_ITEM_CLASSES] = {26, 50, 26, 24, 9,  13, 16, 34, 8,  97, 40, 16,
                                                  50, 43, 8,  31, 28, 61, 41, 8,  40, 1,  21};

namespace {

// What an id outside the table reads: no class, nothing to use, dice that roll 1.
const ItemType kNoItemType = {-1, 0, 7, "nothing", "", "", "", 0, 0, 0, 0, 1, 1, 0, 0, 1, 1,
                              0,  0, 0, 1, 0, 0, 0, 0, 7, -1, 0};

// The copy is made on the first call, so there is no separate setup step to run before the
// rarities are used.
std::array<int32_t, NUM_ITEM_TYPES>& Rarities() {
    static std::array<int32_t, NUM_ITEM_TYPES> rarities = [] {
        std::array<int32_t, NUM_ITEM_TYPES> r{};
        for (int32_t i = 0; i < NUM_ITEM_TYPES; ++i) r[i] = ItemTypes[i].rarity;
        return r;
    }();
    return rarities;
}

const char* const kClassNames[NUM_ITEM_CLASSES] = {
    "Helmets and Headgear", "Body Armour", "Shields", "Gloves and Gauntlets", "Cloaks",
    "Girdles", "Boots", "Amulets", "Bracers", "One-handed Weapons", "Two-handed Weapons",
    "Missile Weapons", "Missiles", "Tools", "Musical Instruments", "Rings", "Wands",
    "Potions", "Scrolls", "Books", "Food", "Money", "Gems and Valuable Stones",
};

const char* const kMaterialNames[kNumMaterials] = {
    "iron",  "mithril", "scales", "leather", "cloth",      "glass",    "paper",
    "mixed", "wood",    "gold",   "stone",   "adamantium", "eternium", "minerals",
};

// Raising the count to 1 prevents a division by zero. The division drops the remainder: 3 and 12
// give "3d4", 2 and 7 give "2d3".
std::string DiceText(int32_t count, int32_t maximum) {
    if (count < 1) count = 1;
    return FormatString("%dd%d", count, maximum / count);
}

}  // namespace

bool IsValidItemType(int32_t type) { return type >= 0 && type < NUM_ITEM_TYPES; }

const ItemType& ItemTypeRow(int32_t type) {
    return IsValidItemType(type) ? ItemTypes[type] : kNoItemType;
}

int32_t ItemTypeRarity(int32_t type) { return IsValidItemType(type) ? Rarities()[type] : 0; }

// The array is static and changed in place, so the pointer stays valid and shows later changes.
// Indexing it is unchecked.
const int32_t* ItemTypeRarityTable() { return Rarities().data(); }

namespace {
uint32_t rarityVersion = 0;
}  // namespace

uint32_t ItemTypeRarityVersion() { return rarityVersion; }

void SetItemTypeRarity(int32_t type, int32_t rarity) {
    if (!IsValidItemType(type)) return;
    Rarities()[type] = rarity < 0 ? 0 : rarity;
    // Raised even when the new value equals the old one; only ids outside the table leave it
    // alone.
    ++rarityVersion;
}

void ResetItemTypeRarities() {
    for (int32_t i = 0; i < NUM_ITEM_TYPES; ++i) Rarities()[i] = ItemTypes[i].rarity;
    ++rarityVersion;
}

int32_t TypeClass(int32_t type) {
    if (!IsValidItemType(type)) return -1;
    // The range is checked above because clearing the artifact bit from the -1 of kNoItemType
    // would not leave -1.
    return ItemTypes[type].class_word & ~kArtifactBit;
}

bool IsArtifactType(int32_t type) {
    return IsValidItemType(type) && (ItemTypes[type].class_word & kArtifactBit) != 0;
}

bool TypeHasProperty(int32_t type, uint32_t bits) {
    // One matching bit is enough: kPropEnchantArmour is true for a type with either of its two
    // bits.
    return (ItemTypeRow(type).properties & bits) != 0;
}

bool TypeHasProperty2(int32_t type, uint32_t bits) {
    return (ItemTypeRow(type).properties2 & bits) != 0;
}

bool TypeProtectsAgainst(int32_t type, uint32_t bits) {
    return (ItemTypeRow(type).protection & bits) != 0;
}

// Checked here because the row of kNoItemType holds material 7, not -1.
int32_t TypeMaterial(int32_t type) { return IsValidItemType(type) ? ItemTypes[type].material : -1; }
int32_t TypeLevel(int32_t type) { return ItemTypeRow(type).level; }
int32_t TypeWeight(int32_t type) { return ItemTypeRow(type).weight; }
int32_t TypePrice(int32_t type) { return ItemTypeRow(type).price; }
int32_t TypeDVMod(int32_t type) { return ItemTypeRow(type).dv_mod; }
int32_t TypePVMod(int32_t type) { return ItemTypeRow(type).pv_mod; }
int32_t TypeWeaponSkill(int32_t type) { return ItemTypeRow(type).weapon_skill; }
int32_t TypeChargesBase(int32_t type) { return ItemTypeRow(type).charges; }

std::string MeleeDiceText(int32_t type) {
    const ItemType& t = ItemTypeRow(type);
    return DiceText(t.memin_damage, t.memax_damage);
}

std::string MissileDiceText(int32_t type) {
    const ItemType& t = ItemTypeRow(type);
    return DiceText(t.mimin_damage, t.mimax_damage);
}

const char* ItemClassName(int32_t itemClass) {
    // Tested before the range check, since 27 lies beyond the table of names.
    if (itemClass == kClassWeapon) return "Weapons";
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES) return "Other Items";
    return kClassNames[itemClass];
}

const char* MaterialName(int32_t material) {
    if (material < 0 || material >= kNumMaterials) return "unknown material";
    return kMaterialNames[material];
}

bool IsMetalMaterial(int32_t material) {
    return material == kMaterialIron || material == kMaterialMithril || material == kMaterialGold ||
           material == kMaterialAdamantium || material == kMaterialEternium;
}

int32_t IngotOfMaterial(int32_t material) {
    switch (material) {
        case kMaterialIron: return kItemIronIngot;
        case kMaterialMithril: return kItemMithrilIngot;
        case kMaterialAdamantium: return kItemAdamantiumIngot;
        case kMaterialEternium: return kItemEterniumIngot;
        // Gold ends up here: it counts as a metal in IsMetalMaterial but has no ingot.
        default: return -1;
    }
}

namespace {

constexpr int32_t kHammers[] = {kItemHammer,       kItemGreatHammer,   kItemWarHammer,    kItemIronHammer,
                                kItemMaul,         kItemMithrilHammer, kItemSmithsHammer, kItemWarMaul,
                                kItemDwarvenHammer, kItemHammerOfTheForgeGod};

}  // namespace

bool IsHammer(int32_t type) {
    for (int32_t hammer : kHammers)
        if (hammer == type) return true;
    return false;
}

bool IsHerbType(int32_t type) {
    // The range covers 177 to 184; leaf, moss and root (192 to 194) stand apart from it and are
    // named singly.
    return (type >= kItemFirstHerb && type <= kItemLastHerb) || type == kItemHealingLeaf || type == kItemMoss ||
           type == kItemRoot;
}

// SetSpellBookRarity and ChooseReservedArtifacts live with item generation.

}  // namespace varn
