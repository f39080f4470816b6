// The 47 spells in number order: the arcane name and, where the priests'
// books call it otherwise, the divine name; the adjective that a book shows
// when its tome type is this row; the two rarities by which new books are
// drawn (arcane for most classes, divine for Priests and Druids); the base
// cost in power points; the learning modifier of book study; and the price
// a book of the spell adds to its value. Then the classes' learning rows.
#include "magic/spells.h"
#include "player/player.h"

namespace varn {

// Keeps the spell data as compile-time constants and derives the two rarity totals from it, so the
// totals follow the rows without being typed twice. Control runs one way: the table comes first,
// RaritySum adds up one of its rarity columns, and the results feed two constants and two
// build-time checks. The table is constexpr because those checks read it while compiling. A row's
// position is the spell number; the number in front is only a comment, so moving a row changes its
// spell without any error. A row without a divine name keeps the struct's default there. The class
// rows at the end stand apart from the sums.
constexpr SpellTableEntry SpellTable[kSpellCount] = {
    /*  0 */ {.arcaneName = "Magic Missile", .divineName = "Minor Punishment", .bookAdjective = "crimson",
               .arcaneRarity = 200, .divineRarity = 40, .baseCost = 8, .learningModifier = -5, .bookPrice = 10},
    /*  1 */ {.arcaneName = "Lightning Bolt", .divineName = "Divine Wrath", .bookAdjective = "azure",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 12, .learningModifier = -15, .bookPrice = 15},
    /*  2 */ {.arcaneName = "Identify", .divineName = "Enlightenment", .bookAdjective = "emerald",
               .arcaneRarity = 4, .divineRarity = 4, .baseCost = 75, .learningModifier = -20, .bookPrice = 40},
    /*  3 */ {.arcaneName = "Light", .bookAdjective = "golden",
               .arcaneRarity = 300, .divineRarity = 300, .baseCost = 3, .learningModifier = 5, .bookPrice = 5},
    /*  4 */ {.arcaneName = "Darkness", .bookAdjective = "silver",
               .arcaneRarity = 300, .divineRarity = 300, .baseCost = 4, .learningModifier = 5, .bookPrice = 4},
    /*  5 */ {.arcaneName = "Cure Light Wounds", .bookAdjective = "ebony",
               .arcaneRarity = 100, .divineRarity = 200, .baseCost = 5, .learningModifier = -5, .bookPrice = 12},
    /*  6 */ {.arcaneName = "Knock", .divineName = "Divine Key", .bookAdjective = "ivory",
               .arcaneRarity = 200, .divineRarity = 40, .baseCost = 12, .learningModifier = -10, .bookPrice = 10},
    /*  7 */ {.arcaneName = "Disarm Trap", .bookAdjective = "scarlet",
               .arcaneRarity = 40, .divineRarity = 100, .baseCost = 10, .learningModifier = -10, .bookPrice = 7},
    /*  8 */ {.arcaneName = "Fire Ball", .divineName = "Major Punishment", .bookAdjective = "violet",
               .arcaneRarity = 40, .divineRarity = 4, .baseCost = 20, .learningModifier = -35, .bookPrice = 20},
    /*  9 */ {.arcaneName = "Bless", .bookAdjective = "amber",
               .arcaneRarity = 40, .divineRarity = 200, .baseCost = 8, .learningModifier = 0, .bookPrice = 3},
    /* 10 */ {.arcaneName = "Slow Monster", .bookAdjective = "grey",
               .arcaneRarity = 200, .divineRarity = 40, .baseCost = 7, .learningModifier = -10, .bookPrice = 3},
    /* 11 */ {.arcaneName = "Calm Monster", .bookAdjective = "black",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 8, .learningModifier = -15, .bookPrice = 4},
    /* 12 */ {.arcaneName = "Cure Serious Wounds", .bookAdjective = "white",
               .arcaneRarity = 20, .divineRarity = 100, .baseCost = 10, .learningModifier = -10, .bookPrice = 15},
    /* 13 */ {.arcaneName = "Cure Critical Wounds", .bookAdjective = "brown",
               .arcaneRarity = 20, .divineRarity = 40, .baseCost = 15, .learningModifier = -20, .bookPrice = 18},
    /* 14 */ {.arcaneName = "Heal", .bookAdjective = "dusty",
               .arcaneRarity = 4, .divineRarity = 20, .baseCost = 40, .learningModifier = -40, .bookPrice = 25},
    /* 15 */ {.arcaneName = "Cure Disease", .bookAdjective = "mouldy",
               .arcaneRarity = 40, .divineRarity = 200, .baseCost = 8, .learningModifier = -10, .bookPrice = 11},
    /* 16 */ {.arcaneName = "Neutralize Poison", .bookAdjective = "tattered",
               .arcaneRarity = 40, .divineRarity = 100, .baseCost = 10, .learningModifier = -15, .bookPrice = 10},
    /* 17 */ {.arcaneName = "Invisibility", .divineName = "Veil of the Gods", .bookAdjective = "heavy",
               .arcaneRarity = 100, .divineRarity = 20, .baseCost = 10, .learningModifier = -20, .bookPrice = 9},
    /* 18 */ {.arcaneName = "Destroy Undead", .divineName = "Dispel Undead", .bookAdjective = "slim",
               .arcaneRarity = 20, .divineRarity = 200, .baseCost = 8, .learningModifier = -10, .bookPrice = 7},
    /* 19 */ {.arcaneName = "Slow Poison", .bookAdjective = "thick",
               .arcaneRarity = 100, .divineRarity = 200, .baseCost = 6, .learningModifier = -5, .bookPrice = 2},
    /* 20 */ {.arcaneName = "Teleportation", .divineName = "Ethereal Bridge", .bookAdjective = "ancient",
               .arcaneRarity = 100, .divineRarity = 40, .baseCost = 22, .learningModifier = -10, .bookPrice = 16},
    /* 21 */ {.arcaneName = "Remove Curse", .bookAdjective = "worn",
               .arcaneRarity = 40, .divineRarity = 40, .baseCost = 50, .learningModifier = -20, .bookPrice = 500},
    /* 22 */ {.arcaneName = "Greater Identify", .divineName = "Greater Enlightenment", .bookAdjective = "gilded",
               .arcaneRarity = 4, .divineRarity = 4, .baseCost = 100, .learningModifier = -40, .bookPrice = 100},
    /* 23 */ {.arcaneName = "Earthquake", .bookAdjective = "jewelled",
               .arcaneRarity = 4, .divineRarity = 20, .baseCost = 80, .learningModifier = -50, .bookPrice = 40},
    /* 24 */ {.arcaneName = "Revelation", .bookAdjective = "velvet",
               .arcaneRarity = 40, .divineRarity = 100, .baseCost = 33, .learningModifier = -15, .bookPrice = 15},
    /* 25 */ {.arcaneName = "Know Alignment", .bookAdjective = "scaly",
               .arcaneRarity = 40, .divineRarity = 100, .baseCost = 10, .learningModifier = -10, .bookPrice = 3},
    /* 26 */ {.arcaneName = "Create Item", .divineName = "Divine Favour", .bookAdjective = "furry",
               .arcaneRarity = 4, .divineRarity = 4, .baseCost = 250, .learningModifier = -50, .bookPrice = 30},
    /* 27 */ {.arcaneName = "Summon Monsters", .bookAdjective = "musty",
               .arcaneRarity = 20, .divineRarity = 20, .baseCost = 30, .learningModifier = -30, .bookPrice = 12},
    /* 28 */ {.arcaneName = "Petrification", .bookAdjective = "glowing",
               .arcaneRarity = 4, .divineRarity = 40, .baseCost = 120, .learningModifier = -30, .bookPrice = 22},
    /* 29 */ {.arcaneName = "Frost Bolt", .divineName = "Nether Bolt", .bookAdjective = "shimmering",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 12, .learningModifier = -15, .bookPrice = 15},
    /* 30 */ {.arcaneName = "Acid Bolt", .bookAdjective = "sooty",
               .arcaneRarity = 40, .divineRarity = 40, .baseCost = 15, .learningModifier = -20, .bookPrice = 12},
    /* 31 */ {.arcaneName = "Fire Bolt", .divineName = "Hellish Flames", .bookAdjective = "charred",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 10, .learningModifier = -15, .bookPrice = 18},
    /* 32 */ {.arcaneName = "Strength of Atlas", .divineName = "Lordly Might", .bookAdjective = "stained",
               .arcaneRarity = 100, .divineRarity = 40, .baseCost = 10, .learningModifier = 0, .bookPrice = 15},
    /* 33 */ {.arcaneName = "Magic Lock", .divineName = "Seal of the Spheres", .bookAdjective = "iron-bound",
               .arcaneRarity = 100, .divineRarity = 40, .baseCost = 8, .learningModifier = 0, .bookPrice = 15},
    /* 34 */ {.arcaneName = "Improved Fireball", .divineName = "Invoked Devastation", .bookAdjective = "copper-bound",
               .arcaneRarity = 20, .divineRarity = 4, .baseCost = 30, .learningModifier = -50, .bookPrice = 50},
    /* 35 */ {.arcaneName = "Farsight", .bookAdjective = "oaken",
               .arcaneRarity = 40, .divineRarity = 40, .baseCost = 17, .learningModifier = 6, .bookPrice = 6},
    /* 36 */ {.arcaneName = "Web", .bookAdjective = "bone-covered",
               .arcaneRarity = 100, .divineRarity = 40, .baseCost = 12, .learningModifier = -10, .bookPrice = 7},
    /* 37 */ {.arcaneName = "Stun Ray", .divineName = "Lesser Divine Touch", .bookAdjective = "leathery",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 8, .learningModifier = -5, .bookPrice = 7},
    /* 38 */ {.arcaneName = "Death Ray", .divineName = "Greater Divine Touch", .bookAdjective = "silken",
               .arcaneRarity = 20, .divineRarity = 20, .baseCost = 100, .learningModifier = -50, .bookPrice = 60},
    /* 39 */ {.arcaneName = "Magic Map", .divineName = "Knowledge of the Ancients", .bookAdjective = "runed",
               .arcaneRarity = 40, .divineRarity = 40, .baseCost = 40, .learningModifier = -25, .bookPrice = 25},
    /* 40 */ {.arcaneName = "Mystic Shovel", .divineName = "Divine Digger", .bookAdjective = "cracked",
               .arcaneRarity = 20, .divineRarity = 20, .baseCost = 100, .learningModifier = -30, .bookPrice = 50},
    /* 41 */ {.arcaneName = "Burning Hands", .divineName = "Baptism of Fire", .bookAdjective = "faded",
               .arcaneRarity = 100, .divineRarity = 100, .baseCost = 8, .learningModifier = -10, .bookPrice = 12},
    /* 42 */ {.arcaneName = "Wish", .divineName = "Miracle", .bookAdjective = "ornate",
               .arcaneRarity = 1, .divineRarity = 1, .baseCost = 3000, .learningModifier = -100, .bookPrice = 3000},
    /* 43 */ {.arcaneName = "Scare Monster", .divineName = "Holy Awe", .bookAdjective = "plain",
               .arcaneRarity = 40, .divineRarity = 40, .baseCost = 12, .learningModifier = -18, .bookPrice = 8},
    /* 44 */ {.arcaneName = "Ice Ball", .divineName = "Freezing Fury", .bookAdjective = "tiny",
               .arcaneRarity = 40, .divineRarity = 4, .baseCost = 25, .learningModifier = -45, .bookPrice = 30},
    /* 45 */ {.arcaneName = "Lightning Ball", .divineName = "Heavenly Fury", .bookAdjective = "huge",
               .arcaneRarity = 40, .divineRarity = 4, .baseCost = 30, .learningModifier = -55, .bookPrice = 40},
    /* 46 */ {.arcaneName = "Acid Ball", .divineName = "Rain of Sorrow", .bookAdjective = "weathered",
               .arcaneRarity = 40, .divineRarity = 4, .baseCost = 35, .learningModifier = -65, .bookPrice = 50},
};

namespace {

// Adds up one int32_t column of the whole spell table. The column is passed as a pointer to
// member, so the same loop serves arcane and divine rarities and the two totals can't be computed
// by different rules. It has to be constexpr because its result initializes constinit variables
// and is tested by static_assert below. It reads SpellTable directly instead of taking it as a
// parameter, so it must stay below the table's definition. The column must point to a real member,
// since a null member pointer can't be applied to a row.
constexpr int32_t RaritySum(int32_t SpellTableEntry::*column) {
    // Thirty-two bits leave ample room, as both totals stay below 3,500. Should large weights ever
    // overflow the sum, the constant evaluation would be rejected and the build would stop instead
    // of wrapping around.
    int32_t sum = 0;
    // The loop covers the full array bound, kSpellCount, not just the rows written out, so a
    // default row at the end would be counted with its default rarity. The expression row.*column
    // picks the chosen field from the current row. For the arcane column the running sum goes 200
    // after Magic Missile, 300 after Lightning Bolt, 304 after Identify and 604 after Light.
    // Taking the row by reference avoids copying a whole entry for one number.
    for (const SpellTableEntry& row : SpellTable) sum += row.*column;
    return sum;
}

}  // namespace

// The total turns a row's rarity into a share of the arcane column: a higher number means a more
// common spell, despite the field's name. Light with 300 holds 300 of 3265, about 9.2 percent,
// Magic Missile with 200 about 6.1 percent, and Wish just 1 part in 3265. Raising one weight
// therefore lowers the share of every other spell a little. Being const at namespace scope, the
// variable is visible to other source files only if an earlier declaration makes it extern.
constinit const int32_t ArcaneRaritySum = RaritySum(&SpellTableEntry::arcaneRarity);
// The divine total is separate because the same spell may weigh differently in each column, and a
// weight means something only against its own total. Cure Light Wounds has 200 of 3413 here, about
// 5.9 percent, but 100 of 3265 in the arcane column, about 3.1 percent. Pairing a divine weight
// with the arcane total would skew the shares.
constinit const int32_t DivineRaritySum = RaritySum(&SpellTableEntry::divineRarity);
// Pins the arcane total so that an accidental change to a weight stops the build. Raising Wish
// from 1 to 2, for instance, gives 3266 and fails. The check sees only the sum: swapping two rows,
// or raising one weight and lowering another by the same amount, still passes. After a deliberate
// change of balance the expected number has to be updated with it.
static_assert(RaritySum(&SpellTableEntry::arcaneRarity) == 3265);
// The divine column needs its own check because a change to it leaves the arcane sum untouched.
// Changing Fire Ball's divine weight from 4 to 40 would give 3449 here, while the arcane total
// stayed at 3265.
static_assert(RaritySum(&SpellTableEntry::divineRarity) == 3413);

// The table's adjectives are bare words such as "crimson", so the noun is kept once here and not
// repeated in the rows. Both the text and the pointer are const, so the name can't be redirected
// at run time.
constinit const char* const SpellBookNoun = "book";

// One row per class, found by position; the class names are comments, so the order must match the
// class numbering and the compiler won't notice a swap. Multiplier and divisor store a ratio in
// whole numbers: Healer has 7 over 3, Mindcrafter 1 over 4, and Merchant's 2 over 2 equals 1. With
// integer arithmetic the order matters: 10 * 7 / 3 gives 23, while dividing 7 by 3 first gives 20,
// and 1 over 4 would become 0. A divisor must never be zero. Bonus and failureBand may be
// negative, as in the Barbarian row, so they need signed handling.
constinit const SpellLearningRow SpellLearning[kClassCount] = {
    /* Fighter      */ {.multiplier = 1, .divisor = 1, .bonus = -20, .failureBand = 15},
    /* Paladin      */ {.multiplier = 3, .divisor = 2, .bonus = -5, .failureBand = 25},
    /* Ranger       */ {.multiplier = 3, .divisor = 2, .bonus = -15, .failureBand = 25},
    /* Thief        */ {.multiplier = 2, .divisor = 1, .bonus = 0, .failureBand = 20},
    /* Assassin     */ {.multiplier = 3, .divisor = 2, .bonus = -15, .failureBand = 20},
    /* Wizard       */ {.multiplier = 3, .divisor = 1, .bonus = 30, .failureBand = 50},
    /* Priest       */ {.multiplier = 5, .divisor = 2, .bonus = 30, .failureBand = 40},
    /* Bard         */ {.multiplier = 2, .divisor = 1, .bonus = 5, .failureBand = 30},
    /* Monk         */ {.multiplier = 3, .divisor = 2, .bonus = -10, .failureBand = 20},
    /* Healer       */ {.multiplier = 7, .divisor = 3, .bonus = 10, .failureBand = 35},
    /* Weaponsmith  */ {.multiplier = 3, .divisor = 2, .bonus = -10, .failureBand = 20},
    /* Archer       */ {.multiplier = 1, .divisor = 1, .bonus = -20, .failureBand = 15},
    /* Merchant     */ {.multiplier = 2, .divisor = 2, .bonus = -20, .failureBand = 20},
    /* Farmer       */ {.multiplier = 1, .divisor = 1, .bonus = -10, .failureBand = 10},
    /* Mindcrafter  */ {.multiplier = 1, .divisor = 4, .bonus = -40, .failureBand = -10},
    /* Barbarian    */ {.multiplier = 1, .divisor = 8, .bonus = -30, .failureBand = -20},
    /* Druid        */ {.multiplier = 2, .divisor = 1, .bonus = 20, .failureBand = 30},
    /* Necromancer  */ {.multiplier = 3, .divisor = 1, .bonus = 20, .failureBand = 40},
    /* Elementalist */ {.multiplier = 3, .divisor = 1, .bonus = 20, .failureBand = 50},
    /* Beastfighter */ {.multiplier = 1, .divisor = 1, .bonus = 10, .failureBand = 20},
};

}  // namespace varn
