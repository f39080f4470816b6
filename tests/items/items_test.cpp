// The item record as a file format, creation rules, identity and stacking,
// and the amounts of an item.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "items/item_fixture.h"
#include "magic/spells.h"
#include "monsters/monster_types.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn::test {
namespace {

constexpr int32_t kSkullsplitter = 282;  // an artifact with a title that random draws may make

// Rebuilds a 32-bit value from four bytes, low byte first, whatever the byte order of the machine.
// The top byte is widened to unsigned before its shift, since 0xff << 24 does not fit a signed
// int; this is how the bytes fd ff ff ff come back as -3.
int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Fills the first eight words with 1 to 8 repeated in each byte, so that a word stored in the
// wrong place shows at once; the eighth, status, becomes 0x08080808. Many of these values lie
// outside what a restored record may hold, so use this item for encoding and decoding only.
Item DistinctItem() {
    Item item{};
    // Depends on the eight fields ahead of cname being int32_t words in a row; a new field among
    // them shifts the values the tests expect.
    int32_t* words = reinterpret_cast<int32_t*>(&item);
    for (int k = 0; k < 8; ++k) words[k] = 0x01010101 * (k + 1);
    // Ten letters and the terminator. The bytes of cname behind them stay zero from the
    // initialisation above, which the whole-record comparisons need.
    std::memcpy(item.cname, "Widowmaker", 11);
    item.pv_mod = -3;
    item.charges = 0x11223344;
    item.quantity = 42;
    item.flags = 0x40 | 0x10;
    item.unique_id = -7;
    return item;
}

// The same with every value one a game can hold, as a record read back must.
Item RestorableItem() {
    // The id is still 0x01010101 here, which is no item type, so each caller has to set one before
    // the record is checked or restored.
    Item item = DistinctItem();
    item.known = item.status_known = item.rot_noticed = item.cooked = item.feeling_given = 1;
    item.feeling_skill = 37;
    item.memin_damage = item.mimin_damage = 2;
    item.memax_damage = item.mimax_damage = 9;
    item.charges = 0x1234;
    return item;
}

// Checks chosen fields against offsets written out by hand, then decodes the bytes again. The
// round trip alone would not notice two fields swapped in both directions.
TEST_F(ItemTest, RecordHasItsBytesAtTheirOffsets) {
    Item item = DistinctItem();
    item.id = 51;
    uint8_t bytes[kItemRecordBytes];
    EncodeItem(item, bytes);
    EXPECT_EQ(kItemRecordBytes, 152);
    EXPECT_EQ(Le32(bytes + 0), 51);
    // The eighth word of the pattern, 0x01010101 * 8, so seven words must precede status.
    EXPECT_EQ(Le32(bytes + 28), 0x08080808);  // status
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 32)), "Widowmaker");
    EXPECT_EQ(Le32(bytes + 64), -3);            // pv_mod
    EXPECT_EQ(bytes[104], 0x44);                // charges, low byte first
    EXPECT_EQ(bytes[107], 0x11);
    EXPECT_EQ(Le32(bytes + 116), 42);           // quantity
    EXPECT_EQ(Le32(bytes + 144), 0x50);         // flags
    EXPECT_EQ(Le32(bytes + 148), -7);           // unique id

    // Starts zeroed, so a field that DecodeItem leaves out differs from the pattern in the
    // comparison below.
    Item back{};
    DecodeItem(bytes, back);
    EXPECT_EQ(std::memcmp(&back, &item, sizeof item), 0);
}

