// Consistency of the built-in monster-type table: the rows other code relies on
// by number, the cross-table rules whose violation is a fatal error elsewhere,
// and the ranges every column must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "monsters/monster_types.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

// Both ends of a pair are included, so {57, 57} adds one id and {0, 7} adds eight. Overlapping
// pairs merge silently, and a pair with its ends reversed adds nothing.
std::set<int32_t> Ids(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    std::set<int32_t> s;
    for (auto [a, b] : ranges)
        for (int32_t i = a; i <= b; ++i) s.insert(i);
    return s;
}

// The predicate is a plain function pointer, so a lambda passed here cannot capture anything. It
// is asked once per row, and the ids it accepts come back in ascending order.
std::set<int32_t> TypesWhere(bool (*pred)(const MonsterType&)) {
    std::set<int32_t> s;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (pred(MonsterTypeRow(t))) s.insert(t);
    return s;
}

// Turns the ids into text for a failure message, each followed by a space. An empty set gives an
// empty text.
std::string Show(const std::set<int32_t>& s) {
    std::string out;
    for (int32_t i : s) out += std::to_string(i) + " ";
    return out;
}

// The symmetric difference, so a failure names every id that is wrong.
std::set<int32_t> Mismatch(const std::set<int32_t>& want, const std::set<int32_t>& got) {
    // The algorithm needs sorted input, which std::set provides. Wanting {1, 2} and getting {2, 3}
    // yields {1, 3}: the result holds missing and surplus ids alike and does not tell which is
    // which.
    std::set<int32_t> d;
    std::set_symmetric_difference(want.begin(), want.end(), got.begin(), got.end(),
                                  std::inserter(d, d.begin()));
    return d;
}

// Dice texts the damage roller accepts: N d M with an optional signed constant.
bool ParseDice(const char* text, int* n, int* m, int* k) {
    if (!text) return false;
    const char* p = text;
    // Reads one run of digits and moves the shared p past it, so consecutive calls walk through
    // the text. Without at least one digit it fails and leaves both p and the output alone. The
    // cast is needed because isdigit is undefined for negative char values.
    auto number = [&p](int* out) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        int v = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) v = v * 10 + (*p++ - '0');
        *out = v;
        return true;
    };
    // The order matters, since each part consumes its piece of the text and the first failure
    // stops the rest. In "3d6+18" this takes 3, the letter and 6, leaving "+18". In a text that
    // ends after the count, the terminator is compared with 'd' and nothing beyond it is read.
    if (!number(n) || *p++ != 'd' || !number(m)) return false;
    *k = 0;
    // The constant may be left out and is then 0, but a sign must be followed by digits. "1d3-1"
    // reads 1 here and the sign turns it into -1; "2d4+" is refused.
    if (*p == '+' || *p == '-') {
        int sign = *p++ == '-' ? -1 : 1;
        if (!number(k)) return false;
        *k *= sign;
    }
    // Leftover characters make the whole text invalid, so "2d4x" fails although its start is well
    // formed. A plain number such as "7" never gets this far, because the letter is required.
    return *p == '\0';
}

// Counts the bits that are set. The tests use it on masked fields in which one bit at most, or
// exactly one, may stand.
int Bits(uint32_t w) { return __builtin_popcount(w); }

TEST(MonsterTable, EveryRowIsFilledIn) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        SCOPED_TRACE("type " + std::to_string(t));
        // The pointer checks are ASSERTs because the lines after them read through the pointers.
        // The first null therefore ends the whole test, and later rows are not looked at. The
        // plural need only be present, as an empty one has a meaning of its own.
        ASSERT_NE(r.name, nullptr);
        EXPECT_GT(std::strlen(r.name), 0u);
        ASSERT_NE(r.pluralName, nullptr);
        ASSERT_NE(r.description, nullptr);
        ASSERT_NE(r.femaleDescription, nullptr);
        // One of the two descriptions may be empty, but not both, so there is a text to show for
        // each type.
        EXPECT_TRUE(r.description[0] != '\0' || r.femaleDescription[0] != '\0');
        EXPECT_NE(r.description[0], '#');
        EXPECT_NE(r.femaleDescription[0], '#');
        // A blank counts as printable for isprint, so it has to be ruled out separately.
        EXPECT_TRUE(std::isprint(r.symbol) && r.symbol != ' ');
    }
}

TEST(MonsterTable, ColumnsStayInTheirRanges) {
    // These columns take single values and not a range, so the permitted ones are listed. A size
    // of 3 or a gender rule of 3 fails although it lies between permitted numbers. A new value has
    // to be added here before a row can use it.
    const std::set<int32_t> sizes = {0, 1, 2, 4, 8};
    const std::set<int32_t> frequencies = {0, 2, 10, 25, 50, 100, 150};
    const std::set<int32_t> genders = {0, 1, 2, 4, 5};
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        SCOPED_TRACE("type " + std::to_string(t) + " " + r.name);
        EXPECT_GE(r.alignment, 0);
        EXPECT_LE(r.alignment, 2);
        EXPECT_GE(r.dv, 3);
        EXPECT_LE(r.dv, 500);
        EXPECT_GE(r.pv, 0);
        EXPECT_LE(r.pv, 200);
        EXPECT_GE(r.hitDice, 0);
        EXPECT_LE(r.hitDice, 150);
        EXPECT_GE(r.hitPointBonus, -4);
        EXPECT_LE(r.hitPointBonus, 10000);
        // Rolled hit points are raised to at least 1, so with no dice and a bonus of 1 or less the
        // result could only be 1. Negative bonuses, allowed down to -4, therefore need at least
        // one hit die.
        EXPECT_TRUE(r.hitDice > 0 || r.hitPointBonus > 1) << "would always have 1 hit point";
        EXPECT_GE(r.attacks, 1);
        EXPECT_LE(r.attacks, 8);
        EXPECT_GE(r.toHit, -4);
        EXPECT_LE(r.toHit, 200);
        // Starting from 0 makes the two lower bounds fail as well when the text cannot be parsed.
        // They also refuse dice such as "0d6", which the parser itself accepts.
        int n = 0, m = 0, k = 0;
        EXPECT_TRUE(ParseDice(r.damageDice, &n, &m, &k)) << r.damageDice;
        EXPECT_GE(n, 1);
        EXPECT_GE(m, 1);
        EXPECT_TRUE(sizes.count(r.size));
        EXPECT_GE(r.levelGroup, 1);
        EXPECT_LE(r.levelGroup, 50);
        EXPECT_TRUE(frequencies.count(r.frequency)) << r.frequency;
        // Colour 0 is refused. The cycling colour is a special value and is accepted by its
        // constant, apart from the range 1 to 15.
        EXPECT_TRUE((r.colour >= 1 && r.colour <= 15) || r.colour == kColourCycling);
        EXPECT_GE(r.speed, 40);
        EXPECT_LE(r.speed, 1500);
        EXPECT_TRUE(genders.count(r.genderRule));
        EXPECT_GE(r.resistance, 0);
        EXPECT_LE(r.resistance, 500);
        EXPECT_GE(r.soundKind, 0);
        // The limit is a count, so the highest valid kind is one below it. The cry word test walks
        // over the same range and makes sure that each of these kinds has a noun and a verb.
        EXPECT_LT(r.soundKind, NUM_MONSTER_CRIES);
        EXPECT_GE(r.regenerationInterval, -1);
        EXPECT_GE(r.corpseChance, 0);
        EXPECT_LE(r.corpseChance, 100);
    }
}

