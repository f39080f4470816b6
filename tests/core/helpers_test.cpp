// General helpers: distances, the comma rule, dice texts, open-ended rolls,
// name similarity, the scramble, directions and the run-length byte maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "player/player.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/checksum_io.h"
#include "core/keymap.h"
#include "core/message_history.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "core/random.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"
#include "support/byte_file.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

TEST(DistanceTest, DoubledDistanceTable) {
    struct Case {
        int dx, dy, expected;
    };
    // The expected values equal twice the sum of the longer leg and half the shorter one, rounded
    // down. For (3, 2) that is 2 * (3 + 1) = 8, and for (2, 1) it is 2 * (2 + 0) = 4. Doubling the
    // distance lets one step, straight or diagonal, count as 2.
    const Case cases[] = {{0, 0, 0}, {1, 0, 2}, {1, 1, 2}, {2, 1, 4}, {3, 0, 6}, {3, 1, 6},
                          {3, 2, 8}, {3, 3, 8}, {0, 5, 10}, {4, 3, 10}, {5, 1, 10}};
    for (const Case& c : cases) {
        // Every sign and both argument orders give the same distance.
        for (int sx : {1, -1})
            for (int sy : {1, -1}) {
                EXPECT_EQ(Distance(10, 10, 10 + sx * c.dx, 10 + sy * c.dy), c.expected) << c.dx << "," << c.dy;
                EXPECT_EQ(Distance(10 + sx * c.dx, 10 + sy * c.dy, 10, 10), c.expected);
                // Here the legs are swapped as well, and measuring from the origin brings in
                // negative coordinates.
                EXPECT_EQ(Distance(0, 0, sx * c.dy, sy * c.dx), c.expected);
            }
    }
    // The limit is in the same doubled units and is inclusive: (3, 3) lies at 8, so 8 reaches it
    // and 7 does not.
    EXPECT_TRUE(WithinRange(3, 3, 0, 0, 8));
    EXPECT_FALSE(WithinRange(3, 3, 0, 0, 7));
}

TEST(FormatTextTest, CommaRule) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A tilde stands for a comma that disappears where it would look wrong: at the end of the
    // text, before nothing but blanks, before closing or opening punctuation, and before a blank
    // followed by a parenthesis. A following comma or dash does not suppress it. In "~~." the
    // first tilde is followed by another tilde and becomes a comma, while the second is followed
    // by the period and vanishes.
    const Case cases[] = {
        {"a sword~ a shield", "a sword, a shield"},
        {"the end~.", "the end."},
        {"trailing~   ", "trailing   "},
        {"trailing~", "trailing"},
        {"x~ (y)", "x (y)"},
        {"x~ )", "x )"},
        {"x~!", "x!"},
        {"x~?", "x?"},
        {"x~:", "x:"},
        {"x~;", "x;"},
        {"x~[", "x["},
        {"x~]", "x]"},
        {"x~{", "x{"},
        {"x~}", "x}"},
        {"x~,y", "x,,y"},
        {"x~ - y", "x, - y"},
        {"~~.", ",."},
        {"a~b~c", "a,b,c"},
    };
    for (const Case& c : cases) EXPECT_STREQ(FormatText("%s", c.in), c.out) << c.in;
    // The rule also covers a tilde in the format itself, and it looks at the expanded text: what
    // follows the tilde here comes partly from an argument.
    EXPECT_STREQ(FormatText("%d gold~ %s", 12, "a ring"), "12 gold, a ring");
}

TEST(FormatTextTest, TenRotatingBuffersOfAHundredBytes) {
    const char* first = FormatText("%s", "first");
    std::vector<const char*> results = {first};
    for (int k = 1; k < 10; ++k) results.push_back(FormatText("r%d", k));
    EXPECT_STREQ(first, "first");  // ten results can stand together
    // The eleventh call comes round to the first buffer again, so a caller that keeps a result
    // across ten further calls finds other text behind its pointer.
    const char* eleventh = FormatText("%s", "eleventh");
    EXPECT_EQ(eleventh, first);
    EXPECT_STREQ(first, "eleventh");
    // Each buffer holds 100 bytes including the terminator, so 300 characters are cut to 99.
    EXPECT_EQ(std::strlen(FormatText("%s", std::string(300, 'x').c_str())), 99u);
}

