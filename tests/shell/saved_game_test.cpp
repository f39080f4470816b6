// Saved games: a game played on three levels goes into its saved game and
// comes back exactly as it was; the bytes of a small saved game; damaged,
// foreign and other releases' saved games end with their message and are
// never lost; the menu of saved games; the names of the files; a failed save
// keeps the previous one; SAV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/config.h"
#include "core/core_services.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/file_names.h"
#include "core/record_codec.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_map_file.h"
#include "dungeon/rooms.h"
#include "dungeon/level_table.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/combat_values.h"
#include "player/corruptions.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/value_lines.h"
#include "player/weapon_skills.h"
#include "shell/character_logs.h"
#include "shell/command_loop.h"
#include "shell/process_control.h"
#include "shell/save_file.h"
#include "shell/stairs.h"
#include "shell/startup.h"
#include "shell/stairs_fixture.h"
#include "support/byte_file.h"
#include "support/message_log.h"
#include "support/small_disk.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"
#include "support/world_invariants.h"
#include "dungeon/hives.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// Whether the tests that flip the bytes of a file flip every one of them
// (VARN_FLIP_EVERY_BYTE=1), or a spread of them, as CTest does.
bool FlipEveryByte() {
    const char* every = std::getenv("VARN_FLIP_EVERY_BYTE");
    return every != nullptr && std::strcmp(every, "1") == 0;
}

// Every record of the world as its component writes it, and what a player
// would look at: the records catch a field that a restore loses, the facts a
// part of the world that no record holds.
struct WorldPicture {
    std::vector<Bytes> records;          // records 1 to 12
    std::map<std::string, Bytes> levels;  // each saved level's four records
    std::string facts;

};

// Where two byte strings first differ, for the failure message.
std::string FirstDifference(const Bytes& a, const Bytes& b) {
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::string more;
    for (size_t k = at; k < std::min(a.size(), b.size()) && k < at + 40; ++k) more += FormatString(" %d/%d", a[k], b[k]);
    return FormatString("%zu against %zu bytes, first difference at byte %zu", a.size(), b.size(), at) + more;
}

void ExpectSamePicture(const WorldPicture& after, const WorldPicture& before) {
    EXPECT_EQ(after.facts, before.facts);
    ASSERT_EQ(after.records.size(), before.records.size());
    size_t count = 0;
    const GameRecordPart* parts = GameRecordParts(count);
    for (size_t k = 0; k < before.records.size(); ++k)
        EXPECT_EQ(FirstDifference(after.records[k], before.records[k]), "") << "record " << k + 1 << ", " << parts[k].name;
    ASSERT_EQ(after.levels.size(), before.levels.size());
    for (const auto& [name, bytes] : before.levels)
        EXPECT_EQ(FirstDifference(after.levels.at(name), bytes), "") << name;
}

Bytes BytesOfPart(void (*save)(RecordStream&)) {
    std::FILE* file = std::tmpfile();
    RecordStream out{file};
    save(out);
    EXPECT_TRUE(RecordsOk(out));
    Bytes bytes = test::BytesOf(file);
    std::fclose(file);
    return bytes;
}

std::string Facts() {
    std::string facts = FormatString("hero %s at (%d, %d) on %d/%d, turn %d, clock %d:%d:%d day %d year %d\n",
                                     Player.PlayerName, Player.pcx, Player.pcy, Player.mdl, Player.sdl,
                                     Player.pcmov, Player.GameClock[2], Player.GameClock[1], Player.GameClock[0],
                                     Player.GameClock[3], Player.GameClock[4]);
    for (int slot = 0; slot < kBodyPartCount; ++slot)
        if (const Item* item = ItemAtBodyPart(slot)) facts += FormatString("slot %d: %s\n", slot, DescribeItem(item));
    for (int32_t n = 0; n < CountBackpackItems(); ++n) facts += FormatString("pack: %s\n", DescribeItem(BackpackItem(n)));
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            for (ItemListNode* node = ItemsAt(x, y); node != nullptr && node->next != nullptr; node = node->next)
                facts += FormatString("floor (%d, %d): %s\n", x, y, DescribeItem(node->next->item));
            if (const Monster* m = MonsterMapAt(x, y))
                facts += FormatString("monster %d of type %d at (%d, %d), %d hp\n", m->id, m->type, x, y, m->hitPoints);
        }
    for (int s = 0; s < kSkillCount; ++s)
        if (SkillValue(s) > 0) facts += FormatString("skill %d: %d\n", s, SkillValue(s));
    for (int s = 0; s < kWeaponSkillCount; ++s) {
        const WeaponSkillState& w = WeaponSkills[s];
        facts += FormatString("weapon skill %d: %d, %d marks, thresholds", s, w.level, w.marks);
        for (int32_t t : w.thresholds) facts += FormatString(" %d", t);
        facts += "\n";
    }
    facts += FormatString("%d item types identified, next monster id %d\n", CountIdentifiedTypes(), tuid);
    facts += FormatString("corruption %d, set %x, order", Player.pcs, static_cast<unsigned>(Player.pcp));
    for (int32_t k : CorruptionGainOrder) facts += FormatString(" %d", k);
    facts += "\n";
    return facts;
}

WorldPicture PictureOfTheWorld() {
    WorldPicture picture;
    size_t count = 0;
    const GameRecordPart* parts = GameRecordParts(count);
    for (size_t k = 0; k + 1 < count; ++k) picture.records.push_back(BytesOfPart(parts[k].save));
    // Every item read back from a file draws a number from the counter of
    // item ids before it takes its own saved one, so the counter only ever
    // grows; it is left out here and checked on its own.
    std::fill_n(picture.records[4].begin(), 4, 0);
    for (int level = 1; level < kDungeonLevels; ++level)
        for (int branch = 0; branch < kDungeonBranches; ++branch) {
            if (!LevelGoesIntoSavedGame(level, branch)) continue;
            const std::string name = TemporaryLevelFileName(level, branch);
            if (level == Player.mdl && branch == Player.sdl) {
                picture.levels[name] = BytesOfPart(WriteLevelRecords);
            } else {
                const std::string text = test::ReadWholeFile(DirectoryPath(TemporaryDirectory) + ("/" + name));
                picture.levels[name] = Bytes(text.begin(), text.end());
            }
        }
    picture.facts = Facts();
    return picture;
}

