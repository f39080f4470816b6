// The player's records of the saved game read back from a file: the player
// record and the skill slots, whole and damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "player/calendar.h"
#include "player/player.h"
#include "player/skills.h"
#include "support/file_error_test.h"

namespace varn::test {
namespace {

// Saves the skill slots and the player record to temporary files, reads them back whole, and then
// feeds the restore damaged copies that it must refuse with a message naming the damaged field.
// Saved turns a save into bytes, the tests alter or shorten copies of them, and RestoreEndsWith
// checks how the program would end. After each refusal the state in memory must be what it was
// before, so a restore may not leave a half-read record behind.
class PlayerFileTest : public FileErrorTest {
protected:
    void SetUp() override {
        FileErrorTest::SetUp();
        // Clearing comes first, since it would wipe the fields set below.
        ClearPlayerRecord();
        EmptySkillSlots();
        std::strcpy(Player.PlayerName, "Aldric");
        Player.pcl = 1;
        Player.ItemSpecialisation = -1;
        Player.LivingForestLevel = -1;
        Player.BirthOmen = kNoOmen;
    }
    void TearDown() override {
        ClearPlayerRecord();
        EmptySkillSlots();
        FileErrorTest::TearDown();
    }
    template <class Save>
    static std::vector<uint8_t> Saved(Save save) {
        // A file from tmpfile is removed when it is closed, so its bytes have to be taken before
        // that.
        std::FILE* file = std::tmpfile();
        save(file);
        const std::vector<uint8_t> bytes = BytesOf(file);
        std::fclose(file);
        return bytes;
    }
    template <class Restore>
    static ::testing::AssertionResult RestoreEndsWith(Restore restore, const std::vector<uint8_t>& bytes,
                                                      const std::string& message) {
        std::FILE* file = TemporaryFileWith(bytes);
        ::testing::AssertionResult result = EndsProgramWith([&] { restore(file); }, message);
        std::fclose(file);
        // Several refusals follow one another within a test, so the fatal state is reset after
        // each one.
        ResetFatalState();
        return result;
    }
};

// Writes the low byte first, as the saved game holds its numbers: 200 becomes C8 00 00 00, and -1
// becomes four bytes of FF. The caller must leave room for four bytes from the given position.
void Poke32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}

TEST_F(PlayerFileTest, SkillSlotsRoundTripAndDamagedSlotsAreRefused) {
    LearnSkill(kSkillDodge, 30);
    LearnSkill(kSkillMusic, 12);
    // Written straight into the slot, so the value is exactly 30 whatever LearnSkill made of it.
    SkillSlots[SkillSlot(kSkillDodge)].value = 30;
    SetSkillQuickMark(kSkillMusic, 4);
    const int dodge = SkillSlot(kSkillDodge);
    const std::vector<uint8_t> whole = Saved([](std::FILE* f) { SaveSkills(f); });
    // A four-byte skill limit comes first, then 20 bytes for each slot: with 41 skills, 4 + 41 *
    // 20 = 824 bytes.
    ASSERT_EQ(whole.size(), 4u + kSkillCount * 20u);

    // Emptied first, so that whatever is found afterwards can only come from the file.
    EmptySkillSlots();
    std::FILE* file = TemporaryFileWith(whole);
    RestoreSkills(file);
    std::fclose(file);
    EXPECT_EQ(SkillValue(kSkillDodge), 30);
    EXPECT_EQ(SkillSlot(kSkillDodge), dodge);
    EXPECT_EQ(SkillOfQuickMark(4), kSkillMusic);
    EXPECT_EQ(SkillSlots[kSkillCount - 1].id, kFreeSkillSlot);

    // Steps over the skill limit and the slots before this one: slot 0 starts at byte 4, slot 40
    // at byte 804. Within a slot the cases below hit id at 0, learned at 4, value at 16, growth at
    // 17 and quickMark at 18.
    const size_t slot = 4 + 20 * static_cast<size_t>(dodge);
    auto damaged = [&](size_t at, uint8_t byte) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] = byte;
        return bytes;
    };
    std::vector<uint8_t> more = whole, negative = whole;
    Poke32(more, 0, kSkillCount + 1);
    Poke32(negative, 0, -1);
    const std::string number = "#" + std::to_string(dodge);
    // The last case cuts off two bytes and leaves 822. Slot 40 starts at 804, so its quickMark at
    // 804 + 18 = 822 is the first byte to be missed.
    const struct {
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {more, "does only use 41 skills compared to the 42 skills"},
        {negative, "The skill limit of the saved game is damaged: -1 is out of range."},
        {damaged(slot, 60), "The skill data " + number + " of the saved game is damaged: id is out of range."},
        {damaged(slot + 4, 2), "The skill data " + number + " of the saved game is damaged: learned is out of range."},
        {damaged(slot + 16, 101), "The skill data " + number + " of the saved game is damaged: value is out of range."},
        {damaged(slot + 17, 16), "The skill data " + number + " of the saved game is damaged: growth is out of range."},
        {damaged(slot + 18, 10), "The skill data " + number + " of the saved game is damaged: quickMark is out of range."},
        // A free slot that claims to be learned is no free slot.
        {damaged(4 + 20 * (kSkillCount - 1) + 4, 1), "The skill data #40 of the saved game is damaged: id is out of range."},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 2), "Could not restore skill data #40: the file ends in quickMark."},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RestoreEndsWith([](std::FILE* f) { RestoreSkills(f); }, c.bytes, c.message));
        EXPECT_EQ(SkillValue(kSkillDodge), 30) << "slots changed by a refused record: " << c.message;
    }
}

