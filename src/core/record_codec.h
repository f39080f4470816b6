// The one codec of every record that goes to a file. A record is described
// once, as a list of fields in file order, each with its width and the values
// it may hold; one writer and one reader walk that list through the checksummed
// I/O, little-endian, at fixed widths. A new record is a new field list:
//
//     constexpr FieldSpec kRoomFields[] = {
//         RECORD_FIELD(Room, x1).Valid(IsMapColumn), ...,
//         RECORD_FIELD(Room, flags),
//     };
//     constexpr RecordLayout kRoomRecord = MakeLayout("room", kRoomFields, RoomRule);
//
// A record stream keeps the first failure (which record, which field, what went
// wrong) and turns every later call into a no-op that returns false, so a save
// or a restore reads as a plain sequence of records with one check at its end,
// EndOnRecordFailure. A restore uses a value only once its read returned true:
// every count, index, coordinate and type number has been range-checked by then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <utility>

namespace varn {

enum class FieldType : uint8_t {
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64,
    Bytes,    // characters or spare bytes, written as they stand
    Padding,  // zero bytes in the file that the structure does not hold
    Record,   // a nested record (or an array of them) with its own layout
};

// Says whether a value may be used where a range cannot say it: a type number
// of a table, a square of the current map.
using ValueCheck = bool (*)(int64_t value);

struct RecordLayout;

struct FieldSpec {
    const char* name = "";
    FieldType type = FieldType::Int32;
    uint32_t offset = 0;  // in the structure
    uint32_t count = 1;   // elements of an array; bytes of Bytes and Padding
    uint32_t stride = 0;  // bytes from one element to the next in the structure
    int64_t min = 0;      // every element lies in [min, max] ...
    int64_t max = 0;
    ValueCheck valid = nullptr;          // ... and passes this check
    bool text = false;                   // Bytes that must hold a terminating NUL
    const RecordLayout* record = nullptr;  // the layout of a nested record
    // Set with `record`: a constant expression may not compare the address of
    // a layout with null under the sanitizers, so the size walk asks this.
    bool nested = false;