// A standalone CRC-32 (reflected, polynomial 0xEDB88320), bit by bit.
uint32_t Crc32Of(const uint8_t* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t k = 0; k < length; ++k) {
        crc ^= data[k];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

uint32_t WordAt(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

class SavedGameTest : public test::StairsWorldTest {
protected:
    void SetUp() override {
        SetUpStairsWorld(0);
        ResetStartupState();
        ResetSystemState();
        UseTestDirectories();
        ResetFlags();
    }
    // The level, save and data directories in the test's own, and a start-up
    // that is done: what a wiped world keeps.
    void UseTestDirectories() {
        UseTemporaryDataDirectory();
        savedg_ = tempDir_ + "/savedg";
        fs::create_directory(savedg_);
        SetDirectoryPath(SaveDirectory, savedg_.c_str());
        fs::create_directory(tempDir_ + "/data");
        SetDirectoryPath(DataDirectory, (tempDir_ + "/data").c_str());
        StartupIncomplete = 0;
    }
    void TearDown() override {
        ResetFlags();
        ResetStartupState();
        ResetSystemState();
        StairsWorldTest::TearDown();
    }
    static void ResetFlags() {
        SaveInProgress = 0;
        FileOperationInProgress = 0;
        ChecksumFailedOnLoad = 0;
        ResetChecksumState();
    }

    // A dwarven fighter as creation leaves him, with his kit and skills.
    static void MakeHero(const char* name) {
        Player.pcr = kDwarf;
        Player.pcc = kFighter;
        Player.PlayerGender = kMale;
        Player.pcl = 1;
        Player.HitPointDivisor = 1;
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
        InitializePlayerState();
        SetPlayerName(name);
        InitializeDungeon();
        GiveStartingKit();
        GiveStartingWeaponSkills();
        AdjustWeaponSkillThresholds();
        InitializeSkills();
        Player.PlayerHitPoints = 30;
        Player.MaxHitPointsBonus = 30;
        Player.pcst = 1000;
    }

    // The hero walks down from level 1 to level 3 of the main dungeon: each
    // level built as it is entered, with its monsters, something left on its
    // floor, and the levels behind him in their files. On level 3 he learns
    // and trains.
    void PlayOnThreeLevels() {
        QueueKeys(std::string(200, ' '));  // the (more) prompts of the way
        MakeHero("Saver");
        EnterBuilt(1, kBranchMain);
        PopulateLevel(CurrentDepth());
        StandOnFeature(kFeatureStairsDown);
        PlaceItemAt(Player.pcx, Player.pcy, CreateItem(kItemTravelRation));
        ChangeLevel(2, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0);
        ASSERT_EQ(Player.mdl, 2);
        PlaceItemAt(Player.pcx, Player.pcy, CreateItemKnown(kItemPotionOfHealing, 1, 1, kStatusBlessed));
        StandOnFeature(kFeatureStairsDown);
        ChangeLevel(3, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0);
        ASSERT_EQ(Player.mdl, 3);
        // An unknown potion in the pack, a known kind on the floor.
        AddItemToBackpack(CreateItem(kItemPotionOfPoison));
        IdentifyType(kItemScrollOfIdentify);
        PlaceItemAt(Player.pcx, Player.pcy, CreateItem(kItemScrollOfIdentify));
        LearnSkill(kSkillAlertness, 37);
        RaiseWeaponSkill(3, 4);
        WeaponSkills[5].marks = 17;
        // A shuffled corruption order with two corruptions gained from it.
        InitializeChaosPowers();
        Player.pcs = 2500;
        Player.pcp = (1 << CorruptionGainOrder[0]) | (1 << CorruptionGainOrder[1]);
        Player.pcmov = 1234;
        Player.GameClock[0] = 12;
        Player.GameClock[3] = 77;
        ClearKeyQueue();
    }

    // Nothing of the game is left in memory or in the level files.
    void WipeTheWorld() {
        test::ResetGameWorld();
        UseTestDirectories();
        ClearLevel();
        for (const auto& entry : fs::directory_iterator(tempDir_ + "/tmpdat")) fs::remove(entry.path());
        ResetFlags();
    }

    std::string SaveFile(const char* name) const { return savedg_ + "/" + name; }
    Bytes SavedBytes(const char* name) const {
        const std::string text = test::ReadWholeFile(SaveFile(name));
        return Bytes(text.begin(), text.end());
    }
    void PutSavedBytes(const char* name, const Bytes& bytes) const {
        test::WriteWholeFile(SaveFile(name), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::string> LevelFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tempDir_ + "/tmpdat")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Where each of the records 1 to 13 starts in a saved game, and where its
    // trailer does: the records read back one by one.
    std::vector<size_t> RecordStarts(const Bytes& bytes) {
        std::vector<size_t> starts;
        std::FILE* file = test::TemporaryFileWith(bytes);
        RecordStream in{file, RecordSource::SavedGame};
        size_t count = 0;
        const GameRecordPart* parts = GameRecordParts(count);
        for (size_t k = 0; k < count; ++k) {
            starts.push_back(static_cast<size_t>(std::ftell(file)));
            parts[k].restore(in);
            char error[512];
            FormatRecordError(in, error, sizeof error);
            EXPECT_TRUE(RecordsOk(in)) << parts[k].name << ": " << error;
        }
        starts.push_back(static_cast<size_t>(std::ftell(file)));
        std::fclose(file);
        return starts;
    }

    std::string savedg_;
};

// ---- The round trip ----

TEST_F(SavedGameTest, AGamePlayedOnThreeLevelsComesBackAsItWasLeft) {
    ASSERT_NO_FATAL_FAILURE(PlayOnThreeLevels());
    ASSERT_TRUE(test::WorldInvariantFaults().empty());
    const WorldPicture before = PictureOfTheWorld();
    ASSERT_EQ(before.levels.size(), 3u);
    ASSERT_NE(before.facts.find("monster"), std::string::npos) << "the levels have monsters";

    SaveGame();
    EXPECT_TRUE(LastSaveSucceeded());
    EXPECT_EQ(SaveInProgress, 0);
    EXPECT_EQ(FileOperationInProgress, 0);
    EXPECT_EQ(Player.SaveCount, 1);
    // The world in memory is as it was once the save is done.
    --Player.SaveCount;
    ExpectSamePicture(PictureOfTheWorld(), before);
    ++Player.SaveCount;
    const Bytes saved = SavedBytes("Saver.svg");
    EXPECT_FALSE(fs::exists(SaveFile("Saver.svg.tmp")));

    WipeTheWorld();
    SetPlayerName("Saver");
    LoadGame();
    EXPECT_EQ(ChecksumFailedOnLoad, 0);
    EXPECT_EQ(Player.GameStatusFlags, 0);
    EXPECT_EQ(FileOperationInProgress, 0);
    EXPECT_FALSE(fs::exists(SaveFile("Saver.svg"))) << "a loaded game leaves no saved game";
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl01_0", "vntl02_0", "vntl03_0"}));
    EXPECT_TRUE(test::WorldInvariantFaults().empty());
    EXPECT_EQ(Player.SaveCount, 1);
    --Player.SaveCount;
    ExpectSamePicture(PictureOfTheWorld(), before);

    // Saved again, the file is the same to the last byte but for the item id
    // counter and so the trailer.
    SaveGame();
    Bytes again = SavedBytes("Saver.svg");
    ASSERT_EQ(again.size(), saved.size());
    Bytes first = saved;
    const size_t knowledge = RecordStarts(first)[4];
    EXPECT_GT(WordAt(again, knowledge), WordAt(first, knowledge)) << "item ids are never given twice";
    for (Bytes* b : {&first, &again}) {
        std::fill_n(b->begin() + static_cast<long>(knowledge), 4, 0);
        b->resize(b->size() - 20);
    }
    EXPECT_EQ(FirstDifference(again, first), "");
}

// ---- The bytes of a small saved game ----

class SmallSavedGameTest : public SavedGameTest {
protected:
    // A hero on a small room of level 1, with a torch and a ration.
    void MakeSmallGame() {
        Player.pcr = kHuman;
        Player.pcc = kFighter;
        Player.pcl = 1;
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
        InitializePlayerState();
        SetPlayerName("Bo");
        InitializeDungeon();
        Player.mdl = 1;
        Player.sdl = kBranchMain;
        Player.LevelVisited[1][kBranchMain] = 1;
        test::LayFixture({"######", "#....#", "#....#", "######"});
        Player.pcx = 2;
        Player.pcy = 1;
        test::HoldLitTorch(true);
        PlaceItemAt(3, 2, CreateItem(kItemTravelRation));
    }
};

TEST_F(SmallSavedGameTest, TheFileHoldsItsRecordsInOrderAndItsTrailer) {
    MakeSmallGame();
    SaveGame();
    const Bytes bytes = SavedBytes("Bo.svg");
    const std::vector<size_t> starts = RecordStarts(bytes);
    ASSERT_EQ(starts.size(), 14u);
    EXPECT_EQ(starts.back() + 20, bytes.size()) << "the trailer closes the file";
    // The size of every record of this game. A size that changes is a format
    // that changed: saved games written before no longer load.
    const size_t sizes[13] = {
        4,                    // the release
        kPlayerRecordBytes,   // the player record
        12,                   // the screen
        15 * 4 + 152 + 4,     // 15 slot flags, the torch, an empty backpack
        8 + 691 * 20 + 4,     // id counter, 691 kinds of 12 bytes, statistics and masks, artifacts
        4 + 47 * 16, 4 + 41 * 20,  // 47 spells; 41 skill slots
        4 + 416 * 8 + 3 * 4,  // kills and deaths of 416 kinds, wyrm names, ids, no followers nor travellers
        4, 4 + 20 * 4, 4,     // no monster memory; the corruption order; no prayer counters
        4 + 19 * 18 * 4,      // 19 weapon skills
        308,                  // level 1: its map, the ration on the floor, no monsters
    };
    for (size_t k = 0; k < 13; ++k) EXPECT_EQ(starts[k + 1] - starts[k], sizes[k]) << "record " << k + 1;

    // 1 the release; 2 the player record, his name first.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 9, 9, 16}));
    EXPECT_EQ(starts[1], 4u);
    EXPECT_EQ(starts[2] - starts[1], static_cast<size_t>(kPlayerRecordBytes));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4]), 3), std::string("Bo\0", 3));
    // 3 the screen: height, width, highlight mode.
    EXPECT_EQ(starts[3] - starts[2], 12u);
    EXPECT_EQ(WordAt(bytes, starts[2]), 25u);
    EXPECT_EQ(WordAt(bytes, starts[2] + 4), 80u);
    EXPECT_EQ(WordAt(bytes, starts[2] + 8), 0u);
    // 9 and 11 hold nothing of their own yet: a count of 0 each.
    for (int record : {9, 11}) EXPECT_EQ(WordAt(bytes, starts[record - 1]), 0u) << record;
    // The counts of 6, 7, 10 and 12: 47 spells, 41 skill slots, 20 corruptions,
    // 19 weapon skills; the corruption order is the one of this game.
    EXPECT_EQ(WordAt(bytes, starts[5]), 47u);
    EXPECT_EQ(WordAt(bytes, starts[6]), 41u);
    EXPECT_EQ(WordAt(bytes, starts[9]), 20u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(WordAt(bytes, starts[9] + 4 + 4 * k), static_cast<uint32_t>(CorruptionGainOrder[k])) << k;
    EXPECT_EQ(WordAt(bytes, starts[11]), 19u);
    // The trailer: four words from the checksum of everything before it, then the checksum.
    const uint32_t crc = Crc32Of(bytes.data(), starts.back());
    int32_t words[4];
    DeriveTrailerWords(crc, words);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WordAt(bytes, starts.back() + 4 * k), static_cast<uint32_t>(words[k])) << k;
    EXPECT_EQ(WordAt(bytes, starts.back() + 16), crc);
}

