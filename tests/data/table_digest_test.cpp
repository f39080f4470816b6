// The values of the built-in tables, column by column: every field of every row
// is hashed as the value it holds (numbers as numbers, texts as their
// characters), not as the bytes of the row, and compared with the digest of the
// values the rows were written with. However the rows come to be spelled, not a
// number or a text can change unnoticed, and a failure names the column. A row
// changed on purpose updates its column's digest here.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "items/item_types.h"
#include "magic/spells.h"
#include "monsters/monster_types.h"
#include "player/skills.h"

namespace varn {
namespace {

// FNV-1a over the values fed to it.
class Digest {
public:
    // Feeds eight bytes, lowest first, taken by shifting and not from memory, so the byte order of
    // the machine does not matter. Numeric fields are widened to 64 bits on the way in: a 5 held
    // in one byte and a 5 held in four give the same digest. The cast to unsigned keeps the shift
    // of a negative value plain; -1 feeds eight bytes of 0xff.
    void Add(int64_t value) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }
    // The length and then the characters, so that "ab", "" and "a", "b" differ;
    // a null text has a length of its own.
    void Add(const char* text) {
        // Has to come before the std::string below, which may not be built from a null pointer. No
        // real text has the length -1, so null and "" (length 0) stay apart.
        if (text == nullptr) {
            Add(int64_t{-1});
            return;
        }
        // Reads up to the terminating zero; whatever a character array might hold after it does
        // not count.
        const std::string s(text);
        Add(static_cast<int64_t>(s.size()));
        // The cast gives the same byte whether plain char is signed or not: -28 and 228 both feed
        // 0xe4.
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
    uint64_t Value() const { return hash_; }

private:
    // The exclusive-or comes before the multiplication, which wraps modulo 2^64 by the rules of
    // unsigned arithmetic. Swapping the two steps or changing the constant would invalidate every
    // expected digest below.
    void Byte(uint8_t b) { hash_ = (hash_ ^ b) * 0x100000001b3ull; }
    // The starting value, and so also the digest of a column with no rows.
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Ties a field's name to the way it is hashed and the digest it should give. The plain function
// pointer hides the field's type, so numeric and text columns can stand in one array.
template <typename Row>
struct Column {
    const char* name;
    void (*add)(const Row& row, Digest& digest);
    uint64_t expected;
};

// Builds one Column from a field's bare name: the name becomes the text shown on failure, and the
// same name picks the member to hash. The field's type selects the overload of Digest::Add. The
// lambda captures nothing, which is what lets it convert to the function pointer.
#define VARN_COLUMN(Row, field, expected) \
    Column<Row> { #field, [](const Row& row, Digest& digest) { digest.Add(row.field); }, expected }

// Pads to sixteen digits, so 0x2a becomes 0x000000000000002a and a digest printed by a failure can
// be copied into its column line, with the ull suffix added.
std::string Hex(uint64_t value) {
    // Needs 19 characters: "0x", sixteen digits and the terminating zero.
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// Walks the whole table once per column, asking row() for the indices 0 to count - 1. Row and N
// are deduced from the arguments, so the accessor and the column array must agree on the row type.
template <typename Row, size_t N>
void ExpectColumns(int32_t count, const Row& (*row)(int32_t), const Column<Row> (&columns)[N]) {
    for (const Column<Row>& column : columns) {
        // A fresh digest per column keeps a changed value from spilling into the columns after it.
        Digest digest;
        // The order of the rows counts: 1 then 2 feeds other bytes than 2 then 1, so moving,
        // adding or removing a row also shows up here.
        for (int32_t i = 0; i < count; ++i) column.add(row(i), digest);
        // Comparing the hex texts makes a failure print both digests in the form used below.
        // EXPECT lets the loop go on, so one run names all the columns that differ.
        EXPECT_EQ(Hex(digest.Value()), Hex(column.expected)) << "column " << column.name;
    }
}

TEST(TableDigest, EveryValueOfTheMonsterRowsIsAsWritten) {
    // A field is compared only if it has a line here, so a field added to MonsterType needs one of
    // its own. The order of the lines is free, as each column is hashed by itself.
    const Column<MonsterType> columns[] = {
        VARN_COLUMN(MonsterType, name, 0x879192d20a1af066ull),
        VARN_COLUMN(MonsterType, pluralName, 0x341e610acee9f82dull),
        VARN_COLUMN(MonsterType, symbol, 0x86b433440d69acf3ull),
        VARN_COLUMN(MonsterType, alignment, 0x7ca1afb8f6c87804ull),
        VARN_COLUMN(MonsterType, dv, 0x16a86f437607d363ull),
        VARN_COLUMN(MonsterType, pv, 0xa3b3cfb6bff7cdb5ull),
        VARN_COLUMN(MonsterType, hitDice, 0x7a779b62c9319989ull),
        VARN_COLUMN(MonsterType, hitPointBonus, 0x77716461b924af74ull),
        VARN_COLUMN(MonsterType, attacks, 0x7a9ec7eefa90c2a1ull),
        VARN_COLUMN(MonsterType, toHit, 0xa36503056ba35495ull),
        VARN_COLUMN(MonsterType, damageDice, 0x77ce29aac312b258ull),
        VARN_COLUMN(MonsterType, size, 0x2263a44cb8bdb2ecull),
        VARN_COLUMN(MonsterType, levelGroup, 0xc2a12edd4dee1e5full),
        VARN_COLUMN(MonsterType, frequency, 0x16c2488faa5d0902ull),
        VARN_COLUMN(MonsterType, colour, 0x1684d05be6c278a2ull),
        VARN_COLUMN(MonsterType, kind, 0xaad1105a9de9fb82ull),
        VARN_COLUMN(MonsterType, mind, 0xca835f43eacf3640ull),
        VARN_COLUMN(MonsterType, speed, 0x5b738e460c775916ull),
        VARN_COLUMN(MonsterType, genderRule, 0xab11f07369143c67ull),
        VARN_COLUMN(MonsterType, spells, 0xd285cf223115d292ull),
        VARN_COLUMN(MonsterType, spellPower, 0x44cd4667ddeb8f70ull),
        VARN_COLUMN(MonsterType, specialAttacks, 0xb01287b8d7fac1e7ull),
        VARN_COLUMN(MonsterType, extraAbilities, 0x8859587032c78d07ull),
        VARN_COLUMN(MonsterType, specialDefenses, 0xa894ee8fc566c75full),
        VARN_COLUMN(MonsterType, parameterA, 0x6824a4bc06218a7cull),
        VARN_COLUMN(MonsterType, parameterB, 0x158d56284e51ffdaull),
        VARN_COLUMN(MonsterType, resistance, 0x607bc2e405e0db9eull),
        VARN_COLUMN(MonsterType, soundKind, 0x0c78cfa71ea719d5ull),
        VARN_COLUMN(MonsterType, regenerationInterval, 0x0e1162e189b1c6aeull),
        VARN_COLUMN(MonsterType, corpseChance, 0x4be56ccf9fefeff6ull),
        VARN_COLUMN(MonsterType, description, 0xbb39bae462619332ull),
        VARN_COLUMN(MonsterType, femaleDescription, 0x49502d2d671e5b7dull),
    };
    ExpectColumns(NUM_MONSTER_TYPES, MonsterTypeRow, columns);
}

TEST(TableDigest, EveryValueOfTheItemRowsIsAsWritten) {
    const Column<ItemType> columns[] = {
        VARN_COLUMN(ItemType, class_word, 0xe09976c858eaa02full),
        VARN_COLUMN(ItemType, name_is_plural, 0xd14bd56e5dc0ab64ull),
        VARN_COLUMN(ItemType, color, 0x0180fbb2bbb1c48eull),
        VARN_COLUMN(ItemType, name, 0x42f09795badd18e0ull),
        VARN_COLUMN(ItemType, plural_name, 0x188f0e1888fe210bull),
        VARN_COLUMN(ItemType, appearance, 0xeb95c19d5a4656eaull),
        VARN_COLUMN(ItemType, appearance_plural, 0x8b4344df46753f52ull),
        VARN_COLUMN(ItemType, dv_mod, 0x0868651e3c58f87bull),
        VARN_COLUMN(ItemType, pv_mod, 0x9be9dc0288221351ull),
        VARN_COLUMN(ItemType, me_attack_mod, 0x87c60898e5933518ull),
        VARN_COLUMN(ItemType, me_damage_mod, 0xb8658a89c66170a4ull),
        VARN_COLUMN(ItemType, memin_damage, 0xe06c36fe39586b20ull),
        VARN_COLUMN(ItemType, memax_damage, 0x6f84d035a5583f6dull),
        VARN_COLUMN(ItemType, mi_attack_mod, 0x0bb19f70594ed310ull),
        VARN_COLUMN(ItemType, mi_damage_mod, 0x1eb5691a50f62501ull),
        VARN_COLUMN(ItemType, mimin_damage, 0x77aa8b07f96e4663ull),
        VARN_COLUMN(ItemType, mimax_damage, 0xb9e8bf591fcf10b7ull),
        VARN_COLUMN(ItemType, weight, 0x51b7cb2e5f60ba82ull),
        VARN_COLUMN(ItemType, price, 0x4af4760748c0c324ull),
        VARN_COLUMN(ItemType, charges, 0xfb1ff477dcb591a7ull),
        VARN_COLUMN(ItemType, level, 0x2f3d866cdf06f781ull),
        VARN_COLUMN(ItemType, properties, 0xbaad1691308e1847ull),
        VARN_COLUMN(ItemType, properties2, 0xb29bdbb1694baa00ull),
        VARN_COLUMN(ItemType, protection, 0x70dbb8e151839109ull),
        VARN_COLUMN(ItemType, rarity, 0xa4267cbea7c06fa6ull),
        VARN_COLUMN(ItemType, material, 0x31e09c5ecd30892dull),
        VARN_COLUMN(ItemType, weapon_skill, 0x65168b0ed1ee7fe0ull),
        VARN_COLUMN(ItemType, nutrition, 0x4f6397a90da2a466ull),
    };
    ExpectColumns(NUM_ITEM_TYPES, ItemTypeRow, columns);
}

TEST(TableDigest, EveryValueOfTheSkillRowsIsAsWritten) {
    const Column<SkillTableEntry> columns[] = {
        VARN_COLUMN(SkillTableEntry, name, 0x94c752cfa2f3241cull),
        VARN_COLUMN(SkillTableEntry, classDigits, 0x9536ff041ba9a0d8ull),
        VARN_COLUMN(SkillTableEntry, material, 0xa7c120d3dd5f2564ull),
        VARN_COLUMN(SkillTableEntry, retry, 0x996b3416c14926a4ull),
        VARN_COLUMN(SkillTableEntry, weight, 0xe0b574b3f8d39924ull),
    };
    // Spelled out as a function pointer because the template cannot deduce Row from a lambda. The
    // explicit return type is needed too: without it the lambda would return a copy of the row and
    // would not convert to this pointer type.
    const SkillTableEntry& (*row)(int32_t) = [](int32_t i) -> const SkillTableEntry& { return SkillTable[i]; };
    ExpectColumns(kSkillCount, row, columns);
}

TEST(TableDigest, EveryValueOfTheSpellRowsIsAsWritten) {
    const Column<SpellTableEntry> columns[] = {
        VARN_COLUMN(SpellTableEntry, arcaneName, 0x4e20624697c83633ull),
        VARN_COLUMN(SpellTableEntry, divineName, 0xe942049dca58639full),
        VARN_COLUMN(SpellTableEntry, bookAdjective, 0xb734c48e29b107c0ull),
        VARN_COLUMN(SpellTableEntry, arcaneRarity, 0xa71eac60d1e78c1cull),
        VARN_COLUMN(SpellTableEntry, divineRarity, 0xbfe47d1e70b69be0ull),
        VARN_COLUMN(SpellTableEntry, baseCost, 0xa28eac248e723e88ull),
        VARN_COLUMN(SpellTableEntry, learningModifier, 0xfcea91ff0b043387ull),
        VARN_COLUMN(SpellTableEntry, bookPrice, 0x212072543ae5447dull),
    };
    const SpellTableEntry& (*row)(int32_t) = [](int32_t i) -> const SpellTableEntry& { return SpellTable[i]; };
    ExpectColumns(kSpellCount, row, columns);

    // A second table with its own row type, indexed by class and not by spell, so it needs its own
    // columns and its own call.
    const Column<SpellLearningRow> learning[] = {
        VARN_COLUMN(SpellLearningRow, multiplier, 0x1c5ea1072133c367ull),
        VARN_COLUMN(SpellLearningRow, divisor, 0x97d6264af309b5a8ull),
        VARN_COLUMN(SpellLearningRow, bonus, 0xd7b9440247149298ull),
        VARN_COLUMN(SpellLearningRow, failureBand, 0xbe7552230510c3c6ull),
    };
    const SpellLearningRow& (*byClass)(int32_t) = [](int32_t i) -> const SpellLearningRow& { return SpellLearning[i]; };
    ExpectColumns(kClassCount, byClass, learning);
}

#undef VARN_COLUMN

}  // namespace
}  // namespace varn