    constexpr FieldSpec Range(int64_t lo, int64_t hi) const {
        FieldSpec f = *this;
        f.min = lo;
        f.max = hi;
        return f;
    }
    constexpr FieldSpec Valid(ValueCheck check) const {
        FieldSpec f = *this;
        f.valid = check;
        return f;
    }
    // The name failures report, where it differs from the member's.
    constexpr FieldSpec Named(const char* reported) const {
        FieldSpec f = *this;
        f.name = reported;
        return f;
    }
    constexpr FieldSpec Text() const {
        FieldSpec f = *this;
        f.text = true;
        return f;
    }
    constexpr FieldSpec Of(const RecordLayout& layout) const {
        FieldSpec f = *this;
        f.record = &layout;
        f.nested = true;
        return f;
    }
};

// A rule between fields (a hive square only matters where there is a hive) or
// a mend of what can be mended. Runs after every field passed its range;
// returns the name of the broken rule, nullptr when the record may be used.
using RecordRule = const char* (*)(void* record);

struct RecordLayout {
    const char* name;  // the record in messages: "Could not restore <name>"
    const FieldSpec* fields;
    uint32_t fieldCount;
    RecordRule rule;
    uint32_t bytes;  // the size of one record in the file
};

// ---- Building field lists ----

namespace codec_detail {

template <class E>
constexpr FieldType TypeOf() {
    if constexpr (std::is_enum_v<E>) {
        return TypeOf<std::underlying_type_t<E>>();
    } else if constexpr (std::is_same_v<E, char>) {
        return FieldType::Bytes;
    } else if constexpr (std::is_integral_v<E> && sizeof(E) == 1) {
        return std::is_signed_v<E> ? FieldType::Int8 : FieldType::UInt8;
    } else if constexpr (std::is_integral_v<E> && sizeof(E) == 2) {
        return std::is_signed_v<E> ? FieldType::Int16 : FieldType::UInt16;
    } else if constexpr (std::is_integral_v<E> && sizeof(E) == 4) {
        return std::is_signed_v<E> ? FieldType::Int32 : FieldType::UInt32;
    } else if constexpr (std::is_integral_v<E> && sizeof(E) == 8 && std::is_signed_v<E>) {
        return FieldType::Int64;
    } else {
        static_assert(std::is_class_v<E>, "a field is a fixed-width integer, a character or a record");
        return FieldType::Record;
    }
}

template <class E>
constexpr std::pair<int64_t, int64_t> LimitsOf() {
    if constexpr (std::is_enum_v<E>) {
        return LimitsOf<std::underlying_type_t<E>>();
    } else if constexpr (std::is_integral_v<E>) {
        return {static_cast<int64_t>(std::numeric_limits<E>::min()), static_cast<int64_t>(std::numeric_limits<E>::max())};
    } else {
        return {0, 0};
    }
}

}  // namespace codec_detail

// A member of type T (a scalar or an array of any rank) at `offset`.
template <class T>
constexpr FieldSpec MemberField(const char* name, size_t offset) {
    using E = std::remove_all_extents_t<T>;
    FieldSpec f;
    f.name = name;
    f.type = codec_detail::TypeOf<E>();
    f.offset = static_cast<uint32_t>(offset);
    f.count = static_cast<uint32_t>(sizeof(T) / sizeof(E));
    f.stride = static_cast<uint32_t>(sizeof(E));
    f.min = codec_detail::LimitsOf<E>().first;
    f.max = codec_detail::LimitsOf<E>().second;
    return f;
}

// A value that stands alone (a count, a flag), read into and written from a T.
template <class T>
constexpr FieldSpec ValueField(const char* name) {
    static_assert(std::is_integral_v<T>, "a lone value is an integer");
    return MemberField<T>(name, 0);
}

// Bytes the file holds and the structure does not: zero on writing, skipped on reading.
constexpr FieldSpec PaddingField(uint32_t bytes) {
    FieldSpec f;
    f.name = "padding";
    f.type = FieldType::Padding;
    f.count = bytes;
    f.stride = 1;
    return f;
}

#define RECORD_FIELD(Record, member)                                                            \
    ::varn::MemberField<std::remove_cvref_t<decltype(std::declval<Record&>().member)>>(#member, \
                                                                                      offsetof(Record, member))

constexpr uint32_t FieldWidth(FieldType type) {
    switch (type) {
        case FieldType::Int8: case FieldType::UInt8: case FieldType::Bytes: case FieldType::Padding: return 1;
        case FieldType::Int16: case FieldType::UInt16: return 2;
        case FieldType::Int32: case FieldType::UInt32: return 4;
        case FieldType::Int64: return 8;
        case FieldType::Record: return 0;
    }
    return 0;
}

// The bytes one field takes in the file.
constexpr uint32_t FieldFileBytes(const FieldSpec& f) {
    // A nested record without its layout (.Of) counts nothing, which the size
    // check beside every layout catches.
    if (f.type == FieldType::Record) return f.nested ? f.count * f.record->bytes : 0;
    return f.count * FieldWidth(f.type);
}

template <size_t N>
constexpr RecordLayout MakeLayout(const char* name, const FieldSpec (&fields)[N], RecordRule rule = nullptr) {
    uint32_t bytes = 0;
    for (const FieldSpec& f : fields) bytes += FieldFileBytes(f);
    return RecordLayout{name, fields, static_cast<uint32_t>(N), rule, bytes};
}

// True when every field sits in the structure where it sits in the file (the
// structure mirrors its file form, spares included).
constexpr bool LayoutMirrorsStructure(const RecordLayout& layout) {
    uint32_t at = 0;
    for (uint32_t k = 0; k < layout.fieldCount; ++k) {
        const FieldSpec& f = layout.fields[k];
        if (f.type == FieldType::Padding || f.offset != at) return false;
        if (f.type == FieldType::Record && f.stride != f.record->bytes) return false;
        at += FieldFileBytes(f);
    }
    return at == layout.bytes;
}

// ---- Failures ----

// Where a stream's records live decides how a damaged one ends the game: the
// game's own files (level files, counters) are its internal matter; a saved
// game belongs to the player, stays on disk and gets a plain message.
enum class RecordSource : uint8_t { GameFile, SavedGame };

// Range: a field (or a layout's rule naming its field) is out of range.
// Rule: a rule of the restore that no layout sees, given as a phrase.
enum class RecordFault : uint8_t { None, Write, End, Range, Rule };

struct RecordError {
    RecordFault fault = RecordFault::None;
    const char* record = "";       // the record or the lone value
    const char* field = nullptr;   // the field, or the phrase of a Rule; nullptr for a lone value
    const char* part = nullptr;    // inside a nested record, its field
    int32_t index = -1;            // the record's number in its sequence, -1 none
    bool hasValue = false;
    int64_t value = 0;             // the value out of range
    int systemError = 0;           // why a Write failed (an errno value), 0 unknown
};

struct RecordStream {
    std::FILE* file;
    RecordSource source = RecordSource::GameFile;
    RecordError error{};
};

inline bool RecordsOk(const RecordStream& stream) { return stream.error.fault == RecordFault::None; }

// The failure as the game prints it, e.g. "Could not restore room #2: y2 is
// out of range (300)."; empty while the stream is sound.
void FormatRecordError(const RecordStream& stream, char* out, size_t size);
// What went wrong, without the record: "y2 is out of range (300)".
void FormatRecordFault(const RecordError& error, char* out, size_t size);

// Ends the program when the stream has failed: a damaged saved game as the
// player's file problem, everything else as a fatal error.
void EndOnRecordFailure(const RecordStream& stream);

// Marks the stream failed by a rule the layout cannot see (a square already
// taken); keeps an earlier failure.
void FailRecord(RecordStream& stream, const char* record, const char* field, int32_t index = -1);
void FailRecordValue(RecordStream& stream, const char* record, const char* field, int64_t value,
                     int32_t index = -1);
// The same for a rule put as a phrase: "the square is taken twice".
void FailRecordRule(RecordStream& stream, const char* record, const char* phrase, int32_t index = -1);

// ---- Records in memory ----

void EncodeRecord(const RecordLayout& layout, const void* record, uint8_t* out);
// Decodes every field as it stands, without checks.
void DecodeRecord(const RecordLayout& layout, const uint8_t* in, void* record);
// The ranges, checks and the rule of a decoded record (the rule may mend it).
// Fills `error` (record, field, part, value) and returns false at the first failure.
bool CheckRecord(const RecordLayout& layout, void* record, RecordError& error);

// ---- Records in a file ----

// `index` numbers a record in its sequence for the messages (-1: none).
bool WriteRecord(RecordStream& stream, const RecordLayout& layout, const void* record, int32_t index = -1);
// Decodes and checks; on a failure the record may hold anything and must not be used.
bool ReadRecord(RecordStream& stream, const RecordLayout& layout, void* record, int32_t index = -1);

bool WriteValue(RecordStream& stream, const FieldSpec& field, int64_t value, int32_t index = -1);
bool ReadValueWide(RecordStream& stream, const FieldSpec& field, int64_t& value, int32_t index = -1);

// Reads into an integer of the field's width; the value is only stored when it passed.
template <class T>
bool ReadValue(RecordStream& stream, const FieldSpec& field, T& value, int32_t index = -1) {
    static_assert(std::is_integral_v<T>);
    int64_t wide = 0;
    if (!ReadValueWide(stream, field, wide, index)) return false;
    value = static_cast<T>(wide);
    return true;
}

// Reads past `count` records of `layout` and keeps nothing: the records a
// later game wrote of a part this one does not hold yet.
bool SkipRecords(RecordStream& stream, const RecordLayout& layout, int32_t count);

// A counted run of records whose rules are not built yet. It keeps its place
// in the file: saved, it is a count of none; restored, the records a game
// that kept them wrote are read past. A count above `most` cannot come from
// this game, and `tooMany` tells the player so and ends the program.
struct RecordsNotBuilt {
    FieldSpec count;
    RecordLayout record;
    int32_t most;
    void (*tooMany)(int32_t count);
};
void SaveRecordsNotBuilt(RecordStream& stream, const RecordsNotBuilt& part);
void ReadPastRecordsNotBuilt(RecordStream& stream, const RecordsNotBuilt& part);

// A run of values of one field, e.g. one count per monster type.
bool WriteValues(RecordStream& stream, const FieldSpec& field, const int32_t* values, int32_t count);
bool ReadValues(RecordStream& stream, const FieldSpec& field, int32_t* values, int32_t count);

// ---- Sequences ----

// One component's share of a file, written and read in one place. A file is a
// fixed sequence of parts; a component that adds state adds its part.
struct RecordPart {
    void (*save)(RecordStream&);
    void (*restore)(RecordStream&);
};

// Each part in order; restoring stops at the first failure.
void SaveRecordParts(RecordStream& stream, const RecordPart* parts, size_t count);
void RestoreRecordParts(RecordStream& stream, const RecordPart* parts, size_t count);
template <size_t N>
void SaveRecordParts(RecordStream& stream, const RecordPart (&parts)[N]) {
    SaveRecordParts(stream, parts, N);
}
template <size_t N>
void RestoreRecordParts(RecordStream& stream, const RecordPart (&parts)[N]) {
    RestoreRecordParts(stream, parts, N);
}

// One part on a stream of its own over `file`, ended on its failure.
void WithRecordStream(std::FILE* file, void (*part)(RecordStream&), RecordSource source = RecordSource::GameFile);

// A byte map of `squares` bytes, run-length coded; `name` names it in messages.
bool WriteRunLengthMap(RecordStream& stream, const char* name, const uint8_t* map, int squares);
bool ReadRunLengthMap(RecordStream& stream, const char* name, uint8_t* map, int squares);

}  // namespace varn