// The living level comes back as it was: the weather and the rain on the
// hero, the hive and its population, the atmosphere and event of a room and
// whether it was entered, and where an encounter left the overland map.
TEST_F(SmallSavedGameTest, TheLivingLevelComesBackAsItWasLeft) {
    MakeSmallGame();
    Player.WeatherValue = -37;
    Player.WeatherCountdown = 5000;
    Player.RainExposure = 777;
    LevelRecord& level = CurrentLevelRecord();
    level.hthere = 1;
    level.ht = kHiveBees;
    level.hx = 4;
    level.hy = 2;
    level.hp = 4321;
    level.ha = 1;
    Room* room = CreateRoom(0, 0, 5, 3);
    room->permanent_feature = kRoomFeatureStrongWind;
    room->one_shot_type = 7;
    SetRoomFlags(room, kRoomEntered);
    Player.EncounterArea = kTileHills;
    Player.OverlandReturnX = 31;
    Player.OverlandReturnY = 9;
    SaveGame();
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(Player.WeatherValue, -37);
    EXPECT_EQ(Player.WeatherCountdown, 5000);
    EXPECT_EQ(Player.RainExposure, 777);
    const LevelRecord& back = CurrentLevelRecord();
    EXPECT_EQ(back.hthere, 1);
    EXPECT_EQ(back.ht, kHiveBees);
    EXPECT_EQ(back.hx, 4);
    EXPECT_EQ(back.hy, 2);
    EXPECT_EQ(back.hp, 4321);
    EXPECT_EQ(back.ha, 1);
    const Room* r = RoomAt(2, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->permanent_feature, kRoomFeatureStrongWind);
    EXPECT_EQ(r->one_shot_type, 7);
    EXPECT_TRUE(HasRoomFlag(r, kRoomEntered));
    EXPECT_EQ(Player.EncounterArea, kTileHills);
    EXPECT_EQ(Player.OverlandReturnX, 31);
    EXPECT_EQ(Player.OverlandReturnY, 9);
}

// ---- Damaged, foreign and other releases' saved games ----

TEST_F(SmallSavedGameTest, ACutSavedGameEndsWithItsMessageAndStaysOnDisk) {
    MakeSmallGame();
    SaveGame();
    const Bytes good = SavedBytes("Bo.svg");
    std::vector<size_t> cuts = RecordStarts(good);
    cuts.push_back(good.size() - 1);  // inside the trailer
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const Bytes cutBytes(good.begin(), good.begin() + static_cast<long>(cut));
        PutSavedBytes("Bo.svg", cutBytes);
        WipeTheWorld();
        SetPlayerName("Bo");
        EXPECT_TRUE(test::EndsProgramWith([] { LoadGame(); }, "'Bo.svg' cannot be loaded and stays as it is [LA]."));
        EXPECT_EQ(SavedBytes("Bo.svg"), cutBytes);
    }
}