TEST(MonsterTable, BitWordsUseOnlyDefinedBits) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        SCOPED_TRACE("type " + std::to_string(t) + " " + r.name);
        // Masking with the complement leaves just the bits that have no definition. With a defined
        // mask of 0x0F, a word of 0x13 would leave 0x10 and fail. A newly defined bit must be
        // added to its mask before a row may carry it.
        EXPECT_EQ(r.kind & ~kKindDefinedMask, 0u);
        EXPECT_EQ(r.mind & ~kMindDefinedMask, 0u);
        EXPECT_EQ(r.spells & ~kSpellDefinedMask, 0u);
        EXPECT_EQ(r.spellPower & ~kSpellPowerDefinedMask, 0u);
        EXPECT_EQ(r.specialAttacks & ~kAttackDefinedMask, 0u);
        EXPECT_EQ(r.extraAbilities & ~kAbilityDefinedMask, 0u);
        EXPECT_EQ(r.specialDefenses & ~kDefenseDefinedMask, 0u);
        // The tiers are scales: a second bit would be ignored, so it is a slip.
        EXPECT_LE(Bits(r.kind & kKindRangeMask), 1);
        EXPECT_LE(Bits(r.kind & kKindBreathMask), 1);
        // Intelligence and the critical-wound level are read from the same bits;
        // a type without one stops the game the first time it thinks.
        EXPECT_EQ(Bits(r.mind & kMindIntelMask), 1);
        // The lowest six bits hold the grade. Having none is allowed here, unlike the intelligence
        // bits above, where exactly one is required.
        EXPECT_LE(Bits(r.mind & 0x3F), 1) << "one tracking grade";
        // A caster's spells need some power and range to do anything.
        if (r.spells & kSpellAttackMask) { EXPECT_GT(r.spellPower & 0x3C0, 0u); }
        // Two fields share this word. The low six bits must be nonzero for a type with any spell,
        // the next four only for one with an attack spell. A spellPower of 0x05 is thus enough for
        // a type without attack spells but fails for one that has them.
        if (r.spells) { EXPECT_GT(r.spellPower & 0x3F, 0u); }
    }
}

// The parameters have no fixed meaning: which number a row must supply depends on its special
// attack bits. A row with several of these attacks shares one parameterA and one parameterB among
// them, so changing a number for one attack changes it for the others too.
TEST(MonsterTable, SpecialAttacksHaveTheirParameters) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        uint32_t a = r.specialAttacks;
        SCOPED_TRACE("type " + std::to_string(t) + " " + r.name);
        // parameterA is a 1-in-N chance for these (the radius of a deadly song);
        // 0 would never fire.
        const uint32_t chanced = kAttackBreath | kAttackMissiles | kAttackCharmingSong |
                                 kAttackDeadlySong |
                                 kAttackBlinks | kAttackPoison | kAttackSpinsWebs |
                                 kAttackFastRegeneration | kAttackDigs | kAttackDisease |
                                 kAttackCorruptingTouch;
        // One check covers the whole group, since a single bit of it is enough to make the
        // parameter necessary.
        if (a & chanced) { EXPECT_GT(r.parameterA, 0); }
        if (a & kAttackPoison) { EXPECT_GT(r.parameterB, 0) << "poison strength"; }
        if (a & kAttackSummons) { EXPECT_GT(r.parameterB, 0) << "summoning die"; }
        if (a & (kAttackBreeds | kAttackBreedsToo)) { EXPECT_GT(r.parameterB, 0) << "breeding chance"; }
        if (a & (kAttackThief | kAttackDissolvesItems)) { EXPECT_GT(r.parameterB, 0); }
        // Shooters need three things: the chance in parameterA, checked with the group above, the
        // item in parameterB, and a range tier in the kind word.
        if (a & kAttackMissiles) {
            EXPECT_GT(r.parameterB, 0) << "missile item";
            EXPECT_NE(r.kind & kKindRangeMask, 0u) << "a shooter needs a range";
        }
        // The bit word test allows at most one range bit and one breath bit, and this one demands
        // at least one of each. Together they give each breathing type exactly one range and one
        // multiplier.
        if (a & kAttackBreath) {
            EXPECT_NE(r.kind & kKindRangeMask, 0u) << "a breather needs a range";
            EXPECT_NE(r.kind & kKindBreathMask, 0u) << "a breather needs a multiplier";
        }
        // This bit refines a breath and means nothing without it. The reverse is not required:
        // type 39 breathes but is not among the types that breathe energies.
        if (a & kAttackBreathesEnergies) { EXPECT_NE(a & kAttackBreath, 0u); }
        // These two defenses read parameterA as well, the same field the attacks above use, so a
        // row that has both kinds shares the number.
        if (r.specialDefenses & (kDefenseAcidSkin | kDefenseDrainsMana)) { EXPECT_GT(r.parameterA, 0); }
    }
}

