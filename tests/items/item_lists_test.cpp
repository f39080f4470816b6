// Item lists: order, stacking, removal; the floor map and its level-file record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "items/item_fixture.h"
#include "shell/save_file.h"
#include "core/system.h"

namespace varn::test {
namespace {

// The head node carries no item, so the walk starts at its successor. A null head, which ItemsAt
// gives for an empty square, yields an empty vector.
std::vector<int32_t> Types(ItemListNode* head) {
    std::vector<int32_t> out;
    for (ItemListNode* n = head != nullptr ? head->next : nullptr; n != nullptr; n = n->next)
        out.push_back(n->item->id);
    return out;
}

// The older sword is created first but placed last, and is still expected at position 1, ahead of
// the sword placed first. The cap is placed second and comes out at position 0, so the list does
// not simply follow the order of placing.
TEST_F(ItemTest, ListKeepsClassOrderAndAgeWithinAClass) {
    Item* olderSword = PlainItem(kItemSword);
    Item* sword = PlainItem(kItemSword);
    sword->me_attack_mod = 1;  // not stackable with the older one
    Item* helmet = PlainItem(kItemLeatherCap);
    PlaceItemAt(5, 5, sword);
    PlaceItemAt(5, 5, helmet);
    PlaceItemAt(5, 5, olderSword);
    EXPECT_EQ(Types(ItemsAt(5, 5)), (std::vector<int32_t>{kItemLeatherCap, kItemSword, kItemSword}));
    EXPECT_EQ(ListItem(ItemsAt(5, 5), 1), olderSword);
    EXPECT_EQ(ListItem(ItemsAt(5, 5), 2), sword);
    // ListItem takes the head while ItemListIndex takes the first real node. Both count from 0, so
    // this sword is number 2 for each.
    EXPECT_EQ(ItemListIndex(ItemsAt(5, 5)->next, sword), 2);
    EXPECT_TRUE(LongCountForm());
}

// The result of PlaceItemAt tells the outcome: 1 when the item gets an entry of its own, 0 when it
// goes into a stack already there. After the 0 the test reads the sum, 10 + 4 = 14, through the
// list and does not touch b again.
TEST_F(ItemTest, EqualItemsMergeIntoOneStack) {
    Item* a = PlainItem(kItemArrow);
    a->quantity = 10;
    Item* b = CopyItem(a);
    b->quantity = 4;
    EXPECT_EQ(PlaceItemAt(2, 3, a), 1);
    EXPECT_EQ(PlaceItemAt(2, 3, b), 0);
    EXPECT_EQ(CountItemsAt(2, 3), 1);
    EXPECT_EQ(ListItem(ItemsAt(2, 3), 0)->quantity, 14);
}

// The probe is a copy that says what to take and how many; it need not be the record on the floor.
// Taking 3 of 5 leaves 2, asking for 3 of those 2 ends the program, and taking exactly 2 empties
// the square. The probe itself is not placed, so the test deletes it.
TEST_F(ItemTest, RemovingByQuantityShrinksThenFreesTheSquare) {
    Item* stack = PlainItem(kItemDagger);
    stack->quantity = 5;
    Item* probe = CopyItem(stack);
    PlaceItemAt(1, 1, stack);
    probe->quantity = 3;
    TakeItemsFromHeap(1, 1, probe);
    EXPECT_EQ(ListItem(ItemsAt(1, 1), 0)->quantity, 2);
    probe->quantity = 3;
    EXPECT_TRUE(EndsProgram([&] { TakeItemsFromHeap(1, 1, probe); })) << "only 2 left";
    probe->quantity = 2;
    // This relies on the refused request above having left both daggers in place. With the last of
    // them the list goes too: ItemsAt then gives null, not a head with nothing behind it, and
    // taking from the square ends the program.
    RemoveItemAt(1, 1, probe);
    EXPECT_FALSE(HasItemsAt(1, 1));
    EXPECT_EQ(ItemsAt(1, 1), nullptr);
    EXPECT_TRUE(EndsProgram([&] { TakeItemsFromHeap(1, 1, probe); }));
    DeleteItem(probe);
}

// In this mode a statue goes to the front and the other items to the end, so dagger, cap, statue
// reads back as statue, dagger, cap. Sorted floor lists put a cap ahead of a sword; here the order
// of the calls decides.
TEST_F(ItemTest, AppendModePutsStatuesFirst) {
    ItemListNode* list = CreateItemList();
    AddItemToList(list, PlainItem(kItemDagger), ListPlacement::StatueFirst);
    AddItemToList(list, PlainItem(kItemLeatherCap), ListPlacement::StatueFirst);
    AddItemToList(list, PlainItem(kItemStatue), ListPlacement::StatueFirst);
    EXPECT_EQ(Types(list), (std::vector<int32_t>{kItemStatue, kItemDagger, kItemLeatherCap}));
    EXPECT_EQ(CountListItems(list), 3);
    // With three entries the valid positions are 0 to 2, so 3 and -1 are the nearest wrong ones on
    // either side.
    EXPECT_TRUE(EndsProgram([&] { ListItem(list, 3); }));
    EXPECT_TRUE(EndsProgram([&] { ListItem(list, -1); }));
    // Clearing removes the entries but keeps the head, which can still be counted and has to be
    // deleted separately.
    ClearItemList(list);
    EXPECT_EQ(CountListItems(list), 0);
    DeleteListNode(list);
}

// The twin has equal fields but another address, and DeleteItemAt goes by the address, unlike
// TakeItemsFromHeap, which accepts an equal copy.
TEST_F(ItemTest, DeletingNeedsThatVeryRecord) {
    Item* a = PlainItem(kItemDagger);
    Item* twin = CopyItem(a);
    PlaceItemAt(4, 4, a);
    EXPECT_TRUE(EndsProgram([&] { DeleteItemAt(4, 4, twin); }));
    DeleteItemAt(4, 4, a);
    EXPECT_FALSE(HasItemsAt(4, 4));
    DeleteItem(twin);
    EXPECT_TRUE(EndsProgram([] { ItemsAt(-1, 0); }));
    EXPECT_TRUE(EndsProgram([] { PlaceItemAt(500, 0, nullptr); }));
    // Off the map this query answers false where ItemsAt ends the program, so it can be asked
    // first when a position may lie outside.
    EXPECT_FALSE(HasItemsAt(-1, 0));
}

// Moving merges as placing does: 3 arrows join the 3 at the target to make 6, and the cap is
// sorted in front of them.
TEST_F(ItemTest, MoveItemsBetweenSquaresMerges) {
    Item* a = PlainItem(kItemArrow);
    a->quantity = 3;
    Item* b = CopyItem(a);
    PlaceItemAt(1, 1, a);
    PlaceItemAt(1, 1, PlainItem(kItemLeatherCap));
    PlaceItemAt(2, 1, b);
    MoveItemsBetween(1, 1, 2, 1);
    EXPECT_FALSE(HasItemsAt(1, 1));
    EXPECT_EQ(Types(ItemsAt(2, 1)), (std::vector<int32_t>{kItemLeatherCap, kItemArrow}));
    EXPECT_EQ(ListItem(ItemsAt(2, 1), 1)->quantity, 6);
    MoveItemsBetween(2, 1, 2, 1);  // onto itself: nothing is lost
    EXPECT_EQ(CountItemsAt(2, 1), 2);
}

TEST_F(ItemTest, FloorQueries) {
    PlaceItemAt(3, 3, PlainItem(kItemLeatherCap));
    PlaceItemAt(3, 3, PlainItem(kItemGold));
    EXPECT_TRUE(MoneyLiesAt(3, 3));
    EXPECT_TRUE(NoFoodAt(3, 3));
    EXPECT_FALSE(NoFoodAt(9, 9)) << "an empty square has no head";
    EXPECT_NE(FindTypeAt(kItemLeatherCap, 3, 3), nullptr);
    EXPECT_EQ(FindTypeAt(kItemDagger, 3, 3), nullptr);
    // The top item is the first entry behind the head, here the cap, which sorts ahead of the
    // gold; -1 stands for an empty square.
    EXPECT_EQ(TopItemTypeAt(3, 3), kItemLeatherCap);
    EXPECT_EQ(TopItemTypeAt(9, 9), -1);
    Item* stone = PlainItem(kItemStone);
    Item* dagger = PlainItem(kItemDagger);
    EXPECT_EQ(ItemGlyph(stone), '*');
    EXPECT_EQ(ItemGlyph(dagger), '(');
    DeleteItem(stone);
    DeleteItem(dagger);
}

// Writes the floor record into a temporary file and rewinds it.
std::FILE* SavedFloor() {
    // The temporary file vanishes when it is closed, so the caller must keep it open while reading
    // and close it afterwards.
    std::FILE* file = std::tmpfile();
    SaveLevelItems(file);
    std::rewind(file);
    return file;
}

TEST_F(ItemTest, FloorRecordLayoutAndRoundTrip) {
    Item* a = PlainItem(kItemArrow);
    a->quantity = 2;
    Item* b = CopyItem(a);
    b->quantity = 5;
    b->rusty = 1;  // apart while placed ...
    PlaceItemAt(7, 2, a);
    PlaceItemAt(7, 2, b);
    b->rusty = 0;  // ... equal by the time the level is left
    Item* cap = PlainItem(kItemLeatherCap);
    // The percent signs would be taken as directives if the name were ever used as a format
    // string; it has to come back unchanged.
    std::strcpy(cap->cname, "%s%n");
    PlaceItemAt(0, 9, cap);
    ASSERT_EQ(CountItemsAt(7, 2), 2);

    std::FILE* file = SavedFloor();
    std::fseek(file, 0, SEEK_END);
    // A 4-byte square count comes first; each square then takes 4 bytes for its stack count, one
    // each for x and y, and 152 per stack. That is 4 + 158 + 310 = 472 bytes.
    EXPECT_EQ(std::ftell(file), 4 + (4 + 2 + 152) + (4 + 2 + 2 * 152));
    std::rewind(file);
    uint8_t head[10];
    ASSERT_EQ(std::fread(head, 1, sizeof head, file), sizeof head);
    // Counts are stored lowest byte first, so small ones can be checked by their first byte alone.
    EXPECT_EQ(head[0], 2);              // occupied squares
    EXPECT_EQ(head[4], 1);              // x = 0 comes first: one stack
    EXPECT_EQ(head[8], 0);              // x
    EXPECT_EQ(head[9], 9);              // y
    std::rewind(file);

    ClearItemMap();
    RestoreLevelItems(file);
    std::fclose(file);
    EXPECT_EQ(CountItemsAt(7, 2), 1) << "equal stacks saved apart merge";
    EXPECT_EQ(ListItem(ItemsAt(7, 2), 0)->quantity, 7);
    EXPECT_STREQ(ListItem(ItemsAt(0, 9), 0)->cname, "%s%n");
}

// The floor of a level goes into its level file when the level is left and
// comes back whole, every record byte for byte, when it is entered again.
TEST_F(ItemTest, FloorItemsComeBackFromTheLevelFile) {
    ASSERT_EQ(mkdir((tempDir_ + "/levels").c_str(), 0700), 0);
    SetDirectoryPath(TemporaryDirectory, (tempDir_ + "/levels").c_str());
    SetDirectoryPath(StartDirectory, tempDir_.c_str());
    Player.mdl = 4;
    Player.sdl = 0;
    SetDanger(12);
    const struct {
        int x, y;
    } squares[] = {{0, 0}, {1, 7}, {40, 3}, {MapWidth() - 1, MapHeight() - 1}, {40, 4}};
    for (int k = 0; k < 60; ++k) {
        // Sixty items over five squares make twelve placings each, so no square stays empty. Equal
        // items may merge, which is why the test compares records and not a fixed number of
        // stacks.
        const auto& at = squares[k % 5];
        PlaceItemAt(at.x, at.y, CreateRandomItem());
    }
    Item* named = PlainItem(kItemSword);
    std::strcpy(named->cname, "%n~");
    PlaceItemAt(40, 4, named);
    // Keeps the bytes of each square apart, so an item that came back on the wrong square would
    // show. It reads behind the head without a check and so needs every listed square to hold
    // something.
    auto image = [&] {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& at : squares) {
            std::vector<uint8_t> bytes;
            for (ItemListNode* n = ItemsAt(at.x, at.y)->next; n != nullptr; n = n->next) {
                uint8_t record[kItemRecordBytes];
                EncodeItem(*n->item, record);
                bytes.insert(bytes.end(), record, record + kItemRecordBytes);
            }
            out.push_back(bytes);
        }
        return out;
    };
    const auto before = image();
    SaveTemporaryLevel();
    ClearItemMap();
    PlaceItemAt(2, 2, PlainItem(kItemApple));  // another level's floor in memory
    LoadTemporaryLevel();
    // Loading replaces the floor in memory. This square is not in the list that image() reads, so
    // a leftover apple has to be looked for separately.
    EXPECT_FALSE(HasItemsAt(2, 2));
    EXPECT_EQ(image(), before);
    ResetSystemState();
}

TEST_F(ItemTest, DamagedFloorRecordsEndWithAMessage) {
    struct Damage {
        const char* what;
        long offset;
        uint8_t byte;
        const char* message;
    };
    // The offsets fit a floor with one arrow: square count at 0, stacks at 4, x at 8, y at 9,
    // record from 10. Setting byte 3 to 0x80 turns the count 1 into 0x80000001, or -2147483647.
    // Setting the second byte of the id to 0x7f adds 32512 to the arrow's 51, giving 32563.
    const Damage damages[] = {
        {"negative square count", 3, 0x80, "Could not restore item square count: -2147483647 is out of range."},
        {"zero stacks", 4, 0, "Could not restore item square #0: stacks is out of range (0)."},
        {"x off the map", 8, 200, "Could not restore item square #0: x is out of range (200)."},
        {"y off the map", 9, 100, "Could not restore item square #0: y is out of range (100)."},
        {"illegal type", 10 + 1, 0x7f, "Could not restore item #0: id is out of range (32563)."},
    };
    for (const Damage& d : damages) {
        ClearItemMap();
        PlaceItemAt(7, 2, PlainItem(kItemArrow));
        std::FILE* file = SavedFloor();
        std::fseek(file, d.offset, SEEK_SET);
        std::fputc(d.byte, file);
        // C requires repositioning between writing and reading one stream; this also puts the
        // reader at the first byte.
        std::rewind(file);
        EXPECT_TRUE(EndsProgramWith([&] { RestoreLevelItems(file); }, d.message)) << d.what;
        std::fclose(file);
        ResetFatalState();
    }
    std::FILE* cut = std::tmpfile();
    // The count promises one square, but the file stops there, so reading its stack count fails
    // first.
    const uint8_t count[4] = {1, 0, 0, 0};
    std::fwrite(count, 1, 4, cut);
    std::rewind(cut);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreLevelItems(cut); }, "Could not restore item square #0: the file ends in stacks."))
        << "truncated";
    std::fclose(cut);
}

TEST_F(ItemTest, WeightAndValueOfAList) {
    ItemListNode* list = CreateItemList();
    Item* arrows = PlainItem(kItemArrow);
    arrows->quantity = 10;
    AddItemToList(list, arrows, ListPlacement::Sorted);
    AddItemToList(list, PlainItem(kItemSword), ListPlacement::Sorted);
    // The sums take the first real node, while ListHasClass below takes the head. The arrows went
    // into an empty list with nothing to merge into, so their pointer is still good for ItemValue.
    EXPECT_EQ(ListWeight(list->next), 10 * TypeWeight(kItemArrow) + TypeWeight(kItemSword));
    EXPECT_EQ(ListValue(list->next), ItemValue(arrows) + TypePrice(kItemSword));
    // Counting by class adds up quantities, so one stack of 10 arrows counts as 10.
    EXPECT_EQ(CountClassInList(list->next, kClassMissile), 10);
    EXPECT_TRUE(ListHasClass(kClassOneHanded, list));
    ClearItemList(list);
    DeleteListNode(list);
}

}  // namespace
}  // namespace varn::test