TEST(TextHelpersTest, ArticlesVowelsAndCase) {
    EXPECT_STREQ(IndefiniteArticle("apple"), "an");
    // The article looks at lowercase vowels, so a capitalized "Apple" gets "a", although
    // StartsWithVowel below accepts either case.
    EXPECT_STREQ(IndefiniteArticle("Apple"), "a");
    EXPECT_STREQ(IndefiniteArticle("sword"), "a");
    EXPECT_STREQ(IndefiniteArticle(""), "a");
    EXPECT_TRUE(StartsWithVowel("Apple"));
    EXPECT_TRUE(StartsWithVowel("orc"));
    EXPECT_FALSE(StartsWithVowel("troll"));
    EXPECT_STREQ(CapitalizeFirst("orc"), "Orc");
    EXPECT_STREQ(LowercaseFirst("Orc Lord"), "orc Lord");
    EXPECT_STREQ(LowercaseCopy("The ORC"), "the orc");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
    // \x01b would be the single byte 0x1B. The tab is removed along with the other control bytes.
    EXPECT_STREQ(StripUnprintable("a\x01" "b\tc\x7f"), "abc");
    EXPECT_STREQ(CleanUnderscores("hard_blank\x02"), "hard blank");
    EXPECT_EQ(PrintableLength("ab\x01\x02" "c"), 3);
    // Either phase is accepted, because the test does not fix whether the first letter comes out
    // upper or lower case.
    const std::string alternating = AlternatingCaseCopy("abcdef");
    EXPECT_TRUE(alternating == "AbCdEf" || alternating == "aBcDeF") << alternating;
}

TEST(TextHelpersTest, NameSimilarity) {
    EXPECT_EQ(NameSimilarity("dragon", "Dragon"), 100);
    // dra rag ago gon / dar arg rgo gon: one shared piece each way, 2 of 8.
    EXPECT_EQ(NameSimilarity("dragon", "dargon"), 25);
    EXPECT_EQ(NameSimilarity("kobold", "zzzzzz"), 0);
    // Names this short have no three-letter pieces to compare. Equal names still score 100
    // regardless of case, but "ab" against "abc" scores 0.
    EXPECT_EQ(NameSimilarity("ab", "AB"), 100);
    EXPECT_EQ(NameSimilarity("ab", "abc"), 0);
}

TEST(TextHelpersTest, ScrambleTwiceGivesTheTextBack) {
    const std::string text = "Killed by a kobold on level 3.";
    const std::string once = ScrambleText(text.c_str());
    EXPECT_NE(once, text);
    EXPECT_EQ(once.size(), text.size());  // no byte turns into a terminator
    // Undoing ScrambleText with ScrambleHighscoreText shows that both apply the same self-inverse
    // change, so text scrambled by one can be read back by the other.
    EXPECT_EQ(std::string(ScrambleHighscoreText(once.c_str())), text);
    // ScrambleBytes goes by the given length, so zero bytes inside a record do not end it. The
    // comparison passes the size explicitly for the same reason.
    char record[8] = {'a', 0, 'b', 'c', 0, 0, 0, 0};
    ScrambleBytes(record, sizeof record);
    ScrambleBytes(record, sizeof record);
    EXPECT_EQ(std::string(record, sizeof record), std::string("a\0bc\0\0\0\0", 8));
}

TEST(DirectionTest, StepsOppositesAndGlyphs) {
    for (int d = 0; d < 8; ++d) {
        int x = 0, y = 0, bx = 0, by = 0;
        StepInDirection(5, 5, x, y, d);
        // A doubled distance of 2 means exactly one step, for diagonals too. Stepping back with
        // the opposite direction must then return to the start.
        EXPECT_EQ(Distance(5, 5, x, y), 2);
        StepInDirection(x, y, bx, by, OppositeDirection(d));
        EXPECT_EQ(bx, 5);
        EXPECT_EQ(by, 5);
        EXPECT_EQ(BoltGlyph(d), BoltGlyph(OppositeDirection(d)));
    }
    int x = 0, y = 0;
    StepInDirection(5, 5, x, y, 0);
    EXPECT_EQ(y, 4);  // north is up
    StepInDirection(5, 5, x, y, 2);
    EXPECT_EQ(x, 6);
    StepInDirection(5, 5, x, y, DirectionSelf);
    // Packs both coordinates into one number: 5 * 100 + 5 = 505 means that neither has moved.
    EXPECT_EQ(x * 100 + y, 505);
    // The empty string in front makes each + append a character; without it the glyphs would be
    // added as integers. A value outside the eight directions gives the star.
    EXPECT_EQ(std::string() + BoltGlyph(0) + BoltGlyph(1) + BoltGlyph(2) + BoltGlyph(3) + BoltGlyph(-2), "|/-\\*");
}