// Pins three rows to exact values, so a shifted column or a moved row shows up even where the new
// numbers would still pass the range checks. Bit words are tested only for single bits, so a row
// may gain others without failing here.
TEST(MonsterTable, TellingRows) {
    const MonsterType& g = MonsterTypeRow(0);
    EXPECT_EQ(g.levelGroup, 1);
    EXPECT_EQ(g.frequency, 150);
    EXPECT_EQ(g.symbol, 'g');
    EXPECT_EQ(g.dv, 10);
    EXPECT_EQ(g.pv, 0);
    EXPECT_EQ(g.hitDice, 1);
    EXPECT_EQ(g.attacks, 1);
    EXPECT_STREQ(g.damageDice, "1d6+0");
    EXPECT_EQ(g.speed, 100);

    // The dice text is compared as text, not parsed: "3d6+18" means 21 to 36 points per hit.
    // Frequency 0 keeps this type out of the random draw.
    const MonsterType& s = MonsterTypeRow(kMonsterShopkeeper);
    EXPECT_EQ(s.symbol, '@');
    EXPECT_EQ(s.levelGroup, 15);
    EXPECT_EQ(s.hitDice, 30);
    EXPECT_EQ(s.hitPointBonus, 100);
    EXPECT_EQ(s.attacks, 3);
    EXPECT_STREQ(s.damageDice, "3d6+18");
    EXPECT_EQ(s.speed, 140);
    EXPECT_EQ(s.resistance, 96);
    EXPECT_EQ(s.frequency, 0);
    EXPECT_NE(s.specialDefenses & kDefenseWorthOneStepPlusFive, 0u);
    EXPECT_EQ(s.corpseChance, 0);

    const MonsterType& d = MonsterTypeRow(kMonsterAncientStoneBeast);
    EXPECT_EQ(d.levelGroup, 50);
    EXPECT_NE(d.kind & kKindDemon, 0u);
    EXPECT_NE(d.specialDefenses & kDefenseUnique, 0u);
    EXPECT_NE(d.specialAttacks & kAttackCorruptingTouch, 0u);
}

// Type 0 must be the commonest of group 1, and the first of that group in table
// order: the random draw of 0 takes the first group-1 type it meets.
TEST(MonsterTable, TypeZeroLeadsLevelGroupOne) {
    // Starts at 1 because the row of type 0 is pinned to a frequency of 150 elsewhere. The
    // comparison is strict, so a second group 1 type with 150 fails as well. Being first in table
    // order follows from the number 0 itself.
    for (int32_t t = 1; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        if (r.levelGroup == 1) { EXPECT_LT(r.frequency, 150) << "type " << t; }
    }
}

// Level groups the random draw can reach must have something to draw, and every
// depth should have monsters of its own.
TEST(MonsterTable, EveryLevelGroupHasRandomMonsters) {
    // The upper end of 50 matches the highest level group that the range test permits. Raising
    // that limit means raising this one too, or the new groups go unchecked.
    for (int32_t g = 1; g <= 50; ++g) {
        int32_t sum = 0;
        for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
            if (MonsterTypeRow(t).levelGroup == g) sum += MonsterTypeRow(t).frequency;
        // Having rows in a group is not enough, because types with frequency 0 add nothing.
        // Frequencies of 0, 0 and 2 sum to 2 and pass, while a group made up of placed types alone
        // fails.
        EXPECT_GT(sum, 0) << "level group " << g;
    }
}

// The summoned-supporter draw restarts until it finds a non-lawful type that may
// support; group 1 alone must offer one, or a shallow summoner loops forever.
TEST(MonsterTable, ShallowSupportersExist) {
    // One suitable type is enough, but it must meet all four conditions at once. A type with
    // frequency 0 does not count, since the draw could never pick it.
    bool found = false;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        if (r.levelGroup == 1 && r.frequency > 0 && r.alignment != kAlignmentLawful &&
            !(r.kind & kKindNeverSupporter))
            found = true;
    }
    EXPECT_TRUE(found);
}

TEST(MonsterTable, CorpsesExactlyForTheEatableTypes) {
    const std::set<int32_t> eatable = Ids({
        {0, 7}, {9, 24}, {26, 31}, {33, 49}, {51, 52}, {57, 57}, {60, 83}, {85, 92},
        {95, 100}, {103, 104}, {107, 107}, {111, 113}, {115, 115}, {118, 126},
        {129, 129}, {131, 156}, {160, 161}, {165, 166}, {170, 171}, {174, 174},
        {184, 186}, {195, 195}, {197, 197}, {201, 202}, {206, 218}, {222, 228},
        {230, 232}, {238, 239}, {241, 254}, {256, 256}, {262, 262}, {268, 268},
        {271, 271}, {282, 282}, {286, 288}, {299, 299}, {308, 315}, {322, 324},
        {329, 329}, {339, 341}, {343, 345}, {347, 353}, {356, 357}, {360, 362},
        {364, 368}, {370, 370}, {376, 380}, {382, 382}, {384, 384}, {389, 389},
        {391, 391}, {394, 397}, {406, 413}, {415, 415}});
    // Guards the hand-written ranges. A mistyped end or an accidental overlap changes the total,
    // and the test then stops, because comparing the table with a wrong list would only mislead.
    // Adding or removing an eatable type means changing both the ranges and this number.
    ASSERT_EQ(eatable.size(), 251u);
    std::set<int32_t> want = eatable;
    want.erase(161);  // the chaos rat can be eaten but never leaves a corpse
    // Any chance above 0 counts as leaving a corpse, so the percentage can be tuned freely.
    // Setting it to 0, or raising it from 0, changes membership and must be matched in the list.
    std::set<int32_t> got = TypesWhere([](const MonsterType& r) { return r.corpseChance > 0; });
    // The comparison works in both directions: it catches an eatable type without a corpse and an
    // inedible one that leaves one.
    EXPECT_TRUE(Mismatch(want, got).empty()) << Show(Mismatch(want, got));
}

