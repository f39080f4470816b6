// Checked I/O: the CRC-32 golden value, the little-endian field helpers, and the
// saved-game trailer with its tamper cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "player/player.h"
#include "core/checksum_io.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "shell/startup.h"
#include "support/byte_file.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

// Every test gets its own empty temporary file and a string that captures the console. The
// checksum, fatal-error, process-control and printer states are program-wide, so they are reset
// before each test lest one test's failure or running checksum reach the next.
class ChecksumIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChecksumState();
        ResetFatalState();
        ResetProcessControlState();
        ResetPrinterState();
        SetConsoleOutput(&console_);
        GameRunning = 0;
        StartupIncomplete = 1;
        // A status flag of 1 makes the trailer come out as zeros, so it has to be clear for the
        // ordinary round trips.
        Player.GameStatusFlags = 0;
        file_ = std::tmpfile();
        // A fatal failure here skips the test body but TearDown still runs, which is why TearDown
        // tests file_ before closing it.
        ASSERT_NE(file_, nullptr);
    }
    void TearDown() override {
        if (file_) std::fclose(file_);
        SetConsoleOutput(nullptr);
        ResetChecksumState();
        ResetFatalState();
        Player.GameStatusFlags = 0;
    }
    // Leaves the file at its start: the field test reads its values back right after this call
    // without a rewind.
    std::vector<uint8_t> Bytes() { return test::BytesOf(file_); }
    // The flush and rewind are needed because a C stream may not go straight from writing to
    // reading.
    void Overwrite(long offset, uint8_t value) {
        std::fseek(file_, offset, SEEK_SET);
        std::fputc(value, file_);
        std::fflush(file_);
        std::rewind(file_);
    }
    test::TempDirectory dir_;  // a fatal error writes varn.err here
    std::string console_;
    std::FILE* file_ = nullptr;
};

TEST_F(ChecksumIoTest, Crc32CheckValue) {
    // The nine digits are the customary CRC-32 check input, so the result does not depend on this
    // program's own writer.
    const char* text = "123456789";
    EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);

    // The same value through the running checksum, fed in pieces by the writer.
    StartChecksum();
    // The return value counts items, not bytes, as fwrite does: 4 items of 1 byte, then 1 item of
    // 5 bytes, make up the 9 bytes.
    EXPECT_EQ(WriteChecked(text, 1, 4, file_), 4u);
    EXPECT_EQ(WriteChecked(text + 4, 5, 1, file_), 1u);
    FinishChecksum();
    EXPECT_EQ(RunningChecksum, 0xCBF43926u);
    EXPECT_EQ(ChecksumActive, 0);

    // ...and through the reader.
    char back[9];
    std::rewind(file_);
    StartChecksum();
    // The read is cut 3 by 3 where the write was 4 and 5, so the checksum must depend on the bytes
    // alone and not on how they are grouped.
    EXPECT_EQ(ReadChecked(back, 3, 3, file_), 3u);
    FinishChecksum();
    EXPECT_EQ(RunningChecksum, 0xCBF43926u);
    EXPECT_EQ(std::memcmp(back, text, 9), 0);
}

TEST_F(ChecksumIoTest, NothingIsFedWhileChecksummingIsOff) {
    // A marker value that no checksum step may touch: without StartChecksum, writing and reading
    // three bytes must leave it as it is.
    RunningChecksum = 0x1234;
    WriteChecked("abc", 1, 3, file_);
    std::rewind(file_);
    char back[3];
    ReadChecked(back, 1, 3, file_);
    EXPECT_EQ(RunningChecksum, 0x1234u);
}

TEST_F(ChecksumIoTest, FieldsAreLittleEndianAtTheirWidth) {
    EXPECT_TRUE(WriteInt8LE(file_, -2));
    EXPECT_TRUE(WriteUInt8LE(file_, 0xAB));
    EXPECT_TRUE(WriteInt16LE(file_, -2));
    EXPECT_TRUE(WriteUInt16LE(file_, 0x1234));
    EXPECT_TRUE(WriteInt32LE(file_, 0x12345678));
    EXPECT_TRUE(WriteUInt32LE(file_, 0xDEADBEEFu));
    EXPECT_TRUE(WriteInt64LE(file_, -3));
    // The length of 3 includes the terminating zero, which lets the text be compared as a C string
    // after it is read back.
    EXPECT_TRUE(WriteBytes(file_, "hi\0", 3));
    const int16_t shorts[2] = {1, -1};
    const int32_t ints[2] = {256, INT32_MIN};
    EXPECT_TRUE(WriteInt16ArrayLE(file_, shorts, 2));
    EXPECT_TRUE(WriteInt32ArrayLE(file_, ints, 2));
    // The fields follow one another without padding, and the arrays carry no length:
    // 1+1+2+2+4+4+8+3+4+8 = 37 bytes. For example 0x1234 becomes 34 12, and INT32_MIN ends in 80.
    const std::vector<uint8_t> expected = {
        0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE,
        0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'h',  'i',  0,    0x01, 0x00, 0xFF,
        0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(Bytes(), expected);

    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    char text[3];
    int16_t shortsBack[2];
    int32_t intsBack[2];
    // The && chain reads from left to right and stops at the first failure, so its order must
    // match the order of the writes above.
    EXPECT_TRUE(ReadInt8LE(file_, i8) && ReadUInt8LE(file_, u8) && ReadInt16LE(file_, i16) &&
                ReadUInt16LE(file_, u16) && ReadInt32LE(file_, i32) && ReadUInt32LE(file_, u32) &&
                ReadInt64LE(file_, i64) && ReadBytes(file_, text, 3) && ReadInt16ArrayLE(file_, shortsBack, 2) &&
                ReadInt32ArrayLE(file_, intsBack, 2));
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, 0x12345678);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i64, -3);
    EXPECT_STREQ(text, "hi");
    EXPECT_EQ(shortsBack[1], -1);
    EXPECT_EQ(intsBack[1], INT32_MIN);

    // At the end of the file every reader reports failure and leaves its value.
    i32 = 77;
    EXPECT_FALSE(ReadInt32LE(file_, i32));
    EXPECT_EQ(i32, 77);
    EXPECT_FALSE(ReadInt8LE(file_, i8));
}

