/*
 * Passes file data through a running CRC-32 and seals a saved game with a trailer that can be
 * checked against itself. The field helpers turn integers into little-endian bytes and hand them
 * to the checked writer and reader, so the fields do not depend on the machine's byte order. A
 * caller starts the checksum, moves its records, finishes the checksum and only then turns to the
 * trailer: writing takes the finished value from RunningChecksum, reading replaces it with the
 * stored one. The state lives in globals, so one running checksum can be under way at a time.
 */
#include "core/checksum_io.h"

#include <array>

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/resets.h"

namespace varn {

int32_t SaveInProgress = 0;
int32_t FileOperationInProgress = 0;
int32_t ChecksumFailedOnLoad = 0;
// Between start and finish this is the raw register; the complement in FinishChecksum makes it a
// CRC-32.
uint32_t RunningChecksum = 0;
int32_t ChecksumActive = 0;

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // In the reflected form the low bit leaves first. For n = 128, seven plain shifts bring c
        // down to 1, and the eighth step gives 0xEDB88320, the entry for 128.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

// Leaves the complements at start and end to the callers, so data can be fed in pieces of any size
// with the same result.
uint32_t CrcBytes(uint32_t crc, const uint8_t* p, size_t length) {
    for (size_t k = 0; k < length; ++k) crc = (crc >> 8) ^ CrcTable[(crc ^ p[k]) & 0xFF];
    return crc;
}

template <class U>
bool WriteUnsignedLE(std::FILE* file, U value) {
    uint8_t bytes[sizeof(U)];
    // The shifts work on the value, not on its memory: 0x1234 in 16 bits gives the bytes 0x34,
    // 0x12 on any machine.
    for (size_t k = 0; k < sizeof(U); ++k) bytes[k] = static_cast<uint8_t>(value >> (8 * k));
    return WriteChecked(bytes, 1, sizeof(U), file) == sizeof(U);
}

template <class U>
bool ReadUnsignedLE(std::FILE* file, U& value) {
    uint8_t bytes[sizeof(U)];
    // A short read returns before value is assigned, so the caller's variable keeps what it held.
    if (ReadChecked(bytes, 1, sizeof(U), file) != sizeof(U)) return false;
    U v = 0;
    // Each byte is widened to U before the shift; without that, the upper bytes of a 64-bit field
    // would be shifted past the width of an int.
    for (size_t k = 0; k < sizeof(U); ++k) v = static_cast<U>(v | (static_cast<U>(bytes[k]) << (8 * k)));
    value = v;
    return true;
}

template <class S, class U>
bool ReadSignedLE(std::FILE* file, S& value) {
    U u = 0;
    if (!ReadUnsignedLE(file, u)) return false;
    value = static_cast<S>(u);
    return true;
}

}  // namespace

void StartChecksum() {
    RunningChecksum = 0xFFFFFFFFu;
    ChecksumActive = 1;
}

// Call it once for each start: a second call would undo the complement.
void FinishChecksum() {
    RunningChecksum = ~RunningChecksum;
    ChecksumActive = 0;
}

void UpdateChecksum(const void* data, size_t length) {
    RunningChecksum = CrcBytes(RunningChecksum, static_cast<const uint8_t*>(data), length);
}

// Keeps its state within the call, so it can be used while a running checksum is under way.
uint32_t Crc32(const void* data, size_t length) {
    return ~CrcBytes(0xFFFFFFFFu, static_cast<const uint8_t*>(data), length);
}

size_t WriteChecked(const void* data, size_t size, size_t count, std::FILE* file) {
    if (ChecksumActive) UpdateChecksum(data, size * count);
    return std::fwrite(data, size, count, file);
}

size_t ReadChecked(void* data, size_t size, size_t count, std::FILE* file) {
    const size_t got = std::fread(data, size, count, file);
    if (ChecksumActive) UpdateChecksum(data, size * count);
    return got;
}

// Any fixed rule serves as long as writer and reader agree; this one mixes the
// bits so that a hand-edited checksum word no longer fits its companions.
void DeriveTrailerWords(uint32_t checksum, int32_t words[4]) {
    uint32_t x = checksum ^ 0x5A17C3E9u;
    for (int k = 0; k < 4; ++k) {
        // x carries on from word to word, so each later word builds on the one before. Changing a
        // shift or a constant makes the trailers of existing saves fail the comparison and read
        // back as 0.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        x += 0x9E3779B9u * static_cast<uint32_t>(k + 1);
        words[k] = static_cast<int32_t>(x);
    }
}

