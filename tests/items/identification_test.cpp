// Identification of types and items, the appearance shuffle and the
// item-knowledge record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <set>

#include "core/fatal.h"
#include "core/print.h"
#include "items/item_fixture.h"
#include "support/byte_file.h"

namespace varn::test {
namespace {

// Checks how knowledge of item types spreads to single items, how appearances are shuffled, and
// how the knowledge and inventory records survive saving and loading. Type knowledge lives in
// global arrays indexed by type, while each item has its own known flag that has to be brought
// into line with them. The record tests write to temporary files, rewind and restore. Restores
// that must fail run inside EndsProgram or EndsProgramWith, and ResetFatalState clears the fatal
// state before the next attempt.
constexpr int32_t kSkullsplitter = 282;  // an artifact with a title that random draws may make

// Scans upwards and returns the lowest type of the class that is no artifact and has an appearance
// text, or -1 if there is none. The skip argument leaves out one type, as the potion test does
// with water.
int32_t FirstHiddenType(int32_t itemClass, int32_t skip = -1) {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeClass(t) == itemClass && !IsArtifactType(t) && ItemTypes[t].appearance[0] != '\0' && t != skip)
            return t;
    return -1;
}

TEST_F(ItemTest, IdentifyingARingIdentifiesItsType) {
    const int32_t ring = FirstHiddenType(kClassRing);
    ASSERT_GE(ring, 0);
    Item* worn = PlainItem(ring);
    Item* packed = PlainItem(ring);
    packed->status = kStatusCursed;  // its own stack
    Item* floor = PlainItem(ring);
    PutItemAtBodyPart(kSlotLeftRing, worn);
    AddItemToBackpack(packed);
    Player.pcx = 4;
    Player.pcy = 4;
    PlaceItemAt(4, 4, floor);

    // The probe is never worn, packed or laid down, so the flags that change on the other rings
    // can only come through their shared type.
    Item* probe = PlainItem(ring);
    IdentifyItem(probe);
    DeleteItem(probe);
    EXPECT_TRUE(IsTypeIdentified(ring));
    EXPECT_TRUE(IsTypeNameIdentified(ring));
    EXPECT_EQ(worn->known, 1);
    EXPECT_EQ(packed->known, 1);
    EXPECT_EQ(ListItem(ItemsAt(4, 4), 0)->known, 0) << "the floor learns when stood on";
    IdentifyItemsAt(4, 4);
    EXPECT_EQ(ListItem(ItemsAt(4, 4), 0)->known, 1);
    EXPECT_EQ(CountIdentifiedTypes(), 1);
}

TEST_F(ItemTest, WeaponsNeverIdentifyTheirType) {
    Item* sword = PlainItem(kItemSword);
    IdentifyItem(sword);
    EXPECT_FALSE(IsTypeIdentified(kItemSword));
    EXPECT_TRUE(IsTypeNameIdentified(kItemSword));
    // Identifying one sword settles the name but not the type, so the next sword made still starts
    // with known at 0.
    Item* other = CreateItem(kItemSword);
    EXPECT_EQ(other->known, 0);
    DeleteItem(sword);
    DeleteItem(other);
    Item* wand = PlainItem(kItemWandOfLight);
    IdentifyItem(wand);
    EXPECT_TRUE(ItemHasFlag(wand, kItemFlagChargesKnown));
    DeleteItem(wand);
    Item* bad = PlainItem(kItemSword);
    // Valid ids run from 0 to 690, so 691 is the first one past the table.
    bad->id = 691;
    EXPECT_TRUE(EndsProgram([&] { IdentifyItem(bad); }));
    DeleteItem(bad);
}

TEST_F(ItemTest, ForgettingResetsAClassOfCarriedItems) {
    const int32_t potion = FirstHiddenType(kClassPotion, kItemPotionOfWater);
    IdentifyType(potion);
    Item* carried = PlainItem(potion);
    AddItemToBackpack(carried);
    SyncKnownFlags(-1);
    EXPECT_EQ(carried->known, 1);
    // Writing the array directly leaves the carried potion's flag as it was; the sync for its
    // class then takes the flag back to 0.
    ItemIdentified[potion] = 0;
    SyncKnownFlags(kClassPotion);
    EXPECT_EQ(carried->known, 0);
    ForgetCarriedItems();
    MakeCarriedItemsKnown();
    EXPECT_EQ(carried->known, 1);
    EXPECT_EQ(carried->status_known, 1);
}

// ItemMasks maps each type to the row whose appearance it uses. As many distinct rows as types
// means that no row is used twice. The class and price checks run only for types that moved, so
// the count of moved types has to be above 0 or they would prove nothing.
TEST_F(ItemTest, ShuffleSwapsOnlyEqualPricedAppearances) {
    SeedRandomState(99);
    ShuffleAppearances();
    std::set<int32_t> rows;
    int moved = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        rows.insert(ItemMasks[t]);
        if (ItemMasks[t] == t) continue;
        ++moved;
        EXPECT_EQ(TypeClass(ItemMasks[t]), TypeClass(t)) << t;
        EXPECT_EQ(TypePrice(ItemMasks[t]), TypePrice(t)) << t;
        EXPECT_FALSE(IsArtifactType(t));
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(NUM_ITEM_TYPES)) << "a permutation";
    EXPECT_GT(moved, 0);
    for (int32_t fixed : {96, 98, 362, 385, 388}) EXPECT_EQ(ItemMasks[fixed], fixed);
}

