// Consistency of the built-in item-type table: the counts and class sizes the
// rules depend on, the type ids the rules name, and data that the item code
// reads without further checks (dice, levels, materials, skills).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/item_types.h"

namespace varn {
namespace {

TEST(ItemTable, HasOneRowPerTypeId) {
    EXPECT_EQ(NUM_ITEM_TYPES, 691);
    EXPECT_EQ(sizeof(ItemTypes) / sizeof(ItemTypes[0]), 691u);
}

TEST(ItemTable, ClassSizesAreTheFixedOnes) {
    const int32_t expected[NUM_ITEM_CLASSES] = {26, 50, 26, 24, 9,  13, 16, 34, 8,  97, 40, 16,
                                                50, 43, 8,  31, 28, 61, 41, 8,  40, 1,  21};
    int32_t counted[NUM_ITEM_CLASSES] = {};
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const int32_t c = TypeClass(t);
        ASSERT_GE(c, 0) << "type " << t;
        ASSERT_LT(c, NUM_ITEM_CLASSES) << "type " << t;
        ++counted[c];
    }
    for (int32_t c = 0; c < NUM_ITEM_CLASSES; ++c) {
        EXPECT_EQ(counted[c], expected[c]) << "class " << c;
        EXPECT_EQ(ItemClassSizes[c], expected[c]) << "class " << c;
    }
}

TEST(ItemTable, ArtifactCounts) {
    int artifacts = 0, available = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        // Only the artifact bit may sit above the class in the first word.
        EXPECT_EQ(ItemTypes[t].class_word & ~(kArtifactBit | 0xff), 0) << "type " << t;
        if (!IsArtifactType(t)) continue;
        ++artifacts;
        if (ItemTypes[t].rarity > 0) ++available;
    }
    EXPECT_EQ(artifacts, 82);
    EXPECT_EQ(available, 47);
}

// Types that the rules make artifacts, by number.
TEST(ItemTable, NamedArtifactsCarryTheBit) {
    const int32_t named[] = {159, 196, 199, 204, 237, 252, 253, 261, 262, 263, 281, 282, 289, 290, 298,
                             302, 303, 304, 305, 310, 312, 313, 316, 325, 326, 344, 348, 356, 407, 424,
                             427, 428, 443, 449, 453, 516, 518, 540, 542, 543, 548, 549, 574, 576, 577,
                             582, 586, 587, 588, 611, 612, 613, 614, 626, 627, 628, 629, 630, 631, 632,
                             633, 634, 635, 636, 642, 649, 652, 653, 654, 660, 670, 683};
    for (int32_t t : named) EXPECT_TRUE(IsArtifactType(t)) << "type " << t;
}

// The artifacts held back for rewards and the reservation groups must be drawable
// at the start of a game, and 614 too (the random artifact draw skips it by
// redrawing, which needs it to have a rarity). Together they are the 47.
TEST(ItemTable, ReservableArtifactsAreAvailable) {
    const int32_t reservable[] = {
        281, 289, 298, 325, 326, 344, 348, 427, 586, 628, 632, 636, 653,  // group 1
        262, 282, 316, 542, 587, 630, 652,                                // group 2
        261, 312, 313, 310, 626,                                          // group 3
        356, 649,                                                         // group 4
        543, 548, 549, 588, 629, 633, 635,                                // group 5
        263, 290, 407, 424, 428, 443, 540, 611, 631, 634, 642,            // group 6
        627,                                                              // reward lists only
        614};
    std::set<int32_t> ids(std::begin(reservable), std::end(reservable));
    EXPECT_EQ(ids.size(), 47u);
    for (int32_t t : ids) {
        EXPECT_TRUE(IsArtifactType(t)) << "type " << t;
        EXPECT_GT(ItemTypes[t].rarity, 0) << "type " << t;
    }
}

// The artifacts with a proper title must be artifacts: the title is only set on them.
TEST(ItemTable, TitledArtifactsAreArtifacts) {
    const int32_t titled[] = {196, 199, 252, 253, 261, 262, 281, 282, 289, 298, 310, 312, 313,
                              325, 326, 344, 348, 424, 427, 428, 548, 549, 586, 587, 613, 614,
                              626, 627, 628, 632, 633, 634, 636, 642, 652, 654, 683};
    EXPECT_EQ(std::size(titled), 37u);
    for (int32_t t : titled) EXPECT_TRUE(IsArtifactType(t)) << "type " << t;
}