// Dice and open-ended rolls; a bad dice text ends the program, so these run in
// a temporary directory with the console captured.
class DiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFatalState();
        ResetProcessControlState();
        ResetPrinterState();
        SetConsoleOutput(&console_);
        GameRunning = 0;
        StartupIncomplete = 1;
        // The generator is put into a known state with a fixed seed, so the range checks below see
        // the same rolls on each run.
        ResetRandomIndices();
        SeedRandomState(77);
    }
    void TearDown() override {
        // The console was pointed at a member of this fixture, so it must be detached before that
        // string is destroyed.
        SetConsoleOutput(nullptr);
        ResetFatalState();
        ResetRandomIndices();
    }
    test::TempDirectory dir_;
    std::string console_;
};

TEST_F(DiceTest, ValidTexts) {
    // An empty text is worth 0 and a bare number is its own value. Missing numbers around the d
    // count as zero, so "d+5" leaves just the 5. One-sided dice make a result exact: 4d1-6 is 4 -
    // 6 = -2, which also shows that negative totals are not clamped. A sign with nothing after it
    // adds 0.
    EXPECT_EQ(RollDice("%s", ""), 0);
    EXPECT_EQ(RollDice("%s", "12"), 12);
    EXPECT_EQ(RollDice("%dd%d", 0, 6), 0);
    EXPECT_EQ(RollDice("%s", "d+5"), 5);
    EXPECT_EQ(RollDice("%s", "d-3"), -3);
    EXPECT_EQ(RollDice("%s", "3d1+2"), 5);
    EXPECT_EQ(RollDice("%s", "4d1-6"), -2);
    EXPECT_EQ(RollDice("%s", "2d1+"), 2);
    for (int k = 0; k < 200; ++k) {
        // Ten four-sided dice give 10 to 40, and the bonus of 10 shifts that to 20 to 50.
        const int r = RollDice("%dd%d+%d", 10, 4, 10);
        ASSERT_GE(r, 20);
        ASSERT_LE(r, 50);
        const int s = RollDice("3d6");
        ASSERT_GE(s, 3);
        ASSERT_LE(s, 18);
    }
    EXPECT_EQ(RollDiceSum(0, 6), 0);
    EXPECT_EQ(RollDiceSum(-2, 6), 0);
    EXPECT_EQ(RollDiceSum(5, 1), 5);
    EXPECT_EQ(RollDiceSum(3, 0), 0);  // an empty range rolls nothing
}

TEST_F(DiceTest, BadTextsAreFatalAndNameTheCharacterAndPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The number in the message is the part being read, not a character offset: 1 is the count
    // before the d, 2 the sides, 3 the bonus after the sign. In "3d6*2" the star turns up while
    // the sides are being read, hence 2. Blanks are not skipped in any part.
    const Case cases[] = {
        {"3x6", "Illegal die roll format '3x6' (<x>, 1)."},
        {" 3d6", "Illegal die roll format ' 3d6' (< >, 1)."},
        {"3d6*2", "Illegal die roll format '3d6*2' (<*>, 2)."},
        {"3d6 +1", "Illegal die roll format '3d6 +1' (< >, 2)."},
        {"3d6+2x", "Illegal die roll format '3d6+2x' (<x>, 3)."},
        {"3d6+-1", "Illegal die roll format '3d6+-1' (<->, 3)."},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty console and a fresh fatal state, so a message from the
        // case before cannot satisfy the search.
        console_.clear();
        ResetFatalState();
        try {
            RollDice("%s", c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 1);
        }
        EXPECT_NE(console_.find(c.message), std::string::npos) << console_;
    }
}

