/*
 * Supplies the small shared steps for numbers, dice, text, directions and level bytes. Most text
 * functions fill static storage and return a pointer into it, so a result lasts until that buffer
 * comes round again: at the next call for the single ones, after ten or four calls for the two
 * rotating sets. Dice rolls all draw through Random, while GetDirection works through the keymap's
 * command reader and then turns the answer round where directions are reversed. The run-length
 * pair at the end shares one format of count and value bytes, so a change to the writer needs the
 * same change in the reader.
 */
#include "core/helpers.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "core/checksum_io.h"
#include "core/command_table.h"
#include "core/config.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/random.h"
#include "core/system.h"

namespace varn {

namespace {

// Ten results of FormatText can be in use at once, for example as arguments of one message; the
// eleventh call overwrites the first.
constexpr int FormatTextBuffers = 10;
constexpr int FormatTextSize = 100;
char formatTextBuffers[FormatTextBuffers][FormatTextSize];
int formatTextNext = 0;

constexpr int LowercaseBuffers = 4;
constexpr int LowercaseSize = 3000;
char lowercaseBuffers[LowercaseBuffers][LowercaseSize];
int lowercaseNext = 0;

char capitalizeBuffer[200];
char lowercaseFirstBuffer[200];
char scrambleBuffer[200];
char stripBuffer[500];
char alternatingBuffer[300];
char dateBuffer[50];
char cleanBuffer[500];

// Any byte above 127 serves: it never occurs in the stored texts, so the
// scrambled form of a text never holds a zero before its end.
constexpr unsigned char ScrambleByte = 0xA5;

// Bytes above 127 count as printable, so the filters below keep accented letters and other high
// bytes.
bool IsPrintableByte(unsigned char c) { return c >= 32 && c != 127; }

// Copies at most size - 1 bytes of text through `map`, always terminated.
template <class F>
const char* CopyInto(char* buffer, size_t size, const char* text, F map) {
    size_t k = 0;
    // A null text leaves k at 0 and gives an empty result. The bound keeps one byte free for the
    // terminator, so size must be at least 1.
    if (text != nullptr)
        for (; text[k] != 0 && k + 1 < size; ++k) buffer[k] = map(static_cast<unsigned char>(text[k]), k);
    buffer[k] = 0;
    return buffer;
}

// Moves p past the digits and leaves it on the first other character, which RollDice then checks.
// Without digits the value is 0.
int ReadDigits(const char*& p) {
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value < 1000000000) value = value * 10 + (*p - '0');
        ++p;
    }
    return static_cast<int>(value);
}

// The test for sides keeps Random from being called with 0 or less, where it gives no usable
// range.
int RollOne(int sides) { return sides >= 1 ? 1 + Random(sides) : 0; }

// Counts the three-byte pieces of a that occur anywhere in b. A piece that appears twice in a
// counts twice, so the result can differ when the two texts change places.
int CountPiecesIn(const std::string_view a, const std::string_view b) {
    int count = 0;
    for (size_t k = 0; k + 3 <= a.size(); ++k)
        if (b.find(a.substr(k, 3)) != std::string_view::npos) ++count;
    return count;
}

}  // namespace

int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }
int Abs(int a) { return a < 0 ? -a : a; }
// Subtracts two comparisons, so no value of a can overflow: 5 gives 1 - 0, -5 gives 0 - 1.
int Sign(int a) { return (a > 0) - (a < 0); }

int Random(int n) { return RandomBelow(n); }
void SeedRandom() { SeedRandomFromTime(); }

// Parses from left to right with ReadDigits, and each stage may end the text. "2d6-1" gives count
// 2, sides 6 and constant -1, so the result lies in 1 to 11. "7" returns 7 without a roll, and
// "d6" has count 0 and so gives 0.
int RollDice(const char* format, ...) {
    char text[80];
    VARN_FORMAT_ARGUMENTS(text, format, format);

    const char* p = text;
    if (*p == 0) return 0;
    const int count = ReadDigits(p);
    if (*p == 0) return count;
    // The number at the end of each message tells which stage refused the text: 1 the 'd', 2 the
    // sign, 3 anything after the constant.
    if (*p != 'd') FatalError("Illegal die roll format '%s' (<%c>, 1).", text, *p);
    ++p;
    const int sides = ReadDigits(p);
    int constant = 0;
    if (*p != 0) {
        if (*p != '+' && *p != '-') FatalError("Illegal die roll format '%s' (<%c>, 2).", text, *p);
        const bool negative = *p == '-';
        ++p;
        constant = ReadDigits(p);
        if (*p != 0) FatalError("Illegal die roll format '%s' (<%c>, 3).", text, *p);
        if (negative) constant = -constant;
    }
    return RollDiceSum(count, sides) + constant;
}

