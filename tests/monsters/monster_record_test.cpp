// The monster record: its file form, the level's monster record and the
// monster-data record, and the bit tests that read the type's words.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"
#include "core/checksum_io.h"
#include "shell/save_file.h"
#include "support/byte_file.h"

namespace varn::test {
namespace {

// Checks that monsters survive being written to a file and read back, and that broken records end
// the program with an exact message. Records start from a byte pattern, so a field that lands at a
// wrong offset or is dropped shows up in a comparison. The round-trip tests save, empty the lists
// or the level state, rewind the same temporary file and restore. The refusal tests change one
// value of a sound record or byte image at a time. The last tests read attack, defence, alignment
// and symbol from a monster's type together with its own flags and attitude.
Monster DistinctRecord() {
    Monster m;
    auto* bytes = reinterpret_cast<uint8_t*>(&m);
    // Every byte is filled, padding included, with values cut to eight bits: offset 182 gets 182 *
    // 7 + 1 = 1275, stored as 251. The named fields set below must come after this, or the pattern
    // would overwrite them.
    for (int i = 0; i < kMonsterRecordBytes; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    std::strcpy(m.personalName, "Grimble");
    m.type = 0x0102;
    m.x = 3;
    m.y = 4;
    m.disguiseType = -2;
    m.goal = 0xAB;
    m.trainingBudget = 0xCD;
    m.isCopy = 1;
    return m;
}

// The top byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

TEST_F(MonsterTest, RecordBytesSitAtTheirOffsetsAndPaddingSurvives) {
    const Monster m = DistinctRecord();
    uint8_t bytes[kMonsterRecordBytes];
    EncodeMonsterRecord(m, bytes);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "Grimble");
    // The two low bytes differ, so the order counts: the file holds 02 01 00 00, and a swapped
    // order would read back as 0x02010000.
    EXPECT_EQ(Le32(bytes + 32), 0x0102u);
    EXPECT_EQ(Le32(bytes + 56), 3u);
    EXPECT_EQ(Le32(bytes + 60), 4u);
    EXPECT_EQ(bytes[168], 0xFE);  // int16 -2, little-endian
    EXPECT_EQ(bytes[169], 0xFF);
    EXPECT_EQ(bytes[176], 0xAB);
    EXPECT_EQ(bytes[216], 0xCD);
    EXPECT_EQ(Le32(bytes + 232), 1u);
    // Padding is written as it stands in the record.
    EXPECT_EQ(bytes[182], static_cast<uint8_t>(182 * 7 + 1));
    EXPECT_EQ(bytes[219], static_cast<uint8_t>(219 * 7 + 1));

    Monster back;
    // The target starts as zeros, so the whole-record comparison below succeeds only if decoding
    // fills the padding too.
    std::memset(&back, 0, sizeof back);
    DecodeMonsterRecord(bytes, back);
    EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
}

TEST_F(MonsterTest, LevelMonstersRoundTripThroughTheLevelRecord) {
    Monster* a = Place(0, 5, 3);
    Monster* b = Place(1, 6, 3);
    Monster* c = Place(0, 12, 7);
    a->hitPoints = 3;
    b->attitude = kAttitudeFriendly;
    c->goalTarget = a->id;
    // The ids are copied out now because the pointers must not be used once DeleteAllMonsters has
    // run; from there on monsters are found by square or id.
    const int32_t idA = a->id, idB = b->id, idC = c->id;
    ASSERT_EQ(MonsterCount(), 3);

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SaveLevelMonsters(f);
    // A four-byte count comes first, then one fixed-size record for each of the three monsters.
    EXPECT_EQ(std::ftell(f), 4 + 3 * kMonsterRecordBytes);
    DeleteAllMonsters();
    EXPECT_EQ(MonsterCount(), 0);
    EXPECT_EQ(SpeedListLength(), 0);

    // Besides going back to the start, the stream needs a repositioning call between writing and
    // reading.
    std::rewind(f);
    RestoreLevelMonsters(f);
    std::fclose(f);
    EXPECT_EQ(MonsterCount(), 3);
    ASSERT_TRUE(MonsterAt(5, 3) && MonsterAt(6, 3) && MonsterAt(12, 7));
    EXPECT_EQ(MonsterMapAt(5, 3)->id, idA);
    EXPECT_EQ(MonsterMapAt(5, 3)->hitPoints, 3);
    EXPECT_EQ(MonsterMapAt(6, 3)->attitude, kAttitudeFriendly);
    // Targets by id still lead to the same monster.
    EXPECT_EQ(FindMonsterById(MonsterMapAt(12, 7)->goalTarget), MonsterMapAt(5, 3));
    EXPECT_EQ(FindMonsterById(idB), MonsterMapAt(6, 3));
    EXPECT_EQ(FindMonsterById(idC), MonsterMapAt(12, 7));
    // A new monster never takes the id of a restored one.
    Monster* fresh = CreateMonster(0);
    EXPECT_GT(fresh->id, idC);
    DeleteMonster(&fresh);
}

// Writes a level record of one monster changed by `damage` and reads it back.
void RestoreDamaged(const std::function<void(Monster&)>& damage) {
    // The pattern leaves arbitrary numbers in gender, maxHitPoints and inventoryIndex, so these
    // get valid values first. Damage is applied last, which leaves it as the only reason for a
    // refusal.
    Monster m = DistinctRecord();
    m.type = 0;
    m.gender = 0;
    m.maxHitPoints = 5;
    m.inventoryIndex = -1;
    damage(m);
    std::FILE* f = std::tmpfile();
    WriteInt32LE(f, 1);
    WriteMonsterRecord(f, m);
    std::rewind(f);
    // The destructor closes the file on a normal return and also when an exception unwinds the
    // stack, so the restore call need not come back.
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    RestoreLevelMonsters(f);
}

TEST_F(MonsterTest, DamagedLevelRecordsEndWithAnErrorInsteadOfBeingUsed) {
    struct Case {
        const char* what;
        std::function<void(Monster&)> damage;
        const char* message;  // nullptr: the record is sound
    };
    // Most upper limits are tried with the first value past them: types run from 0 to 415, so 416
    // is refused. The sound record keeps inventoryIndex -1 and disguiseType -2, so those negatives
    // must be accepted.
    const std::vector<Case> cases = {
        {"sound record", [](Monster&) {}, nullptr},
        {"type past the table", [](Monster& m) { m.type = NUM_MONSTER_TYPES; },
         "Could not restore monster #0: type is out of range (416)."},
        {"negative type", [](Monster& m) { m.type = -3; }, "Could not restore monster #0: type is out of range (-3)."},
        {"column past the map", [](Monster& m) { m.x = MapWidth(); },
         "Could not restore monster #0: the square lies off the map."},
        {"negative row", [](Monster& m) { m.y = -1; }, "Could not restore monster #0: the square lies off the map."},
        {"row past the map", [](Monster& m) { m.y = MapHeight(); },
         "Could not restore monster #0: the square lies off the map."},
        {"inventory index", [](Monster& m) { m.inventoryIndex = kMaxMapSquares; },
         "Could not restore monster #0: inventoryIndex is out of range (16129)."},
        {"gender", [](Monster& m) { m.gender = 7; }, "Could not restore monster #0: gender is out of range (7)."},
        {"disguise", [](Monster& m) { m.disguiseType = 500; },
         "Could not restore monster #0: disguiseType is out of range (500)."},
        {"negative id", [](Monster& m) { m.id = -5; }, "Could not restore monster #0: id is out of range (-5)."},
        {"negative hit points", [](Monster& m) { m.maxHitPoints = -1; },
         "Could not restore monster #0: maxHitPoints is out of range (-1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound case leaves a monster on column 3, row 4, the square the later records also
        // name unless their damage moves them.
        DeleteAllMonsters();
        if (c.message == nullptr) {
            // Without this case, a restore that refused everything would pass all the others.
            EXPECT_FALSE(EndsProgram([&] { RestoreDamaged(c.damage); }));
        } else {
            EXPECT_TRUE(EndsProgramWith([&] { RestoreDamaged(c.damage); }, c.message));
        }
        ResetFatalState();
    }
}

// Two records on one square would make one monster of two.
TEST_F(MonsterTest, LevelRecordsSharingASquareAreRefused) {
    Monster a = DistinctRecord(), b = DistinctRecord();
    for (Monster* m : {&a, &b}) {
        m->type = 0;
        m->gender = 0;
        m->maxHitPoints = 5;
        m->inventoryIndex = -1;
        m->isCopy = 0;
    }
    // Both records keep column 3, row 4 from DistinctRecord. Different ids leave the shared square
    // as the only clash.
    a.id = 800;
    b.id = 900;
    std::FILE* f = std::tmpfile();
    WriteInt32LE(f, 2);
    WriteMonsterRecord(f, a);
    WriteMonsterRecord(f, b);
    std::rewind(f);
    // Records are numbered from zero, so #1 is the second one, which finds the square already held
    // by the first.
    EXPECT_TRUE(EndsProgramWith([&] { RestoreLevelMonsters(f); }, "Could not restore monster #1: the square is taken twice."));
    std::fclose(f);
}

TEST_F(MonsterTest, ALevelRecordClaimingMoreMonstersThanSquaresIsRefused) {
    std::FILE* f = std::tmpfile();
    // The fixture's map has 1600 squares, so this writes 1601. No record follows the count, so the
    // message has to come from checking the count before any monster is read.
    WriteInt32LE(f, MapWidth() * MapHeight() + 1);
    std::rewind(f);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreLevelMonsters(f); },
                                "Could not restore total monster number: 1601 is out of range."));
    std::fclose(f);
}