TEST(MonsterTable, BreathOnlyForTypesWithABreathElement) {
    // The grouping by element is for the reader only. The check sees one flat set and the breath
    // bit, so moving a type to another group changes nothing in the result.
    const std::set<int32_t> breathers = {
        39, 140, 144, 148, 152, 206, 390,                                     // acid
        56, 63, 64, 69, 79, 138, 142, 146, 150, 166, 167, 168, 169, 170, 234,  // fire
        264, 281, 302,
        88, 94, 159, 267, 286, 287, 290, 291,                                  // water
        139, 143, 147, 151, 163, 164, 253, 265, 377,                          // lightning
        141, 145, 149, 153, 216,                                               // cold
        60, 362,                                                               // gas, chaos
        241, 242, 243, 244, 246, 378};                                         // random
    std::set<int32_t> got =
        TypesWhere([](const MonsterType& r) { return (r.specialAttacks & kAttackBreath) != 0; });
    EXPECT_TRUE(Mismatch(breathers, got).empty()) << Show(Mismatch(breathers, got));

    // These are the types of the last group above plus 362, so the set lies within the breathers.
    // Type 245 is missing from the run 241 to 246 on purpose: it is the karma dragon without
    // breath.
    const std::set<int32_t> energies = {241, 242, 243, 244, 246, 362, 378};
    got = TypesWhere(
        [](const MonsterType& r) { return (r.specialAttacks & kAttackBreathesEnergies) != 0; });
    EXPECT_TRUE(Mismatch(energies, got).empty()) << Show(Mismatch(energies, got));
}

TEST(MonsterTable, SummoningOnlyForKnownSummoners) {
    // The list is exact, so giving a type the summoning bit, or taking it away, fails until the
    // number is changed here. Each of these rows must also carry a summoning die, which the
    // parameter test checks.
    const std::set<int32_t> summoners = {81,  82,  112, 165, 180, 181, 182, 191,
                                         192, 201, 209, 210, 216, 219, 220, 221,
                                         223, 295, 373, 395, 405, 406};
    std::set<int32_t> got =
        TypesWhere([](const MonsterType& r) { return (r.specialAttacks & kAttackSummons) != 0; });
    EXPECT_TRUE(Mismatch(summoners, got).empty()) << Show(Mismatch(summoners, got));
}

TEST(MonsterTable, SongsOnlyForTheSingers) {
    // Looks at the charming song alone; the deadly song has its own bit and is not tested here.
    // Type 88 stands among the breathers too, so the two abilities may occur together.
    std::set<int32_t> got = TypesWhere(
        [](const MonsterType& r) { return (r.specialAttacks & kAttackCharmingSong) != 0; });
    EXPECT_EQ(got, (std::set<int32_t>{68, 82, 88}));
}

// Only the water-cave list draws these, so each must stand in that list.
TEST(MonsterTable, WaterCaveOnlyTypesAreInTheWaterCaveList) {
    // The check runs one way. A type with the bit must be in this set, but a type in the set need
    // not have the bit, because such a type may be drawn elsewhere as well. The set is written out
    // by hand and has to follow changes to the cave's list.
    const std::set<int32_t> waterCave = {156, 94, 267, 288, 289, 290, 291, 292, 293};
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (MonsterTypeRow(t).kind & kKindWaterCaveOnly) { EXPECT_TRUE(waterCave.count(t)) << t; }
}

// One expectation about a numbered row. A kind of 0 demands no kind at all, and a frequency of -1
// switches that check off. The role only labels failure messages and is never compared with the
// name in the table.
struct FixedType {
    int32_t type;
    uint32_t kind;      // kind bits it must have
    // Compared for equality, so false demands an ordinary type and does not leave the question
    // open.
    bool unique;
    int32_t frequency;  // -1: any
    const char* role;
};