// Finds a seed whose first draws of Random(sides) are exactly `rolls` - 1.
int32_t SeedForRolls(int sides, const std::vector<int>& rolls) {
    // Tries the seeds in order, starting the generator afresh for each one, and returns the first
    // match or -1 when none fits. Three given rolls of a six-sided die match about one seed in
    // 216, so the limit leaves ample room.
    for (int32_t seed = 1; seed < 200000; ++seed) {
        ResetRandomIndices();
        SeedRandomState(seed);
        bool fits = true;
        // Random counts from zero, hence the + 1. After a mismatch the && stops further draws,
        // which is harmless because the next seed resets the generator.
        for (int r : rolls) fits = fits && Random(sides) + 1 == r;
        if (fits) return seed;
    }
    return -1;
}

TEST_F(DiceTest, OpenEndedRolls) {
    const int32_t sixSixThree = SeedForRolls(6, {6, 6, 3});
    ASSERT_GE(sixSixThree, 0);
    // The search has already drawn the matching rolls, so the generator must be reset and seeded
    // again to replay them from the start.
    ResetRandomIndices();
    SeedRandomState(sixSixThree);
    EXPECT_EQ(RollOpenEnded(6, 100), 5);  // last roll 3 plus two rolls before it

    // The sum reaches 4 with the first 6: the roll stops and is cut to b.
    ResetRandomIndices();
    SeedRandomState(sixSixThree);
    EXPECT_EQ(RollOpenEnded(6, 4), 4);

    const int32_t two = SeedForRolls(6, {2});
    ResetRandomIndices();
    SeedRandomState(two);
    EXPECT_EQ(RollOpenEnded(6, 100), 2);

    // A limit of zero or less gives 0.
    EXPECT_EQ(RollOpenEnded(6, 0), 0);
    EXPECT_EQ(RollOpenEnded(6, -5), 0);
    EXPECT_EQ(RollOpenEnded(1, 7), 7);  // every roll is the maximum until b is reached
}

// Gives each test an empty temporary file of its own, which the C library deletes on closing. A
// test may close file_ and put another stream in its place, since TearDown closes whatever it then
// holds.
class RunLengthTest : public ::testing::Test {
protected:
    void SetUp() override { file_ = std::tmpfile(); }
    void TearDown() override {
        if (file_) std::fclose(file_);
    }
    std::vector<uint8_t> FileBytes() { return test::BytesOf(file_); }
    std::FILE* file_ = nullptr;
};

TEST_F(RunLengthTest, LongRunsSplitAtTwoHundredFiftyFive) {
    const std::vector<uint8_t> bytes(600, 7);
    // The result counts map bytes, not bytes in the file: 600 go in as 255 + 255 + 90, which takes
    // three pairs of count and value, or six bytes.
    EXPECT_EQ(WriteRunLength(bytes.data(), 600, file_), 600);
    EXPECT_EQ(FileBytes(), (std::vector<uint8_t>{255, 7, 255, 7, 90, 7}));
}

TEST_F(RunLengthTest, RoundTripOfMixedRuns) {
    std::vector<uint8_t> bytes;
    for (int k = 0; k < 300; ++k) bytes.push_back(0);
    for (int k = 0; k < 40; ++k) bytes.push_back(static_cast<uint8_t>((k + 1) % 3));
    bytes.push_back(255);
    for (int k = 0; k < 510; ++k) bytes.push_back(9);
    const int n = static_cast<int>(bytes.size());
    ASSERT_EQ(WriteRunLength(bytes.data(), n, file_), n);
    // In pairs: 300 zeros take 2, the 40 changing values one each, the single 255 one, and 510
    // nines 2. That makes 45 pairs of two bytes.
    EXPECT_EQ(FileBytes().size(), 2u * (2 + 40 + 1 + 2));
    // The fill value does not occur in the data, so a byte the reader failed to set would show up
    // in the comparison.
    std::vector<uint8_t> back(bytes.size(), 0xEE);
    EXPECT_EQ(ReadRunLength(back.data(), n, file_), n);
    EXPECT_EQ(back, bytes);
}