int RollDiceSum(int n, int m) {
    // Adds in 64 bits, so that many large dice are limited to the largest int instead of
    // overflowing on the way.
    int64_t sum = 0;
    for (int k = 0; k < n; ++k) sum += RollOne(m);
    if (sum > INT32_MAX) sum = INT32_MAX;
    return static_cast<int>(sum);
}

int RollOpenEnded(int a, int b) {
    if (b <= 0 || a <= 0) return 0;
    int64_t sum = 0;
    int rolls = 0;
    int last = 0;
    for (;;) {
        last = RollOne(a);
        sum += last;
        ++rolls;
        // Rolling goes on while the highest face comes up. The test against b is what ends the
        // loop for a = 1, where each roll is the highest face.
        if (last < a || sum >= b) break;
    }
    return Min(last + rolls - 1, b);
}

const char* FormatText(const char* format, ...) {
    // The arguments are formatted into a local array first, so an earlier FormatText result may be
    // passed as an argument even when its buffer is the one about to be reused.
    char raw[FormatTextSize];
    VARN_FORMAT_ARGUMENTS(raw, format, format);

    char* out = formatTextBuffers[formatTextNext];
    formatTextNext = (formatTextNext + 1) % FormatTextBuffers;
    size_t o = 0;
    for (size_t k = 0; raw[k] != 0; ++k) {
        if (raw[k] == '~') {
            // Looks at the text after the '~'. "the orc~, " keeps a comma, because ',' is not
            // among the closing marks, while "the orc~." becomes "the orc.". A '~' that came in
            // through an argument is treated the same way.
            if (IsEndOfClause(raw + k + 1)) continue;
            out[o++] = ',';
        } else {
            out[o++] = raw[k];
        }
    }
    // Each input byte yields at most one output byte, so a buffer of the same size as raw is
    // enough.
    out[o] = 0;
    return out;
}

int IsEndOfClause(const char* text) {
    while (*text != 0 && std::isspace(static_cast<unsigned char>(*text))) ++text;
    // The end of the text is tested first because strchr also finds the terminating zero.
    return *text == 0 || std::strchr("!().:;?[]{}", *text) != nullptr;
}

const char* IndefiniteArticle(const char* word) {
    // The test for an empty word matters: strchr would find its terminating zero in the vowel list
    // and give "an".
    return word != nullptr && word[0] != 0 && std::strchr("aeiou", word[0]) != nullptr ? "an" : "a";
}

int StartsWithVowel(const char* word) {
    return word != nullptr && word[0] != 0 && std::strchr("AEIOUaeiou", word[0]) != nullptr;
}

const char* CapitalizeFirst(const char* text) {
    return CopyInto(capitalizeBuffer, sizeof capitalizeBuffer, text, [](unsigned char c, size_t k) {
        return static_cast<char>(k == 0 ? std::toupper(c) : c);
    });
}

const char* LowercaseFirst(const char* text) {
    return CopyInto(lowercaseFirstBuffer, sizeof lowercaseFirstBuffer, text, [](unsigned char c, size_t k) {
        return static_cast<char>(k == 0 ? std::tolower(c) : c);
    });
}

const char* LowercaseCopy(const char* text) {
    char* buffer = lowercaseBuffers[lowercaseNext];
    lowercaseNext = (lowercaseNext + 1) % LowercaseBuffers;
    return CopyInto(buffer, LowercaseSize, text,
                    [](unsigned char c, size_t) { return static_cast<char>(std::tolower(c)); });
}

const char* AlternatingCaseCopy(const char* text) {
    // Picks whether the first byte is upper or lower case. Blanks and marks take part in the
    // count, so the case does not start afresh at a new word.
    const size_t start = static_cast<size_t>(Random(2));
    return CopyInto(alternatingBuffer, sizeof alternatingBuffer, text, [start](unsigned char c, size_t k) {
        return static_cast<char>((k + start) % 2 == 0 ? std::toupper(c) : std::tolower(c));
    });
}

const char* StripUnprintable(const char* text) {
    size_t o = 0;
    // The limit counts the bytes kept, not those read, so skipped bytes use up no room.
    if (text != nullptr)
        for (size_t k = 0; text[k] != 0 && o + 1 < sizeof stripBuffer; ++k)
            if (IsPrintableByte(static_cast<unsigned char>(text[k]))) stripBuffer[o++] = text[k];
    stripBuffer[o] = 0;
    return stripBuffer;
}

const char* CleanUnderscores(const char* text) {
    size_t o = 0;
    if (text != nullptr)
        for (size_t k = 0; text[k] != 0 && o + 1 < sizeof cleanBuffer; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[k]);
            // Tested before the printable check, since '_' is itself printable. Other unprintable
            // bytes are dropped, not replaced.
            if (c == '_')
                cleanBuffer[o++] = ' ';
            else if (IsPrintableByte(c))
                cleanBuffer[o++] = text[k];
        }
    cleanBuffer[o] = 0;
    return cleanBuffer;
}