// Types whose meaning other rules fix by number: the kind those rules assume,
// uniqueness where the rules rely on it, and frequency 0 for people and places
// that are only ever placed on purpose.
TEST(MonsterTable, TypesTheRulesNameByNumber) {
    // Frequency 0 does not imply uniqueness: the living tree, the shopkeeper and the steel golem
    // are never drawn at random, yet more than one of each may exist. The opposite does hold, and
    // each unique entry here has frequency 0.
    const FixedType cases[] = {
        {8, kKindUndead, false, -1, "skeleton"},
        {16, kKindUndead, false, -1, "zombie"},
        {30, kKindUndead, false, -1, "ghoul"},
        {32, kKindUndead, false, -1, "shadow"},
        {50, kKindUndead, false, -1, "ghost"},
        {114, kKindUndead, false, -1, "wight"},
        {134, kKindUndead, false, -1, "revenant"},
        {135, kKindUndead, false, -1, "wraith"},
        {136, kKindUndead, false, -1, "spirit"},
        {137, kKindUndead, false, -1, "vampire"},
        {194, kKindUndead, false, -1, "skeleton warrior"},
        {255, kKindUndead, false, -1, "shadow lord"},
        {276, kKindUndead, false, -1, "mummy"},
        {277, kKindUndead, false, -1, "pyramid undead"},
        {279, kKindUndead, false, -1, "corpse eater"},
        {3, kKindAnimal, false, -1, "giant rat"},
        {7, kKindFeline, false, -1, "wild cat"},
        {133, kKindFeline, false, -1, "cave lion"},
        {10, kKindInsect, false, -1, "worker ant"},
        {11, kKindInsect, false, -1, "warrior ant"},
        {12, kKindInsect, false, -1, "queen ant"},
        {20, kKindInsect, false, -1, "queen bee"},
        {21, kKindInsect, false, -1, "warrior bee"},
        {22, kKindInsect, false, -1, "worker bee"},
        {29, kKindSpider, false, -1, "spider"},
        {43, kKindSpider, false, -1, "spider"},
        {92, kKindSpider, false, -1, "spider"},
        {132, kKindSpider, false, -1, "tarantula"},
        {394, kKindSpider, false, -1, "chaos spider"},
        {25, kKindPlant, false, 0, "living tree"},
        {105, kKindPlant, false, -1, "walking plant"},
        {31, kKindGiant, false, -1, "hill giant"},
        {36, kKindGiant, false, -1, "stone giant"},
        {37, kKindGiant, false, -1, "fire giant"},
        {38, kKindGiant, false, -1, "snow giant"},
        {53, kKindConstruct, false, -1, "flesh golem"},
        {54, kKindConstruct, false, -1, "golem"},
        {55, kKindConstruct, false, -1, "stone golem"},
        {56, kKindConstruct, false, -1, "golem"},
        {302, kKindConstruct, false, 0, "steel golem"},
        {62, kKindDemon, false, -1, "demon"},
        {63, kKindDemon, false, -1, "demon"},
        {64, kKindDemon, false, -1, "greater demon"},
        {88, kKindDragon, false, -1, "fairy dragon"},
        {138, kKindDragon, false, -1, "young red dragon"},
        {153, kKindDragon, false, -1, "great white wyrm"},
        {241, kKindDragon, false, -1, "karma dragon"},
        {245, kKindDragon, false, -1, "karma dragon without breath"},
        {377, kKindDragon, true, 0, "ancient blue wyrm"},
        {378, kKindDragon, true, 0, "ancient karma wyrm"},
        {94, kKindElemental, false, -1, "water elemental"},
        {164, kKindElemental, false, -1, "air elemental"},
        {169, kKindElemental, false, -1, "fire elemental"},
        {173, kKindElemental, false, -1, "earth elemental"},
        {264, kKindElemental, false, -1, "great elemental"},
        {267, kKindElemental, false, -1, "great elemental"},
        {84, kKindHumanoid, false, 0, "shopkeeper"},
        {99, kKindHumanoid, false, 0, "priest"},
        {100, kKindHumanoid, true, 0, "dwarf elder"},
        {127, kKindHumanoid, true, 0, "arena master"},
        {128, kKindHumanoid, false, 0, "ratling trader"},
        {174, kKindDemon, true, 0, "ancient stone beast"},
        {160, 0, true, 0, "great servant of chaos"},
        {165, 0, true, 0, "summoning master"},
        {170, kKindDragon, true, 0, "chaos wyrm"},
        {175, kKindHumanoid, true, 0, "dying sage"},
        {285, kKindHumanoid, true, 0, "village druid"},
        {297, kKindHumanoid, true, 0, "village headman"},
        {319, kKindHumanoid, true, 0, "sheriff"},
        {320, 0, true, 0, "bard"},
        {373, 0, true, 0, "god of chaos"},
        {379, kKindHumanoid, true, 0, "chaos archmage"},
        {382, 0, false, 0, "quickling bard"},
        {396, 0, false, -1, "moloch emperor"},
        {413, 0, false, -1, "minotaur emperor"},
    };
    for (const FixedType& c : cases) {
        const MonsterType& r = MonsterTypeRow(c.type);
        SCOPED_TRACE(std::to_string(c.type) + " (" + c.role + "): " + r.name);
        // Each requested bit must be present, while extra ones are allowed, so a row may belong to
        // further kinds. With a requested kind of 0 the comparison is 0 against 0 and passes for
        // any row.
        EXPECT_EQ(r.kind & c.kind, c.kind);
        EXPECT_EQ(MonsterTypeIsUnique(c.type), c.unique);
        if (c.frequency >= 0) { EXPECT_EQ(r.frequency, c.frequency); }
    }
}