// Many more pairs than go out at once: the bytes and the checksum are those of
// the pairs one after another, and reading leaves the stream right after them.
TEST_F(RunLengthTest, AMapOfManyPairsIsCheckedAndEndsWhereItsPairsEnd) {
    std::vector<uint8_t> bytes;
    // Neighbouring bytes always differ, so each of the 1000 bytes becomes a pair of its own and
    // the file grows to 2000 bytes.
    for (int k = 0; k < 1000; ++k) bytes.push_back(static_cast<uint8_t>(k % 2 == 0 ? k % 251 : 255 - k % 7));
    const int n = static_cast<int>(bytes.size());
    StartChecksum();
    ASSERT_EQ(WriteRunLength(bytes.data(), n, file_), n);
    FinishChecksum();
    // The running checksum is shared by writing and reading, so the written value is saved before
    // the read starts it again.
    const uint32_t written = RunningChecksum;
    // A marker written directly to the stream after the checksum is finished. It stays outside the
    // 2000 checked bytes, and reading it back at the end proves that the reader consumed nothing
    // past its last pair.
    std::fputc(0x5C, file_);
    const std::vector<uint8_t> onFile = FileBytes();
    ASSERT_EQ(onFile.size(), 2u * 1000 + 1);
    EXPECT_EQ(written, Crc32(onFile.data(), 2u * 1000));
    std::rewind(file_);
    std::vector<uint8_t> back(bytes.size(), 0);
    StartChecksum();
    EXPECT_EQ(ReadRunLength(back.data(), n, file_), n);
    FinishChecksum();
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(RunningChecksum, written);
    EXPECT_EQ(std::fgetc(file_), 0x5C);
}

// Runs of every length around a word of eight and around the longest pair,
// one after another and at the map's end, give one pair per run (two for a
// run too long for one), however the runs fall against the words compared.
TEST_F(RunLengthTest, EveryRunEndsWhereItsBytesChange) {
    const int lengths[] = {1, 2, 7, 8, 9, 15, 16, 17, 254, 255, 256, 263, 510};
    for (int shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        // A lead-in of 0 to 7 bytes moves all later runs against the eight-byte words, so each run
        // length is tried at each alignment. With no lead-in there is no pair for it either.
        std::vector<uint8_t> bytes(static_cast<size_t>(shift), 0x11);
        std::vector<uint8_t> pairs;
        if (shift > 0) pairs = {static_cast<uint8_t>(shift), 0x11};
        uint8_t value = 0;
        for (int length : lengths) {
            bytes.insert(bytes.end(), static_cast<size_t>(length), value);
            // Builds the expected pairs independently of the writer: a run of 255 gives one pair,
            // 256 gives 255 and 1, and 510 gives 255 twice.
            for (int left = length; left > 0; left -= 255) {
                pairs.push_back(static_cast<uint8_t>(std::min(left, 255)));
                pairs.push_back(value);
            }
            // Cycles through 0, 0xFF and 0x80, so adjoining runs never share a value and merge.
            // The first value also differs from the 0x11 of the lead-in.
            value = static_cast<uint8_t>(value == 0 ? 0xFF : value == 0xFF ? 0x80 : 0);
        }
        // Each shift needs an empty file, or pairs from the previous round would remain in it.
        std::fclose(file_);
        file_ = std::tmpfile();
        const int n = static_cast<int>(bytes.size());
        ASSERT_EQ(WriteRunLength(bytes.data(), n, file_), n);
        EXPECT_EQ(FileBytes(), pairs);
        std::rewind(file_);
        std::vector<uint8_t> back(bytes.size(), 0x5A);
        EXPECT_EQ(ReadRunLength(back.data(), n, file_), n);
        EXPECT_EQ(back, bytes);
    }
}

TEST_F(RunLengthTest, ReadingStopsAtTheBufferEndAndAtTheFileEnd) {
    const std::vector<uint8_t> bytes(100, 3);
    WriteRunLength(bytes.data(), 100, file_);
    std::rewind(file_);
    std::vector<uint8_t> small(40, 0);
    small.push_back(0xAA);  // guard byte that must stay untouched
    // The single pair in the file stands for 100 bytes, so the reader must cut a run short in the
    // middle when the buffer holds just 40.
    EXPECT_EQ(ReadRunLength(small.data(), 40, file_), 40);
    EXPECT_EQ(small[39], 3);
    EXPECT_EQ(small[40], 0xAA);

    std::rewind(file_);
    std::vector<uint8_t> large(150, 0);
    EXPECT_EQ(ReadRunLength(large.data(), 150, file_), 100);  // the file ends first
}

// Direction prompt through the standard keymap on the virtual terminal.
class GetDirectionTest : public test::VirtualScreenTest {
protected:
    void SetUp() override {
        test::VirtualScreenTest::SetUp();
        ClearPlayerRecord();
        DoneKeymap();  // bindings an earlier test left would be doubled
        DefineStandardKeymap();
    }
    void TearDown() override {
        DoneKeymap();
        test::VirtualScreenTest::TearDown();
    }
};

