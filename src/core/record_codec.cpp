/*
 * Turns records in memory into a packed little-endian file form and back, driven by tables that
 * describe the fields. Writing encodes a whole record into a scratch buffer before it goes to the
 * file; reading decodes the bytes and then checks limits, text endings and the layout's rule. The
 * stream carries the first fault, and reads and writes do nothing once one is set, so a caller can
 * run a series of them and deal with the result at the end.
 */
#include "core/record_codec.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"

namespace varn {

namespace {

// Reads one number in the machine's own byte order and widens it to 64 bits, so the range checks
// can treat the types alike: a UInt32 of 0xFFFFFFFF comes back as 4294967295, not -1. Going
// through memcpy allows addresses that are not aligned for the type.
int64_t LoadElement(FieldType type, const uint8_t* p) {
    switch (type) {
        case FieldType::Int8: { int8_t v; std::memcpy(&v, p, 1); return v; }
        case FieldType::UInt8: return *p;
        case FieldType::Int16: { int16_t v; std::memcpy(&v, p, 2); return v; }
        case FieldType::UInt16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
        case FieldType::Int32: { int32_t v; std::memcpy(&v, p, 4); return v; }
        case FieldType::UInt32: { uint32_t v; std::memcpy(&v, p, 4); return v; }
        case FieldType::Int64: { int64_t v; std::memcpy(&v, p, 8); return v; }
        default: return 0;
    }
}

void StoreElement(FieldType type, uint8_t* p, int64_t value) {
    switch (type) {
        case FieldType::Int8: { const auto v = static_cast<int8_t>(value); std::memcpy(p, &v, 1); break; }
        case FieldType::UInt8: *p = static_cast<uint8_t>(value); break;
        case FieldType::Int16: { const auto v = static_cast<int16_t>(value); std::memcpy(p, &v, 2); break; }
        case FieldType::UInt16: { const auto v = static_cast<uint16_t>(value); std::memcpy(p, &v, 2); break; }
        case FieldType::Int32: { const auto v = static_cast<int32_t>(value); std::memcpy(p, &v, 4); break; }
        case FieldType::UInt32: { const auto v = static_cast<uint32_t>(value); std::memcpy(p, &v, 4); break; }
        case FieldType::Int64: std::memcpy(p, &value, 8); break;
        default: break;
    }
}

// Shifts instead of copying memory, so the file bytes are the same whatever the machine's byte
// order. Only the low width bytes are kept: -2 with a width of 2 becomes FE FF.
void PutLittleEndian(uint8_t* out, int64_t value, uint32_t width) {
    const auto u = static_cast<uint64_t>(value);
    for (uint32_t k = 0; k < width; ++k) out[k] = static_cast<uint8_t>(u >> (8 * k));
}

// The file bytes as the field's type reads them (sign-extended where signed).
int64_t GetLittleEndian(const uint8_t* in, FieldType type) {
    const uint32_t width = FieldWidth(type);
    uint64_t u = 0;
    for (uint32_t k = 0; k < width; ++k) u |= static_cast<uint64_t>(in[k]) << (8 * k);
    // The cast to the signed type restores the sign: FE FF read as Int16 gives 0xFFFE and then -2,
    // while as UInt16 it stays 65534.
    switch (type) {
        case FieldType::Int8: return static_cast<int8_t>(u);
        case FieldType::Int16: return static_cast<int16_t>(u);
        case FieldType::Int32: return static_cast<int32_t>(u);
        case FieldType::Int64: return static_cast<int64_t>(u);
        default: return static_cast<int64_t>(u);
    }
}

// Tells whether the limits admit each value the type can hold, which lets CheckFields skip its
// loop over the elements. Int64 is compared for equality because no limit can lie beyond its own
// ends.
bool IsFullRange(const FieldSpec& f) {
    switch (f.type) {
        case FieldType::Int8: return f.min <= INT8_MIN && f.max >= INT8_MAX;
        case FieldType::UInt8: return f.min <= 0 && f.max >= UINT8_MAX;
        case FieldType::Int16: return f.min <= INT16_MIN && f.max >= INT16_MAX;
        case FieldType::UInt16: return f.min <= 0 && f.max >= UINT16_MAX;
        case FieldType::Int32: return f.min <= INT32_MIN && f.max >= INT32_MAX;
        case FieldType::UInt32: return f.min <= 0 && f.max >= static_cast<int64_t>(UINT32_MAX);
        case FieldType::Int64: return f.min == INT64_MIN && f.max == INT64_MAX;
        default: return true;
    }
}

bool ValueFits(const FieldSpec& f, int64_t v) {
    return v >= f.min && v <= f.max && (f.valid == nullptr || f.valid(v));
}

// Writes the fields in table order without gaps and returns the position after the last byte,
// which is how a nested record hands the place on to the next field. Memory and file positions
// move separately: three Int16 with a stride of 8 are read at offsets 0, 8 and 16 and written as 6
// bytes in a row.
uint8_t* EncodeFields(const RecordLayout& layout, const uint8_t* record, uint8_t* out) {
    for (uint32_t k = 0; k < layout.fieldCount; ++k) {
        const FieldSpec& f = layout.fields[k];
        const uint8_t* at = record + f.offset;
        switch (f.type) {
            case FieldType::Padding:
                // Zeros rather than what memory holds, so the file bytes do not depend on leftover
                // contents.
                std::memset(out, 0, f.count);
                out += f.count;
                break;
            case FieldType::Bytes:
                std::memcpy(out, at, f.count);
                out += f.count;
                break;
            case FieldType::Record:
                for (uint32_t i = 0; i < f.count; ++i) out = EncodeFields(*f.record, at + i * f.stride, out);
                break;
            default: {
                const uint32_t width = FieldWidth(f.type);
                for (uint32_t i = 0; i < f.count; ++i, out += width)
                    PutLittleEndian(out, LoadElement(f.type, at + i * f.stride), width);
            }
        }
    }
    return out;
}

// Mirrors EncodeFields and must take the same number of bytes for each field, or the fields after
// it would be read from the wrong place. It checks nothing itself; the caller must supply the full
// file form.
const uint8_t* DecodeFields(const RecordLayout& layout, const uint8_t* in, uint8_t* record) {
    for (uint32_t k = 0; k < layout.fieldCount; ++k) {
        const FieldSpec& f = layout.fields[k];
        uint8_t* at = record + f.offset;
        switch (f.type) {
            case FieldType::Padding:
                in += f.count;
                break;
            case FieldType::Bytes:
                std::memcpy(at, in, f.count);
                in += f.count;
                break;
            case FieldType::Record:
                for (uint32_t i = 0; i < f.count; ++i) in = DecodeFields(*f.record, in, at + i * f.stride);
                break;
            default: {
                const uint32_t width = FieldWidth(f.type);
                for (uint32_t i = 0; i < f.count; ++i, in += width)
                    StoreElement(f.type, at + i * f.stride, GetLittleEndian(in, f.type));
            }
        }
    }
    return in;
}

// Stops at the first field that fails, in table order, and fills in its name and, for numbers, the
// value. The kind of fault and the record's name are left for CheckRecord to add.
bool CheckFields(const RecordLayout& layout, uint8_t* record, RecordError& error) {
    for (uint32_t k = 0; k < layout.fieldCount; ++k) {
        const FieldSpec& f = layout.fields[k];
        const uint8_t* at = record + f.offset;
        switch (f.type) {
            case FieldType::Padding:
                break;
            case FieldType::Bytes:
                // A text must have its ending zero within its count bytes, since reading it as a C
                // string would otherwise run past the field.
                if (f.text && std::memchr(at, 0, f.count) == nullptr) {
                    error.field = f.name;
                    error.hasValue = false;
                    return false;
                }
                break;
            case FieldType::Record:
                for (uint32_t i = 0; i < f.count; ++i) {
                    RecordError inner;
                    if (!CheckFields(*f.record, record + f.offset + i * f.stride, inner)) {
                        // The inner error moves out one level: its field becomes the part, so a
                        // bad hp inside a field named pet is reported as pet.hp. With deeper
                        // nesting the two outermost names remain.
                        error = inner;
                        error.field = f.name;
                        error.part = inner.field;
                        return false;
                    }
                }
                break;
            default:
                if (IsFullRange(f) && f.valid == nullptr) break;
                for (uint32_t i = 0; i < f.count; ++i) {
                    const int64_t v = LoadElement(f.type, at + i * f.stride);
                    if (!ValueFits(f, v)) {
                        error.field = f.name;
                        error.hasValue = true;
                        error.value = v;
                        return false;
                    }
                }
        }
    }
    // The rule over the whole record runs last, so it can count on fields already within their
    // limits. It returns null when satisfied, otherwise the words to store as the field name.
    if (layout.rule != nullptr)
        if (const char* broken = layout.rule(record)) {
            error.field = broken;
            error.hasValue = false;
            return false;
        }
    return true;
}

// The field the byte at `offset` of the file form belongs to.
void FieldAtByte(const RecordLayout& layout, uint32_t offset, RecordError& error) {
    // Counts the file bytes of the fields already passed. With a 4-byte field followed by three
    // 10-byte records, offset 27 lies in the second field, and (27 - 4) % 10 = 3 is the byte
    // within one record, whichever of the three it is.
    uint32_t at = 0;
    for (uint32_t k = 0; k < layout.fieldCount; ++k) {
        const FieldSpec& f = layout.fields[k];
        const uint32_t bytes = FieldFileBytes(f);
        if (offset < at + bytes) {
            error.field = f.name;
            if (f.type == FieldType::Record) {
                RecordError inner;
                FieldAtByte(*f.record, (offset - at) % f.record->bytes, inner);
                error.part = inner.field;
            }
            return;
        }
        at += bytes;
    }
    error.field = layout.fieldCount > 0 ? layout.fields[layout.fieldCount - 1].name : nullptr;
}

// One buffer for the file form of the record in hand; records are not nested
// in time, so one is enough.
uint8_t* Scratch(size_t bytes) {
    // The buffer only grows, and a later call may move it, so use the pointer before asking again.
    static std::vector<uint8_t> buffer;
    if (buffer.size() < bytes) buffer.resize(bytes);
    return buffer.data();
}

// Keeps the first fault and drops later ones, so the message names the cause and not what followed
// from it. The names are kept as pointers and must outlive the stream's error.
void Fail(RecordStream& stream, RecordFault fault, const char* record, const char* field, int32_t index) {
    if (!RecordsOk(stream)) return;
    // Read before the error is filled in, so that nothing in between can change errno.
    const int writeError = errno;
    stream.error = RecordError{};
    stream.error.fault = fault;
    stream.error.record = record;
    stream.error.field = field;
    stream.error.index = index;
    // The system's reason of a failed write is still in errno here.
    if (fault == RecordFault::Write) stream.error.systemError = writeError;
}

}  // namespace

void EncodeRecord(const RecordLayout& layout, const void* record, uint8_t* out) {
    EncodeFields(layout, static_cast<const uint8_t*>(record), out);
}

void DecodeRecord(const RecordLayout& layout, const uint8_t* in, void* record) {
    DecodeFields(layout, in, static_cast<uint8_t*>(record));
}

bool CheckRecord(const RecordLayout& layout, void* record, RecordError& error) {
    error = RecordError{};
    if (CheckFields(layout, static_cast<uint8_t*>(record), error)) {
        error = RecordError{};
        return true;
    }
    error.fault = RecordFault::Range;
    error.record = layout.name;
    return false;
}

bool WriteRecord(RecordStream& stream, const RecordLayout& layout, const void* record, int32_t index) {
    if (!RecordsOk(stream)) return false;
    uint8_t* bytes = Scratch(layout.bytes);
    EncodeRecord(layout, record, bytes);
    const size_t written = WriteChecked(bytes, 1, layout.bytes, stream.file);
    if (written == layout.bytes) return true;
    // Fail starts a new error, so the field has to be looked up after it. The count of bytes
    // written is also the offset of the first one missing: 6 written of 10 points at the field
    // holding byte 6.
    Fail(stream, RecordFault::Write, layout.name, nullptr, index);
    FieldAtByte(layout, static_cast<uint32_t>(written), stream.error);
    return false;
}

bool ReadRecord(RecordStream& stream, const RecordLayout& layout, void* record, int32_t index) {
    if (!RecordsOk(stream)) return false;
    uint8_t* bytes = Scratch(layout.bytes);
    const size_t got = ReadChecked(bytes, 1, layout.bytes, stream.file);
    if (got != layout.bytes) {
        Fail(stream, RecordFault::End, layout.name, nullptr, index);
        FieldAtByte(layout, static_cast<uint32_t>(got), stream.error);
        return false;
    }
    // From here on the caller's record is overwritten, even if the check then fails; a file that
    // ends early leaves it untouched.
    DecodeRecord(layout, bytes, record);
    RecordError error;
    if (CheckRecord(layout, record, error)) return true;
    error.index = index;
    stream.error = error;
    return false;
}

// Reads the records only to move past them, without decoding or checking the contents. A count of
// zero or below reads nothing.
bool SkipRecords(RecordStream& stream, const RecordLayout& layout, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        if (!RecordsOk(stream)) return false;
        uint8_t* bytes = Scratch(layout.bytes);
        const size_t got = ReadChecked(bytes, 1, layout.bytes, stream.file);
        if (got != layout.bytes) {
            Fail(stream, RecordFault::End, layout.name, nullptr, k);
            FieldAtByte(layout, static_cast<uint32_t>(got), stream.error);
            return false;
        }
    }
    return RecordsOk(stream);
}