// A flipped byte in any record: the load ends with the message of what is
// damaged and the file stays, or, where the value is still one the game can
// hold, the game is loaded and marked by its checksum. A flipped trailer
// always marks it.
TEST_F(SmallSavedGameTest, AFlippedByteInAnyRecordEndsTheLoadOrMarksTheGame) {
    MakeSmallGame();
    SaveGame();
    const Bytes good = SavedBytes("Bo.svg");
    const std::vector<size_t> starts = RecordStarts(good);
    size_t count = 0;
    const GameRecordPart* parts = GameRecordParts(count);
    for (size_t k = 0; k <= count; ++k) {
        const size_t end = k < count ? starts[k + 1] : good.size();
        const size_t at = (starts[k] + end) / 2;
        SCOPED_TRACE(FormatString("byte %zu in %s", at, k < count ? parts[k].name : "the trailer"));
        Bytes damaged = good;
        damaged[at] ^= 0xFF;
        PutSavedBytes("Bo.svg", damaged);
        WipeTheWorld();
        SetPlayerName("Bo");
        const auto exit = test::ExitOf([] { LoadGame(); });
        if (exit) {
            EXPECT_FALSE(exit->message.empty());
            EXPECT_EQ(SavedBytes("Bo.svg"), damaged) << exit->message;
        } else {
            EXPECT_EQ(ChecksumFailedOnLoad, 1);
            EXPECT_EQ(Player.GameStatusFlags & 1, 1);
            EXPECT_FALSE(fs::exists(SaveFile("Bo.svg")));
        }
        if (k == count) {
            EXPECT_FALSE(exit.has_value()) << "a damaged trailer only marks the game";
        }
    }
}