TEST_F(GetDirectionTest, MoveKeysGiveDirectionsAndEscapeCancels) {
    // The index of each command is the direction it must yield, clockwise from north at 0 to
    // northwest at 7.
    const int32_t moves[8] = {53, 54, 51, 49, 48, 47, 50, 52};  // MON MNE MOE MSE MOS MSW MOW MNW
    for (int d = 0; d < 8; ++d) {
        // The key is looked up in the keymap instead of being spelled out, so the loop follows
        // whatever the standard bindings are.
        const std::string key = SingleKeyForCommand(moves[d]);
        ASSERT_EQ(key.size(), 1u);
        QueueKeys(key);
        EXPECT_EQ(GetDirection(0), d) << key;
    }
    const std::string wait = SingleKeyForCommand(61);
    ASSERT_FALSE(wait.empty());
    // The wait key does not end this prompt, so a second key is queued to cancel it.
    QueueKeys(wait + "Z");
    EXPECT_EQ(GetDirection(0), DirectionCancelled);  // waiting is ignored without self
    QueueKeys(wait);
    EXPECT_EQ(GetDirection(1), DirectionSelf);
    QueueKeyCodes({27});
    EXPECT_EQ(GetDirection(1), DirectionCancelled);
}

std::string LastHistoryLine() {
    // The newest line has the highest index. An empty history gives an empty string, which makes a
    // search in it fail normally instead of asking for line -1.
    const int n = MessageHistoryCount();
    return n > 0 ? MessageHistoryLine(n - 1) : std::string();
}

TEST_F(GetDirectionTest, PromptListsTheKeysOnlyWhenEachIsOneCharacter) {
    // The prompt is checked through the message history, so the buffer has to exist before the
    // first GetDirection.
    InitializeMessageBuffer();
    QueueKeys("Z");
    EXPECT_EQ(GetDirection(0), DirectionCancelled);
    // The keys appear in direction order, clockwise from north. When self is allowed, the wait key
    // is added at the end.
    EXPECT_NE(LastHistoryLine().find("[89632147]"), std::string::npos) << LastHistoryLine();
    QueueKeys("Z");
    GetDirection(1);
    EXPECT_NE(LastHistoryLine().find("[89632147.]"), std::string::npos) << LastHistoryLine();

    // East only on a two-key sequence: no key list, but the sequence still works.
    DoneKeymap();
    for (const char* line : {"MON:8", "MNE:9", "MOE:xy", "MSE:3", "MOS:2", "MSW:1", "MOW:4", "MNW:7"})
        ParseKeymapLine(line, -1);
    QueueKeys("xy");
    EXPECT_EQ(GetDirection(0), 2);
    EXPECT_NE(LastHistoryLine().find("direction"), std::string::npos) << LastHistoryLine();
    EXPECT_EQ(LastHistoryLine().find('['), std::string::npos) << LastHistoryLine();
    // Unbound z cancels too.
    QueueKeys("qz");
    EXPECT_EQ(GetDirection(0), DirectionCancelled);
    // The prompt must not stay on the top row once the answer is in.
    EXPECT_EQ(test::ScreenRow(0), "");
    DoneMessageBuffer();
}

TEST(AnimationDelayTest, OptionIsReadClampedAndDefaulted) {
    struct Case {
        const char* value;
        int expected;
    };
    // Values are clamped to 0 through 100. The default of 10 applies when the option is absent,
    // not when it is unreadable: "slow" counts as 0.
    const Case cases[] = {{nullptr, 10}, {"25", 25}, {"0", 0}, {"250", 100}, {"-4", 0}, {"slow", 0}};
    for (const Case& c : cases) {
        SetConfigValue("Base_Delay_Factor", c.value != nullptr ? c.value : "", 1);
        if (c.value == nullptr) {
            // An option that was never set: the table is rebuilt without it.
            DoneConfiguration();
        }
        EXPECT_EQ(AnimationDelayHundredths(), c.expected) << (c.value ? c.value : "(unset)");
    }
    // The configuration outlives the test, so the last value is dropped before other tests run.
    DoneConfiguration();
}

}  // namespace
}  // namespace varn
