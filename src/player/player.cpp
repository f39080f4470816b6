/*
 * Keeps the one player record and the small texts that go with it: the command-line name and the
 * death cause. At compile time it checks that the record still has the size and offsets of the
 * file form. Each name set here goes through SanitizeNameText and then SetPlayerName, which alone
 * writes the letters into PlayerName. The word lookups turn race, class and gender numbers into
 * text and have an answer for numbers out of range. ResetPlayer, registered for the player stage,
 * puts the record and the command-line name back to rest.
 */
#include "player/player.h"

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/resets.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <type_traits>


namespace varn {

PlayerRecord Player{};
char CommandLineName[13] = {};

// The offsetof checks below rely on this: offsetof is only sure to work on a standard-layout type.
static_assert(std::is_standard_layout_v<PlayerRecord>);
// Checked apart from the whole, since a changed LevelRecord would shift every field behind
// LevelTable.
static_assert(sizeof(LevelRecord) == kLevelRecordBytes);
static_assert(sizeof(PlayerRecord) == kPlayerRecordBytes,
              "the in-memory record mirrors the file form");
// A few landmarks of the file form, so that a field slipped in or dropped
// shows at once.
static_assert(offsetof(PlayerRecord, Stairs) == 36);
static_assert(offsetof(PlayerRecord, LifeSavedCount) == 14724);
// 164 bytes after LifeSavedCount: 88 of section B, 36 of C and 40 of D. The spare bytes after the
// 49 hit point rolls are part of the 88.
static_assert(offsetof(PlayerRecord, CurrentAttributes) == 14888);
static_assert(offsetof(PlayerRecord, LevelTable) == 15344);
static_assert(offsetof(PlayerRecord, GameEndCode) == 33296);
static_assert(offsetof(PlayerRecord, ElderQuest) == 33564);
static_assert(offsetof(PlayerRecord, pcs) == 33864);
static_assert(offsetof(PlayerRecord, MoveFlag) == 34112);
// The spare block comes last: 34632 + 2000 gives the 36632 bytes of the whole record.
static_assert(offsetof(PlayerRecord, SpareBlock) == 34632);

namespace {

// The phrase is cut to its buffer: names in it come as arguments, never as
// the format.
char deathCause[kDeathCauseSize] = "";

// Rows are name, plural and adjective. The columns must keep the order of the Race enum, because
// pcr indexes them directly.
const char* const kRaceWords[3][kRaceCount] = {
    {"Human", "Troll", "High Elf", "Gray Elf", "Dark Elf", "Dwarf", "Gnome", "Hurthling", "Orc",
     "Drakeling"},
    {"Humans", "Trolls", "High Elves", "Gray Elves", "Dark Elves", "Dwarves", "Gnomes",
     "Hurthlings", "Orcs", "Drakelings"},
    {"human", "troll", "high elf", "gray elf", "dark elf", "dwarf", "gnome", "hurthling", "orc",
     "drakeling"},
};

// In the order of PlayerClass, as pcc is the index.
const char* const kClassNames[kClassCount] = {
    "Fighter",     "Paladin",   "Ranger",  "Thief",       "Assassin",     "Wizard",   "Priest",
    "Bard",        "Monk",      "Healer",  "Weaponsmith", "Archer",       "Merchant", "Farmer",
    "Mindcrafter", "Barbarian", "Druid",   "Necromancer", "Elementalist", "Beastfighter",
};

// Pronoun forms: male, female, neutral.
const char* const kSubject[3] = {"he", "she", "it"};
const char* const kCapitalSubject[3] = {"He", "She", "It"};
const char* const kObject[3] = {"him", "her", "it"};
const char* const kPossessive[3] = {"his", "her", "its"};
const char* const kCapitalPossessive[3] = {"His", "Her", "Its"};

// Any value other than kMale or kFemale becomes 2, the neutral form, so the pronoun tables are
// never read past their end.
int GenderForm() { return (Player.PlayerGender == kMale || Player.PlayerGender == kFemale) ? Player.PlayerGender : 2; }

// Takes the byte unsigned and compares plain ranges, so the locale has no say and bytes from 0x80
// up are refused.
bool NameCharAllowed(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

}  // namespace

const char* GetPlayerName() { return Player.PlayerName; }

// Works on a copy of the first 15 bytes, so the result is terminated even if the field is not. The
// next call overwrites it.
const char* CharacterName() {
    static char name[sizeof Player.PlayerName];
    std::memcpy(name, Player.PlayerName, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    return name;
}

// For example, "  ann-marie x. y" has its dot blanked and its leading blanks dropped, is cut to
// the 12 characters "ann-marie x ", loses the trailing blank and comes out as "Ann-marie x".
std::string SanitizeNameText(std::string_view name, size_t length, NameUse use) {
    std::string out;
    out.reserve(name.size());
    const bool shown = use == NameUse::ShownOnly;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0) break;
        const bool allowed = shown ? (c >= 0x20 && c < 0x7f) : NameCharAllowed(c);
        out.push_back(allowed ? ch : ' ');
    }
    // Leading blanks go before the cut, so they use up none of the length; trailing ones go after
    // it, because the cut may leave a blank at the end.
    size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    out.erase(0, first);
    if (out.size() > length) out.resize(length);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!shown) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// The cleaned copy is made before the field is wiped, so the argument may point into PlayerName
// itself. At most 12 characters are copied, which leaves at least four zero bytes behind them.
void SetPlayerName(std::string_view name) {
    std::string clean = SanitizeNameText(name);
    std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
    std::memcpy(Player.PlayerName, clean.data(), clean.size());
}

// The copy is one byte longer than the field, so it ends in a zero even when all 16 bytes are in
// use.
void SanitizeName() {
    char copy[sizeof Player.PlayerName + 1] = {};
    std::memcpy(copy, Player.PlayerName, sizeof Player.PlayerName);
    SetPlayerName(copy);
}

// A name passes when cleaning would change nothing, so the empty name passes too. One without a
// terminator in its first 16 bytes fails.
bool IsSanitizedName(const char* name) {
    size_t n = strnlen(name, sizeof Player.PlayerName);
    if (n >= sizeof Player.PlayerName) return false;
    return SanitizeNameText(std::string_view(name, n)) == std::string_view(name, n);
}

void SetNameFromCommandLine(const char* text) {
    // Looking at 256 bytes is enough to tell a name that is too long, however long the argument
    // runs.
    const size_t n = strnlen(text, 256);
    if (n > 254) AbortExternalProblem("The name of a character may have at most 254 characters.");
    // Cut first, as the buffer holds twelve characters, then clean before anything is looked up.
    SetPlayerName(std::string_view(text, std::min<size_t>(n, kMaxNameLength)));
    // Takes the name back from the record, so both hold the same cleaned text; the thirteenth byte
    // stays zero.
    std::memset(CommandLineName, 0, sizeof CommandLineName);
    std::memcpy(CommandLineName, Player.PlayerName, strnlen(Player.PlayerName, kMaxNameLength));
}

// Points at the live buffer, so the text changes with the next SetDeathCause.
const char* DeathCause() { return deathCause; }

void SetDeathCause(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SetDeathCauseV(format, args);
    va_end(args);
}

void SetDeathCauseV(const char* format, va_list args) {
    // Formatted apart first, so that the cause named last may be an argument.
    char text[kDeathCauseSize];
    FormatIntoV(text, sizeof text, format, args);
    std::memcpy(deathCause, text, sizeof deathCause);
}

int DistanceFromPc(int x, int y) { return Distance(x, y, Player.pcx, Player.pcy); }
// r is in the same doubled units as the distance, and a square exactly at r counts as within
// range.
int WithinRangeOfPc(int x, int y, int r) { return r >= DistanceFromPc(x, y); }

bool StandardKeymapChosen() { return Player.UseStandardKeymap != 0; }
bool FastMorePrompts() { return Player.FastMoreFlag != 0; }
bool GameMarkedTampered() { return Player.GameStatusFlags != 0; }

// The word is an argument and not the format, so a percent sign in it stays plain text.
void StoreUncursedWord(const char* word) {
    FormatInto(Player.UncursedWord, sizeof Player.UncursedWord, "%s", word);
}

const char* RaceName(int race) { return race >= 0 && race < kRaceCount ? kRaceWords[0][race] : "Raceless"; }
const char* RacePlural(int race) { return race >= 0 && race < kRaceCount ? kRaceWords[1][race] : "raceless ones"; }
const char* RaceAdjectiveOf(int race) { return race >= 0 && race < kRaceCount ? kRaceWords[2][race] : "raceless"; }
const char* ClassName(int cls) { return cls >= 0 && cls < kClassCount ? kClassNames[cls] : "Unemployed"; }
const char* PlayerRaceName() { return RaceName(Player.pcr); }
const char* PlayerClassName() { return ClassName(Player.pcc); }
const char* RaceNameOfPlayer() { return RacePlural(Player.pcr); }
const char* RaceAdjective() { return RaceAdjectiveOf(Player.pcr); }

// Upper-cases every letter, "High Elf" to "HIGH ELF", where CapitalisedClassName touches only the
// first. Each has its own buffer, so one call does not disturb the other's result.
const char* CapitalisedRaceName() {
    static char buffer[32];
    FormatInto(buffer, sizeof buffer, "%s", PlayerRaceName());
    for (char* p = buffer; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return buffer;
}

const char* CapitalisedClassName() {
    static char buffer[32];
    FormatInto(buffer, sizeof buffer, "%s", PlayerClassName());
    buffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[0])));
    return buffer;
}