void SaveRecordsNotBuilt(RecordStream& stream, const RecordsNotBuilt& part) { WriteValue(stream, part.count, 0); }

void ReadPastRecordsNotBuilt(RecordStream& stream, const RecordsNotBuilt& part) {
    int32_t count = 0;
    if (!ReadValue(stream, part.count, count)) return;
    // tooMany gets the count before any record is read; if it returns, the skip below still goes
    // through the full count.
    if (count > part.most) part.tooMany(count);
    SkipRecords(stream, part.record, count);
}

// The value is not compared with the field's limits here; ReadValueWide does that on the way back.
bool WriteValue(RecordStream& stream, const FieldSpec& field, int64_t value, int32_t index) {
    if (!RecordsOk(stream)) return false;
    uint8_t bytes[8];
    const uint32_t width = FieldWidth(field.type);
    PutLittleEndian(bytes, value, width);
    if (WriteChecked(bytes, 1, width, stream.file) == width) return true;
    Fail(stream, RecordFault::Write, field.name, nullptr, index);
    return false;
}

bool ReadValueWide(RecordStream& stream, const FieldSpec& field, int64_t& value, int32_t index) {
    if (!RecordsOk(stream)) return false;
    uint8_t bytes[8];
    const uint32_t width = FieldWidth(field.type);
    if (ReadChecked(bytes, 1, width, stream.file) != width) {
        Fail(stream, RecordFault::End, field.name, nullptr, index);
        return false;
    }
    const int64_t v = GetLittleEndian(bytes, field.type);
    if (!ValueFits(field, v)) {
        // A lone value has no record around it, so its own name goes in as the record and the
        // field stays null; the fault then reads like "300 is out of range".
        FailRecordValue(stream, field.name, nullptr, v, index);
        return false;
    }
    // Assigned only after the check, so on failure the caller keeps what it had.
    value = v;
    return true;
}