// Every field by its name at the offset the file format gives it, written by
// the checked writer: the whole 152 bytes against a golden image.
TEST_F(ItemTest, EveryFieldLandsAtItsOffsetInTheFile) {
    // Pairs a pointer to member with its offset, so one loop can set the field in the item and the
    // same value in the expected image. The 30 words here and the 32 bytes of cname at offset 32
    // make up the 152 bytes; a new field needs a row of its own.
    struct Field {
        int32_t Item::*field;
        int offset;
    };
    const Field fields[] = {
        {&Item::id, 0},              {&Item::known, 4},          {&Item::status_known, 8},
        {&Item::rot_noticed, 12},    {&Item::cooked, 16},        {&Item::feeling_skill, 20},
        {&Item::feeling_given, 24},  {&Item::status, 28},        {&Item::pv_mod, 64},
        {&Item::dv_mod, 68},         {&Item::me_attack_mod, 72}, {&Item::me_damage_mod, 76},
        {&Item::memin_damage, 80},   {&Item::memax_damage, 84},  {&Item::mi_attack_mod, 88},
        {&Item::mi_damage_mod, 92},  {&Item::mimin_damage, 96},  {&Item::mimax_damage, 100},
        {&Item::charges, 104},       {&Item::special, 108},      {&Item::special2, 112},
        {&Item::quantity, 116},      {&Item::rusty, 120},        {&Item::broken, 124},
        {&Item::unpaid, 128},        {&Item::lit, 132},          {&Item::is_poisoned, 136},
        {&Item::last_turn, 140},     {&Item::flags, 144},        {&Item::unique_id, 148},
    };
    Item item{};
    uint8_t golden[152] = {};
    int32_t k = 0;
    for (const Field& f : fields) {
        // A value whose four bytes differ and name the field, negative for every other.
        const uint32_t v = (0x01020304u + 0x10101010u * static_cast<uint32_t>(k)) ^ (k % 2 ? 0x80000000u : 0u);
        // For k = 0 this gives 0x01020304, for k = 1 it gives 0x11121314 with the top bit flipped,
        // 0x91929394. The sum is unsigned because the product passes 32 bits from k = 16 on, and
        // only unsigned arithmetic wraps in a defined way.
        item.*f.field = static_cast<int32_t>(v);
        // The expected bytes are made by shifting, low byte first, without the encoder under test,
        // so a mistake there cannot cancel itself out.
        for (int b = 0; b < 4; ++b) golden[f.offset + b] = static_cast<uint8_t>(v >> (8 * b));
        ++k;
    }
    const char name[] = "Orcbane";
    // Copies eight bytes, the terminator included; the other 24 bytes of the name are zero in both
    // the item and the image.
    std::memcpy(item.cname, name, sizeof name);
    std::memcpy(golden + 32, name, sizeof name);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The writer has to accept this item although known holds 0x91929394: ranges are enforced when
    // a record is restored, not when it is written.
    ASSERT_TRUE(WriteItemRecord(file, item));
    // Reading back 152 bytes would not reveal surplus ones, so the file position is checked as
    // well.
    ASSERT_EQ(std::ftell(file), 152);
    std::rewind(file);
    uint8_t written[152] = {};
    ASSERT_EQ(std::fread(written, 1, sizeof written, file), sizeof written);
    for (int b = 0; b < 152; ++b) EXPECT_EQ(written[b], golden[b]) << "byte " << b;
    std::fclose(file);
}

TEST_F(ItemTest, RecordRoundTripsThroughTheCheckedWriter) {
    Item item = RestorableItem();
    item.id = 4;
    item.status = kStatusBlessed;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteItemRecord(file, item));
    EXPECT_EQ(std::ftell(file), 152);
    std::rewind(file);
    // Restoring hands back an item that the caller must delete.
    Item* back = RestoreItemRecord(file, "Could not restore an item.");
    EXPECT_EQ(std::memcmp(back, &item, sizeof item), 0);
    DeleteItem(back);
    // A short record is fatal with the caller's text.
    uint8_t half[70] = {};
    // 70 bytes reach two bytes into dv_mod, which occupies 68 to 71, so that is the field the
    // message must name. The reason goes in brackets before the full stop of the caller's text.
    std::FILE* shortFile = std::tmpfile();
    std::fwrite(half, 1, sizeof half, shortFile);
    std::rewind(shortFile);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreItemRecord(shortFile, "Could not restore an item."); },
                                "Could not restore an item (the file ends in dv_mod)."));
    std::fclose(shortFile);
    std::fclose(file);
}