// The saved record into a temporary file, rewound.
std::FILE* SavedKnowledge() {
    std::FILE* file = std::tmpfile();
    SaveItemKnowledge(file);
    std::rewind(file);
    return file;
}

TEST_F(ItemTest, KnowledgeRecordRoundTrips) {
    SeedRandomState(5);
    ShuffleAppearances();
    IdentifyType(FirstHiddenType(kClassScroll));
    ItemNameIdentified[4] = 1;
    // Making the artifact is enough to mark it as generated and bring its rarity to 0; deleting
    // the item does not undo that. Both facts have to come back from the file.
    DeleteItem(CreateItem(kSkullsplitter));
    NextItemId = 1234;
    int32_t masks[NUM_ITEM_TYPES], identified[NUM_ITEM_TYPES], rarity[NUM_ITEM_TYPES];
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        masks[t] = ItemMasks[t];
        identified[t] = ItemIdentified[t];
        rarity[t] = ItemTypeRarity(t);
    }
    std::FILE* file = SavedKnowledge();
    std::fseek(file, 0, SEEK_END);
    // Three single numbers and five per type, each of 4 bytes: with 691 types that is 4 * 3458 =
    // 13832 bytes.
    EXPECT_EQ(std::ftell(file), 4 * (3 + 5 * NUM_ITEM_TYPES));
    std::rewind(file);

    // Clears the live state first, so the values compared below can only come from the file.
    ResetGameWorld();
    RestoreItemKnowledge(file);
    std::fclose(file);
    EXPECT_EQ(NextItemId, 1234);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        ASSERT_EQ(ItemMasks[t], masks[t]) << t;
        ASSERT_EQ(ItemIdentified[t], identified[t]) << t;
        ASSERT_EQ(ItemTypeRarity(t), rarity[t]) << t;
    }
    EXPECT_TRUE(ItemNameIdentified[4]);
    EXPECT_TRUE(WasTypeGenerated(kSkullsplitter));
    EXPECT_EQ(ItemTypeRarity(kSkullsplitter), 0);
}

// Writes a record by hand for any number of types, which SaveItemKnowledge cannot do. The masks
// map each type to itself except type 0, which gets firstMask; passing 0 there makes the whole
// permutation valid. The file is left rewound for reading.
void WriteKnowledge(std::FILE* file, int32_t limit, int32_t firstMask) {
    WriteInt32LE(file, 7);
    WriteInt32LE(file, limit);
    for (int32_t t = 0; t < limit; ++t) {
        WriteInt32LE(file, 1);
        WriteInt32LE(file, 1);
        WriteInt32LE(file, 10);
    }
    for (int32_t t = 0; t < limit; ++t) WriteInt32LE(file, 0);
    for (int32_t t = 0; t < limit; ++t) WriteInt32LE(file, t == 0 ? firstMask : t);
    WriteInt32LE(file, 0);
    std::rewind(file);
}