struct ClassCase {
    int32_t itemClass;
    std::vector<int32_t> ids;
};

// Every id whose class the rules state or imply (slots of the kit, tables of
// potions, wands, scrolls, books, food and launchers, named kinds).
TEST(ItemTable, FixedIdsHaveTheirClass) {
    const std::vector<ClassCase> cases = {
        {kClassHelmet, {26, 28, 54, 79, 97, 127, 148, 431, 460, 576}},
        {kClassBodyArmour, {8,  9,  10, 11, 12,  13,  25,  29,  35,  43,  71,
                            118, 139, 320, 321, 322, 323, 465, 469, 588, 629, 665}},
        {kClassShield, {16, 17, 121, 142, 253, 474, 519}},
        {kClassGloves, {31, 32, 66, 372, 373, 374, 375, 449, 479, 480, 643}},
        {kClassCloak, {38, 39, 75, 331, 407}},
        {kClassGirdle, {108, 111, 112, 133, 154, 176, 512, 654}},
        {kClassBoots, {27, 30, 40, 41, 58, 80, 128, 149, 478, 558, 574}},
        {kClassAmulet, {166, 170, 173, 174, 175, 197, 202, 203, 235, 250,
                        315, 349, 429, 445, 459, 521, 532, 582, 686}},
        {kClassBracers, {14, 15, 347}},
        {kClassOneHanded, {0, 1, 2, 3, 4, 5, 7, 20, 36, 42, 60, 92, 475, 613, 614}},
        {kClassTwoHanded, {190}},
        {kClassMissile, {34,  51,  53,  68,  69,  78,  107, 130, 151, 225, 267,
                         274, 275, 276, 277, 278, 288, 312, 313, 461, 523, 524,
                         525, 580, 590, 591, 592, 593, 594, 595, 596, 597, 646}},
        {kClassTool, {59, 159, 283, 284, 285, 350, 351, 352, 353, 354, 355, 356, 468, 679}},
        {kClassInstrument, {81, 82, 83, 84, 85, 86, 87}},
        {kClassRing, {44, 46, 162, 163, 164, 204, 207, 233, 234, 311, 341, 408, 453, 687, 688}},
    };
    for (const ClassCase& c : cases)
        for (int32_t t : c.ids) EXPECT_EQ(TypeClass(t), c.itemClass) << "type " << t;
}

// Classes whose every member the rules list: nothing else may belong to them.
TEST(ItemTable, CompleteClassesHoldExactlyTheirListedIds) {
    const std::vector<ClassCase> cases = {
        {kClassMissileWeapon, {33, 50, 52, 67, 76, 77, 261, 310, 619, 620, 621, 622, 623, 624, 626, 647}},
        {kClassWand, {90,  99,  100, 101, 157, 158, 169, 171, 172, 229, 230, 231, 232, 236,
                      251, 292, 318, 361, 364, 365, 366, 418, 435, 536, 539, 615, 616, 617}},
        {kClassPotion, {49,  61,  63,  64,  96,  98,  102, 104, 105, 106, 237, 242, 243, 244, 245, 246,
                        247, 248, 249, 259, 260, 306, 307, 308, 309, 343, 362, 369, 384, 387, 388, 454,
                        482, 483, 484, 485, 486, 487, 488, 489, 490, 507, 508, 509, 510, 511, 516, 538,
                        565, 566, 567, 568, 569, 570, 571, 572, 575, 610, 640, 641, 690}},
        {kClassScroll, {89,  93,  94,  95,  165, 185, 186, 187, 188, 198, 200, 205, 338, 339,
                        370, 385, 386, 389, 391, 491, 492, 493, 494, 505, 506, 515, 517, 529,
                        533, 550, 551, 552, 553, 563, 573, 581, 589, 618, 625, 669, 689}},
        {kClassBook, {88, 450, 514, 649, 670, 680, 681, 682}},
        {kClassFood, {21,  22,  55,  56,  57,  103, 160, 161, 177, 178, 179, 180, 181, 182,
                      183, 184, 191, 192, 193, 194, 238, 239, 240, 241, 254, 255, 256, 257,
                      258, 383, 419, 420, 421, 444, 457, 458, 464, 476, 534, 535}},
        {kClassMoney, {37}},
    };
    for (const ClassCase& c : cases) {
        std::vector<int32_t> members;
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
            if (TypeClass(t) == c.itemClass) members.push_back(t);
        EXPECT_EQ(members, c.ids) << "class " << c.itemClass;
    }
}