TEST_F(MonsterTest, MonsterDataRoundTripsAndRefusesLargerCounts) {
    PlayerKillsByType[7] = 12;
    DeathsByType[415] = 3;
    WyrmNameIndex = 40;
    tuid = 77;
    Monster* pet = CreateMonster(0);
    // CreateMonster enters the pet in the speed list and the count. A follower in a slot belongs
    // to neither, so both are undone by hand before saving.
    RemoveFromSpeedList(pet);
    DecrementMonsterCount();
    // This id is above the counter set to 77, so the restored counter has to be raised to 90 + 1 =
    // 91.
    pet->id = 90;
    FollowerSlots[0] = pet;

    std::FILE* f = std::tmpfile();
    SaveMonsterData(f);
    ResetMonsterList();
    std::rewind(f);
    RestoreMonsterData(f);
    EXPECT_EQ(PlayerKillsByType[7], 12);
    EXPECT_EQ(DeathsByType[415], 3);
    EXPECT_EQ(WyrmNameIndex, 40);
    ASSERT_NE(FollowerSlots[0], nullptr);
    EXPECT_EQ(FollowerSlots[0]->id, 90);
    EXPECT_EQ(SpeedListLength(), 0);  // a waiting follower is on no list
    EXPECT_EQ(tuid, 91);              // above every id that exists
    std::fclose(f);

    std::FILE* g = std::tmpfile();
    // The record opens with the number of monster types, and one too many is refused before the
    // tables are read.
    WriteInt32LE(g, NUM_MONSTER_TYPES + 1);
    std::rewind(g);
    EXPECT_TRUE(EndsProgramWith([&] { RestoreMonsterData(g); }, "provides only 416 of 417 requested monsters."));
    EXPECT_EQ(BugReportShown, 0) << "a saved game of a later version is no bug";
    std::fclose(g);
}