// Counts the bytes StripUnprintable would keep, without its length limit.
int PrintableLength(const char* text) {
    int n = 0;
    if (text != nullptr)
        for (; *text != 0; ++text)
            if (IsPrintableByte(static_cast<unsigned char>(*text))) ++n;
    return n;
}

const char* DateString() {
    int weekday = 0, day = 0, dayOfYear = 0, month = 0, year = 0;
    GetDate(&weekday, &day, &dayOfYear, &month, &year);
    FormatInto(dateBuffer, sizeof dateBuffer, "%d/%d/%d", month, day, year);
    return dateBuffer;
}

// Compares the three-letter pieces of both names in both directions. "rat" has one piece and
// "rats" two; "rat" is found each way, so the result is 100 * 2 / 3 = 66.
int NameSimilarity(const char* a, const char* b) {
    std::string lowerA = LowercaseCopy(a);
    std::string lowerB = LowercaseCopy(b);
    // Names under three letters have no pieces, and the division below would have nothing sensible
    // to divide by, so they only match when equal apart from case.
    if (lowerA.size() < 3 || lowerB.size() < 3) return lowerA == lowerB ? 100 : 0;
    const int pieces = static_cast<int>(lowerA.size() - 2 + lowerB.size() - 2);
    const int found = CountPiecesIn(lowerA, lowerB) + CountPiecesIn(lowerB, lowerA);
    return 100 * found / pieces;
}

// Applying the same xor again restores the text, provided it fits the buffer.
const char* ScrambleText(const char* text) {
    return CopyInto(scrambleBuffer, sizeof scrambleBuffer, text,
                    [](unsigned char c, size_t) { return static_cast<char>(c ^ ScrambleByte); });
}

const char* ScrambleHighscoreText(const char* text) { return ScrambleText(text); }

void ScrambleBytes(char* text, size_t length) {
    // Goes by length and not by a terminator, so zeros inside a record are changed too and come
    // back on the second pass.
    for (size_t k = 0; k < length; ++k) text[k] = static_cast<char>(static_cast<unsigned char>(text[k]) ^ ScrambleByte);
}

int GetDirection(int allowSelf) {
    // The position in this array is the direction number itself, so the order must stay that of
    // DirectionDx and DirectionDy.
    static constexpr int32_t moveCommands[8] = {CMD_MON, CMD_MNE, CMD_MOE, CMD_MSE,
                                                CMD_MOS, CMD_MSW, CMD_MOW, CMD_MNW};
    std::string keys;
    bool single = true;
    for (int32_t command : moveCommands) {
        const char* key = SingleKeyForCommand(command);
        // An empty text means the command has no one-character binding. One such command is enough
        // to leave the key list out of the prompt, which would otherwise be incomplete.
        if (std::strlen(key) != 1) single = false;
        keys += key;
    }
    if (allowSelf) {
        const char* key = SingleKeyForCommand(CMD_WAT);
        if (std::strlen(key) != 1) single = false;
        keys += key;
    }
    if (single)
        PrintMessage("Which direction? [%s] (Z to cancel)", keys.c_str());
    else
        PrintMessage("Which direction? (Z to cancel)");

    const int32_t cancelLower = CommandForSequence("z");
    const int32_t cancelUpper = CommandForSequence("Z");
    int d = DirectionCancelled;
    for (;;) {
        // Reads silently, so that the keys of a longer sequence do not replace the question on the
        // message line.
        const int32_t command = ReadBoundCommand(1);
        HandleTerminationRequest();
        int found = -3;
        for (int k = 0; k < 8; ++k)
            if (command == moveCommands[k]) found = k;
        if (found >= 0) {
            d = found;
            break;
        }
        if (allowSelf && command == CMD_WAT) {
            d = DirectionSelf;
            break;
        }
        // If z is bound to nothing, the raw keys decide; if it is bound, its command does. Moves
        // and the wait command were tested before, so a z bound to one of them chooses a direction
        // instead of cancelling.
        const bool cancel = command == UnboundCommand
                                ? LastKeysEqual("z") || LastKeysEqual("Z")
                                : (command == cancelLower || command == cancelUpper);
        if (cancel) {
            d = DirectionCancelled;
            break;
        }
    }
    ClearMessages();
    // The range test leaves the own square and a cancelled choice as they are.
    if (d >= 0 && d < 8 && DirectionsReversedHere()) d = OppositeDirection(d);
    return d;
}