// Every type the code names by a constant is the row of that name: a row
// moved to another number, or a constant typed wrong, fails here.
TEST(MonsterTable, NamedTypeConstantsAreTheRowsOfTheirNames) {
    struct Named {
        const char* constant;
        int32_t type;
        const char* name;
    };
    // The text is the name in the table, which need not resemble the constant: kMonsterPlayerDog
    // is the "hound" and kMonsterTownDwarf the "dwarf". Renaming a row means changing its text
    // here. A new constant is checked once it has an entry in this list.
    const Named named[] = {
        {"kMonsterGoblin", kMonsterGoblin, "goblin"},
        {"kMonsterOrc", kMonsterOrc, "orc"},
        {"kMonsterGiantRat", kMonsterGiantRat, "giant rat"},
        {"kMonsterKobold", kMonsterKobold, "kobold"},
        {"kMonsterWildCat", kMonsterWildCat, "wild cat"},
        {"kMonsterSkeleton", kMonsterSkeleton, "skeleton"},
        {"kMonsterGiantToad", kMonsterGiantToad, "giant toad"},
        {"kMonsterGiantWorkerAnt", kMonsterGiantWorkerAnt, "giant worker ant"},
        {"kMonsterGiantWarriorAnt", kMonsterGiantWarriorAnt, "giant warrior ant"},
        {"kMonsterGiantQueenAnt", kMonsterGiantQueenAnt, "giant queen ant"},
        {"kMonsterKoboldShaman", kMonsterKoboldShaman, "kobold shaman"},
        {"kMonsterGiantQueenBee", kMonsterGiantQueenBee, "giant queen bee"},
        {"kMonsterGiantWarriorBee", kMonsterGiantWarriorBee, "giant warrior bee"},
        {"kMonsterGiantWorkerBee", kMonsterGiantWorkerBee, "giant worker bee"},
        {"kMonsterZombie", kMonsterZombie, "zombie"},
        {"kMonsterLivingTree", kMonsterLivingTree, "living tree"},
        {"kMonsterGhoul", kMonsterGhoul, "ghoul"},
        {"kMonsterDoppelganger", kMonsterDoppelganger, "doppelganger"},
        {"kMonsterTownDwarf", kMonsterTownDwarf, "dwarf"},
        {"kMonsterFleshGolem", kMonsterFleshGolem, "flesh golem"},
        {"kMonsterRoyalGuard", kMonsterRoyalGuard, "royal guard"},
        {"kMonsterOgre", kMonsterOgre, "ogre"},
        {"kMonsterDwarfMystic", kMonsterDwarfMystic, "dwarf mystic"},
        {"kMonsterOgreMage", kMonsterOgreMage, "ogre mage"},
        {"kMonsterRatlingAgitator", kMonsterRatlingAgitator, "ratling agitator"},
        {"kMonsterYoungBlueDragon", kMonsterYoungBlueDragon, "young blue dragon"},
        {"kMonsterBlueDragon", kMonsterBlueDragon, "blue dragon"},
        {"kMonsterAncientBlueDragon", kMonsterAncientBlueDragon, "ancient blue dragon"},
        {"kMonsterGreatBlueWyrm", kMonsterGreatBlueWyrm, "great blue wyrm"},
        {"kMonsterOgreLord", kMonsterOgreLord, "ogre lord"},
        {"kMonsterServantOfChaos", kMonsterServantOfChaos, "servant of chaos"},
        {"kMonsterPoolGuardian", kMonsterPoolGuardian, "guardian of the pool"},
        {"kMonsterWhirlwindGuardian", kMonsterWhirlwindGuardian, "guardian of the whirlwind"},
        {"kMonsterFlameGuardian", kMonsterFlameGuardian, "guardian of the flame"},
        {"kMonsterColumnGuardian", kMonsterColumnGuardian, "guardian of the column"},
        {"kMonsterCloakedFigure", kMonsterCloakedFigure, "cloaked figure"},
        {"kMonsterMimic", kMonsterMimic, "mimic"},
        {"kMonsterGreaterMimic", kMonsterGreaterMimic, "greater mimic"},
        {"kMonsterMimicLord", kMonsterMimicLord, "mimic lord"},
        {"kMonsterRabbitKing", kMonsterRabbitKing, "rabbit king"},
        {"kMonsterCloakedRatling", kMonsterCloakedRatling, "cloaked ratling"},
        {"kMonsterGreyGladiator", kMonsterGreyGladiator, "grey gladiator"},
        {"kMonsterRatlingMerchant", kMonsterRatlingMerchant, "ratling merchant"},
        {"kMonsterCrazyRatling", kMonsterCrazyRatling, "crazy ratling"},
        {"kMonsterOldBarbarian", kMonsterOldBarbarian, "old barbarian"},
        {"kMonsterRatlingGuard", kMonsterRatlingGuard, "ratling guard"},
        {"kMonsterOracle", kMonsterOracle, "oracle"},
        {"kMonsterOldWoman", kMonsterOldWoman, "old woman"},
        {"kMonsterOgreGuard", kMonsterOgreGuard, "ogre guard"},
        {"kMonsterEvilDoctor", kMonsterEvilDoctor, "evil doctor"},
        {"kMonsterQuicklingBard", kMonsterQuicklingBard, "quickling bard"},
        {"kMonsterBoneGolem", kMonsterBoneGolem, "bone golem"},
        {"kMonsterSkeletonKing", kMonsterSkeletonKing, "skeleton king"},
        {"kMonsterMazeKing", kMonsterMazeKing, "maze king"},
        {"kMonsterStairWarden", kMonsterStairWarden, "warden of the stairs"},
        {"kMonsterDjinni", kMonsterDjinni, "djinni"},
        {"kMonsterGreaterDemon", kMonsterGreaterDemon, "greater demon"},
        {"kMonsterInvisibleStalker", kMonsterInvisibleStalker, "invisible stalker"},
        {"kMonsterFairy", kMonsterFairy, "fairy"},
        {"kMonsterRat", kMonsterRat, "rat"},
        {"kMonsterShopkeeper", kMonsterShopkeeper, "shopkeeper"},
        {"kMonsterThug", kMonsterThug, "thug"},
        {"kMonsterTownGuard", kMonsterTownGuard, "dwarven guard"},
        {"kMonsterTemplePriest", kMonsterTemplePriest, "priest"},
        {"kMonsterDwarfElder", kMonsterDwarfElder, "dwarf elder"},
        {"kMonsterWaterElemental", kMonsterWaterElemental, "water elemental"},
        {"kMonsterWarRabbit", kMonsterWarRabbit, "war rabbit"},
        {"kMonsterMutantWarRabbit", kMonsterMutantWarRabbit, "mutant war rabbit"},
        {"kMonsterGremlin", kMonsterGremlin, "gremlin"},
        {"kMonsterKingOfCats", kMonsterKingOfCats, "king of cats"},
        {"kMonsterCasinoGuard", kMonsterCasinoGuard, "casino guard"},
        {"kMonsterCasinoDoorman", kMonsterCasinoDoorman, "casino doorman"},
        {"kMonsterArenaMaster", kMonsterArenaMaster, "arena master"},
        {"kMonsterRatlingTrader", kMonsterRatlingTrader, "ratling trader"},
        {"kMonsterInnkeeper", kMonsterInnkeeper, "innkeeper"},
        {"kMonsterSpirit", kMonsterSpirit, "spirit"},
        {"kMonsterWhiteUnicorn", kMonsterWhiteUnicorn, "white unicorn"},
        {"kMonsterAncientStoneBeast", kMonsterAncientStoneBeast, "ancient stone beast"},
        {"kMonsterDyingSage", kMonsterDyingSage, "dying sage"},
        {"kMonsterChaosMass", kMonsterChaosMass, "chaos mass"},
        {"kMonsterBalor", kMonsterBalor, "balor"},
        {"kMonsterLeverKeeper", kMonsterLeverKeeper, "lever keeper"},
        {"kMonsterChaosRat", kMonsterChaosRat, "chaos rat"},
        {"kMonsterDoppelgangerPrince", kMonsterDoppelgangerPrince, "doppelganger prince"},
        {"kMonsterChaosLizard", kMonsterChaosLizard, "chaos lizard"},
        {"kMonsterBlackUnicorn", kMonsterBlackUnicorn, "black unicorn"},
        {"kMonsterFarmer", kMonsterFarmer, "farmer"},
        {"kMonsterVillageChild", kMonsterVillageChild, "village child"},
        {"kMonsterVillageDruid", kMonsterVillageDruid, "village druid"},
        {"kMonsterVillageIdiot", kMonsterVillageIdiot, "village idiot"},
        {"kMonsterVillageHeadman", kMonsterVillageHeadman, "village headman"},
        {"kMonsterPlayerDog", kMonsterPlayerDog, "hound"},
        {"kMonsterEternalGuardian", kMonsterEternalGuardian, "eternal guardian"},
        {"kMonsterBeggar", kMonsterBeggar, "beggar"},
        {"kMonsterSheriff", kMonsterSheriff, "sheriff"},
        {"kMonsterBard", kMonsterBard, "bard"},
        {"kMonsterMummyKing", kMonsterMummyKing, "mummy king"},
        {"kMonsterEliteDwarfGuard", kMonsterEliteDwarfGuard, "elite dwarf guard"},
        {"kMonsterChaosGod", kMonsterChaosGod, "god of chaos"},
        {"kMonsterLittleGnome", kMonsterLittleGnome, "little gnome"},
        {"kMonsterLittleGirl", kMonsterLittleGirl, "little girl"},
        {"kMonsterLapdog", kMonsterLapdog, "lapdog"},
        {"kMonsterPlayerDouble", kMonsterPlayerDouble, "doppelganger king"},
        {"kMonsterFireVortex", kMonsterFireVortex, "fire vortex"},
        {"kMonsterAcidVortex", kMonsterAcidVortex, "acid vortex"},
        {"kMonsterLivingWall", kMonsterLivingWall, "living wall"},
        {"kMonsterMinotaurMage", kMonsterMinotaurMage, "minotaur mage"},
        {"kMonsterMinotaurEmperor", kMonsterMinotaurEmperor, "minotaur emperor"},
        {"kMonsterWallCreature", kMonsterWallCreature, "wall creature"},
        {"kMonsterWererat", kMonsterWererat, "wererat"},
        {"kMonsterShark", kMonsterShark, "shark"},
        {"kMonsterGreatWhiteShark", kMonsterGreatWhiteShark, "great white shark"},
        {"kMonsterColdVortex", kMonsterColdVortex, "cold vortex"},
        {"kMonsterLightningVortex", kMonsterLightningVortex, "lightning vortex"},
        {"kMonsterBabbler", kMonsterBabbler, "babbler"},
        {"kMonsterRoaringBeast", kMonsterRoaringBeast, "many-eyed roarer"},
        {"kMonsterDwarfChild", kMonsterDwarfChild, "dwarf child"},
        {"kMonsterGreatRedWyrm", kMonsterGreatRedWyrm, "great red wyrm"},
        {"kMonsterGreatWhiteWyrm", kMonsterGreatWhiteWyrm, "great white wyrm"},
    };
    std::set<int32_t> seen;
    for (const Named& n : named) {
        EXPECT_STREQ(MonsterTypeName(n.type), n.name) << n.constant;
        // The insertion reports false when the number is already in the set, which catches two
        // constants given the same value. The name check alone would miss that if both entries
        // carried the same text.
        EXPECT_TRUE(seen.insert(n.type).second) << n.constant << " names a type another constant names";
    }
}