TEST(ItemTable, IdsUsedAsMeleeWeaponsAreWeapons) {
    const int32_t weapons[] = {6,   24,  70,  114, 116, 126, 129, 131, 132, 135, 137, 147, 150,
                               152, 153, 196, 199, 208, 221, 224, 226, 227, 252, 289, 297, 298,
                               324, 325, 326, 348, 368, 425, 446, 447, 448, 462, 470, 471, 472,
                               473, 481, 495, 497, 541, 542, 546, 547, 601, 602, 653, 660};
    for (int32_t t : weapons) {
        const int32_t c = TypeClass(t);
        EXPECT_TRUE(c == kClassOneHanded || c == kClassTwoHanded) << "type " << t;
    }
    // The spear bonus is for a spear in one hand with the other hand empty.
    for (int32_t t : {60, 326, 129, 224, 368, 150, 495, 462}) EXPECT_EQ(TypeClass(t), kClassOneHanded) << t;
    // Paired in both hands.
    for (int32_t t : {613, 614, 196}) EXPECT_EQ(TypeClass(t), kClassOneHanded) << t;
    // Only named as a type that shows DV, PV or both as an amulet, tool, instrument or ring.
    for (int32_t t : {45, 167, 168, 263, 579}) {
        const int32_t c = TypeClass(t);
        EXPECT_TRUE(c == kClassAmulet || c == kClassTool || c == kClassInstrument || c == kClassRing) << t;
    }
    // Held in a hand without being a weapon or shield; thrown without being a missile.
    EXPECT_EQ(TypeClass(kItemPickAxe), kClassTool);
    for (int32_t t : {195, 422}) {
        EXPECT_NE(TypeClass(t), kClassMissile) << t;
        EXPECT_NE(TypeClass(t), kClassPotion) << t;
    }
}

struct PropertyCase {
    int32_t type;
    int word;  // 1, 2 or 3 for the protection word
    uint32_t bits;
};