// A record of 600 types sets 0 to 599; the rest up to 690 start unidentified and with their own
// appearance. A record of 700 does not fit the table and ends the program.
TEST_F(ItemTest, SmallerKnowledgeRecordsFillTheRestAndLargerOnesStop) {
    std::FILE* file = std::tmpfile();
    WriteKnowledge(file, 600, 0);
    RestoreItemKnowledge(file);
    std::fclose(file);
    EXPECT_TRUE(IsTypeIdentified(599));
    EXPECT_FALSE(IsTypeIdentified(600));
    EXPECT_EQ(ItemMasks[690], 690);

    std::FILE* bigger = std::tmpfile();
    WriteKnowledge(bigger, 700, 0);
    EXPECT_TRUE(EndsProgram([&] { RestoreItemKnowledge(bigger); }));
    std::fclose(bigger);
    ResetFatalState();

    // A permutation pointing outside the table is not used.
    std::FILE* damaged = std::tmpfile();
    // One bad entry makes the restore drop the whole permutation and give each type its own
    // appearance, without ending the program.
    WriteKnowledge(damaged, NUM_ITEM_TYPES, 5000);
    RestoreItemKnowledge(damaged);
    std::fclose(damaged);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ASSERT_EQ(ItemMasks[t], t);
}

// A saved game that knows more kinds than this version is the player's to
// deal with: the set-up abort tells him so, and no bug report is asked for.
TEST_F(ItemTest, KnowledgeOfMoreKindsEndsAsAProblemOfTheSetUp) {
    std::string console;
    SetConsoleOutput(&console);
    std::FILE* enter = std::tmpfile();
    SetConsoleInput(enter);
    std::FILE* file = std::tmpfile();
    WriteKnowledge(file, 700, 0);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreItemKnowledge(file); }, "provides only 691 of the 700 requested items."));
    // The console holds the address of a local string, so it has to be detached before the test
    // returns.
    SetConsoleOutput(nullptr);
    SetConsoleInput(nullptr);
    std::fclose(file);
    std::fclose(enter);
    EXPECT_NE(console.find("VARN stopped because of a problem with its set-up or its files."), std::string::npos)
        << console;
    EXPECT_EQ(BugReportShown, 0) << console;
    ResetFatalState();
}

// Each damaged or foreign knowledge record ends with the message of its part.
TEST_F(ItemTest, DamagedKnowledgeRecordsEndWithTheirMessage) {
    auto bytesOf = [](int32_t limit) {
        std::FILE* file = std::tmpfile();
        WriteKnowledge(file, limit, 0);
        const std::vector<uint8_t> bytes = BytesOf(file);
        std::fclose(file);
        return bytes;
    };
    const std::vector<uint8_t> whole = bytesOf(NUM_ITEM_TYPES);
    std::vector<uint8_t> negative = whole;
    // Byte 7 is the top byte of the little-endian limit. 691 is 0x000002B3, and 0x800002B3 reads
    // as -2147482957.
    negative[7] = 0x80;
    // The cuts follow from the layout. The first 100 bytes hold 8 of header, seven entries of 12
    // and two numbers of entry 7, so its third, the rarity, is missing. Dropping 8 bytes loses the
    // last mask and the final number; dropping 2 cuts only the final number.
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {bytesOf(700), "provides only 691 of the 700 requested items."},
        {negative, "Could not restore item limit: -2147482957 is out of range."},
        {std::vector<uint8_t>(whole.begin(), whole.begin() + 100),
         "Could not restore item identifier #7: the file ends in rarity."},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 8), "Could not restore item masks #690: the file ends."},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 2), "Could not restore artifact distribution: the file ends."},
    };
    for (const auto& c : cases) {
        std::FILE* file = TemporaryFileWith(c.bytes);
        EXPECT_TRUE(EndsProgramWith([&] { RestoreItemKnowledge(file); }, c.message));
        std::fclose(file);
        ResetFatalState();
    }
}