bool WriteValues(RecordStream& stream, const FieldSpec& field, const int32_t* values, int32_t count) {
    for (int32_t k = 0; k < count; ++k)
        if (!WriteValue(stream, field, values[k], k)) return false;
    return true;
}

bool ReadValues(RecordStream& stream, const FieldSpec& field, int32_t* values, int32_t count) {
    for (int32_t k = 0; k < count; ++k)
        if (!ReadValue(stream, field, values[k], k)) return false;
    return true;
}

bool WriteRunLengthMap(RecordStream& stream, const char* name, const uint8_t* map, int squares) {
    if (!RecordsOk(stream)) return false;
    if (WriteRunLength(map, squares, stream.file) == squares) return true;
    Fail(stream, RecordFault::Write, name, nullptr, -1);
    return false;
}

bool ReadRunLengthMap(RecordStream& stream, const char* name, uint8_t* map, int squares) {
    if (!RecordsOk(stream)) return false;
    if (ReadRunLength(map, squares, stream.file) == squares) return true;
    Fail(stream, RecordFault::End, name, nullptr, -1);
    return false;
}

// The order of the table is the order in the file, so saving and restoring must use the same one.
// After a fault the remaining parts are not called.
void SaveRecordParts(RecordStream& stream, const RecordPart* parts, size_t count) {
    for (size_t k = 0; k < count && RecordsOk(stream); ++k) parts[k].save(stream);
}