TEST(ItemTable, TellingRowsHaveTheirProperties) {
    const PropertyCase cases[] = {
        // skill items
        {450, 1, kPropSkillItem}, {463, 1, kPropSkillItem}, {468, 1, kPropSkillItem}, {522, 1, kPropSkillItem},
        // herbs and bandages go to the tool slot as a whole stack, which needs the bit
        {177, 1, kPropToolSlot}, {178, 1, kPropToolSlot}, {179, 1, kPropToolSlot}, {180, 1, kPropToolSlot},
        {181, 1, kPropToolSlot}, {182, 1, kPropToolSlot}, {183, 1, kPropToolSlot}, {184, 1, kPropToolSlot},
        {192, 1, kPropToolSlot}, {193, 1, kPropToolSlot}, {194, 1, kPropToolSlot}, {561, 1, kPropToolSlot},
        // lit in a hand or the tool slot; the healer's kit puts the stethoscope there
        {59, 1, kPropLight | kPropToolSlot}, {283, 1, kPropLight | kPropToolSlot}, {65, 1, kPropToolSlot},
        // missiles and launchers
        {51, 2, kProp2Arrow}, {267, 2, kProp2Arrow}, {312, 2, kProp2Arrow}, {523, 2, kProp2Arrow},
        {524, 2, kProp2Arrow}, {525, 2, kProp2Arrow},
        {68, 2, kProp2Bolt}, {130, 2, kProp2Bolt}, {151, 2, kProp2Bolt}, {225, 2, kProp2Bolt}, {313, 2, kProp2Bolt},
        {53, 2, kProp2SlingAmmo}, {274, 2, kProp2SlingAmmo}, {275, 2, kProp2SlingAmmo}, {276, 2, kProp2SlingAmmo},
        {277, 2, kProp2SlingAmmo}, {278, 2, kProp2SlingAmmo}, {288, 2, kProp2SlingAmmo},
        {50, 2, kProp2Bow}, {76, 2, kProp2Bow}, {261, 2, kProp2Bow}, {619, 2, kProp2Bow}, {620, 2, kProp2Bow},
        {647, 2, kProp2Bow},
        {33, 2, kProp2Crossbow}, {67, 2, kProp2Crossbow}, {77, 2, kProp2Crossbow}, {310, 2, kProp2Crossbow},
        {621, 2, kProp2Crossbow}, {622, 2, kProp2Crossbow},
        {52, 2, kProp2Sling}, {623, 2, kProp2Sling}, {624, 2, kProp2Sling}, {626, 2, kProp2Sling},
    };
    for (const PropertyCase& c : cases) {
        const ItemType& row = ItemTypeRow(c.type);
        const uint32_t word = c.word == 1 ? row.properties : c.word == 2 ? row.properties2 : row.protection;
        EXPECT_EQ(word & c.bits, c.bits) << "type " << c.type << " word " << c.word;
    }
    // A launcher takes one kind of ammunition, and a missile is one kind.
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const uint32_t p2 = ItemTypes[t].properties2;
        const int kinds = !!(p2 & kProp2Bow) + !!(p2 & kProp2Crossbow) + !!(p2 & kProp2Sling);
        EXPECT_EQ(kinds, TypeClass(t) == kClassMissileWeapon ? 1 : 0) << "type " << t;
        const int ammo = !!(p2 & kProp2Arrow) + !!(p2 & kProp2Bolt) + !!(p2 & kProp2SlingAmmo);
        if (ammo) { EXPECT_EQ(TypeClass(t), kClassMissile) << "type " << t; }
        EXPECT_LE(ammo, 1) << "type " << t;
    }
}

TEST(ItemTable, TellingRowsHaveTheirNumbers) {
    EXPECT_EQ(ItemTypes[kItemGold].rarity, 50000);
    EXPECT_EQ(TypeMaterial(kItemGold), kMaterialGold);
    EXPECT_EQ(ItemTypes[kItemStone].rarity, 10000);
    EXPECT_EQ(ItemTypes[kItemPotionOfWater].rarity, 10000);
    EXPECT_LT(TypeChargesBase(685), 0);
    // The ratling trader's snacks are sold at their base prices.
    const std::pair<int32_t, int32_t> snacks[] = {{254, 4}, {255, 5}, {256, 1}, {257, 2}, {258, 3}};
    for (const auto& [type, price] : snacks) EXPECT_EQ(TypePrice(type), price) << type;
    EXPECT_EQ(ClassGlyphs[TypeClass(kItemStone)], '/');
    // Each ingot is the ingot of its own material, which smelting and fire rely on.
    for (int32_t ingot : {73, 74, 156, 317}) EXPECT_EQ(IngotOfMaterial(TypeMaterial(ingot)), ingot) << ingot;
    EXPECT_EQ(IngotOfMaterial(kMaterialGold), -1);
    // Daggers train daggers and knives; shields train shields.
    for (int32_t t : {0, 208, 298, 470, 613, 614, 653}) EXPECT_EQ(TypeWeaponSkill(t), 1) << t;
    EXPECT_EQ(TypeWeaponSkill(546), 6);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeClass(t) == kClassShield) { EXPECT_EQ(TypeWeaponSkill(t), 18) << "type " << t; }
}

TEST(ItemTable, HammersAreWeapons) {
    std::vector<int32_t> hammers;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (IsHammer(t)) hammers.push_back(t);
    EXPECT_EQ(hammers, (std::vector<int32_t>{42, 70, 126, 131, 147, 152, 221, 226, 541, 542}));
    for (int32_t t : hammers) {
        const int32_t c = TypeClass(t);
        EXPECT_TRUE(c == kClassOneHanded || c == kClassTwoHanded) << t;
    }
}