// Every byte of a saved game flipped once: the load ends with the game's own
// message for a damaged file (the set-up abort, no bug report) and the file
// stays, or the game loads and plays on. Under the sanitizers no value read
// back leads the rules out of bounds: the values of the hero and of every
// item are worked out, the full log written, an item made and a few turns
// played. CTest flips a spread of the bytes, a step of 31 that meets every
// place of the records repeated one after another (kinds, items, skills,
// kills); VARN_FLIP_EVERY_BYTE=1 flips every byte.
TEST_F(SmallSavedGameTest, AFlippedByteAnywhereEndsTheLoadWithItsMessageOrPlaysOn) {
    MakeSmallGame();
    AddItemToBackpack(CreateItem(kItemDagger));
    Player.pcl = 7;  // past the levels where the class rules begin
    Player.pcc = kFighter;
    Monster* kobold = CreateMonster(1);
    PutMonsterAt(4, 2, &kobold);
    SaveGame();
    const Bytes good = SavedBytes("Bo.svg");
    std::string console;
    std::FILE* enter = std::tmpfile();
    const size_t step = FlipEveryByte() ? 1 : 31;
    int loaded = 0;
    int refused = 0;
    for (size_t at = 0; at < good.size(); at += step) {
        SCOPED_TRACE("byte " + std::to_string(at));
        Bytes damaged = good;
        damaged[at] ^= 0xFF;
        PutSavedBytes("Bo.svg", damaged);
        WipeTheWorld();
        SetConsoleOutput(&console);
        SetConsoleInput(enter);
        SetPlayerName("Bo");
        console.clear();
        const std::optional<ProgramExit> exit = test::ExitOf([] { LoadGame(); });
        if (exit) {
            ++refused;
            EXPECT_NE(console.find("VARN stopped because of a problem with its set-up or its files."), std::string::npos)
                << exit->message;
            ASSERT_EQ(SavedBytes("Bo.svg"), damaged) << exit->message;
            continue;
        }
        ++loaded;
        QueueKeys(std::string(40, ' '));
        const std::optional<ProgramExit> play = test::ExitOf([] {
            std::string right, left, kick, missiles;
            DescribeMeleeValues(right, left);
            FormatKickValues(kick);
            DescribeMissileValues(missiles, 1);
            (void)PlayerDefenceValue();
            (void)PlayerProtectionValue();
            (void)CarriedWeight();
            for (int slot = 0; slot < kBodyPartCount; ++slot)
                if (const Item* item = ItemAtBodyPart(slot)) (void)ItemValue(item);
            for (int32_t n = 0; n < CountBackpackItems(); ++n) (void)ItemValue(BackpackItem(n));
            (void)Facts();
            BuildFullLog();
            ClearLog(0);
            DeleteItem(CreateRandomItem());
            RedrawGameView();
            for (int turn = 0; turn < 2 && Player.GameEndCode == kGameGoesOn; ++turn) DispatchCommand(CMD_SEA);
        });
        ClearKeyQueue();
        ASSERT_FALSE(play.has_value()) << play->message;
    }
    SetConsoleOutput(nullptr);
    SetConsoleInput(nullptr);
    std::fclose(enter);
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(SmallSavedGameTest, AnAlteredChecksumMarksTheGameForGood) {
    MakeSmallGame();
    SaveGame();
    Bytes bytes = SavedBytes("Bo.svg");
    bytes[bytes.size() - 1] ^= 0x01;  // the checksum word
    PutSavedBytes("Bo.svg", bytes);
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(ChecksumFailedOnLoad, 1);
    EXPECT_EQ(Player.GameStatusFlags, 1);
    EXPECT_EQ(Player.mdl, 1) << "the game is there all the same";

    // Saved again, the trailer is five zero words; loaded, the game is marked again.
    SaveGame();
    bytes = SavedBytes("Bo.svg");
    EXPECT_EQ(Bytes(bytes.end() - 20, bytes.end()), Bytes(20, 0));
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(ChecksumFailedOnLoad, 1);
    EXPECT_EQ(Player.GameStatusFlags, 1);
}

// Files that are no saved game of this release, each with its message.
TEST_F(SmallSavedGameTest, ForeignFilesAndOtherReleasesEndWithTheirMessage) {
    MakeSmallGame();
    SaveGame();
    const Bytes good = SavedBytes("Bo.svg");
    Bytes release = good;
    release[3] = 17;
    Bytes nameless = good;
    std::fill_n(nameless.begin() + 4, sizeof Player.PlayerName, 'A');  // a name without its end
    Bytes lost = good;  // the hero on a level the saved game does not hold
    lost[4 + offsetof(PlayerRecord, mdl)] = 7;
    Bytes outside = good;  // the hero beyond the edge of his level
    outside[4 + offsetof(PlayerRecord, pcx)] = 120;
    // The torch in his hand, the only item he has, with a defence that
    // doubled passes 2^31; the dagger kind as rare as an int can say.
    const std::vector<size_t> starts = RecordStarts(good);
    const auto withWord = [&good](size_t at, uint32_t value) {
        Bytes bytes = good;
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
        return bytes;
    };
    const Bytes defence = withWord(starts[3] + 4 * (kSlotRightHand + 1) + offsetof(Item, dv_mod), 1073741825);
    const Bytes rarity = withWord(starts[4] + 8 + 8, INT32_MAX);
    const std::string text = "not a saved game at all\n";
    const struct {
        const char* what;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"another release", release,
         "Required save file version for this game: \"0.9.9 Gamma 16\"\nActual save file version: 0.9.9 Gamma 17"},
        {"an empty file", {}, "Could not restore version data: the file ends"},
        {"a text", Bytes(text.begin(), text.end()), "Actual save file version: 110.111.116 Gamma 32"},
        {"a name without its end", nameless, "The player data of the saved game is damaged: PlayerName"},
        {"a hero on no saved level", lost, "the hero's own level is not among its levels"},
        {"a hero outside his level", outside, "The hero stands outside his level."},
        {"an item's defence beyond its range", defence,
         "The item #" + std::to_string(kSlotRightHand) +
             " of the saved game is damaged: dv_mod is out of range (1073741825)."},
        {"a kind's rarity beyond its range", rarity,
         "The item identifier #0 of the saved game is damaged: rarity is out of range (2147483647)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutSavedBytes("Bo.svg", c.bytes);
        WipeTheWorld();
        SetPlayerName("Bo");
        EXPECT_TRUE(test::EndsProgramWith([] { LoadGame(); }, c.message));
        EXPECT_EQ(SavedBytes("Bo.svg"), c.bytes);
    }
    // Names of items and monsters that run on past their field (a marked name
    // in the file loses its end) are cut to it; the checksum marks the game.
    const struct {
        const char* what;
        void (*name)();
        size_t field;
        const char* (*read)();
    } unterminated[] = {
        {"an item's name without its end",
         [] { FormatInto(ItemAtBodyPart(kSlotRightHand)->cname, kItemNameBytes, "%s", "Zqxjv"); }, kItemNameBytes,
         []() -> const char* { return ItemAtBodyPart(kSlotRightHand)->cname; }},
        {"a monster's name without its end",
         [] {
             Monster* m = CreateMonster(1);
             FormatInto(m->personalName, kMonsterNameBytes, "%s", "Zqxjv");
             PutMonsterAt(4, 2, &m);
         },
         kMonsterNameBytes, []() -> const char* { return MonsterMapAt(4, 2)->personalName; }},
    };
    for (const auto& c : unterminated) {
        SCOPED_TRACE(c.what);
        WipeTheWorld();
        MakeSmallGame();
        c.name();
        SaveGame();
        Bytes bytes = SavedBytes("Bo.svg");
        const std::string marker = "Zqxjv";
        const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
        ASSERT_NE(at, bytes.end());
        std::fill_n(at, c.field, 'A');
        PutSavedBytes("Bo.svg", bytes);
        WipeTheWorld();
        SetPlayerName("Bo");
        LoadGame();
        EXPECT_EQ(ChecksumFailedOnLoad, 1);
        EXPECT_EQ(std::string(c.read()), std::string(c.field - 1, 'A'));
    }
    // A folder of the saved game's name is no saved game either.
    fs::remove(SaveFile("Bo.svg"));
    fs::create_directory(SaveFile("Bo.svg"));
    WipeTheWorld();
    SetPlayerName("Bo");
    EXPECT_TRUE(test::EndsProgramWith([] { LoadGame(); }, "[LA]"));
    EXPECT_TRUE(fs::is_directory(SaveFile("Bo.svg")));
}

// An encounter area is built anew whenever it is entered and never counts as
// visited: it goes into the saved game only while the hero stands on it.
TEST_F(SmallSavedGameTest, ALevelBuiltOnEveryVisitIsSavedOnlyWhileTheHeroIsOnIt) {
    MakeSmallGame();
    Player.LevelVisited[1][kBranchMain] = 0;
    Player.LevelTable[1][kBranchMain].linfo = kLevelTypeEncounterArea;
    Player.EncounterArea = kTileForest;
    EXPECT_TRUE(LevelGoesIntoSavedGame(1, kBranchMain));
    Player.mdl = 2;
    EXPECT_FALSE(LevelGoesIntoSavedGame(1, kBranchMain));
    Player.mdl = 1;
    const std::string map = test::DumpTiles();
    SaveGame();
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(test::DumpTiles(), map);
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl01_0"}));
}

// ---- A save on a failing disk ----

// A file that cannot be created or written: the save command says why, naming
// the file and the system's reason, and takes no time; the saved game and the
// level file on disk stay as they were, and so does the game, which goes on.
// Once the disk has room again the save is made and loads.
TEST_F(SmallSavedGameTest, ASaveTheDiskCannotTakeLeavesEverythingAsItWasAndTheGameGoesOn) {
    MakeSmallGame();
    SaveGame();
    ASSERT_TRUE(LastSaveSucceeded());
    const Bytes previous = SavedBytes("Bo.svg");
    const std::string levelFile = tempDir_ + "/tmpdat/vntl01_0";
    const std::string full = test::SmallDisk::Reason();
    const std::string taken = std::strerror(EEXIST);
    const struct {
        const char* what;
        rlim_t room;           // the bytes a file may grow to; 0 leaves the disk as it is
        const char* inTheWay;  // a folder where the new file is made
        std::string message;
    } cases[] = {
        {"a disk too full for the saved game", 2000, nullptr,
         "The game cannot be saved: 'Bo.svg' cannot be written (" + full + ")."},
        {"a disk too full for the level file", 100, nullptr,
         "The game cannot be saved. The level file 'vntl01_0' cannot be written (" + full + ")."},
        {"no new saved game can be made", 0, "savedg/Bo.svg.tmp",
         "The game cannot be saved: 'Bo.svg' cannot be created (" + taken + ")."},
        {"no new level file can be made", 0, "tmpdat/vntl01_0.tmp",
         "The game cannot be saved. The level file 'vntl01_0' cannot be created (" + taken + ")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldPicture before = PictureOfTheWorld();
        const std::string level = test::ReadWholeFile(levelFile);
        test::ForgetMessages();
        QueueKeys("y");
        if (c.inTheWay != nullptr) {
            fs::remove(tempDir_ + "/" + c.inTheWay);  // a spare of the level file
            fs::create_directory(tempDir_ + "/" + c.inTheWay);
        }
        {
            std::optional<test::SmallDisk> disk;
            if (c.room > 0) disk.emplace(c.room);
            DispatchCommand(CMD_SAV);
        }
        if (c.inTheWay != nullptr) fs::remove(tempDir_ + "/" + c.inTheWay);
        EXPECT_FALSE(LastSaveSucceeded());
        EXPECT_EQ(Player.GameEndCode, kGameGoesOn);
        EXPECT_EQ(Player.ActionTookTime, 0);
        const std::string said = test::SaidSoFar();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(SavedBytes("Bo.svg"), previous);
        EXPECT_FALSE(fs::exists(SaveFile("Bo.svg.tmp")));
        EXPECT_EQ(test::ReadWholeFile(levelFile), level);
        EXPECT_EQ(SaveInProgress, 0);
        EXPECT_EQ(FileOperationInProgress, 0);
        EXPECT_TRUE(test::WorldInvariantFaults().empty());
        ExpectSamePicture(PictureOfTheWorld(), before);
    }

    QueueKeys("y");
    DispatchCommand(CMD_SAV);
    EXPECT_EQ(Player.GameEndCode, kGameEndSaved);
    const WorldPicture saved = PictureOfTheWorld();
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(PictureOfTheWorld().facts, saved.facts);
}

// A level whose file cannot be read when the game is saved is left out of it,
// to be built anew when the hero comes to it; the save is made all the same,
// and the player is told.
TEST_F(SmallSavedGameTest, ALevelFileThatCannotBeReadIsLeftOutOfTheSave) {
    MakeSmallGame();
    Player.LevelVisited[2][kBranchMain] = 1;  // its file is gone
    Player.LevelVisited[3][kBranchMain] = 1;
    test::WriteWholeFile(tempDir_ + "/tmpdat/vntl03_0", "xx");
    test::ForgetMessages();
    QueueKeys("y" + std::string(10, ' '));  // the question, the (more) prompts of the message
    DispatchCommand(CMD_SAV);
    EXPECT_TRUE(LastSaveSucceeded());
    EXPECT_EQ(Player.GameEndCode, kGameEndSaved);
    const std::string said = test::SaidSoFar();
    for (const char* told :
         {"Couldn't open temporary level file 'vntl02_0' [TLL]. The level file 'vntl02_0' is left out of the saved "
          "game, and the level is built anew when you come to it.",
          "Could not restore map header: the file ends in width. The level file 'vntl03_0' is left out of the saved "
          "game, and the level is built anew when you come to it."})
        EXPECT_NE(said.find(told), std::string::npos) << said;
    EXPECT_EQ(Player.LevelVisited[2][kBranchMain], 0);
    EXPECT_EQ(Player.LevelVisited[3][kBranchMain], 0);
    WipeTheWorld();
    SetPlayerName("Bo");
    LoadGame();
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl01_0"}));
    EXPECT_EQ(Player.LevelVisited[2][kBranchMain], 0);
}

// Loading onto a full disk: the levels cannot be filed, the load ends with
// the file and the reason, and the saved game stays as it is. The program
// lock goes on this way out as on every other.
TEST_F(SmallSavedGameTest, ALoadOntoAFullDiskEndsWithTheReasonAndKeepsTheSavedGame) {
    MakeSmallGame();
    SaveGame();
    const Bytes saved = SavedBytes("Bo.svg");
    WipeTheWorld();
    SetPlayerName("Bo");
    InitializeProcessControl();
    ASSERT_TRUE(fs::exists(tempDir_ + "/data/varn.prc"));
    std::optional<ProgramExit> exit;
    {
        test::SmallDisk disk(100);
        exit = test::ExitOf([] { LoadGame(); });
    }
    ASSERT_TRUE(exit.has_value());
    EXPECT_NE(exit->message.find("The level file 'vntl01_0' cannot be written (" + test::SmallDisk::Reason() +
                                 ").\nThe saved game 'Bo.svg' cannot be loaded and stays as it is [LA]."),
              std::string::npos)
        << exit->message;
    EXPECT_EQ(SavedBytes("Bo.svg"), saved);
    EXPECT_FALSE(fs::exists(tempDir_ + "/data/varn.prc"));
    EXPECT_EQ(ProcessLockOwned, 0);
}

// An error in play saves the game before the program ends; one after the
// game has ended does not bring a dead hero back.
TEST_F(SmallSavedGameTest, AnErrorSavesAGameInPlayButNotOneThatHasEnded) {
    MakeSmallGame();
    GameRunning = 1;
    EXPECT_TRUE(test::EndsProgram([] { FatalError("Something broke."); }));
    EXPECT_TRUE(fs::exists(SaveFile("Bo.svg")));
    EXPECT_EQ(Player.SaveCount, 1);
    fs::remove(SaveFile("Bo.svg"));

    ResetFatalState();
    ResetFlags();
    Player.GameEndCode = kGameEndDeath;
    EXPECT_TRUE(test::EndsProgram([] { FatalError("Something broke after his death."); }));
    EXPECT_FALSE(fs::exists(SaveFile("Bo.svg")));
    GameRunning = 0;
}

// An error in play when the disk is full: the program ends with the error,
// the player is told that the game could not be saved and why, the saved
// game written before stays as it was, and the program lock goes.
TEST_F(SmallSavedGameTest, AnErrorOnAFullDiskSaysTheGameCouldNotBeSaved) {
    MakeSmallGame();
    SaveGame();
    const Bytes previous = SavedBytes("Bo.svg");
    InitializeProcessControl();
    std::string console;
    SetConsoleOutput(&console);
    GameRunning = 1;
    {
        test::SmallDisk disk(2000);
        EXPECT_TRUE(test::EndsProgramWith([] { FatalError("Something broke."); }, "Something broke."));
    }
    GameRunning = 0;
    SetConsoleOutput(nullptr);
    EXPECT_NE(console.find("The game cannot be saved: 'Bo.svg' cannot be written (" + test::SmallDisk::Reason() + ")."),
              std::string::npos)
        << console;
    EXPECT_EQ(SavedBytes("Bo.svg"), previous);
    EXPECT_FALSE(fs::exists(tempDir_ + "/data/varn.prc"));
}

// ---- A level that does not load on the way to it ----

// The hero goes down from level 1 to level 2 and back: both are on file, and
// he stands on the stairs down of level 1.
class LevelChangeErrorTest : public SavedGameTest {
protected:
    void PlayOnTwoLevels() {
        QueueKeys(std::string(200, ' '));
        MakeHero("Climber");
        EnterBuilt(1, kBranchMain);
        PopulateLevel(CurrentDepth());
        StandOnFeature(kFeatureStairsDown);
        ChangeLevel(2, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0);
        ASSERT_EQ(Player.mdl, 2);
        PlaceItemAt(Player.pcx, Player.pcy, CreateItem(kItemTravelRation));
        ChangeLevel(1, kBranchMain, ArriveOnFeature(kFeatureStairsDown), 0);
        ASSERT_EQ(Player.mdl, 1);
        AddItemToBackpack(CreateItem(kItemPotionOfPoison));
        ClearKeyQueue();
        QueueKeys(std::string(200, ' '));
    }
    std::string LevelFile(const char* name) const { return tempDir_ + "/tmpdat/" + name; }
};

// The level he leaves cannot be filed (a full disk, no room for its new
// file): he stays where he stood, on the level as it was, told why naming the
// file and the system's reason, and the step takes no time; the level's file
// on disk is as it was. With room again he goes.
TEST_F(LevelChangeErrorTest, ALevelTheDiskCannotTakeKeepsTheHeroWhereHeStood) {
    ASSERT_NO_FATAL_FAILURE(PlayOnTwoLevels());
    const struct {
        const char* what;
        rlim_t room;
        const char* inTheWay;
        std::string message;
    } cases[] = {
        {"a full disk", 100, nullptr,
         "The level file 'vntl01_0' cannot be written (" + test::SmallDisk::Reason() + "). You stay where you are."},
        {"no new file can be made", 0, "vntl01_0.tmp",
         std::string("The level file 'vntl01_0' cannot be created (") + std::strerror(EEXIST) +
             "). You stay where you are."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldPicture before = PictureOfTheWorld();
        const std::string levelOne = test::ReadWholeFile(LevelFile("vntl01_0"));
        test::ForgetMessages();
        Player.ActionTookTime = 1;
        if (c.inTheWay != nullptr) {
            fs::remove(LevelFile(c.inTheWay));
            fs::create_directory(LevelFile(c.inTheWay));
        }
        {
            std::optional<test::SmallDisk> disk;
            if (c.room > 0) disk.emplace(c.room);
            EXPECT_FALSE(test::EndsProgram([] { DescendCommand(); }));
        }
        if (c.inTheWay != nullptr) fs::remove(LevelFile(c.inTheWay));
        EXPECT_EQ(Player.mdl, 1);
        EXPECT_EQ(Player.ActionTookTime, 0);
        const std::string said = test::SaidSoFar();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(test::ReadWholeFile(LevelFile("vntl01_0")), levelOne);
        EXPECT_FALSE(LevelChangeUnderWay());
        EXPECT_TRUE(test::WorldInvariantFaults().empty());
        ExpectSamePicture(PictureOfTheWorld(), before);
    }
    DescendCommand();
    EXPECT_EQ(Player.mdl, 2);
}

// The file of the level he goes to is damaged or gone: it is refused with its
// message, the level is built anew, and the game goes on; the level he left
// is on file as he left it, and the game saves and loads.
TEST_F(LevelChangeErrorTest, ALevelFileThatDoesNotLoadIsRefusedAndTheLevelBuiltAnew) {
    const struct {
        const char* name;
        void (*damage)(const std::string& file);
        const char* message;
    } cases[] = {
        {"cut short",
         [](const std::string& file) { fs::resize_file(file, 2); },
         "Could not restore map header: the file ends in width."},
        {"gone", [](const std::string& file) { fs::remove(file); },
         "Couldn't open temporary level file 'vntl02_0' [TLL]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WipeTheWorld();
        ResetFatalState();
        ASSERT_NO_FATAL_FAILURE(PlayOnTwoLevels());
        c.damage(LevelFile("vntl02_0"));
        test::ForgetMessages();

        GameRunning = 1;
        EXPECT_FALSE(test::EndsProgram([] { ChangeLevel(2, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0); }));
        GameRunning = 0;
        EXPECT_EQ(Player.mdl, 2);
        EXPECT_EQ(Player.LevelVisited[2][kBranchMain], 1);
        EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy));
        EXPECT_FALSE(LevelChangeUnderWay());
        const std::string said = test::SaidSoFar();
        EXPECT_NE(said.find(std::string(c.message) + " The level file 'vntl02_0' is refused, and the level is built anew."),
                  std::string::npos)
            << said;
        EXPECT_TRUE(test::WorldInvariantFaults().empty());

        SaveGame();
        EXPECT_TRUE(LastSaveSucceeded());
        const WorldPicture saved = PictureOfTheWorld();
        WipeTheWorld();
        SetPlayerName("Climber");
        EXPECT_FALSE(test::EndsProgram([] { LoadGame(); }));
        EXPECT_EQ(PictureOfTheWorld().facts, saved.facts);
    }
}

// Any byte of the file of the level he goes to flipped: the level is read as
// it stands or refused and built anew, and the game goes on there for a few
// turns. A spread of the bytes by default, every byte with
// VARN_FLIP_EVERY_BYTE=1; under the sanitizers, no value read back leads the
// game out of bounds.
TEST_F(LevelChangeErrorTest, AFlippedByteOfALevelFileNeverEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(PlayOnTwoLevels());
    const std::string good = test::ReadWholeFile(LevelFile("vntl02_0"));
    const std::string levelOne = test::ReadWholeFile(LevelFile("vntl01_0"));
    const size_t step = FlipEveryByte() ? 1 : 13;
    int refused = 0;
    for (size_t at = 0; at < good.size(); at += step) {
        SCOPED_TRACE("byte " + std::to_string(at));
        std::string damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
        test::WriteWholeFile(LevelFile("vntl02_0"), damaged);
        test::WriteWholeFile(LevelFile("vntl01_0"), levelOne);
        Player.mdl = 1;
        Player.LevelVisited[2][kBranchMain] = 1;
        Player.PlayerHitPoints = 30;
        Player.GameEndCode = kGameGoesOn;
        LoadTemporaryLevel();
        ASSERT_NO_FATAL_FAILURE(StandOnFeature(kFeatureStairsDown));
        test::ForgetMessages();
        QueueKeys(std::string(50, ' '));
        GameRunning = 1;
        const std::optional<ProgramExit> exit = test::ExitOf([] {
            ChangeLevel(2, kBranchMain, ArriveOnFeature(kFeatureStairsUp), 0);
            for (int turn = 0; turn < 3 && Player.GameEndCode == kGameGoesOn; ++turn) DispatchCommand(CMD_SEA);
        });
        GameRunning = 0;
        ClearKeyQueue();
        ASSERT_FALSE(exit.has_value()) << exit->message;
        EXPECT_EQ(Player.mdl, 2);
        if (test::SaidSoFar().find("is refused, and the level is built anew.") != std::string::npos) ++refused;
    }
    EXPECT_GT(refused, 0);
}

// An error while a new level is built (here the builder's own error, after
// the build) saves the game as it stood before as well: without the level
// being made, the hero where he stood on the level he left, which is on file.
TEST_F(LevelChangeErrorTest, AnErrorWhileANewLevelIsBuiltLeavesTheGameAsItStoodBefore) {
    ASSERT_NO_FATAL_FAILURE(PlayOnTwoLevels());
    const WorldPicture before = PictureOfTheWorld();
    SaveTemporaryLevel();
    BeginLevelChange(true);
    Player.mdl = 3;
    BuildLevel();
    GameRunning = 1;
    EXPECT_TRUE(test::EndsProgram([] { FatalError("Ouch! I'm running out of rooms and you have run out of luck."); }));
    GameRunning = 0;
    ASSERT_TRUE(fs::exists(SaveFile("Climber.svg")));

    WipeTheWorld();
    ResetFatalState();
    SetPlayerName("Climber");
    EXPECT_FALSE(test::EndsProgram([] { LoadGame(); }));
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl01_0", "vntl02_0"}));
    EXPECT_TRUE(test::WorldInvariantFaults().empty());
    const WorldPicture after = PictureOfTheWorld();
    // The monsters of the level being made took their ids: ids are never
    // given twice, so the counter stays where the build left it.
    const auto withoutIdCounter = [](std::string facts) {
        const size_t at = facts.find(", next monster id");
        return facts.erase(at, facts.find('\n', at) - at);
    };
    EXPECT_EQ(withoutIdCounter(after.facts), withoutIdCounter(before.facts));
    for (const char* level : {"vntl01_0", "vntl02_0"})
        EXPECT_EQ(FirstDifference(after.levels.at(level), before.levels.at(level)), "") << level;
}

// A level that is built anew each time it is entered has no file to go back
// to: an error on the way from it to another level saves nothing, the player
// is told so, and the saved game written before stays as it was.
TEST_F(LevelChangeErrorTest, FromALevelNotOnFileNothingIsSavedAndTheMessageSaysSo) {
    ASSERT_NO_FATAL_FAILURE(PlayOnTwoLevels());
    SaveGame();
    ASSERT_TRUE(LastSaveSucceeded());
    const Bytes previous = SavedBytes("Climber.svg");
    Player.LevelTable[1][kBranchMain].linfo = kLevelTypeEncounterArea;
    BeginLevelChange(false);
    Player.mdl = 3;
    BuildLevel();
    std::string console;
    SetConsoleOutput(&console);
    GameRunning = 1;
    EXPECT_TRUE(test::EndsProgram([] { FatalError("Ouch! I'm running out of rooms and you have run out of luck."); }));
    GameRunning = 0;
    SetConsoleOutput(nullptr);
    EXPECT_NE(console.find("The game cannot be saved: the level the hero left is not on file."), std::string::npos)
        << console;
    EXPECT_FALSE(LastSaveSucceeded());
    EXPECT_EQ(SavedBytes("Climber.svg"), previous);
    EXPECT_FALSE(fs::exists(SaveFile("Climber.svg.tmp")));
}

// Whatever the name, the saved game is one file in the save directory.
TEST_F(SmallSavedGameTest, TheSavedGameOfAnyNameStaysInTheSaveDirectory) {
    MakeSmallGame();
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Bo.Ring", "Bo.svg"},       {"Maximilian", "Maximili.svg"}, {"Anna Lena", "Anna_Len.svg"},
        {"a/b", "a_b.svg"},          {"../../x", "unnamed.svg"},     {"..", "unnamed.svg"},
        {"\xc3\xa9lise", "__lise.svg"}, {"/etc/pass", "_etc_pas.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw name, as no path of the game would let it stand.
        std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
        std::memcpy(Player.PlayerName, c.name, std::strlen(c.name));
        EXPECT_STREQ(SaveFileName(), c.file);
        SaveGame();
        EXPECT_TRUE(fs::is_regular_file(SaveFile(c.file)));
        fs::remove(SaveFile(c.file));
        EXPECT_TRUE(fs::is_empty(savedg_));
    }
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(tempDir_)) top.push_back(entry.path().filename());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"data", "savedg", "tmpdat"}));
}