const char* SubjectPronoun() { return kSubject[GenderForm()]; }
const char* CapitalSubjectPronoun() { return kCapitalSubject[GenderForm()]; }
const char* ObjectPronoun() { return kObject[GenderForm()]; }
const char* PossessivePronoun() { return kPossessive[GenderForm()]; }
const char* CapitalPossessivePronoun() { return kCapitalPossessive[GenderForm()]; }

void ClearPlayerRecord() {
    // The wipe has to come first, as the words set below must not stay 0.
    std::memset(static_cast<void*>(&Player), 0, sizeof Player);
    Player.DragonGiftCountdown = -1;
    Player.LastSatiationState = kNormalSatiationState;
    for (uint32_t& threshold : Player.ExperienceThresholds) threshold = kUnreachableExperience;
    // The phrase lives outside the record, so the wipe above does not reach it.
    deathCause[0] = '\0';
}

namespace {

// No hero yet, and none named on the command line.
void ResetPlayer() {
    ClearPlayerRecord();
    // ClearPlayerRecord leaves this name alone; only the full reset forgets it.
    std::memset(CommandLineName, 0, sizeof CommandLineName);
}

const ResetRegistration kPlayerReset{ResetStage::kPlayer, "player record", ResetPlayer};

}  // namespace

}  // namespace varn