// The dice words are read as N d (M / N); a total that N does not divide would
// silently lose damage, and a count below 1 stops the game at start-up.
TEST(ItemTable, DiceTextsParseBackToTheRow) {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const ItemType& r = ItemTypes[t];
        const struct {
            int32_t count, total;
            std::string text;
        } dice[] = {{r.memin_damage, r.memax_damage, MeleeDiceText(t)},
                    {r.mimin_damage, r.mimax_damage, MissileDiceText(t)}};
        for (const auto& d : dice) {
            ASSERT_GE(d.count, 1) << "type " << t;
            ASSERT_GE(d.total, d.count) << "type " << t;
            int n = 0, sides = 0;
            char rest = 0;
            ASSERT_EQ(std::sscanf(d.text.c_str(), "%dd%d%c", &n, &sides, &rest), 2)
                << "type " << t << ": " << d.text;
            EXPECT_EQ(n, d.count) << "type " << t;
            EXPECT_EQ(n * sides, d.total) << "type " << t << ": " << d.text;
        }
    }
    EXPECT_EQ(MeleeDiceText(kItemDagger), "1d4");
}

TEST(ItemTable, ValuesAreInRange) {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const ItemType& r = ItemTypes[t];
        const int32_t c = TypeClass(t);
        EXPECT_TRUE(r.name_is_plural == 0 || r.name_is_plural == 1) << "type " << t;
        EXPECT_GE(r.color, -1) << "type " << t;
        EXPECT_LE(r.color, 15) << "type " << t;
        EXPECT_GE(r.level, 1) << "type " << t;
        EXPECT_LE(r.level, 50) << "type " << t;
        EXPECT_GE(r.material, 0) << "type " << t;
        EXPECT_LT(r.material, kNumMaterials) << "type " << t;
        EXPECT_GE(r.weight, 1) << "type " << t;
        EXPECT_LE(r.weight, 2000) << "type " << t;
        EXPECT_GE(r.price, 1) << "type " << t;
        EXPECT_LE(r.price, 100000) << "type " << t;
        EXPECT_GE(r.rarity, 0) << "type " << t;
        EXPECT_LE(r.rarity, 50000) << "type " << t;
        EXPECT_GE(r.nutrition, 0) << "type " << t;
        if (c == kClassFood) { EXPECT_GT(r.nutrition, 0) << "type " << t; }
        EXPECT_GE(r.weapon_skill, -1) << "type " << t;
        EXPECT_LE(r.weapon_skill, 18) << "type " << t;
        if (c == kClassOneHanded || c == kClassTwoHanded) {
            EXPECT_GE(r.weapon_skill, 0) << "type " << t;
            EXPECT_LE(r.weapon_skill, 9) << "type " << t;
        }
        if (c == kClassMissileWeapon) {
            EXPECT_GE(r.weapon_skill, 10) << "type " << t;
            EXPECT_LE(r.weapon_skill, 12) << "type " << t;
        }
        // Attribute items name at most one fixed attribute.
        const uint32_t attrBits = r.properties & (kPropAttrStrength | kPropAttrLearning | kPropAttrWillpower |
                                                  kPropAttrDexterity | kPropAttrToughness | kPropAttrCharisma |
                                                  kPropAttrAppearance | kPropAttrMana | kPropAttrPerception);
        EXPECT_LE(__builtin_popcount(attrBits), 1) << "type " << t;
        if (attrBits) { EXPECT_TRUE(r.properties & kPropAttribute) << "type " << t; }
    }
}

// Wishes, shops and the known-items list find types by name.
TEST(ItemTable, NamesAreGivenAndUnique) {
    std::map<std::string, int32_t> seen;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const ItemType& r = ItemTypes[t];
        ASSERT_NE(r.name, nullptr);
        ASSERT_NE(r.plural_name, nullptr);
        ASSERT_NE(r.appearance, nullptr);
        ASSERT_NE(r.appearance_plural, nullptr);
        EXPECT_STRNE(r.name, "") << "type " << t;
        // A plural appearance only where there is an appearance.
        EXPECT_EQ(r.appearance[0] == '\0', r.appearance_plural[0] == '\0') << "type " << t;
        const auto [it, fresh] = seen.emplace(r.name, t);
        EXPECT_TRUE(fresh) << "\"" << r.name << "\" is both " << it->second << " and " << t;
    }
}

