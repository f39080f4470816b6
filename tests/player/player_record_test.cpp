/*
 * Pins the byte layout of the encoded player record, the range checks of its decoder, and the
 * rules for names, pronouns and death texts. The record tests share one path: MakeValidRecord
 * fills a record that decodes, a test changes a few fields, EncodePlayerRecord writes the bytes,
 * and DecodePlayerRecord returns nullptr or the name of the refused field. The encoder takes
 * damaged values as they are, which is how they reach the decoder. Cases based on PlayerTest work
 * on the global Player, while the plain ones build records of their own.
 */
#include <cstring>
#include <vector>

#include "items/item_menus.h"
#include "items/item_types.h"
#include "player/player.h"
#include "player/calendar.h"
#include "player_fixture.h"

namespace varn {
namespace {

uint32_t ReadLE32(const std::vector<uint8_t>& b, size_t at) {
    // The bytes promote to int, so shifting a top byte of 0x80 or more by 24 would run into the
    // sign bit; the cast keeps it unsigned. 0xA1B2C3D4 below needs this.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A record that passes every range check.
void MakeValidRecord(PlayerRecord& r) {
    // Clearing first also ends and pads the name with zeros, which the golden test compares over
    // all 16 bytes.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    std::strcpy(r.PlayerName, "Aldric");
    r.pcl = 1;
    r.ItemSpecialisation = -1;
    r.LivingForestLevel = -1;
    r.BirthOmen = kNoOmen;
    for (auto& l : r.LevelTable)
        for (auto& rec : l) rec.linfo = -1;
}

TEST(PlayerRecordLayout, FieldWalkMatchesStructureAndSize) {
    EXPECT_TRUE(PlayerRecordLayoutMatches());
    // The last spare byte is checked at offset 36631 below, so this size leaves no padding at the
    // tail.
    EXPECT_EQ(sizeof(PlayerRecord), 36632u);
}

TEST(PlayerRecordLayout, GoldenBytesAtFixedOffsets) {
    // Static keeps the 36 KB record off the stack. It also keeps its contents between uses, so
    // MakeValidRecord has to come first.
    static PlayerRecord r;
    MakeValidRecord(r);
    // Each byte differs, so a wrong byte order shows: the stored order is 04 03 02 01.
    r.pcr = 0x01020304;
    r.mdl = 4;
    r.Stairs.DownLevel[0][0][0] = 0x11223344;
    r.LevelVisited[0][0] = 7;
    r.kol[0][0] = 8;
    r.LifeSavedCount = 9;
    r.pcl = 17;
    r.ExperiencePoints = 0xA1B2C3D4;
    r.CurrentAttributes[0] = 15;
    r.ExperienceThresholds[0] = 321;
    r.LevelTable[0][0].linfo = 24;
    r.GameEndCode = 5;
    r.TacticSetting = 6;
    r.pcms = -2000;
    r.ElderQuest = -1;
    r.Birthday = 359;
    r.BaseSpeed = 100;
    r.StatusPage = 3;
    r.MoveFlag = 0x55;
    r.UncursedWord[0] = 'u';
    r.SpareBlock[1999] = 0x7F;
    // The filler makes a field the encoder skips read as 0xEE, and the eight extra bytes show a
    // write past the end.
    std::vector<uint8_t> b(kPlayerRecordBytes + 8, 0xEE);
    EncodePlayerRecord(r, b.data());

    // memcmp rather than a string compare, because the ten zeros after the six letters are part of
    // the layout.
    EXPECT_EQ(std::memcmp(b.data(), "Aldric\0\0\0\0\0\0\0\0\0\0", 16), 0);
    // Four-byte fields only; the narrower ones are checked one by one below. pcr stands at 16,
    // right behind the 16-byte name.
    struct { size_t offset; uint32_t value; } cases[] = {
        {16, 0x01020304},   {28, 4},          {36, 0x11223344},  {13092, 7},  {13908, 8},
        {14724, 9},         {14812, 17},      {14848, 0xA1B2C3D4}, {14888, 15}, {15144, 321},
        {15344, 24},        {33296, 5},       {33364, 6},        {33452, static_cast<uint32_t>(-2000)},
        {33564, 0xFFFFFFFF}, {34112, 0x55},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadLE32(b, c.offset), c.value) << "offset " << c.offset;
    // 359 is 0x0167, so the bytes are 0x67 and 0x01; reading one byte alone would give 103.
    EXPECT_EQ(b[34012] | (b[34013] << 8), 359);  // Birthday, int16
    EXPECT_EQ(b[34076] | (b[34077] << 8), 100);  // BaseSpeed, int16
    EXPECT_EQ(b[34110], 3);                      // StatusPage, byte
    EXPECT_EQ(b[34276], 'u');                    // UncursedWord
    EXPECT_EQ(b[36631], 0x7F);                   // last byte of the spare block
    EXPECT_EQ(b[kPlayerRecordBytes], 0xEE);      // nothing written past the record
}

TEST(PlayerRecordLayout, RoundTripKeepsEveryByteIncludingSpares) {
    static PlayerRecord a, b;
    MakeValidRecord(a);
    // Fill the spare areas and a scatter of fields with patterns.
    for (int i = 0; i < 2000; ++i) a.SpareBlock[i] = static_cast<char>(i * 7);
    a.HitPointRollsSpare[2] = 0x99;
    a.BodyWeightSpare[1] = 0x42;
    a.StatusPageSpare = 0x11;
    a.ReservedB[1] = -77;
    for (int i = 0; i < 49; ++i) a.HitPointRolls[i] = static_cast<int8_t>(i - 20);
    a.Stairs.UpBranch[50][3][3] = 2;
    a.LevelTable[50][3].bp = -3;
    // The top of an unsigned 16-bit field; a decoder that extended the sign would give back -1.
    a.LevelTable[50][3].hp = 65535;
    a.FurtherFlags[kTickCounterIndex] = -1;
    std::vector<uint8_t> first(kPlayerRecordBytes), second(kPlayerRecordBytes);
    EncodePlayerRecord(a, first.data());
    // Asserted, because the second encoding says nothing if the decoder refused the first.
    ASSERT_EQ(DecodePlayerRecord(first.data(), b), nullptr);
    EncodePlayerRecord(b, second.data());
    // Comparing the two encodings covers each byte of the format, not just the fields picked out
    // below.
    EXPECT_EQ(first, second);
    EXPECT_EQ(b.LevelTable[50][3].hp, 65535);
    EXPECT_EQ(b.HitPointRolls[0], -20);
    // 13993 keeps its low byte, 169. Casting both sides makes them agree whether char is signed or
    // not.
    EXPECT_EQ(b.SpareBlock[1999], static_cast<char>(1999 * 7));
}

// A damaged block names the bad field and leaves the current record alone.
TEST(PlayerRecordLayout, DecodeRejectsValuesThatWouldIndexTables) {
    // The reported name can be broader than the damaged member: a bad Stairs.DownBranch entry
    // comes back as StairLinks and a bad MaxAttributes entry as CurrentAttributes. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* field;
        void (*damage)(PlayerRecord&);
    } cases[] = {
        {"pcr", [](PlayerRecord& r) { r.pcr = 10; }},
        {"pcc", [](PlayerRecord& r) { r.pcc = -1; }},
        {"mdl", [](PlayerRecord& r) { r.mdl = 51; }},
        {"sdl", [](PlayerRecord& r) { r.sdl = 4; }},
        {"StairLinks", [](PlayerRecord& r) { r.Stairs.DownBranch[3][1][0] = 9; }},
        {"LevelTable", [](PlayerRecord& r) { r.LevelTable[2][2].linfo = 88; }},
        {"TacticSetting", [](PlayerRecord& r) { r.TacticSetting = 7; }},
        {"Birthday", [](PlayerRecord& r) { r.Birthday = 360; }},
        {"BackgroundChoices", [](PlayerRecord& r) { r.BackgroundChoices[2] = 8; }},
        {"PlayerName", [](PlayerRecord& r) { std::strcpy(r.PlayerName, "../etc"); }},
        {"PlayerName", [](PlayerRecord& r) { std::memset(r.PlayerName, 'A', 16); }},
        {"UncursedWord", [](PlayerRecord& r) { std::memset(r.UncursedWord, 'x', 304); }},
        {"CurrentAttributes", [](PlayerRecord& r) { r.CurrentAttributes[4] = -3; }},
        {"CurrentAttributes", [](PlayerRecord& r) { r.MaxAttributes[8] = 100; }},
        {"LevelTable", [](PlayerRecord& r) { r.LevelTable[7][1].ht = 2; }},
        {"LevelTable", [](PlayerRecord& r) { r.LevelTable[7][1].st = 23; }},
        {"LevelTable", [](PlayerRecord& r) {
             r.LevelTable[9][0].hthere = 1;
             r.LevelTable[9][0].hx = 300;
         }},
        {"GameEndCode", [](PlayerRecord& r) { r.GameEndCode = 13; }},
        {"EncounterArea", [](PlayerRecord& r) {
             // The area is checked only if the level at mdl and sdl has linfo 66, so the position
             // must point at the entry changed here.
             r.mdl = 45;
             r.sdl = 1;
             r.LevelTable[45][1].linfo = 66;
             r.EncounterArea = 22;
         }},
    };
    static PlayerRecord good, target;
    for (const auto& c : cases) {
        MakeValidRecord(good);
        c.damage(good);
        std::vector<uint8_t> bytes(kPlayerRecordBytes);
        EncodePlayerRecord(good, bytes.data());
        MakeValidRecord(target);
        // The encoded record has pcl 1, so 33 surviving shows that nothing was copied before the
        // refusal.
        target.pcl = 33;
        const char* bad = DecodePlayerRecord(bytes.data(), target);
        ASSERT_NE(bad, nullptr) << c.field;
        EXPECT_STREQ(bad, c.field);
        EXPECT_EQ(target.pcl, 33) << "record changed by a rejected block";
    }
}

// A shop sells one class, every class (the general store, 25) or, for -1,
// magic figurines; a record holding any of these loads.
TEST(PlayerRecordLayout, EveryShopClassTheShopsUseLoads) {
    static PlayerRecord r, out;
    // The refused values lie close to accepted ones: -2 below -1, 23 and 24 in the gap before 25,
    // and 26 just past it.
    struct {
        int32_t shopClass;
        bool accepted;
    } cases[] = {
        {-1, true},  {0, true},   {kClassGem, true}, {kFilterAll, true},
        {-2, false}, {23, false}, {24, false},      {26, false},
    };
    for (const auto& c : cases) {
        MakeValidRecord(r);
        // The level keeps linfo -1, and its shop class is checked all the same.
        r.LevelTable[30][0].st = c.shopClass;
        std::vector<uint8_t> bytes(kPlayerRecordBytes);
        EncodePlayerRecord(r, bytes.data());
        EXPECT_EQ(DecodePlayerRecord(bytes.data(), out) == nullptr, c.accepted) << "shop class " << c.shopClass;
    }
}

// The encounter area only matters while the player is in the encounter.
TEST(PlayerRecordLayout, EncounterAreaIsCheckedOnlyOnTheEncounterLevel) {
    static PlayerRecord r, out;
    // 22 and 0 are refused with level type 66 but load with -1 and 24, so the level type decides
    // whether the area is looked at.
    struct { int levelType; int area; bool accepted; } cases[] = {
        {66, 25, true}, {66, 18, true}, {66, 22, false}, {66, 0, false}, {-1, 22, true}, {24, 0, true},
    };
    for (const auto& c : cases) {
        MakeValidRecord(r);
        r.mdl = 45;
        r.sdl = 1;
        r.LevelTable[45][1].linfo = c.levelType;
        r.EncounterArea = c.area;
        std::vector<uint8_t> bytes(kPlayerRecordBytes);
        EncodePlayerRecord(r, bytes.data());
        EXPECT_EQ(DecodePlayerRecord(bytes.data(), out) == nullptr, c.accepted)
            << "type " << c.levelType << " area " << c.area;
    }
}

TEST(PlayerNames, SanitiserKeepsNamesInsideTheSaveDirectory) {
    // Unusable characters are dropped at either end and become spaces inside, then the first
    // letter is raised: "../../etc/passwd" loses its leading dots and slashes, and the slash
    // before "passwd" turns into a space. Long names are cut to 12 characters, which fit the
    // 16-byte field with their ending zero. A name with nothing usable comes back empty.
    struct { const char* in; const char* out; } cases[] = {
        {"aldric", "Aldric"},
        {"  Mira  ", "Mira"},
        {"../../etc/passwd", "Etc passwd"},
        {".hidden", "Hidden"},
        {"a/b\\c", "A b c"},
        {"%s%n", "S n"},
        {"Bob..", "Bob"},
        {"Averyveryverylongname", "Averyveryver"},
        {"Hans-Peter_2", "Hans-Peter_2"},
        {"\xC3\xA9lise", "Lise"},
        {"....", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string s = SanitizeNameText(c.in);
        EXPECT_EQ(s, c.out) << "input " << c.in;
        EXPECT_EQ(s.find('/'), std::string::npos);
        EXPECT_EQ(s.find('.'), std::string::npos);
        EXPECT_LE(s.size(), 12u);
    }
}

TEST_F(PlayerTest, CommandLineNameIsSanitisedBeforeUseAndLongNamesAbort) {
    SetNameFromCommandLine("../x.svg");
    EXPECT_STREQ(Player.PlayerName, "X svg");
    EXPECT_STREQ(CommandLineName, "X svg");
    // A name this long ends the program instead of being cut to 12 characters like the shorter
    // ones.
    const std::string tooLong(255, 'a');
    EXPECT_THROW(SetNameFromCommandLine(tooLong.c_str()), ProgramExit);
    // The global is emptied by hand so that the name does not stay set for later tests.
    CommandLineName[0] = 0;
}

TEST(PlayerNames, RaceClassNamesAndOutOfRange) {
    // Numbers outside the table, on either side, give a fallback name and do not end the program.
    EXPECT_STREQ(RaceName(9), "Drakeling");
    EXPECT_STREQ(RaceName(10), "Raceless");
    EXPECT_STREQ(RaceName(-1), "Raceless");
    EXPECT_STREQ(ClassName(19), "Beastfighter");
    EXPECT_STREQ(ClassName(20), "Unemployed");
}

TEST_F(PlayerTest, PronounsAndCapitalisedNamesFollowTheRecord) {
    Player.pcr = kHighElf;
    Player.pcc = kArcher;
    EXPECT_STREQ(CapitalisedRaceName(), "HIGH ELF");
    // This one returns the plural, unlike the adjective below.
    EXPECT_STREQ(RaceNameOfPlayer(), "High Elves");
    EXPECT_STREQ(RaceAdjective(), "high elf");
    Player.PlayerGender = 1;
    EXPECT_STREQ(SubjectPronoun(), "she");
    // A gender outside the known values falls back to the neuter form.
    Player.PlayerGender = 7;
    EXPECT_STREQ(CapitalPossessivePronoun(), "Its");
}

TEST_F(PlayerTest, DeathCauseTakesOutsideTextOnlyAsArgument) {
    // The %n comes in through %s and is copied as text. Used as the format itself, it would be
    // read as a conversion.
    SetDeathCause("was killed by %s", "a %n troll");
    EXPECT_STREQ(DeathCause(), "was killed by a %n troll");
}

}  // namespace
}  // namespace varn