TEST_F(ChecksumIoTest, HalfAFieldIsAFailedRead) {
    // Only 2 of the 4 bytes are there, so the read must fail instead of giving a value made from
    // half a field.
    WriteInt16LE(file_, 5);
    std::rewind(file_);
    int32_t value = 0;
    EXPECT_FALSE(ReadInt32LE(file_, value));
}

// Writes three records under the checksum and the trailer after them; returns
// the checksum the writer computed.
uint32_t WriteSavedRecords(std::FILE* file) {
    // The records take 4 + 4 + 2 = 10 bytes. The checksum is finished before the trailer is
    // written, which keeps the trailer's bytes out of it.
    StartChecksum();
    WriteInt32LE(file, 42);
    WriteBytes(file, "Hero", 4);
    WriteInt16LE(file, -7);
    FinishChecksum();
    const uint32_t computed = RunningChecksum;
    WriteChecksumTrailer(file);
    return computed;
}

// Reads the records back the way a loader does; returns the checksum computed
// over them, and leaves the stored one in RunningChecksum.
uint32_t ReadSavedRecords(std::FILE* file) {
    std::rewind(file);
    StartChecksum();
    int32_t a = 0;
    char name[4];
    int16_t b = 0;
    ReadInt32LE(file, a);
    ReadBytes(file, name, 4);
    ReadInt16LE(file, b);
    FinishChecksum();
    // Copied first, because ReadChecksumTrailer overwrites RunningChecksum with the stored value,
    // or with 0 when the trailer does not hold together.
    const uint32_t computed = RunningChecksum;
    ReadChecksumTrailer(file);
    return computed;
}

TEST_F(ChecksumIoTest, TrailerRoundTrip) {
    const uint32_t written = WriteSavedRecords(file_);
    const std::vector<uint8_t> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 10u + 20u);
    // The trailer is not itself checksummed and ends with the checksum word.
    const uint32_t last = bytes[26] | bytes[27] << 8 | bytes[28] << 16 | static_cast<uint32_t>(bytes[29]) << 24;
    // The checksum word fills the last 4 of the 30 bytes, offsets 26 to 29, low byte first.
    EXPECT_EQ(last, written);
    EXPECT_EQ(ReadSavedRecords(file_), written);
    EXPECT_EQ(RunningChecksum, written);
}

TEST_F(ChecksumIoTest, TamperedFilesReadBackAsChecksumZero) {
    const uint32_t written = WriteSavedRecords(file_);
    const std::vector<uint8_t> clean = Bytes();

    // Offset 4 is the first letter of the name, offset 12 lies in the trailer that begins at 10,
    // and 27 is inside the checksum word. A changed record gives a mismatch with the stored value;
    // a changed trailer gives a stored value of 0.
    struct Case {
        const char* what;
        long offset;
        bool recordsChange;
    };
    const Case cases[] = {
        {"a record byte", 4, true},
        {"a derived word", 12, false},
        {"the checksum word", 27, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the unchanged bytes in a new file, so the changes do not add up;
        // TearDown closes the last one.
        std::fclose(file_);
        file_ = std::tmpfile();
        std::fwrite(clean.data(), 1, clean.size(), file_);
        // The XOR flips one bit, so the byte differs whatever it held before.
        Overwrite(c.offset, static_cast<uint8_t>(clean[static_cast<size_t>(c.offset)] ^ 0x40));
        const uint32_t computed = ReadSavedRecords(file_);
        if (c.recordsChange) {
            EXPECT_NE(computed, RunningChecksum) << c.what;
            EXPECT_EQ(RunningChecksum, written) << c.what;
        } else {
            EXPECT_EQ(computed, written) << c.what;
            EXPECT_EQ(RunningChecksum, 0u) << c.what;
        }
    }
}

TEST_F(ChecksumIoTest, MarkedGameWritesZerosAndStaysMarked) {
    Player.GameStatusFlags = 1;
    const uint32_t computed = WriteSavedRecords(file_);
    const std::vector<uint8_t> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.end()), std::vector<uint8_t>(20, 0));
    // Cleared before reading, so the mismatch below can come only from the zeros in the file and
    // not from the flag.
    Player.GameStatusFlags = 0;
    EXPECT_EQ(ReadSavedRecords(file_), computed);
    EXPECT_NE(RunningChecksum, computed);  // never matches: the loader marks the game again
}

TEST_F(ChecksumIoTest, ShortTrailerIsFatal) {
    // Two words give 8 of the trailer's 20 bytes.
    WriteInt32LE(file_, 1);
    WriteInt32LE(file_, 2);
    std::rewind(file_);
    try {
        ReadChecksumTrailer(file_);
        // Reached only if the trailer reader returns; the expected way out is the ProgramExit
        // exception with status 1.
        ADD_FAILURE() << "a short trailer was accepted";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_NE(console_.find("Checksum error 2."), std::string::npos) << console_;
}

}  // namespace
}  // namespace varn