// Separates what is mended from what is refused: CheckRestoredItem repairs an unterminated name, a
// zero quantity and a corpse's monster type in place and returns null, but an id outside the table
// cannot be repaired and gives a non-null result.
TEST_F(ItemTest, RestoredRecordsAreCheckedAndMended) {
    Item item = RestorableItem();
    item.id = 4;
    item.status = 1;
    std::memset(item.cname, 'x', sizeof item.cname);  // no terminator
    item.quantity = 0;
    EXPECT_EQ(CheckRestoredItem(item), nullptr);
    // The name fills all 32 bytes, so the last one has to give way to the terminator.
    EXPECT_EQ(std::strlen(item.cname), 31u);
    EXPECT_EQ(item.quantity, 1);

    // Valid ids run from 0 to 690, so -1 and 691 are the nearest values on either side.
    for (int32_t bad : {-1, 691, 100000}) {
        Item b = RestorableItem();
        b.id = bad;
        EXPECT_NE(CheckRestoredItem(b), nullptr) << bad;
    }
    Item corpse = RestorableItem();
    corpse.id = kItemCorpse;
    corpse.status = 2;
    // A corpse's special names a monster type. Whatever becomes of 5000, the result must be a type
    // that can be looked up.
    corpse.special = 5000;
    EXPECT_EQ(CheckRestoredItem(corpse), nullptr);
    EXPECT_TRUE(IsValidMonsterType(corpse.special));
}

// Every value the rules add up, multiply or use to name an entry of a table
// keeps to a range, so that no sum over the body parts passes 32 bits and no
// table is read outside: a record beyond it is refused, naming the field.
TEST_F(ItemTest, RestoredValuesKeepToTheirRanges) {
    constexpr int32_t kGirdleOfStrength = 109;  // raises the attribute its special names
    // Each row sets one field on an otherwise acceptable record. The dv_mod of 1073741825 is 2^30
    // + 1: two such items would add up to 2147483650, just past the int32_t limit of 2147483647.
    const struct {
        const char* field;
        void (*set)(Item& item, int32_t value);
        // The limit on special depends on this: a spell for the spell book, an attribute for the
        // girdle, a skill for the frying pan, and the general kMaxItemSpecial for the dagger.
        int32_t id;        // the kind of the item
        // The two values need not be neighbours. The frying pan refuses -1 and keeps kSkillCount -
        // 1, so that one row probes both ends of the range.
        int32_t refused;   // a value beyond the range
        int32_t kept;      // the last value within it
    } cases[] = {
        {"dv_mod", [](Item& i, int32_t v) { i.dv_mod = v; }, kItemSmallShield, 1073741825, kMaxItemModifier},
        {"pv_mod", [](Item& i, int32_t v) { i.pv_mod = v; }, kItemSmallShield, -kMaxItemModifier - 1, -kMaxItemModifier},
        {"me_attack_mod", [](Item& i, int32_t v) { i.me_attack_mod = v; }, kItemDagger, INT32_MAX, kMaxItemModifier},
        {"mi_damage_mod", [](Item& i, int32_t v) { i.mi_damage_mod = v; }, kItemArrow, INT32_MIN, -kMaxItemModifier},
        {"memin_damage", [](Item& i, int32_t v) { i.memin_damage = v; }, kItemDagger, 0, 1},
        {"mimax_damage", [](Item& i, int32_t v) { i.mimax_damage = v; }, kItemArrow, kMaxItemDice + 1, kMaxItemDice},
        {"special2", [](Item& i, int32_t v) { i.special2 = v; }, kItemDagger, kMaxItemModifier + 1, -kMaxItemModifier},
        {"charges", [](Item& i, int32_t v) { i.charges = v; }, kItemDagger, -1, kMaxItemSpecial},
        {"is_poisoned", [](Item& i, int32_t v) { i.is_poisoned = v; }, kItemArrow, INT32_MIN, kMaxItemSpecial},
        {"known", [](Item& i, int32_t v) { i.known = v; }, kItemDagger, 2, 1},
        {"special", [](Item& i, int32_t v) { i.special = v; }, kItemSpellBook, kSpellCount, kSpellCount - 1},
        {"special", [](Item& i, int32_t v) { i.special = v; }, kItemDagger, kMaxItemSpecial + 1, kMaxItemSpecial},
        {"special", [](Item& i, int32_t v) { i.special = v; }, kGirdleOfStrength, kAttributeCount, 0},
        {"special", [](Item& i, int32_t v) { i.special = v; }, kItemFryingPan, -1, kSkillCount - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh record for each half, so that the field named by the row is the only one that
        // can cause a refusal.
        Item refused = RestorableItem();
        refused.id = c.id;
        c.set(refused, c.refused);
        // Null means the record was accepted; otherwise the result is the name of the offending
        // field.
        const char* field = CheckRestoredItem(refused);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field, c.field);
        Item kept = RestorableItem();
        kept.id = c.id;
        c.set(kept, c.kept);
        EXPECT_EQ(CheckRestoredItem(kept), nullptr);
    }
}

