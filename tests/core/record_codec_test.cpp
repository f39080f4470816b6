// The record codec: the file form a field list gives, the checks of a restored
// record with the names they report, and the sticky failure of a stream.
#include "core/record_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/file_error_test.h"

namespace varn {
namespace {

// In memory the spare byte comes after b; the field list below puts it before b, so the two forms
// differ though both take four bytes.
struct Inner {
    int16_t a;
    uint8_t b;
};

// Takes the widest signed type, so one check can serve fields of different widths. Negative odd
// numbers give -1 here, which is not 0 either.
bool IsEven(int64_t v) { return v % 2 == 0; }

// A rule for the whole record returns the name of the field at fault, or null if the record is
// sound. It is stricter than the range of b: 201 to 250 pass the range and fail here.
const char* InnerRule(void* record) { return static_cast<Inner*>(record)->b > 200 ? "b" : nullptr; }

constexpr FieldSpec kInnerFields[] = {
    RECORD_FIELD(Inner, a),
    PaddingField(1),
    RECORD_FIELD(Inner, b).Range(0, 250),
};
constexpr RecordLayout kInnerRecord = MakeLayout("inner", kInnerFields, InnerRule);
// 2 bytes for a, 1 of padding, 1 for b.
static_assert(kInnerRecord.bytes == 4);

// Every kind of field once, in an order the structure does not share.
struct Sample {
    // Holds five characters at most, since the text check wants a terminator within the six bytes.
    char name[6];
    int8_t small;
    uint16_t wide;
    int32_t ranged;
    uint32_t word;
    int64_t big;
    int32_t even[2];
    Inner inner[2];
};

// The order here is the order in the file, and also the order in which a short file or a failed
// write finds its field. A check on an array applies to its elements one by one.
constexpr FieldSpec kSampleFields[] = {
    RECORD_FIELD(Sample, ranged).Range(-5, 5),
    RECORD_FIELD(Sample, name).Text(),
    RECORD_FIELD(Sample, small),
    RECORD_FIELD(Sample, wide),
    RECORD_FIELD(Sample, word),
    RECORD_FIELD(Sample, big),
    RECORD_FIELD(Sample, even).Valid(IsEven),
    RECORD_FIELD(Sample, inner).Of(kInnerRecord),
};
constexpr RecordLayout kSampleRecord = MakeLayout("sample", kSampleFields);
static_assert(kSampleRecord.bytes == 4 + 6 + 1 + 2 + 4 + 8 + 8 + 2 * 4);
// Makes sure the sample cannot be stored by copying the structure as a block, so the tests below
// really depend on the field list.
static_assert(!LayoutMirrorsStructure(kSampleRecord));

// Passes all checks, so a test can damage one field and know the cause of the failure. Some values
// sit on a limit: ranged is at its lower bound and the second b at 200, the last value InnerRule
// accepts. Negative numbers and high bits would show a lost sign or width.
Sample SoundSample() {
    Sample s{};
    std::strcpy(s.name, "Orc");
    s.small = -2;
    s.wide = 0xBEEF;
    s.ranged = -5;
    s.word = 0xA1B2C3D4u;
    s.big = -0x0102030405060708LL;
    s.even[0] = 4;
    s.even[1] = -8;
    s.inner[0] = {-300, 7};
    s.inner[1] = {0x1234, 200};
    return s;
}

// Compares field by field, because the structure may hold padding bytes that the file does not
// carry and that need not agree.
bool SameSample(const Sample& a, const Sample& b) {
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.small == b.small && a.wide == b.wide &&
           a.ranged == b.ranged && a.word == b.word && a.big == b.big && a.even[0] == b.even[0] &&
           a.even[1] == b.even[1] && a.inner[0].a == b.inner[0].a && a.inner[0].b == b.inner[0].b &&
           a.inner[1].a == b.inner[1].a && a.inner[1].b == b.inner[1].b;
}

TEST(RecordCodec, FieldListGivesTheFileFormByteForByte) {
    const Sample s = SoundSample();
    uint8_t bytes[kSampleRecord.bytes];
    // Filled with a value that does not occur in the expected bytes, so a byte the encoder skipped
    // would show, the padding included.
    std::memset(bytes, 0xEE, sizeof bytes);
    EncodeRecord(kSampleRecord, &s, bytes);
    // Numbers are in two's complement with the lowest byte first: -300 in 16 bits is 0xFED4 and is
    // stored as D4 FE. Padding is written as 0.
    const std::vector<uint8_t> expected = {
        0xFB, 0xFF, 0xFF, 0xFF,                          // ranged -5
        'O', 'r', 'c', 0, 0, 0,                          // name, as it stands
        0xFE,                                            // small -2
        0xEF, 0xBE,                                      // wide
        0xD4, 0xC3, 0xB2, 0xA1,                          // word
        0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE,  // big
        4, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF,              // even
        0xD4, 0xFE, 0, 7,                                // inner[0]: a, padding, b
        0x34, 0x12, 0, 200,                              // inner[1]
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes), expected);