bool WriteChecksumTrailer(std::FILE* file) {
    const int32_t wasActive = ChecksumActive;
    ChecksumActive = 0;  // the trailer is not part of what it protects
    bool ok = true;
    // A game marked as tampered gets five zero words, the same 20 bytes as an ordinary trailer.
    // ReadChecksumTrailer turns them into 0 whether or not the derived words fit.
    if (GameMarkedTampered()) {
        for (int k = 0; k < 5 && ok; ++k) ok = WriteInt32LE(file, 0);
        ChecksumActive = wasActive;
        RunningChecksum = 0;
        return ok;
    }
    int32_t words[4];
    DeriveTrailerWords(RunningChecksum, words);
    for (int k = 0; k < 4 && ok; ++k) ok = WriteInt32LE(file, words[k]);
    ok = ok && WriteUInt32LE(file, RunningChecksum);
    ChecksumActive = wasActive;
    return ok;
}

void ReadChecksumTrailer(std::FILE* file) {
    const int32_t wasActive = ChecksumActive;
    ChecksumActive = 0;
    int32_t words[4] = {0, 0, 0, 0};
    uint32_t stored = 0;
    bool ok = true;
    for (int k = 0; k < 4; ++k) ok = ok && ReadInt32LE(file, words[k]);
    ok = ok && ReadUInt32LE(file, stored);
    ChecksumActive = wasActive;
    if (!ok) FatalError("Checksum error 2.");
    int32_t expected[4];
    // The words are held against the stored checksum, not against the file's contents. A caller
    // that wants to compare the contents must keep its own computed value before this call, since
    // RunningChecksum is overwritten below.
    DeriveTrailerWords(stored, expected);
    for (int k = 0; k < 4; ++k)
        if (expected[k] != words[k]) stored = 0;
    RunningChecksum = stored;
}

bool WriteInt8LE(std::FILE* file, int8_t value) { return WriteUnsignedLE(file, static_cast<uint8_t>(value)); }
bool WriteUInt8LE(std::FILE* file, uint8_t value) { return WriteUnsignedLE(file, value); }
bool WriteInt16LE(std::FILE* file, int16_t value) { return WriteUnsignedLE(file, static_cast<uint16_t>(value)); }
bool WriteUInt16LE(std::FILE* file, uint16_t value) { return WriteUnsignedLE(file, value); }
bool WriteInt32LE(std::FILE* file, int32_t value) { return WriteUnsignedLE(file, static_cast<uint32_t>(value)); }
bool WriteUInt32LE(std::FILE* file, uint32_t value) { return WriteUnsignedLE(file, value); }
bool WriteInt64LE(std::FILE* file, int64_t value) { return WriteUnsignedLE(file, static_cast<uint64_t>(value)); }
bool WriteBytes(std::FILE* file, const void* data, size_t length) {
    // With length 0 neither the file nor data is touched, so data may be null.
    return length == 0 || WriteChecked(data, 1, length, file) == length;
}

bool ReadInt8LE(std::FILE* file, int8_t& value) { return ReadSignedLE<int8_t, uint8_t>(file, value); }
bool ReadUInt8LE(std::FILE* file, uint8_t& value) { return ReadUnsignedLE(file, value); }
bool ReadInt16LE(std::FILE* file, int16_t& value) { return ReadSignedLE<int16_t, uint16_t>(file, value); }
bool ReadUInt16LE(std::FILE* file, uint16_t& value) { return ReadUnsignedLE(file, value); }
bool ReadInt32LE(std::FILE* file, int32_t& value) { return ReadSignedLE<int32_t, uint32_t>(file, value); }
bool ReadUInt32LE(std::FILE* file, uint32_t& value) { return ReadUnsignedLE(file, value); }
bool ReadInt64LE(std::FILE* file, int64_t& value) { return ReadSignedLE<int64_t, uint64_t>(file, value); }
bool ReadBytes(std::FILE* file, void* data, size_t length) {
    return length == 0 || ReadChecked(data, 1, length, file) == length;
}

// No count is written with the elements, so the reader must be given the same one.
bool WriteInt16ArrayLE(std::FILE* file, const int16_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!WriteInt16LE(file, values[k])) return false;
    return true;
}
bool WriteInt32ArrayLE(std::FILE* file, const int32_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!WriteInt32LE(file, values[k])) return false;
    return true;
}
bool WriteUInt32ArrayLE(std::FILE* file, const uint32_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!WriteUInt32LE(file, values[k])) return false;
    return true;
}
// On failure the elements read so far stay in the array and the rest keep their old values.
bool ReadInt16ArrayLE(std::FILE* file, int16_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!ReadInt16LE(file, values[k])) return false;
    return true;
}
bool ReadInt32ArrayLE(std::FILE* file, int32_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!ReadInt32LE(file, values[k])) return false;
    return true;
}
bool ReadUInt32ArrayLE(std::FILE* file, uint32_t* values, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (!ReadUInt32LE(file, values[k])) return false;
    return true;
}

// A global added to this file needs a line here to return to its starting value with the others.
void ResetChecksumState() {
    SaveInProgress = 0;
    FileOperationInProgress = 0;
    ChecksumFailedOnLoad = 0;
    RunningChecksum = 0;
    ChecksumActive = 0;
}

namespace {
const ResetRegistration kChecksumReset{ResetStage::kCore, "checksums and file operations", ResetChecksumState};
}  // namespace

}  // namespace varn