// Copying uses up a number from NextItemId and yet gives the copy the id of its source. For
// leaflets that id is part of their identity, so a copy matches the original while a separately
// created leaflet does not.
TEST_F(ItemTest, CopyKeepsTheUniqueIdWhileTheCounterAdvances) {
    Item* leaflet = CreateItem(kItemRatlingLeaflet);
    const int32_t before = NextItemId;
    Item* copy = CopyItem(leaflet);
    EXPECT_EQ(NextItemId, before + 1);
    EXPECT_EQ(copy->unique_id, leaflet->unique_id);
    EXPECT_TRUE(ItemsAreIdentical(leaflet, copy));
    Item* other = CreateItem(kItemRatlingLeaflet);
    // Evens out status and knowledge, which could differ between two created items, so that they
    // cannot be the reason for the mismatch.
    other->status = leaflet->status;
    other->known = leaflet->known;
    other->status_known = leaflet->status_known;
    EXPECT_FALSE(ItemsAreIdentical(leaflet, other));  // another leaflet is another text
    DeleteItem(leaflet);
    DeleteItem(copy);
    DeleteItem(other);
    // Deleting null ends the program, unlike a plain delete, so callers must check first.
    EXPECT_TRUE(EndsProgram([] { DeleteItem(nullptr); }));
}

// Identity and stacking are separate questions. Stacking is the stricter one here: a handled
// dagger, a wand or a spell book is identical to its copy but does not stack with it, while a
// different quantity matters to neither.
TEST_F(ItemTest, IdentityAndStackingTests) {
    struct Case {
        const char* what;
        int32_t type;
        // Applied to the copy only, so each row shows the effect of a single difference.
        void (*change)(Item&);
        bool identical;
        bool stacks;
    };
    const Case cases[] = {
        {"equal daggers", 0, [](Item&) {}, true, true},
        {"other quantity", 0, [](Item& b) { b.quantity = 5; }, true, true},
        {"named differently", 0, [](Item& b) { std::strcpy(b.cname, "Sting"); }, false, false},
        {"handled by the player", 0, [](Item& b) { b.flags |= kItemFlagHandled; }, true, false},
        {"rustproofed", 0, [](Item& b) { b.flags |= kItemFlagProtected; }, false, false},
        {"other status", 0, [](Item& b) { b.status = 2; }, false, false},
        {"one known", 0, [](Item& b) { b.known = 1; }, false, false},
        {"rusty", 0, [](Item& b) { b.rusty = 1; }, false, false},
        {"other to-hit", 0, [](Item& b) { b.me_attack_mod += 1; }, false, false},
        {"wands never stack", kItemWandOfLight, [](Item&) {}, true, false},
        {"spell books never stack", kItemSpellBook, [](Item&) {}, true, false},
        {"money of any status", kItemGold, [](Item& b) { b.status = 0; b.known = 1; b.status_known = 1; }, true, true},
    };
    for (const Case& c : cases) {
        Item* a = PlainItem(c.type);
        // The copy shares the unique id of the first item, which leaves the row's change as the
        // only difference.
        Item* b = CopyItem(a);
        c.change(*b);
        EXPECT_EQ(ItemsAreIdentical(a, b), c.identical) << c.what;
        EXPECT_EQ(ItemsCanStack(a, b), c.stacks) << c.what;
        DeleteItem(a);
        DeleteItem(b);
    }
    // The same name twice: identical for removal, but named things stay apart.
    Item* a = PlainItem(0);
    Item* b = CopyItem(a);
    std::strcpy(a->cname, "Sting");
    std::strcpy(b->cname, "Sting");
    EXPECT_TRUE(ItemsAreIdentical(a, b));
    EXPECT_FALSE(ItemsCanStack(a, b));
    DeleteItem(a);
    DeleteItem(b);
}