    Sample back{};
    DecodeRecord(kSampleRecord, bytes, &back);
    EXPECT_TRUE(SameSample(back, s));  // signs and widths come back
    RecordError error;
    EXPECT_TRUE(CheckRecord(kSampleRecord, &back, error));
}

// Each check names the record, the field (and inside a nested record its
// field) and the value that failed.
TEST(RecordCodec, ChecksNameTheFieldThatFailed) {
    // The last two cases separate the two checks of b. 251 breaks the range and is reported with
    // its value; 201 passes the range and is caught by InnerRule, which returns a name and no
    // value. The message does not tell which element of inner was at fault.
    struct Case {
        void (*damage)(Sample&);
        const char* message;
    } cases[] = {
        {[](Sample& s) { s.ranged = 6; }, "Could not restore sample: ranged is out of range (6)."},
        {[](Sample& s) { s.ranged = -6; }, "Could not restore sample: ranged is out of range (-6)."},
        {[](Sample& s) { std::memset(s.name, 'x', sizeof s.name); }, "Could not restore sample: name is out of range."},
        {[](Sample& s) { s.even[1] = 3; }, "Could not restore sample: even is out of range (3)."},
        {[](Sample& s) { s.inner[1].b = 251; }, "Could not restore sample: inner.b is out of range (251)."},
        {[](Sample& s) { s.inner[0].b = 201; }, "Could not restore sample: inner.b is out of range."},
    };
    for (const Case& c : cases) {
        Sample s = SoundSample();
        c.damage(s);
        // The stream has no file; it just carries the error from the check to the formatter.
        RecordStream stream{nullptr};
        ASSERT_FALSE(CheckRecord(kSampleRecord, &s, stream.error)) << c.message;
        char text[200];
        FormatRecordError(stream, text, sizeof text);
        EXPECT_STREQ(text, c.message);
    }
}

class RecordStreamTest : public test::FileErrorTest {
protected:
    void SetUp() override {
        FileErrorTest::SetUp();
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
    }
    // Closes the file before the base fixture takes down its own state, the reverse of SetUp.
    void TearDown() override {
        std::fclose(file_);
        FileErrorTest::TearDown();
    }
    std::string Message(const RecordStream& stream) {
        char text[300];
        FormatRecordError(stream, text, sizeof text);
        return text;
    }
    std::FILE* file_ = nullptr;
};

// A single number outside a record, two bytes in the file. Its own name takes the place of record
// and field in messages.
constexpr FieldSpec kCount = ValueField<int16_t>("sample count").Range(0, 3);

// Writes between StartChecksum and FinishChecksum feed the running checksum, which must equal the
// CRC of the bytes in the file. The size is 2 + 2 * 41 + 12 = 96 bytes.
TEST_F(RecordStreamTest, ASequenceRoundTripsAndFeedsTheChecksum) {
    const Sample s = SoundSample();
    StartChecksum();
    RecordStream out{file_};
    EXPECT_TRUE(WriteValue(out, kCount, 2));
    EXPECT_TRUE(WriteRecord(out, kSampleRecord, &s, 0));
    EXPECT_TRUE(WriteRecord(out, kSampleRecord, &s, 1));
    const int32_t values[3] = {1, -2, 3};
    EXPECT_TRUE(WriteValues(out, ValueField<int32_t>("values"), values, 3));
    FinishChecksum();
    EXPECT_TRUE(RecordsOk(out));
    const long size = std::ftell(file_);
    ASSERT_EQ(size, 2 + 2 * kSampleRecord.bytes + 12);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::rewind(file_);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file_), bytes.size());
    EXPECT_EQ(RunningChecksum, Crc32(bytes.data(), bytes.size()));

    std::rewind(file_);
    RecordStream in{file_};
    int16_t count = 0;
    ASSERT_TRUE(ReadValue(in, kCount, count));
    ASSERT_EQ(count, 2);
    for (int k = 0; k < count; ++k) {
        Sample back{};
        ASSERT_TRUE(ReadRecord(in, kSampleRecord, &back, k));
        EXPECT_TRUE(SameSample(back, s));
    }
    int32_t got[3] = {};
    EXPECT_TRUE(ReadValues(in, ValueField<int32_t>("values"), got, 3));
    EXPECT_EQ(got[1], -2);
    // The reads took exactly as many bytes as were written.
    EXPECT_EQ(std::fgetc(file_), EOF);
}