void RestoreRecordParts(RecordStream& stream, const RecordPart* parts, size_t count) {
    for (size_t k = 0; k < count && RecordsOk(stream); ++k) parts[k].restore(stream);
}

void WithRecordStream(std::FILE* file, void (*part)(RecordStream&), RecordSource source) {
    RecordStream stream{file, source};
    part(stream);
    EndOnRecordFailure(stream);
}

void FailRecord(RecordStream& stream, const char* record, const char* field, int32_t index) {
    Fail(stream, RecordFault::Range, record, field, index);
}

void FailRecordValue(RecordStream& stream, const char* record, const char* field, int64_t value, int32_t index) {
    // Fail does not tell whether it recorded the fault, so without this test the value would be
    // written onto an earlier one.
    if (!RecordsOk(stream)) return;
    Fail(stream, RecordFault::Range, record, field, index);
    stream.error.hasValue = true;
    stream.error.value = value;
}

void FailRecordRule(RecordStream& stream, const char* record, const char* phrase, int32_t index) {
    Fail(stream, RecordFault::Rule, record, phrase, index);
}

// A field pet with part hp and value 300 gives "pet.hp is out of range (300)". For Rule the field
// holds a whole phrase, which is printed as it stands.
void FormatRecordFault(const RecordError& e, char* out, size_t size) {
    char field[160] = "";
    if (e.field != nullptr) {
        if (e.part != nullptr)
            FormatInto(field, sizeof field, "%s.%s", e.field, e.part);
        else
            FormatInto(field, sizeof field, "%s", e.field);
    }
    const auto value = static_cast<long long>(e.value);
    switch (e.fault) {
        case RecordFault::None: FormatInto(out, size, "%s", ""); break;
        case RecordFault::Write:
            if (e.field != nullptr)
                FormatInto(out, size, "%s could not be written", field);
            else
                FormatInto(out, size, "%s", "it could not be written");
            break;
        case RecordFault::End:
            if (e.field != nullptr)
                FormatInto(out, size, "the file ends in %s", field);
            else
                FormatInto(out, size, "%s", "the file ends");
            break;
        case RecordFault::Range:
            if (e.field == nullptr)
                FormatInto(out, size, "%lld is out of range", value);
            else if (e.hasValue)
                FormatInto(out, size, "%s is out of range (%lld)", field, value);
            else
                FormatInto(out, size, "%s is out of range", field);
            break;
        case RecordFault::Rule: FormatInto(out, size, "%s", field); break;
    }
}