TEST_F(PlayerFileTest, ADamagedPlayerRecordNamesItsFieldAndLeavesTheRecordInPlay) {
    Player.pcr = kDwarf;
    Player.pcx = 33;
    const std::vector<uint8_t> whole = Saved([](std::FILE* f) { SavePlayerRecord(f); });
    ASSERT_EQ(whole.size(), static_cast<size_t>(kPlayerRecordBytes));
    // Differs from the saved 33, so the check below proves that the value came from the file.
    Player.pcx = 12;
    std::FILE* file = TemporaryFileWith(whole);
    RestorePlayerRecord(file);
    std::fclose(file);
    EXPECT_EQ(Player.pcx, 33);

    std::vector<uint8_t> race = whole, hive = whole, clock = whole;
    // Races count from 0, so the race count itself, 10 here, is the first number out of range.
    Poke32(race, 16, kRaceCount);
    // The level table starts at byte 15344 with 88 bytes a level, which puts level 5 at 15784. Its
    // flag lies 8 bytes in and hy 20 bytes in; the last case below ends 17 bytes in, after the
    // first byte of hx.
    Poke32(hive, 15344 + 88 * 5 + 8, 1);     // the hive flag of a level ...
    Poke32(hive, 15344 + 88 * 5 + 20, 200);  // ... whose hive lies off every map
    // Hours run from 0 to 23, so 24 is the smallest value to be refused.
    Poke32(clock, 34016 + 8, 24);            // the hour of the game clock
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {race, "The player data of the saved game is damaged: pcr is out of range (10)."},
        {hive, "The player data of the saved game is damaged: LevelTable.hy is out of range."},
        {clock, "The player data of the saved game is damaged: GameClock is out of range (24)."},
        {std::vector<uint8_t>(whole.begin(), whole.begin() + 15344 + 88 * 5 + 17),
         "Could not restore player data: the file ends in LevelTable.hx."},
    };
    // The damaged copies still hold 33 here, so a restore that took over some fields before it
    // refused the record would be caught.
    Player.pcx = 12;
    for (const auto& c : cases) {
        EXPECT_TRUE(RestoreEndsWith([](std::FILE* f) { RestorePlayerRecord(f); }, c.bytes, c.message));
        EXPECT_EQ(Player.pcx, 12) << c.message;
    }
}

}  // namespace
}  // namespace varn::test