// The classes whose appearances are shuffled: two types of a class never look
// alike, and every shuffled type has a partner of the same price to swap with,
// so that an appearance tells nothing about the kind.
TEST(ItemTable, ShuffledAppearancesAreDistinctAndSwappable) {
    const std::set<int32_t> fixedLook = {96, 98, 362, 385, 388};
    for (int32_t c : {kClassPotion, kClassWand, kClassAmulet, kClassCloak, kClassRing, kClassScroll,
                      kClassGirdle, kClassBoots, kClassBracers}) {
        std::set<std::string> looks;
        std::map<int32_t, int> byPrice;
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
            const ItemType& r = ItemTypes[t];
            if (TypeClass(t) != c || r.appearance[0] == '\0') continue;
            EXPECT_TRUE(looks.insert(r.appearance).second) << "type " << t << " looks like another";
            if (!fixedLook.count(t) && !IsArtifactType(t) && r.rarity > 0) ++byPrice[r.price];
        }
        for (const auto& [price, n] : byPrice) EXPECT_GE(n, 2) << "class " << c << " price " << price;
    }
    // Wands and potions hide what they are.
    for (int32_t t : {90, 318, 49, 106}) EXPECT_STRNE(ItemTypes[t].appearance, "") << t;
}

TEST(ItemTypes, GlyphsAndNames) {
    EXPECT_STREQ(ClassGlyphs, "[[[[[[['~((}/]{=\\!?\"%$*");
    for (int32_t c = 0; c < NUM_ITEM_CLASSES; ++c) EXPECT_STRNE(ItemClassName(c), "") << c;
    EXPECT_STRNE(ItemClassName(kClassWeapon), "");
    EXPECT_STRNE(ItemClassName(99), "");
    for (int32_t m = 0; m < kNumMaterials; ++m) EXPECT_STRNE(MaterialName(m), "") << m;
    EXPECT_STRNE(MaterialName(-1), "");
    std::vector<int32_t> metals;
    for (int32_t m = -1; m <= kNumMaterials; ++m)
        if (IsMetalMaterial(m)) metals.push_back(m);
    EXPECT_EQ(metals, (std::vector<int32_t>{kMaterialIron, kMaterialMithril, kMaterialGold, kMaterialAdamantium,
                                            kMaterialEternium}));
}

// Ids from outside (a damaged file) must not read past the table.
TEST(ItemTypes, OutOfRangeIdsAreHarmless) {
    for (int32_t t : {-1, NUM_ITEM_TYPES, 100000, INT32_MIN}) {
        EXPECT_FALSE(IsValidItemType(t));
        EXPECT_EQ(TypeClass(t), -1);
        EXPECT_FALSE(IsArtifactType(t));
        EXPECT_FALSE(TypeHasProperty(t, 0xffffffffu));
        EXPECT_FALSE(TypeHasProperty2(t, 0xffffffffu));
        EXPECT_FALSE(TypeProtectsAgainst(t, 0xffffffffu));
        EXPECT_EQ(TypeMaterial(t), -1);
        EXPECT_EQ(TypeWeaponSkill(t), -1);
        EXPECT_EQ(ItemTypeRarity(t), 0);
        EXPECT_EQ(MeleeDiceText(t), "1d1");
        SetItemTypeRarity(t, 50);  // ignored
    }
    EXPECT_TRUE(IsValidItemType(0));
    EXPECT_TRUE(IsValidItemType(690));
}

TEST(ItemTypes, RaritiesChangeAndReset) {
    ResetItemTypeRarities();
    EXPECT_EQ(ItemTypeRarity(kItemGold), 50000);
    EXPECT_GT(ItemTypeRarity(614), 0);
    SetItemTypeRarity(614, 0);
    SetItemTypeRarity(kItemSpellBook, 5000);
    SetItemTypeRarity(kItemArrow, -7);
    EXPECT_EQ(ItemTypeRarity(614), 0);
    EXPECT_EQ(ItemTypeRarity(kItemSpellBook), 5000);
    EXPECT_EQ(ItemTypeRarity(kItemArrow), 0);
    EXPECT_GT(ItemTypes[614].rarity, 0);  // the table itself never changes
    ResetItemTypeRarities();
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ASSERT_EQ(ItemTypeRarity(t), ItemTypes[t].rarity) << t;
}

}  // namespace
}  // namespace varn