// Each damaged or foreign monster-data record ends with the message of its part.
TEST_F(MonsterTest, DamagedMonsterDataEndsWithTheMessageOfItsPart) {
    Monster* pet = CreateMonster(0);
    RemoveFromSpeedList(pet);
    DecrementMonsterCount();
    FollowerSlots[0] = pet;
    std::FILE* saved = std::tmpfile();
    SaveMonsterData(saved);
    const std::vector<uint8_t> whole = BytesOf(saved);
    std::fclose(saved);
    // The layout is a type count, two tables of four-byte entries and two more four-byte values,
    // which puts the follower counter at 4 + 3328 + 8 = 3340. One monster record, a four-byte
    // inventory flag and the two-byte traveller counter follow.
    const size_t followers = 4 + 2 * 4 * NUM_MONSTER_TYPES + 4 + 4;
    const size_t flag = followers + 2 + kMonsterRecordBytes;
    const size_t travellers = flag + 4;
    // If the layout changes, this stops the test before the pokes below hit the wrong bytes.
    ASSERT_EQ(whole.size(), travellers + 2);
    // Each call works on a fresh copy, so faults do not add up. The value goes in low byte first;
    // -1 becomes FF FF.
    auto poke16 = [&](size_t at, int16_t v) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        return bytes;
    };
    std::vector<uint8_t> withInventory = whole;
    withInventory[flag] = 1;
    // The cut at 18 bytes falls inside a table entry: after the four-byte count, entries #0 to #2
    // end at byte 16, and #3 has two of its four bytes.
    const struct {
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {std::vector<uint8_t>(whole.begin(), whole.begin() + 18), "Could not restore killed monster data #3: the file ends."},
        {poke16(followers, kFollowerSlots + 1), "Could not restore special monster memory counter: 9 is out of range."},
        {poke16(followers, -1), "Could not restore special monster memory counter: -1 is out of range."},
        {withInventory, "Could not restore monster inventory flag #0: 1 is out of range."},
        {poke16(travellers, kMaxTravellers + 1), "VARN does not support 101 travellers."},
        {poke16(travellers, -2), "Could not restore traveller counter: -2 is out of range."},
    };
    for (const auto& c : cases) {
        std::FILE* file = TemporaryFileWith(c.bytes);
        EXPECT_TRUE(EndsProgramWith([&] { RestoreMonsterData(file); }, c.message));
        std::fclose(file);
        ResetFatalState();
    }
}

