// Checked file I/O: every record of a saved game and of a level file goes
// through WriteChecked / ReadChecked, which feed a running CRC-32 while
// checksumming is on. The saved game ends with a 20-byte trailer: four words
// derived from the checksum, then the checksum itself.
//
// Records are written and read with the record codec (record_codec.h), which
// goes through the checked writer and reader. The little-endian field helpers
// below are the trailer's, and serve tests that build files by hand; each
// returns true on success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace varn {

// Set while a saved game or a level file is being written (the error routines
// then make no emergency save); the clean-up at the end leaves it set.
extern int32_t SaveInProgress;
// Set while a save or a load runs; the level-map, item and monster routines
// consult it while records are read back.
extern int32_t FileOperationInProgress;
// Whether the checksum of the last loaded saved game failed.
extern int32_t ChecksumFailedOnLoad;

extern uint32_t RunningChecksum;
extern int32_t ChecksumActive;

void StartChecksum();   // RunningChecksum := all ones, checksumming on
void FinishChecksum();  // RunningChecksum := its complement, checksumming off
void UpdateChecksum(const void* data, size_t length);

// The standard reflected CRC-32 of a whole buffer (start all ones, final complement).
uint32_t Crc32(const void* data, size_t length);

// fwrite / fread with the checksum; return the number of elements transferred.
size_t WriteChecked(const void* data, size_t size, size_t count, std::FILE* file);
size_t ReadChecked(void* data, size_t size, size_t count, std::FILE* file);

// Trailer of the saved game. Writing returns false on a short write, errno
// telling why; reading ends with a fatal error on a short read. After either
// call RunningChecksum holds the checksum written or stored; a stored trailer
// whose derived words do not fit reads back as 0.
bool WriteChecksumTrailer(std::FILE* file);
void ReadChecksumTrailer(std::FILE* file);

// The four trailer words derived from a checksum.
void DeriveTrailerWords(uint32_t checksum, int32_t words[4]);

// Fixed-width little-endian fields.
bool WriteInt8LE(std::FILE* file, int8_t value);
bool WriteUInt8LE(std::FILE* file, uint8_t value);
bool WriteInt16LE(std::FILE* file, int16_t value);
bool WriteUInt16LE(std::FILE* file, uint16_t value);
bool WriteInt32LE(std::FILE* file, int32_t value);
bool WriteUInt32LE(std::FILE* file, uint32_t value);
bool WriteInt64LE(std::FILE* file, int64_t value);
bool WriteBytes(std::FILE* file, const void* data, size_t length);  // raw bytes, e.g. names

bool ReadInt8LE(std::FILE* file, int8_t& value);
bool ReadUInt8LE(std::FILE* file, uint8_t& value);
bool ReadInt16LE(std::FILE* file, int16_t& value);
bool ReadUInt16LE(std::FILE* file, uint16_t& value);
bool ReadInt32LE(std::FILE* file, int32_t& value);
bool ReadUInt32LE(std::FILE* file, uint32_t& value);
bool ReadInt64LE(std::FILE* file, int64_t& value);
bool ReadBytes(std::FILE* file, void* data, size_t length);

// Arrays of fixed-width fields, element by element.
bool WriteInt16ArrayLE(std::FILE* file, const int16_t* values, size_t count);
bool WriteInt32ArrayLE(std::FILE* file, const int32_t* values, size_t count);
bool WriteUInt32ArrayLE(std::FILE* file, const uint32_t* values, size_t count);
bool ReadInt16ArrayLE(std::FILE* file, int16_t* values, size_t count);
bool ReadInt32ArrayLE(std::FILE* file, int32_t* values, size_t count);
bool ReadUInt32ArrayLE(std::FILE* file, uint32_t* values, size_t count);

// No save or file operation under way, no failed checksum, checksumming off.
void ResetChecksumState();

}  // namespace varn