// ---- SAV ----

TEST_F(SmallSavedGameTest, SavingIsAskedForAndEndsTheGame) {
    MakeSmallGame();
    QueueKeys("n");
    DispatchCommand(CMD_SAV);
    EXPECT_FALSE(fs::exists(SaveFile("Bo.svg")));
    EXPECT_EQ(Player.GameEndCode, kGameGoesOn);
    EXPECT_EQ(Player.ActionTookTime, 0);

    // A dead hero has nothing left to save.
    Player.GameEndCode = kGameEndDeath;
    QueueKeys("y");
    DispatchCommand(CMD_SAV);
    EXPECT_FALSE(fs::exists(SaveFile("Bo.svg")));
    EXPECT_EQ(Player.GameEndCode, kGameEndDeath);

    Player.GameEndCode = kGameGoesOn;
    QueueKeys("y");
    DispatchCommand(CMD_SAV);
    EXPECT_TRUE(fs::exists(SaveFile("Bo.svg")));
    EXPECT_EQ(Player.GameEndCode, kGameEndSaved);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.SaveCount, 1);
}

// ---- The menu of saved games ----

class SavedGameMenuTest : public SmallSavedGameTest {
protected:
    // Saved games of these heroes, all of the same small game.
    void SaveHeroes(const std::vector<std::string>& names) {
        MakeSmallGame();
        for (const std::string& name : names) {
            SetPlayerName(name);
            SaveGame();
        }
        // What stands in the record before the menu, to see that it stays.
        ClearPlayerRecord();
        Player.pcl = 42;
        Player.LevelVisited[3][1] = 1;
    }
    void ExpectRecordUntouched() {
        EXPECT_EQ(Player.pcl, 42);
        EXPECT_EQ(Player.LevelVisited[3][1], 1);
        EXPECT_EQ(Player.LevelVisited[1][kBranchMain], 0);
    }
};