// The compass words as messages print them, the diagonals hyphenated.
const char* DirectionName(int d) {
    static const char* const names[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    return d >= 0 && d < 8 ? names[d] : "nowhere";
}

// Half a turn is four steps: west 6 becomes (6 + 4) % 8 = 2, east. Values outside 0-7 pass
// through.
int OppositeDirection(int d) { return d >= 0 && d < 8 ? (d + 4) % 8 : d; }

// x and y are taken by value, so a caller may give the same variables as outX and outY.
void StepInDirection(int x, int y, int& outX, int& outY, int d) {
    if (d >= 0 && d < 8) {
        outX = x + DirectionDx[d];
        outY = y + DirectionDy[d];
    } else {
        outX = x;
        outY = y;
    }
}

char BoltGlyph(int d) {
    // The four strokes repeat because opposite directions share a line: 1 and 5 are both '/'.
    static constexpr char glyphs[] = "|/-\\|/-\\";
    return d >= 0 && d < 8 ? glyphs[d] : '*';
}

// For offsets 5 and 3 this is 2 * (5 + 3 / 2) = 12. The half is rounded down before doubling, so
// the result is even, and the r of WithinRange is in these doubled units.
int Distance(int x1, int y1, int x2, int y2) {
    const int dx = Abs(x1 - x2), dy = Abs(y1 - y2);
    return 2 * (Max(dx, dy) + Min(dx, dy) / 2);
}

int WithinRange(int x, int y, int cx, int cy, int r) { return r >= Distance(x, y, cx, cy); }

void Delay(int hundredths) { SleepHundredths(hundredths); }

int AnimationDelayHundredths() {
    const ConfigNumberValue& value = ConfigNumberOf(ConfigNumber::BaseDelayFactor);
    if (!value.set) return 10;
    const long n = value.number;  // 0 for a text that is no number
    // Limits the value while it is still a long, before the narrowing to int: -5 gives 0 and 250
    // gives 100.
    return static_cast<int>(n < 0 ? 0 : n > 100 ? 100 : n);
}

void AnimationDelay() { Delay(AnimationDelayHundredths()); }

// Clearing must come before the redraw, which it would otherwise wipe out, and the refresh comes
// last to show the finished view.
void RestoreScreenAfterMenu() {
    SetColourMode(0);
    ClearScreen();
    RedrawGameView();
    RefreshScreen();
}

namespace {

// Pairs go to and come from the file a block at a time rather than singly.
constexpr int kRunLengthBlockPairs = 256;

// How many bytes from p on, at most `limit`, equal the first. Eight bytes are
// compared at once where the byte order lets the first that differs be found
// from the lowest bits.
int RunLengthAt(const uint8_t* p, int limit) {
    int run = 1;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pattern = 0x0101010101010101ull * p[0];
        for (; run + 8 <= limit; run += 8) {
            uint64_t word;
            std::memcpy(&word, p + run, sizeof word);
            // For bytes 7 7 7 9, the word starts at the second byte and first differs in its
            // third, so the run is 1 + 2 = 3.
            if (const uint64_t differs = word ^ pattern) return run + std::countr_zero(differs) / 8;
        }
    }
    while (run < limit && p[run] == p[0]) ++run;
    return run;
}

}  // namespace

int WriteRunLength(const uint8_t* bytes, int n, std::FILE* file) {
    uint8_t block[2 * kRunLengthBlockPairs];
    size_t used = 0;
    int k = 0;
    int written = 0;
    while (k < n) {
        // The count must fit one byte, hence 255 as the limit: 600 equal bytes become pairs of
        // 255, 255 and 90.
        const int run = RunLengthAt(bytes + k, std::min(n - k, 255));
        block[used++] = static_cast<uint8_t>(run);
        block[used++] = bytes[k];
        k += run;
        if (used == sizeof block || k == n) {
            if (WriteChecked(block, 1, used, file) != used) return written;
            // Moves on only after a block is written, so a failure returns the bytes covered by
            // the earlier blocks.
            written = k;
            used = 0;
        }
    }
    return n;
}

int ReadRunLength(uint8_t* buffer, int n, std::FILE* file) {
    uint8_t block[2 * kRunLengthBlockPairs];
    int filled = 0;
    while (filled < n) {
        // A pair stands for at most 255 bytes, so the map has at least this
        // many pairs left: reading them never takes a byte past its end.
        const size_t wanted = static_cast<size_t>(std::min(kRunLengthBlockPairs, (n - filled + 254) / 255));
        const size_t got = ReadChecked(block, 2, wanted, file);
        for (size_t p = 0; p < got && filled < n; ++p) {
            // A count that reaches past the end of the map is cut to the room left, so a damaged
            // file cannot write beyond buffer.
            const int run = std::min<int>(block[2 * p], n - filled);
            std::memset(buffer + filled, block[2 * p + 1], static_cast<size_t>(run));
            filled += run;
        }
        // A short read ends the loop. Missing data then shows as a result below n, which the
        // caller must check.
        if (got < wanted) break;
    }
    return filled;
}

}  // namespace varn