TEST_F(MonsterTest, CancelledAttacksAndFlagDrivenDefences) {
    const int32_t attacker = FindType([](const MonsterType& r) { return r.specialAttacks != 0; });
    ASSERT_GE(attacker, 0);
    Monster* m = Place(attacker, 5, 5);
    const uint32_t all = 0xFFFFFFFFu;
    EXPECT_NE(MonsterHasSpecialAttack(m, all), 0u);
    m->flags |= kMonsterPiercesArmour;
    EXPECT_NE(MonsterHasSpecialAttack(m, kAttackPiercesArmour), 0u);
    m->flags |= kMonsterAttacksCancelled;
    // Cancelling outranks both sources of attacks: the type's own word and the piercing flag,
    // which is still set.
    EXPECT_EQ(MonsterHasSpecialAttack(m, all), 0u);
    EXPECT_EQ(MonsterHasSpecialAttack(m, kAttackPiercesArmour), 0u);

    // A type with no defences of its own means that any bit found below comes from the monster's
    // flags.
    const int32_t plain = FindType([](const MonsterType& r) { return r.specialDefenses == 0; });
    Monster* p = Place(plain, 6, 5);
    EXPECT_EQ(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    p->flags |= kMonsterInnocent;
    EXPECT_NE(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    // The innocent flag stays set; the switch in the second flag word overrides it.
    p->flags2 |= kMonster2InnocenceOff;
    EXPECT_EQ(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    p->flags |= kMonsterSeesInvisible;
    EXPECT_NE(MonsterSpecialDefense(p, kDefenseSeesInvisible), 0u);
    EXPECT_TRUE(EndsProgram([] { MonsterSpecialDefense(nullptr, 1); }));

    p->flags |= kMonsterCountsNeutral;
    EXPECT_EQ(MonsterAlignment(p), kAlignmentNeutral);
    // The neutral flag is still set here, so lawful must win when both are present.
    p->flags |= kMonsterCountsLawful;
    EXPECT_EQ(MonsterAlignment(p), kAlignmentLawful);
}

TEST_F(MonsterTest, AHiddenMimicShowsTheSameItemSymbolOnTheSameSquare) {
    const int32_t mimic = FindType([](const MonsterType& r) { return (r.specialDefenses & kDefenseMimic) != 0; });
    ASSERT_GE(mimic, 0);
    Monster* m = Place(mimic, 7, 4);
    ASSERT_EQ(m->attitude, kAttitudeAmbushing);
    EXPECT_EQ(MonsterSymbol(m), MimicSymbolAt(7, 4));
    // Asking twice guards against a symbol drawn anew at each call, which would make the disguise
    // flicker.
    EXPECT_EQ(MimicSymbolAt(7, 4), MimicSymbolAt(7, 4));
    EXPECT_NE(MonsterSymbol(m), MonsterTypeSymbol(mimic));
    // The disguise depends on the attitude: once the mimic no longer lies in wait, its type's
    // symbol shows.
    m->attitude = kAttitudeAggravated;
    EXPECT_EQ(MonsterSymbol(m), MonsterTypeSymbol(mimic));
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(MonsterTest, ALevelWithMonstersRoundTripsThroughItsLevelRecords) {
    Monster* a = Place(0, 9, 4);
    Monster* b = Place(1, 15, 6);
    a->sleepTimer = 7;
    const int32_t idA = a->id, idB = b->id;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // The flag is raised around both the writing and the reading, and lowered again before the
    // checks.
    FileOperationInProgress = 1;
    WriteLevelRecords(f);
    std::rewind(f);
    ReadLevelRecords(f);
    FileOperationInProgress = 0;
    std::fclose(f);
    EXPECT_EQ(TileAt(9, 4), kTileRoomFloor);
    ASSERT_TRUE(MonsterAt(9, 4));
    ASSERT_TRUE(MonsterAt(15, 6));
    EXPECT_EQ(MonsterMapAt(9, 4)->id, idA);
    EXPECT_EQ(MonsterMapAt(9, 4)->sleepTimer, 7);
    EXPECT_EQ(MonsterMapAt(15, 6)->id, idB);
    // The level was not emptied between writing and reading, so a count of 2 rather than 4 shows
    // that the restored monsters replace those already there.
    EXPECT_EQ(MonsterCount(), 2);
    EXPECT_EQ(SpeedListLength(), 2);
}

}  // namespace
}  // namespace varn::test