// The first failure stays; what follows it neither reads nor changes anything.
TEST_F(RecordStreamTest, TheFirstFailureSticksAndLaterCallsDoNothing) {
    // Writing does not check ranges, so both the 251 and the 9 below reach the file. The reader is
    // the one to refuse them.
    Sample s = SoundSample();
    s.inner[1].b = 251;
    RecordStream out{file_};
    WriteValue(out, kCount, 2);
    WriteRecord(out, kSampleRecord, &s, 0);
    WriteValue(out, kCount, 9);
    std::rewind(file_);

    RecordStream in{file_};
    int16_t count = 0;
    ASSERT_TRUE(ReadValue(in, kCount, count));
    Sample back{};
    EXPECT_FALSE(ReadRecord(in, kSampleRecord, &back, 0));
    // The 9 is still ahead in the file. An unchanged position and a later still at 77 show that
    // the failed stream did not touch it.
    const long after = std::ftell(file_);
    int16_t later = 77;
    EXPECT_FALSE(ReadValue(in, kCount, later));
    EXPECT_EQ(later, 77);
    EXPECT_EQ(std::ftell(file_), after);
    EXPECT_EQ(Message(in), "Could not restore sample #0: inner.b is out of range (251).");
}

// The cut points follow from the file offsets. ranged takes bytes 0 to 3, name 4 to 9, small 10
// and wide 11 to 12, so 12 bytes end halfway through wide; even takes 25 to 32, so 32 bytes lack
// its last one. The number 4 comes from the caller, not from the file.
TEST_F(RecordStreamTest, AShortFileNamesTheFieldItEndsIn) {
    const Sample s = SoundSample();
    RecordStream out{file_};
    WriteRecord(out, kSampleRecord, &s);
    std::rewind(file_);
    struct Case {
        long bytes;
        const char* message;
    } cases[] = {
        {0, "Could not restore sample #4: the file ends in ranged."},
        {12, "Could not restore sample #4: the file ends in wide."},
        {32, "Could not restore sample #4: the file ends in even."},
        {kSampleRecord.bytes - 1, "Could not restore sample #4: the file ends in inner.b."},
    };
    for (const Case& c : cases) {
        std::FILE* cut = std::tmpfile();
        // One byte more than needed, so that the empty case still has a buffer to point to.
        std::vector<uint8_t> bytes(static_cast<size_t>(c.bytes) + 1);
        std::rewind(file_);
        std::fread(bytes.data(), 1, static_cast<size_t>(c.bytes), file_);
        std::fwrite(bytes.data(), 1, static_cast<size_t>(c.bytes), cut);
        std::rewind(cut);
        RecordStream in{cut};
        Sample back{};
        EXPECT_FALSE(ReadRecord(in, kSampleRecord, &back, 4));
        EXPECT_EQ(Message(in), c.message);
        std::fclose(cut);
    }
    RecordStream in{file_};
    int16_t count = 0;
    // A lone value has no field to name, so the message stops at "the file ends."
    std::fseek(file_, 0, SEEK_END);
    EXPECT_FALSE(ReadValue(in, kCount, count));
    EXPECT_EQ(Message(in), "Could not restore sample count: the file ends.");
}