// A damaged inventory record names the slot or the item at fault.
TEST_F(ItemTest, DamagedInventoryRecordsEndWithTheirMessage) {
    PutItemAtBodyPart(kSlotHead, PlainItem(kItemLeatherCap));
    AddItemToBackpack(PlainItem(kItemSword));
    std::FILE* saved = std::tmpfile();
    SaveInventory(saved);
    const std::vector<uint8_t> whole = BytesOf(saved);
    std::fclose(saved);
    const size_t backpack = whole.size() - 152 - 4;  // the count before the last record
    auto poke = [&](size_t at, uint8_t byte) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] = byte;
        return bytes;
    };
    // Each poke changes one byte of a little-endian number. Offset 4 is the worn cap's record,
    // right behind its flag. A top byte of 0x80 turns the backpack count 1 into -2147483647, and a
    // third id byte of 1 adds 65536, hence the message beginning with 65.
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {poke(0, 2), "Could not restore body item flag #0: 2 is out of range."},
        {poke(4 + 1, 0xFF), "Could not restore item #0: id is out of range"},
        {poke(backpack + 3, 0x80), "Could not restore stuff item number: -2147483647 is out of range."},
        {poke(backpack + 4 + 2, 0x01), "Could not restore item #0: id is out of range (65"},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 1), "Could not restore item #0: the file ends in unique_id."},
    };
    for (const auto& c : cases) {
        std::FILE* file = TemporaryFileWith(c.bytes);
        EXPECT_TRUE(EndsProgramWith([&] { RestoreInventory(file); }, c.message));
        std::fclose(file);
        ResetFatalState();
    }
}

TEST_F(ItemTest, InventoryRecordRoundTrips) {
    Item* cap = PlainItem(kItemLeatherCap);
    cap->status = kStatusBlessed;
    PutItemAtBodyPart(kSlotHead, cap);
    Item* arrows = PlainItem(kItemArrow);
    arrows->quantity = 12;
    AddItemToBackpack(arrows);
    AddItemToBackpack(PlainItem(kItemSword));
    std::FILE* file = std::tmpfile();
    SaveInventory(file);
    // Fifteen slot flags, one record of 152 bytes for the worn cap, the backpack count and two
    // more records: 60 + 152 + 4 + 304 = 520 bytes.
    EXPECT_EQ(std::ftell(file), 15 * 4 + 152 + 4 + 2 * 152);
    std::rewind(file);
    DoneInventory();
    InitializeInventory();
    RestoreInventory(file);
    std::fclose(file);
    ASSERT_NE(ItemAtBodyPart(kSlotHead), nullptr);
    EXPECT_EQ(StatusAtBodyPart(kSlotHead), kStatusBlessed);
    EXPECT_EQ(TypeAtBodyPart(kSlotBody), -1);
    ASSERT_EQ(CountBackpackItems(), 2);
    EXPECT_EQ(BackpackItem(0)->id, kItemSword);  // one-handed weapons before missiles
    EXPECT_EQ(BackpackItem(1)->quantity, 12);
    // An empty slot has the type -1, but asking for its status ends the program, so callers have
    // to check the slot first.
    EXPECT_TRUE(EndsProgram([] { StatusAtBodyPart(kSlotBody); }));
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(ItemTest, MildAmnesiaForgetsOnlyWornAndMagicKinds) {
    auto identifyAll = [] {
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) ItemIdentified[t] = ItemNameIdentified[t] = 1;
    };
    Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 70;
    identifyAll();
    ForgetIdentifications();
    EXPECT_EQ(CountIdentifiedTypes(), NUM_ITEM_TYPES) << "a learned mind keeps everything";

    Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 3;
    identifyAll();
    ForgetIdentifications();
    int forgotten = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const int32_t c = TypeClass(t);
        // The classes from gloves to amulet count as one inclusive range, so this test depends on
        // the order of the class constants.
        const bool forgettable = (c >= kClassGloves && c <= kClassAmulet) || c == kClassTool ||
                                 c == kClassRing || c == kClassWand || c == kClassPotion || c == kClassScroll;
        if (!forgettable) { ASSERT_TRUE(IsTypeIdentified(t)) << t; }
        if (!IsTypeIdentified(t)) {
            ++forgotten;
            EXPECT_FALSE(IsTypeNameIdentified(t));
        }
    }
    // A loose lower bound: it shows that much was forgotten without fixing which types or how
    // many.
    EXPECT_GT(forgotten, 100);
    ClearIdentification();
    EXPECT_EQ(CountIdentifiedTypes(), 0);
}

}  // namespace
}  // namespace varn::test
