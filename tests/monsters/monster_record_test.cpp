// The monster record: its file form, the level's monster record and the
// monster-data record, and the bit tests that read the type's words.
#include <cstdio>
#include <cstring>
#include <functional>

#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"
#include "core/checksum_io.h"
#include "shell/save_file.h"

namespace varn::test {
namespace {

int32_t FindType(const std::function<bool(const MonsterType&)>& accept) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if (accept(MonsterTypeRow(t))) return t;
    return -1;
}

Monster DistinctRecord() {
    Monster m;
    auto* bytes = reinterpret_cast<uint8_t*>(&m);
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

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

TEST_F(MonsterTest, RecordBytesSitAtTheirOffsetsAndPaddingSurvives) {
    const Monster m = DistinctRecord();
    uint8_t bytes[kMonsterRecordBytes];
    EncodeMonsterRecord(m, bytes);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "Grimble");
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
    const int32_t idA = a->id, idB = b->id, idC = c->id;
    ASSERT_EQ(MonsterCount(), 3);

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SaveLevelMonsters(f);
    EXPECT_EQ(std::ftell(f), 4 + 3 * kMonsterRecordBytes);
    DeleteAllMonsters();
    EXPECT_EQ(MonsterCount(), 0);
    EXPECT_EQ(SpeedListLength(), 0);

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
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    RestoreLevelMonsters(f);
}

TEST_F(MonsterTest, DamagedLevelRecordsEndWithAnErrorInsteadOfBeingUsed) {
    const std::vector<std::pair<const char*, std::function<void(Monster&)>>> cases = {
        {"sound record", [](Monster&) {}},
        {"type past the table", [](Monster& m) { m.type = NUM_MONSTER_TYPES; }},
        {"negative type", [](Monster& m) { m.type = -3; }},
        {"column past the map", [](Monster& m) { m.x = MapWidth(); }},
        {"negative row", [](Monster& m) { m.y = -1; }},
        {"row past the map", [](Monster& m) { m.y = MapHeight(); }},
        {"inventory index", [](Monster& m) { m.inventoryIndex = kMaxMapSquares; }},
        {"gender", [](Monster& m) { m.gender = 7; }},
        {"disguise", [](Monster& m) { m.disguiseType = 500; }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        DeleteAllMonsters();
        const bool ended = EndsProgram([&] { RestoreDamaged(damage); });
        EXPECT_EQ(ended, std::strcmp(what, "sound record") != 0);
        ResetFatalState();
    }
}

TEST_F(MonsterTest, ALevelRecordClaimingMoreMonstersThanSquaresIsRefused) {
    std::FILE* f = std::tmpfile();
    WriteInt32LE(f, MapWidth() * MapHeight() + 1);
    std::rewind(f);
    EXPECT_TRUE(EndsProgram([&] { RestoreLevelMonsters(f); }));
    std::fclose(f);
}

TEST_F(MonsterTest, MonsterDataRoundTripsAndRefusesLargerCounts) {
    PlayerKillsByType[7] = 12;
    DeathsByType[415] = 3;
    WyrmNameIndex = 40;
    tuid = 77;
    Monster* pet = CreateMonster(0);
    RemoveFromSpeedList(pet);
    DecrementMonsterCount();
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
    WriteInt32LE(g, NUM_MONSTER_TYPES + 1);
    std::rewind(g);
    EXPECT_TRUE(EndsProgram([&] { RestoreMonsterData(g); }));
    std::fclose(g);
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
    EXPECT_EQ(MonsterHasSpecialAttack(m, all), 0u);
    EXPECT_EQ(MonsterHasSpecialAttack(m, kAttackPiercesArmour), 0u);

    const int32_t plain = FindType([](const MonsterType& r) { return r.specialDefenses == 0; });
    Monster* p = Place(plain, 6, 5);
    EXPECT_EQ(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    p->flags |= kMonsterInnocent;
    EXPECT_NE(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    p->flags2 |= kMonster2InnocenceOff;
    EXPECT_EQ(MonsterSpecialDefense(p, kDefenseInnocent), 0u);
    p->flags |= kMonsterSeesInvisible;
    EXPECT_NE(MonsterSpecialDefense(p, kDefenseSeesInvisible), 0u);
    EXPECT_TRUE(EndsProgram([] { MonsterSpecialDefense(nullptr, 1); }));

    p->flags |= kMonsterCountsNeutral;
    EXPECT_EQ(MonsterAlignment(p), kAlignmentNeutral);
    p->flags |= kMonsterCountsLawful;
    EXPECT_EQ(MonsterAlignment(p), kAlignmentLawful);
}

TEST_F(MonsterTest, AHiddenMimicShowsTheSameItemSymbolOnTheSameSquare) {
    const int32_t mimic = FindType([](const MonsterType& r) { return (r.specialDefenses & kDefenseMimic) != 0; });
    ASSERT_GE(mimic, 0);
    Monster* m = Place(mimic, 7, 4);
    ASSERT_EQ(m->attitude, kAttitudeAmbushing);
    EXPECT_EQ(MonsterSymbol(m), MimicSymbolAt(7, 4));
    EXPECT_EQ(MimicSymbolAt(7, 4), MimicSymbolAt(7, 4));
    EXPECT_NE(MonsterSymbol(m), MonsterTypeSymbol(mimic));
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
    EXPECT_EQ(MonsterCount(), 2);
    EXPECT_EQ(SpeedListLength(), 2);
}

}  // namespace
}  // namespace varn::test