TEST(MonsterTable, NamedFamiliesKeepTheirKind) {
    // Dragon colours and wyrms, karma dragons, vortices, minotaurs.
    for (int32_t t = 138; t <= 153; ++t) EXPECT_NE(MonsterTypeRow(t).kind & kKindDragon, 0u) << t;
    // Type 245 is included: it has no breath but must still count as a dragon.
    for (int32_t t = 241; t <= 245; ++t) EXPECT_NE(MonsterTypeRow(t).kind & kKindDragon, 0u) << t;
    for (int32_t t = 398; t <= 401; ++t) EXPECT_NE(MonsterTypeRow(t).kind & kKindElemental, 0u) << t;
    // Compared with the symbol of type 83 and not with a fixed letter, so the family may change
    // its letter as long as all of its members change together.
    for (int32_t t = 407; t <= 413; ++t) EXPECT_EQ(MonsterTypeRow(t).symbol, MonsterTypeRow(83).symbol) << t;
    // Wished-for hosts need these to be ordinary minotaurs and quicklings.
    EXPECT_FALSE(MonsterTypeIsUnique(345));
    EXPECT_FALSE(MonsterTypeIsUnique(211));
    EXPECT_FALSE(MonsterTypeIsUnique(412));
}

// The kill list, the recall pages and wishes name types by their names, so two
// types must never share one.
TEST(MonsterTable, NamesAreDistinct) {
    // Holds std::string and not pointers, so two names with equal text clash even when they are
    // stored at different addresses.
    std::set<std::string> names;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        EXPECT_TRUE(names.insert(MonsterTypeName(t)).second) << t << " " << MonsterTypeName(t);
}

// A unique type drawn at random could meet itself; uniques are placed on purpose.
TEST(MonsterTable, UniquesAreNeverDrawnAtRandom) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        // Runs one way only: an ordinary type may have frequency 0 too, as the shopkeeper does.
        if (MonsterTypeIsUnique(t)) { EXPECT_EQ(MonsterTypeFrequency(t), 0) << t; }
    }
}

TEST(MonsterTable, WitchesAndHarpiesAreFemaleOnly) {
    // Type 67 lies between these numbers but is left out, so nothing is claimed about it. Type 0
    // is the counterexample that shows the function does not simply answer yes.
    for (int32_t t : {65, 66, 68}) EXPECT_TRUE(IsFemaleOnlyType(t)) << t;
    EXPECT_FALSE(IsFemaleOnlyType(0));
}