void FormatRecordError(const RecordStream& stream, char* out, size_t size) {
    const RecordError& e = stream.error;
    char number[16] = "";
    // A negative index means there is no position to name; index 3 gives " #3".
    if (e.index >= 0) FormatInto(number, sizeof number, " #%d", static_cast<int>(e.index));
    char fault[256];
    FormatRecordFault(e, fault, sizeof fault);
    switch (e.fault) {
        case RecordFault::None: FormatInto(out, size, "%s", ""); break;
        case RecordFault::Write:
            if (e.field != nullptr)
                FormatInto(out, size, "Could not save %s%s (%s).", e.record, number, e.field);
            else
                FormatInto(out, size, "Could not save %s%s.", e.record, number);
            break;
        case RecordFault::End: FormatInto(out, size, "Could not restore %s%s: %s.", e.record, number, fault); break;
        case RecordFault::Range:
        case RecordFault::Rule:
            if (stream.source == RecordSource::SavedGame)
                FormatInto(out, size, "The %s%s of the saved game is damaged: %s.", e.record, number, fault);
            else
                FormatInto(out, size, "Could not restore %s%s: %s.", e.record, number, fault);
            break;
    }
}

void EndOnRecordFailure(const RecordStream& stream) {
    if (RecordsOk(stream)) return;
    char text[512];
    FormatRecordError(stream, text, sizeof text);
    // The saved game stays on disk; its player sees what is damaged rather
    // than a report of an internal error.
    const bool damaged = stream.error.fault == RecordFault::Range || stream.error.fault == RecordFault::Rule;
    // A file that ends early does not count as damaged here and goes to FatalError, as a failed
    // write does.
    if (damaged && stream.source == RecordSource::SavedGame)
        AbortExternalProblem("%s", text);
    FatalError("%s", text);
}

}  // namespace varn