TEST_F(SavedGameMenuTest, TheMenuListsTheSavedGamesByLetterAndSetsTheChosenName) {
    SaveHeroes({"Cara", "Anna", "Bo"});
    // Beside them: a text, another release's game, a game under another
    // hero's name, a folder and a file of another kind.
    test::WriteWholeFile(SaveFile("junk.svg"), "not a saved game\n");
    Bytes old = SavedBytes("Anna.svg");
    old[3] = 15;
    PutSavedBytes("Old.svg", old);
    PutSavedBytes("Dora.svg", SavedBytes("Anna.svg"));
    fs::create_directory(SaveFile("Dir.svg"));
    test::WriteWholeFile(SaveFile("notes.txt"), "Anna\n");

    QueueKeys("xB");
    ListSavedGames();
    EXPECT_STREQ(Player.PlayerName, "Bo");
    EXPECT_EQ(NoSavedGames, 0);
    const std::string menu = VirtualLastKeySnapshot();
    EXPECT_NE(menu.find(" Choose a hero to load "), std::string::npos) << menu;
    EXPECT_NE(menu.find("[A] - Anna          male Human Fighter, level 1"), std::string::npos) << menu;
    EXPECT_NE(menu.find("[B] - Bo"), std::string::npos) << menu;
    EXPECT_NE(menu.find("[C] - Cara"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("[D]"), std::string::npos) << menu;
    EXPECT_NE(menu.find("[A-C]"), std::string::npos) << menu;
    ExpectRecordUntouched();

    // Leaving the menu chooses nobody and loads nothing.
    for (const char* leave : {"Z", " "}) {
        QueueKeys(leave);
        ListSavedGames();
        EXPECT_STREQ(Player.PlayerName, "");
        ExpectRecordUntouched();
    }
}

TEST_F(SavedGameMenuTest, TheMenuHoldsNoMoreEntriesThanTheScreenLeavesRoomFor) {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Q'; ++c) names.push_back(std::string("Hero") + c);
    SaveHeroes(names);
    // 25 rows: min(20, 25 - 9) - 1 = 15 entries, A to O.
    QueueKeys("PO");
    ListSavedGames();
    EXPECT_STREQ(Player.PlayerName, "HeroO");
    const std::string menu = VirtualLastKeySnapshot();
    EXPECT_NE(menu.find("[O] - HeroO"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("[P]"), std::string::npos) << menu;
    EXPECT_NE(menu.find("[A-O]"), std::string::npos) << menu;
}

TEST_F(SavedGameMenuTest, WithoutASavedGameThereIsNoMenu) {
    test::WriteWholeFile(SaveFile("junk.svg"), "not a saved game\n");
    SetPlayerName("Someone");
    ListSavedGames();
    EXPECT_STREQ(Player.PlayerName, "");
    EXPECT_EQ(NoSavedGames, 1);
    NoSavedGames = 0;
    fs::remove_all(savedg_);  // no save directory at all
    ListSavedGames();
    EXPECT_EQ(NoSavedGames, 1);
    NoSavedGames = 0;
}

}  // namespace
}  // namespace varn