// Returns the lowest type id with the given base charges that is a wand, or is not one, and -1 if
// there is none. The fletchery set is skipped because it has its own charge rule, and artifacts
// because creating one sets its rarity to 0.
int32_t FirstTypeWith(bool wand, int32_t charges) {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if ((TypeClass(t) == kClassWand) == wand && ItemTypes[t].charges == charges &&
            t != kItemFletcherySet && !IsArtifactType(t))
            return t;
    return -1;
}

TEST_F(ItemTest, ChargesFollowTheClass) {
    const int32_t wand = FirstTypeWith(true, 3);
    const int32_t other = FirstTypeWith(false, 3);
    // A result of -1 must stop the test here, before it is used as a type to create.
    ASSERT_GE(wand, 0);
    ASSERT_GE(other, 0);
    // Collecting the values in sets checks both directions: none outside the range turns up, and
    // each value within it does. If the four values are equally likely, 400 draws practically
    // cannot miss one.
    std::set<int32_t> wandCharges, otherCharges, fletchery;
    for (int k = 0; k < 400; ++k) {
        Item* w = CreateItem(wand);
        Item* o = CreateItem(other);
        Item* f = CreateItem(kItemFletcherySet);
        wandCharges.insert(w->charges);
        otherCharges.insert(o->charges);
        fletchery.insert(f->charges);
        DeleteItem(w);
        DeleteItem(o);
        DeleteItem(f);
    }
    // With base charges of 3, a wand may be created empty, but another item gets at least 1.
    EXPECT_EQ(wandCharges, (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(otherCharges, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(fletchery, (std::set<int32_t>{5, 6, 7, 8}));
}

// Only the bounds are checked: the smallest and largest of 600 quantities must stay inside them
// but need not reach them, so rare extremes cannot make the test fail by chance.
TEST_F(ItemTest, QuantitiesAtCreation) {
    struct Case {
        int32_t type;
        int danger;
        int lo, hi;
    };
    const Case cases[] = {
        {kItemGold, 1, 5, 43},  {kItemGold, 0, 1, 1},  {kItemGold, 10, 50, 448},
        {kItemArrow, 1, 1, 26}, {kItemStone, 1, 3, 8}, {kItemBolt, 1, 1, 19},
        {kItemWoodenStick, 1, 2, 6}, {kItemDagger, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Has to precede the creation, because the amount of gold depends on the danger: exactly 1
        // at danger 0, 5 to 43 at danger 1, and 50 to 448 at danger 10.
        SetDanger(c.danger);
        int lo = INT32_MAX, hi = INT32_MIN;
        for (int k = 0; k < 600; ++k) {
            Item* item = CreateItem(c.type);
            lo = std::min(lo, item->quantity);
            hi = std::max(hi, item->quantity);
            DeleteItem(item);
        }
        EXPECT_GE(lo, c.lo) << c.type << " at " << c.danger;
        EXPECT_LE(hi, c.hi) << c.type << " at " << c.danger;
    }
}

TEST_F(ItemTest, KindRulesAtCreation) {
    // Repeated so that a lucky roll of the status or of the statue's monster does not pass for a
    // rule.
    for (int k = 0; k < 50; ++k) {
        Item* axe = CreateItem(kItemDwarvenRuneAxe);
        Item* scythe = CreateItem(kItemChaosScythe);
        EXPECT_EQ(axe->status, kStatusBlessed);
        EXPECT_EQ(scythe->status, kStatusUncursed);
        DeleteItem(axe);
        DeleteItem(scythe);
        Item* statue = CreateItem(kItemStatue);
        EXPECT_EQ(statue->known, 1);
        EXPECT_TRUE(IsValidMonsterType(statue->special));
        // A statue must not depict a monster that is itself some kind of statue; strstr gives null
        // when the word is absent from the name.
        EXPECT_EQ(std::strstr(MonsterTypeName(statue->special), "statue"), nullptr);
        DeleteItem(statue);
    }
    Item* torch = CreateItem(kItemTorch);
    EXPECT_GT(torch->special, 0) << "a new torch has fuel";
    Item* everburning = CreateItem(kItemEverburningTorch);
    // The value is fixed at 1 here, while for the ordinary torch any positive amount of fuel will
    // do.
    EXPECT_EQ(everburning->special, 1);
    Item* corpse = CreateItem(kItemCorpse);
    EXPECT_EQ(corpse->known, 1);
    DeleteItem(torch);
    DeleteItem(everburning);
    DeleteItem(corpse);

    // Skill items with a fixed skill.
    const std::pair<int32_t, int32_t> skills[] = {{463, 9}, {468, 17}, {450, 6}, {522, 7}};
    for (auto [type, skill] : skills) {
        Item* item = CreateItem(type);
        EXPECT_EQ(item->special, skill) << type;
        DeleteItem(item);
    }
}

// Creating an artifact takes it out of the random draws: its current rarity drops to 0 and the
// running total ArtifactRarity falls by the same share. The total has to be read before the
// creation to see this.
TEST_F(ItemTest, AnArtifactIsCreatedOnceWithItsTitle) {
    const int32_t t = kSkullsplitter;
    ASSERT_TRUE(IsAvailableArtifactType(t));
    const int32_t before = ArtifactRarity;
    Item* item = CreateItem(t);
    EXPECT_STREQ(item->cname, ArtifactTitle(t));
    EXPECT_NE(item->cname[0], '\0');
    EXPECT_EQ(ItemTypeRarity(t), 0);
    // The share comes from the constant table row, since the current rarity is already 0 by now.
    EXPECT_EQ(ArtifactRarity, before - ItemTypes[t].rarity);
    EXPECT_TRUE(WasTypeGenerated(t));
    DeleteItem(item);
}

TEST_F(ItemTest, WeightOfStacksMoneyCorpsesAndCookedFood) {
    Item* money = PlainItem(kItemGold);
    money->quantity = 100;
    // A hundred coins weigh 1 and the division rounds down, so 299 coins weigh 2 and not 3.
    EXPECT_EQ(ItemWeight(money), 1);
    money->quantity = 299;
    EXPECT_EQ(ItemWeight(money), 2);

    Item* arrows = PlainItem(kItemArrow);
    arrows->quantity = 7;
    EXPECT_EQ(ItemWeight(arrows), 7 * TypeWeight(kItemArrow));

    Item* meat = PlainItem(kItemRawMeat);
    meat->quantity = 4;
    const int32_t raw = ItemWeight(meat);
    meat->cooked = 1;
    // Cooking takes off a twentieth of the weight of the whole stack, rounded down, so a stack
    // weighing less than 20 would lose nothing.
    EXPECT_EQ(ItemWeight(meat), raw - raw / 20);

    Item* corpse = PlainItem(kItemCorpse);
    corpse->special = 396;
    corpse->quantity = 3;
    // The weight for monster type 396 is set for the whole stack: three corpses weigh 5000
    // together, which is not a multiple of 3.
    EXPECT_EQ(ItemWeight(corpse), 5000);
    for (int32_t m = 0; m < NUM_MONSTER_TYPES; ++m) {
        if (m == 396) continue;
        corpse->special = m;
        const int32_t size = MonsterTypeSize(m);
        // Other corpses scale with the size of the monster. Size 0 counts as half a corpse, and
        // the halving comes before the multiplication by the quantity, so an odd weight is rounded
        // down once per corpse.
        const int32_t expected = size != 0 ? TypeWeight(kItemCorpse) * 3 * size : TypeWeight(kItemCorpse) / 2 * 3;
        ASSERT_EQ(ItemWeight(corpse), expected) << m;
    }
    // Weight and value accept null and give 0, whereas the combat functions end the program on it.
    EXPECT_EQ(ItemWeight(nullptr), 0);
    for (Item* i : {money, arrows, meat, corpse}) DeleteItem(i);
}

TEST_F(ItemTest, ValueRules) {
    Item* sword = PlainItem(kItemSword);
    const int32_t base = TypePrice(kItemSword);
    EXPECT_EQ(ItemValue(sword), base);
    sword->me_attack_mod += 2;  // +2 x 2 / 10 of the price
    EXPECT_EQ(ItemValue(sword), base + base * 4 / 10);
    sword->me_attack_mod -= 2;
    sword->rusty = 1;
    sword->broken = 1;
    sword->status = kStatusBlessed;
    // Rust halves the price, breakage quarters it and a blessing adds half, each step rounding
    // down, so the order matters. A price of 100 would go 50, 12, 36, 18, where exact arithmetic
    // gives 18.75.
    EXPECT_EQ(ItemValue(sword), base / 2 / 4 * 3 / 2);
    sword->status = kStatusCursed;
    // A curse takes a third away, dividing first: the 12 from a price of 100 becomes 4 and then 8.
    EXPECT_EQ(ItemValue(sword), base / 2 / 4 / 3 * 2);

    Item* cheap = PlainItem(kItemClub);
    cheap->rusty = cheap->broken = 1;
    cheap->status = kStatusCursed;
    EXPECT_EQ(ItemValue(cheap), 1) << "never below 1";

    // The ring whose charges base is -1 is priced without dividing by zero.
    Item* ring = PlainItem(685);
    EXPECT_EQ(ItemValue(ring), TypePrice(685));

    Item* money = PlainItem(kItemGold);
    money->quantity = 123;
    EXPECT_EQ(ItemValue(money), 123);
    EXPECT_EQ(ItemValue(nullptr), 0);
    for (Item* i : {sword, cheap, ring, money}) DeleteItem(i);
}

TEST_F(ItemTest, NutritionByCookingAndStatus) {
    Player.Birthday = 0;
    // The amounts expected below are for a birth month other than 10, so the test stops if day 0
    // falls in that month.
    ASSERT_NE(MonthOfDay(0), 10);
    Item* meat = PlainItem(kItemRawMeat);
    const int32_t n = ItemTypes[kItemRawMeat].nutrition;
    ASSERT_GT(n, 0);
    EXPECT_EQ(ItemNutrition(meat), n);
    meat->cooked = 1;
    meat->status = kStatusBlessed;
    // Cooking doubles the nutrition and a blessing adds a quarter of the doubled amount: 100
    // becomes 200, then 250. Raw and cursed, the same meat gives 50.
    EXPECT_EQ(ItemNutrition(meat), 2 * n + 2 * n / 4);
    meat->cooked = 0;
    meat->status = kStatusCursed;
    EXPECT_EQ(ItemNutrition(meat), n / 2);
    meat->status = kStatusUncursed;
    // Set last because it changes the result for the same raw, uncursed meat, from n to a
    // twentieth of it.
    Player.GameStatusFlags = 1;
    EXPECT_EQ(ItemNutrition(meat), n / 20);
    DeleteItem(meat);
}

TEST_F(ItemTest, CombatNumbersNeedAnItem) {
    Item* girdle = PlainItem(kItemPlatinumGirdle);
    girdle->me_attack_mod = 2;
    EXPECT_EQ(MeleeHitMod(girdle), 2);
    AlignmentEverLowered = 1;
    // The penalty replaces the girdle's own modifier: the result is -1000, not -998, and it is the
    // same for melee and missiles.
    EXPECT_EQ(MeleeHitMod(girdle), -1000);
    EXPECT_EQ(MissileHitMod(girdle), -1000);
    DeleteItem(girdle);
    Item* mace = PlainItem(kItemMace);  // 2d4 by the table
    // Two dice of four sides give 2 to 8; the rolls are only held to these bounds.
    for (int k = 0; k < 200; ++k) {
        const int32_t d = RollMeleeDamage(mace);
        ASSERT_GE(d, 2);
        ASSERT_LE(d, 8);
    }
    DeleteItem(mace);
    EXPECT_TRUE(EndsProgram([] { MeleeHitMod(nullptr); }));
    EXPECT_TRUE(EndsProgram([] { RollMissileDamage(nullptr); }));
}

}  // namespace
}  // namespace varn::test