// A damaged game file is an internal error; a damaged saved game is the
// player's file problem and says which part of it is damaged.
TEST_F(RecordStreamTest, HowAFailureEndsTheProgram) {
    {
        // 7 lies outside 0 to 3 and is written all the same, to be refused twice below: once as a
        // game file, once as a saved game.
        RecordStream out{file_};
        WriteValue(out, kCount, 7);
    }
    std::rewind(file_);
    RecordStream game{file_};
    int16_t count = 0;
    EXPECT_FALSE(ReadValue(game, kCount, count));
    EXPECT_TRUE(test::EndsProgramWith([&] { EndOnRecordFailure(game); },
                                      "Could not restore sample count: 7 is out of range."));
    EXPECT_NE(console_.find("Fatal error:"), std::string::npos) << console_;

    // Clears the first ending and its console text, so the second ending runs afresh and the
    // search for "Fatal error:" sees its own output.
    ResetFatalState();
    console_.clear();
    std::rewind(file_);
    RecordStream saved{file_, RecordSource::SavedGame};
    EXPECT_FALSE(ReadValue(saved, kCount, count));
    EXPECT_TRUE(test::EndsProgramWith([&] { EndOnRecordFailure(saved); },
                                      "The sample count of the saved game is damaged: 7 is out of range."));
    EXPECT_EQ(console_.find("Fatal error:"), std::string::npos) << console_;

    // A stream without an error passes through EndOnRecordFailure and the program goes on.
    RecordStream sound{file_};
    EXPECT_FALSE(test::EndsProgram([&] { EndOnRecordFailure(sound); }));
}

// The message of a damaged saved game reaches the console as it was made:
// the record's number keeps its "#", a path its "~", though the console
// printer takes both for marks of its own elsewhere.
TEST_F(RecordStreamTest, TheConsoleShowsTheDamagedRecordAsNamed) {
    Sample s = SoundSample();
    s.ranged = 6;
    uint8_t bytes[kSampleRecord.bytes];
    EncodeRecord(kSampleRecord, &s, bytes);
    ASSERT_EQ(std::fwrite(bytes, 1, sizeof bytes, file_), sizeof bytes);
    std::rewind(file_);
    RecordStream saved{file_, RecordSource::SavedGame};
    Sample back{};
    EXPECT_FALSE(ReadRecord(saved, kSampleRecord, &back, 5));
    EXPECT_TRUE(test::EndsProgram([&] { EndOnRecordFailure(saved); }));
    EXPECT_NE(console_.find("The sample #5 of the saved game is damaged:"), std::string::npos) << console_;

    ResetFatalState();
    console_.clear();
    // The same must hold for text that comes in as an argument: here the path carries both marks.
    EXPECT_TRUE(test::EndsProgram([] { AbortExternalProblem("Cannot read '%s'.", "~/saves#1"); }));
    EXPECT_NE(console_.find("Cannot read '~/saves#1'."), std::string::npos) << console_;
}

TEST_F(RecordStreamTest, AFailedWriteEndsTheProgramNamingTheRecord) {
    // Writing to a stream opened for reading fails whatever the user's rights are. ranged is first
    // in the field list, so it is the field named.
    std::FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    const Sample s = SoundSample();
    RecordStream out{readOnly};
    EXPECT_FALSE(WriteRecord(out, kSampleRecord, &s, 2));
    EXPECT_EQ(Message(out), "Could not save sample #2 (ranged).");
    EXPECT_TRUE(test::EndsProgramWith([&] { EndOnRecordFailure(out); }, "Could not save sample #2 (ranged)."));
    std::fclose(readOnly);
}

}  // namespace
}  // namespace varn