TEST(MonsterTypeAccessors, PluralNames) {
    // The pairs separate rules that look alike. A final y becomes "ies" in "fairy" but stays in
    // "monkey", where a vowel precedes it. "swordsman" turns into "swordsmen", yet "kobold shaman"
    // just takes an s. In "king of cats" the word before "of" changes, not the last one.
    struct Case {
        const char* singular;
        const char* plural;
    } cases[] = {
        {"goblin", "goblins"},        {"lizard man", "lizard men"},
        {"dwarf", "dwarves"},         {"silver wolf", "silver wolves"},
        {"fairy", "fairies"},         {"lynx", "lynxes"},
        {"king of cats", "kings of cats"}, {"giant mantis", "giant mantises"},
        {"monkey", "monkeys"},        {"witch", "witches"},
        {"kobold shaman", "kobold shamans"}, {"swordsman", "swordsmen"},
        {"old woman", "old women"},   {"will-o'-wisp", "will-o'-wisps"},
    };
    for (const Case& c : cases) EXPECT_STREQ(RegularPlural(c.singular), c.plural);

    // "!" forms the plural, a written plural stands, "" repeats the singular.
    EXPECT_STREQ(MonsterTypePluralName(0), "goblins");
    EXPECT_STREQ(MonsterTypePluralName(59), "djinn");
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (MonsterTypeRow(t).pluralName[0] == '\0') {
            // Compares the pointers and not the text, so the accessor must hand back the very
            // string that the name accessor returns, not a copy of it.
            EXPECT_EQ(MonsterTypePluralName(t), MonsterTypeName(t)) << t;
        }
}

TEST(MonsterTypeAccessors, NameOrderIsASortedPermutation) {
    // Marks the types already met. There are as many positions as types, so if each position gives
    // a valid type and none comes twice, each type appears exactly once.
    std::vector<bool> seen(NUM_MONSTER_TYPES, false);
    for (int32_t n = 0; n < NUM_MONSTER_TYPES; ++n) {
        int32_t t = MonsterTypeByNameOrder(n);
        // Has to stop the test on failure, because t is used as an index into seen right after.
        ASSERT_TRUE(IsValidMonsterType(t));
        EXPECT_FALSE(seen[t]);
        seen[t] = true;
        // The first position has nothing before it. Comparing neighbours is enough to prove the
        // whole order, which is by byte value as strcmp sees it, so capitals would come before
        // small letters.
        if (n > 0) {
            int32_t before = MonsterTypeByNameOrder(n - 1);
            EXPECT_LE(std::strcmp(MonsterTypeName(before), MonsterTypeName(t)), 0);
        }
    }
}

// Each predicate is tried on types known by number, most of them with a yes and a no. Type 8 is
// the telling one: being undead makes it lifeless, and that also takes it out of the living
// humanoids.
TEST(MonsterTypeAccessors, KindTests) {
    EXPECT_TRUE(IsLifelessType(8));     // undead
    EXPECT_TRUE(IsLifelessType(53));    // construct
    EXPECT_FALSE(IsLifelessType(0));
    EXPECT_TRUE(IsLivingHumanoidType(0));
    EXPECT_FALSE(IsLivingHumanoidType(8));   // a humanoid skeleton is not living
    EXPECT_FALSE(IsLivingHumanoidType(3));
    EXPECT_TRUE(IsNonHumanoidType(3));
    EXPECT_TRUE(IsAbnormalMonsterType(50));  // passes walls
    EXPECT_TRUE(IsAbnormalMonsterType(48));  // digs
    EXPECT_FALSE(IsAbnormalMonsterType(0));
    EXPECT_TRUE(MonsterTypeCastsSpells(14));
    EXPECT_FALSE(MonsterTypeCastsSpells(0));
    // The result is the matching bits, not a plain yes or no. Type 68 sings but does not breathe,
    // so of the two bits asked for only the song comes back.
    EXPECT_EQ(MonsterTypeHasSpecialAttack(68, kAttackCharmingSong | kAttackBreath),
              kAttackCharmingSong);
}

// The error report goes to the current directory and the console, so both are
// redirected for the test.
TEST(MonsterTypeAccessors, OutOfRangeTypeIsAnInternalError) {
    test::TempDirectory dir;
    std::string console;
    // From here on the output code holds a pointer to a local string, so it must be detached
    // before the test returns. The checks in between are EXPECTs, which do not leave the function
    // early.
    SetConsoleOutput(&console);
    ResetFatalState();
    // The two values just outside the valid range, one at each end; an off-by-one in the bounds
    // check would let one of them through.
    for (int32_t bad : {-1, NUM_MONSTER_TYPES}) {
        // Without this, the message from the first bad value would still be in the text during the
        // second round.
        console.clear();
        EXPECT_THROW(MonsterTypeRow(bad), ProgramExit) << bad;
        EXPECT_NE(console.find("Illegal monster type (#" + std::to_string(bad) + ")"), std::string::npos)
            << console;
        // Clears what the fatal error left behind, so the second round, and any test that runs
        // later, starts from the same state as the first.
        ResetFatalState();
    }
    SetConsoleOutput(nullptr);
    // Asking whether a type is valid must be harmless: the same number that ends the program in
    // the row accessor just gives false here.
    EXPECT_FALSE(IsValidMonsterType(NUM_MONSTER_TYPES));
    EXPECT_TRUE(IsValidMonsterType(0));
}

TEST(MonsterTypeAccessors, CryWords) {
    // Covers each kind that the sound column may hold, so no monster can be left without a word
    // for its cry.
    for (int32_t k = 0; k < NUM_MONSTER_CRIES; ++k) {
        EXPECT_GT(std::strlen(MonsterCryNoun(k)), 0u);
        EXPECT_GT(std::strlen(MonsterCryVerb(k)), 0u);
    }
    // Pins one kind to its word, so renumbering the cries shows up here even though each of them
    // would still have some text.
    EXPECT_STREQ(MonsterCryNoun(23), "song");
    EXPECT_STREQ(MonsterCryNoun(99), "noise");
}

}  // namespace
}  // namespace varn
