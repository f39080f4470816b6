/*
 * Draws the three bottom rows of the screen: name, attributes and alignment on the first, the
 * numeric fields on the second and the conditions on the third. UpdateStatusLines is the usual way
 * in: it reads the dirty marks, calls the draw function of each marked field, and that function
 * clears its own mark. Most fields then pass through PutField, which pads or cuts the text to a
 * fixed width and skips the write when RowShows finds it on the screen already. Number fields also
 * keep their last text in a FieldText, so formatting happens only when a value changes. The code
 * works with one set of static caches and returned buffers, so a text from LocationCode or the
 * condition builders lasts only until the next call of the same function.
 */
#include "shell/status_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "dungeon/mazes.h"
#include "items/inventory.h"
#include "player/combat_values.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/tactics.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/format.h"
#include "core/print.h"

namespace varn {

// Set to 1 once the low hit point alarm has sounded and back to 0 when the points reach the
// threshold again, so one spell of low points sounds it once and not at every draw.
int32_t LowHitPointWarned = 0;

namespace {

constexpr const char* AttributeShortNames[9] = {"St", "Le", "Wi", "Dx", "To", "Ch", "Ap", "Ma", "Pe"};
constexpr const char* BurdenNames[6] = {"", "Burdened", "Strained", "Stressed", "Overtaxed",
                                        "Overloaded"};
constexpr const char* BurdenShortNames[6] = {"", "Burd", "Strn", "Strs", "Ovtx", "Ovld"};

// The fields of a row must not overlap. On the top row the name fills columns 0 to 11 and the
// attributes start at 13. On the middle row DV/PV fills 0 to 13, the hit points 14 to 28, the
// power points 29 to 43, and experience runs from 44 up to the location code. Changing one width
// or column means checking its neighbours.
constexpr int NameColumn = 0;
constexpr int NameWidth = 12;
constexpr int AttributeColumn = 13;
constexpr int AttributeStep = 7;
constexpr int HitPointColumn = 14;
constexpr int PowerPointColumn = 29;
constexpr int ExperienceColumn = 44;
constexpr int PointFieldWidth = 15;
constexpr int LocationWidth = 6;
constexpr int kMaxFieldWidth = 127;  // the widest screen

// The rows are worked out from ScreenHeight at each call, so they follow a change of the screen
// size.
int TopRow() { return ScreenHeight - 3; }
int MiddleRow() { return ScreenHeight - 2; }
int BottomRow() { return ScreenHeight - 1; }

// Where the last attribute ends; the alignment never starts before it, so on
// a narrow screen the alignment field is shortened rather than overlapping.
int AlignmentColumn() { return std::max(ScreenWidth - 5, AttributeColumn + 8 * AttributeStep + 6); }
// The location code is six columns wide and so ends just before the counter: on a screen of 80
// columns it fills 63 to 68 and the counter starts at 69.
int LocationColumn() { return ScreenWidth - 17; }
int CounterColumn() { return ScreenWidth - 11; }

// True when row y already shows the n bytes of text from column x in the
// normal colour, followed, with blankRest, by blanks to the end of the row:
// then writing them again would change nothing. The fields are drawn at
// every turn while they seldom change, and asking the backend's record of
// the screen costs far less than putting each character through it. False
// whenever the backend cannot tell.
bool RowShows(int x, int y, const char* text, int n, bool blankRest) {
    const ScreenCell* row = ScreenRowShadow(y);
    const int columns = ScreenRowShadowColumns();
    // The test is >= and not > because the last column of the record is never known, so a field
    // that reaches it has to be written. With inverse colours the grey cells compared below would
    // not be the right ones to expect.
    if (row == nullptr || InverseColours || x < 0 || x + n >= columns) return false;
    for (int k = 0; k < n; ++k)
        if (!(row[x + k] == ScreenCellOf(static_cast<unsigned char>(text[k]), kColorGrey, 0))) return false;
    if (!blankRest) return true;
    // The last column of the surface is never known; it is off the screen
    // unless the screen is as wide as the surface.
    if (ScreenColumns() > columns) return false;
    const ScreenCell blank = ScreenCellOf(' ', kColorGrey, 0);
    for (int c = x + n; c < columns; ++c)
        if (!(row[c] == blank)) return false;
    return true;
}

// Writes exactly `width` columns at (x, y): the text padded with blanks or cut.
// Nothing is written past the last column of the screen. Colour and cursor
// are left as the write leaves them, also when the screen shows the field
// already and nothing is written.
void PutField(int x, int y, const std::string& text, int width) {
    // Callers may ask for more than fits: at x 75 on a screen of 77 columns, a width of 3 becomes
    // 2. A field that starts at or beyond the right edge gets a width of 0 or less and is dropped
    // before the colour or cursor is touched.
    width = std::min(width, ScreenWidth - x);
    if (width <= 0) return;
    char field[kMaxFieldWidth + 1];
    // Keeps the copy, the padding and the closing zero inside the buffer, which has one byte more
    // than the widest field.
    if (width > kMaxFieldWidth) width = kMaxFieldWidth;
    const int n = std::min(width, static_cast<int>(text.size()));
    std::memcpy(field, text.data(), static_cast<size_t>(n));
    std::memset(field + n, ' ', static_cast<size_t>(width - n));
    field[width] = '\0';
    SetColor(7);
    if (RowShows(x, y, field, width, false)) {
        // Leaves the cursor just behind the field, where writing it would have put it.
        MoveCursor(x + width, y);
        return;
    }
    MoveCursor(x, y);
    WindowPutString(field, 0);
}

// A field's text, made again only when the numbers it shows change.
struct FieldText {
    // Callers pass an int as the first number, which can never equal INT64_MIN, so the first Shows
    // is false and the text gets made before it is used.
    int64_t a = INT64_MIN, b = INT64_MIN;
    std::string text;
    bool Shows(int64_t x, int64_t y) const { return a == x && b == y; }
    void Keep(int64_t x, int64_t y, std::string made) {
        a = x;
        b = y;
        text = std::move(made);
    }
};

// Printable columns of a text with colour bytes.
int ShownLength(const char* text) {
    // A colour is a pair of bytes, the select byte and the colour itself, and neither takes up a
    // column. "Blind" with a colour before and after it is nine bytes long but counts as 5. The
    // cast to unsigned char makes bytes above 127 count as printable too.
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ColourSelectByte) {
            // A select byte at the very end has no partner; stepping over it would carry the loop
            // past the closing zero.
            if (p[1] == '\0') break;
            ++p;
        } else if (static_cast<unsigned char>(*p) >= 32) {
            ++n;
        }
    }
    return n;
}

std::string Colour(int c) { return FormatString("%c%c", ColourSelectByte, ColourByteBase + c); }

// Appends " word", or the word in colour c returning to 7 afterwards. The
// colour byte stands before the blank, since the printer glues a word to a
// colour byte that directly precedes it.
void AddWord(std::string& line, const char* word, int colour = -1) {
    if (colour >= 0) {
        line += Colour(colour);
        line += ' ';
        line += word;
        line += Colour(7);
    } else {
        line += ' ';
        line += word;
    }
}

// Words are added in a fixed order, each with a blank before it, and the first blank is taken off
// at the end. The short form changes only the words that have one: "Blind", "Ill" and the two
// bleeding texts stay the same in both.
std::string ConditionList(bool shortForm) {
    std::string line;
    const bool paralysed = IsParalysed();
    const bool asleep = IsAsleep();
    // Someone who cannot act anyway is not also told of being stunned, confused, slowed or mute;
    // these four words are left out while this holds.
    const bool helpless = paralysed || asleep;
    auto pick = [shortForm](const char* longWord, const char* shortWord) {
        return shortForm ? shortWord : longWord;
    };
    if (IsBlind()) AddWord(line, "Blind", 8);
    if (IsStunned() && !helpless) AddWord(line, pick("Stunned", "Stun"));
    if (IsConfused() && !helpless) AddWord(line, pick("Confused", "Conf"));
    if (IsDrunk()) AddWord(line, pick("Drunk", "Drnk"));
    if (IsElated()) AddWord(line, pick("Elated", "Elat"));
    if (IsSlowed() && !helpless) AddWord(line, pick("Slowed", "Slow"));
    if (IsInvisible() && !IsBlind()) AddWord(line, pick("Invisible", "Invi"));
    if (IsIll()) AddWord(line, "Ill", 2);
    if (IsPoisoned()) AddWord(line, pick("Poisoned", "Pois"), 10);
    if (IsDeaf()) AddWord(line, pick("Deaf", "Deaf"), 8);
    if (paralysed && !asleep) AddWord(line, pick("Paralyzed", "Para"), 15);
    if (asleep && !paralysed) AddWord(line, pick("Asleep", "Slee"));
    if (IsMute() && !helpless) AddWord(line, pick("Mute", "Mute"), 8);
    const int satiation = SatiationState();
    const char* satiationWord = shortForm ? SatiationShortName(satiation) : SatiationName(satiation);
    // A satiation state with an empty name adds nothing, not even a blank.
    if (satiationWord[0] != '\0') {
        int colour = -1;
        if (satiation >= 6) {
            colour = 4;
        } else if (satiation == 5) {
            colour = 14;
        }
        AddWord(line, satiationWord, colour);
    }
    const int burden = BurdenState();
    // Both burden tables have six entries, and entry 0 is empty, so the range test guards the
    // index and also keeps an unburdened player from getting a stray blank.
    if (burden >= 1 && burden <= 5) AddWord(line, shortForm ? BurdenShortNames[burden] : BurdenNames[burden]);
    // An amount of 1 to 4 shows "Bleeding", 5 or more "Bleeding heavily", and 0 or less nothing.
    const int bleeding = Player.BleedingAmount;
    if (bleeding >= 5) {
        AddWord(line, "Bleeding heavily", 4);
    } else if (bleeding >= 1) {
        AddWord(line, "Bleeding", 12);
    }
    const int tactic = CurrentTactic();
    if (tactic == 0) AddWord(line, pick("Berserker", "Bers"));
    if (tactic == 6) AddWord(line, pick("Coward", "Cowd"));
    // A plain first word has its blank at index 0. A coloured one begins with the two colour
    // bytes, so its blank is at index 2; the bytes themselves must stay or the word would lose its
    // colour.
    if (!line.empty() && line[0] == ' ') {
        line.erase(0, 1);
    } else if (line.size() > 2 && line[0] == ColourSelectByte && line[2] == ' ') {
        line.erase(2, 1);
    }
    return line;
}

// Turns the level number into a code and a count from 1 within its range: level 20 gives "UC: 3 "
// and level 42 gives "SC: 1 ". Numbers between the ranges, such as 16, 17 or 35, give an empty
// string, which makes LocationCode fall back on the level type.
std::string SideDungeonCode(int level) {
    if (level >= 42) return FormatString("SC: %d ", level - 41);
    if (level >= 8 && level <= 15) return FormatString("UD: %d ", level - 7);
    if (level >= 18 && level <= 22) return FormatString("UC: %d ", level - 17);
    if (level >= 23 && level <= 28) return FormatString("PC: %d ", level - 22);
    if (level >= 29 && level <= 34) return FormatString("UL: %d", level - 28);
    if (level >= 36 && level <= 40) return FormatString("DL: %d ", level - 35);
    return std::string();
}

std::string LevelTypeCode(int type) {
    switch (type) {
        case kLevelTypeTowerTop: return "TF: 4 ";
        case kLevelTypeChaosSideLevel: return FormatString("S: %d ", CurrentDepth());
        case kLevelTypeGnomishCavesUpper: return "DH: 1 ";
        case kLevelTypeGnomishCavesLower: return "DH: 2 ";
        case kLevelTypeWilderness: return "OsCh ";
        case kLevelTypeVillage: return "Vlge ";
        case kLevelTypeUnderwaterCave: return "WDL ";
        case kLevelTypeGnomishGraveyard: return "GY: 1 ";
        case kLevelTypeGnomishCrypt: return "GY: 2 ";
        case kLevelTypePiranhaCave: return "UCBT ";
        case kLevelTypeGremlinCave: return "GRD";
        case kLevelTypeBlackSmithCaves: return "DFG  ";
        case kLevelTypeLongTunnel: return "NDC  ";
        case kLevelTypePark: return "BUG  ";
        case kLevelTypeDistortedClearing: return "CGL  ";
        case kLevelTypeBanditTown: return "BVL  ";
        case kLevelTypeTowerFirstFloor:
        case kLevelTypeTowerSecondFloor:
        // The subtraction needs the three floor types to have consecutive values; the first floor
        // gives "TF: 1 ". The tower top has its own case above with a fixed 4.
        case kLevelTypeTowerThirdFloor: return FormatString("TF: %d ", type - kLevelTypeTowerFirstFloor + 1);
        case kLevelTypeHermitClearing: return "MML  ";
        case kLevelTypeSmallCave: return "SMC  ";
        case kLevelTypeClearing: return "CCL  ";
        case kLevelTypePyramidFirst:
        case PyramidType(2):
        case kLevelTypePyramidLast: return FormatString("PL%d  ", type - kLevelTypePyramidFirst + 1);
        case kLevelTypeOgreCamp: return "OC  ";
        case kLevelTypeAncientLibrary: return "LIB  ";
        case kLevelTypeEndlessCaves:
            // "I9999" still leaves one blank in the six columns of the field; a fifth digit would
            // touch the counter that follows directly.
            if (Player.pcil > 9999) return "I?    ";
            return FormatString("I%ld", static_cast<long>(Player.pcil));
        case kLevelTypeEncounterArea: return "WE    ";
        case kLevelTypeTreeCave: return "QL    ";
        case kLevelTypeChaosDragonRealm: return "CDL   ";
        case kLevelTypeEndlessSpecial: return "SIL   ";
        case kLevelTypeUnrealLevel: return "VDDL  ";
        case kLevelTypeMountainVillage: return "HIVI  ";
        case kLevelTypeKharvosPalace: return "ChAoS ";
        case kLevelTypeElementalManaTemple: return "MT    ";
        case kLevelTypeDeadCity: return "AR    ";
        case kLevelTypeLabyrinth: return FormatString("ML%d   ", MazeLevelNumber());
        case kLevelTypeLabyrinthCentre: return "MC    ";
        default: break;
    }
    if (type >= kLevelTypeVillageCavesFirst && type <= kLevelTypeVillageCavesLast)
        return FormatString("VD: %d ", type - kLevelTypeVillageCavesFirst + 1);
    // These count backwards: the last type of the range is "RL1" and the first has the highest
    // number.
    if (type >= kLevelTypeMineFirst && type <= kLevelTypeMineLast)
        return FormatString("RL%d  ", kLevelTypeMineLast + 1 - type);
    if (type >= kLevelTypeCreepyCaveFirst && type <= kLevelTypeCreepyCaveLast)
        return FormatString("DD: %d ", type - kLevelTypeCreepyCaveFirst + 1);
    return "???? ";
}

}  // namespace

// The wilderness cave is tested first, then the side and main branches by level number. Whatever
// leaves the code empty, including a side level outside the known ranges, is named by its level
// type, so the result is never empty. The pointer is into a static string that the next call
// overwrites.
const char* LocationCode() {
    static std::string code;
    const int level = Player.mdl;
    const int branch = Player.sdl;
    code.clear();
    if (level == kDustyCaveLevel && branch == kBranchWilderness) {
        code = "DDL  ";
    } else if (branch == kBranchSide) {
        code = SideDungeonCode(level);
    } else if (branch == kBranchMain) {
        code = FormatString("D: %d ", level);
    }
    if (code.empty()) code = LevelTypeCode(CurrentLevelType());
    return code.c_str();
}

// The long and the short line have separate static strings, so building one does not disturb a
// pointer to the other.
const char* BuildConditionLine() {
    static std::string line;
    line = ConditionList(false);
    return line.c_str();
}

const char* BuildShortConditionLine() {
    static std::string line;
    line = ConditionList(true);
    return line.c_str();
}

void DrawPlayerName() {
    PutField(NameColumn, TopRow(), Player.PlayerName, NameWidth);
    StatusNameDirty = 0;
}

// An index outside 0 to 8 is ignored, which guards the name table, the cache and the marks.
// Attribute 3 goes to column 13 + 7 * 3 = 34 as "Dx:18 ", six columns wide, with the seventh left
// as a gap. A three-digit value still fits, as it takes the place of the trailing blank.
void DrawAttribute(int i) {
    if (i < 0 || i >= 9) return;
    static FieldText shown[9];
    const int column = AttributeColumn + AttributeStep * i;
    const int value = EffectiveAttribute(i);
    if (!shown[i].Shows(value, 0)) shown[i].Keep(value, 0, FormatString("%s:%2d ", AttributeShortNames[i], value));
    PutField(column, TopRow(), shown[i].text, 6);
    StatusAttributeDirty[i] = 0;
}

void DrawAlignmentCode() {
    const int column = AlignmentColumn();
    // On 80 columns the field starts at 75 and is 3 wide. On 77 it still starts at 75, so the
    // subtraction gives 0 and the minimum of 2 applies, which just reaches the edge.
    const int width = std::max(ScreenWidth - 2 - column, 2);
    PutField(column, TopRow(), AlignmentCode(), width);
    StatusAlignmentDirty = 0;
}

// The DV and PV last drawn. Both follow from so much (equipment, conditions,
// tactics, burden, the monsters around) that the row compares them at every
// update instead of waiting for a mark.
static int ShownDefence = INT32_MIN;
// INT32_MIN stands for nothing drawn yet, so that the first comparison in UpdateStatusLines finds
// a difference.
static int ShownProtection = INT32_MIN;

// Takes the values as arguments so that UpdateStatusLines, which has just computed them to
// compare, need not compute them twice. The values are noted here, whoever asked for the drawing,
// so the next comparison is against what was really drawn.
static void DrawDefenceValuesOf(int defence, int protection) {
    static FieldText shown;
    ShownDefence = defence;
    ShownProtection = protection;
    if (!shown.Shows(defence, protection))
        shown.Keep(defence, protection, FormatString("DV/PV: %d/%d  ", defence, protection));
    PutField(0, MiddleRow(), shown.text, HitPointColumn);
    StatusDefenceDirty = 0;
}

void DrawDefenceValues() { DrawDefenceValuesOf(PlayerDefenceValue(), PlayerProtectionValue()); }

// The points are shown never above their maxima, which may have fallen since
// the rules last kept the points within them (KeepPointsWithinMaxima); the
// record itself is the rules' to change.
void DrawHitPoints() {
    // The urgent mark is cleared even when the view is covered, while the dirty mark is then set,
    // so the drawing is put off and not lost.
    StatusHitPointsUrgent = 0;
    if (GameViewCovered()) {
        StatusHitPointsDirty = 1;
        return;
    }
    static FieldText shown;
    const int maxHp = MaxHitPoints();
    const int hp = std::min(static_cast<int>(Player.PlayerHitPoints), maxHp);
    if (!shown.Shows(hp, maxHp)) shown.Keep(hp, maxHp, FormatString("H: %d(%d)", hp, maxHp));
    PutField(HitPointColumn, MiddleRow(), shown.text, PointFieldWidth);
    StatusHitPointsDirty = 0;
    // A fifth of the maximum, at most 15: a maximum of 40 warns below 8, one of 100 below 15. With
    // a maximum under 10 the threshold is 1 or 0, so the warning, which needs at least 1 point,
    // never comes.
    const int threshold = std::min(maxHp / 5, 15);
    if (hp >= threshold) {
        // Reaching the threshold again arms the alarm for the next fall. While the switch is off
        // the flag stays 0, so switching it on with low points sounds the alarm at the next draw.
        LowHitPointWarned = 0;
    } else if (!LowHitPointWarned && ConfigSwitchOn(ConfigSwitch::LowHitpointWarning) && hp >= 1) {
        LowHitPointWarned = 1;
        SoundAlarm();
    }
}

void DrawPowerPoints() {
    static FieldText shown;
    const int maxPp = MaxPowerPoints();
    const int pp = std::min(static_cast<int>(Player.PlayerPowerPoints), maxPp);
    if (!shown.Shows(pp, maxPp)) shown.Keep(pp, maxPp, FormatString("P: %d(%d)", pp, maxPp));
    PutField(PowerPointColumn, MiddleRow(), shown.text, PointFieldWidth);
    StatusPowerPointsDirty = 0;
}

void DrawExperience() {
    // Cut at the location field, so a long number never runs into it.
    const int width = std::max(0, LocationColumn() - ExperienceColumn);
    static FieldText shown;
    const int level = Player.pcl;
    const uint32_t points = Player.ExperiencePoints;
    if (!shown.Shows(level, points))
        shown.Keep(level, points, FormatString("Exp: %d/%lu  ", level, static_cast<unsigned long>(points)));
    PutField(ExperienceColumn, MiddleRow(), shown.text, width);
    StatusExperienceDirty = 0;
}

// Has no dirty mark of its own; UpdateStatusLines draws it only when everything is marked, so a
// change of place has to set StatusAllDirty to be seen.
void DrawLocationCode() { PutField(LocationColumn(), MiddleRow(), LocationCode(), LocationWidth); }

// StatusPage chooses what the last field of the middle row shows; any page but 1 to 4 gives the
// turn counter, with negative values shown as 0.
void DrawStatusCounter() {
    static FieldText shown;
    const int page = Player.StatusPage;
    int64_t value = 0;
    switch (page) {
        case 1: value = PlayerSpeed(); break;
        case 2: value = Player.LastActionCost; break;
        case 3: value = MoneyInBackpack(); break;
        case 4: value = MissilesReadyCount(); break;
        default: value = std::max(0, static_cast<int>(Player.pcmov)); break;
    }
    // The page is part of the key, since two pages can have the same number under different
    // labels.
    if (!shown.Shows(page, value)) {
        const int v = static_cast<int>(value);
        switch (page) {
            case 1: shown.Keep(page, value, FormatString("Sp: %-6d", v)); break;
            case 2: shown.Keep(page, value, FormatString("En: %-6d", v)); break;
            case 3: shown.Keep(page, value, FormatString("$:%ld", static_cast<long>(value))); break;
            case 4: shown.Keep(page, value, FormatString("M: %-7d", v)); break;
            default: shown.Keep(page, value, FormatString("T: %-6d", v)); break;
        }
    }
    const int column = CounterColumn();
    const int room = std::max(0, ScreenWidth - column);
    const int n = std::min(room, static_cast<int>(shown.text.size()));
    SetColor(7);
    StatusCounterDirty = 0;
    // Does not go through PutField, because the field runs to the end of the row: the write below
    // clears what follows the text, so the test must also find blanks there.
    if (RowShows(column, MiddleRow(), shown.text.c_str(), n, true)) {
        MoveCursor(column + n, MiddleRow());
        RefreshScreen();
        return;
    }
    MoveCursor(column, MiddleRow());
    const std::string text = shown.text.substr(0, static_cast<size_t>(n));
    WindowPutString(text.c_str(), 0);
    ClearToEndOfLine();
}

void ClearConditionRow() {
    SetColor(7);
    MoveCursor(0, BottomRow());
    ClearToEndOfLineNoRefresh();
}

// Tries the long words, then the short ones, then drops words from the end. The row is cleared
// first, as the new list may be shorter than the old.
void DrawConditions() {
    ClearConditionRow();
    const char* line = BuildConditionLine();
    if (ShownLength(line) >= ScreenWidth - 2) line = BuildShortConditionLine();
    // Even the short list must stay on the bottom row: cut at the last word
    // that fits.
    std::string shown = line;
    // The list may take at most ScreenWidth - 3 columns, 77 on a screen of 80. Each pass cuts at
    // the last blank, so the string shrinks and the loop ends; "Bleeding heavily" takes two passes
    // to vanish. A cut can leave a colour pair without its word at the end, but never half a pair,
    // since the blank stands after both bytes. A single word that is too long leaves the row
    // empty.
    while (ShownLength(shown.c_str()) >= ScreenWidth - 2) {
        const size_t blank = shown.find_last_of(' ');
        if (blank == std::string::npos || blank == 0) {
            shown.clear();
            break;
        }
        shown.resize(blank);
    }
    MoveCursor(0, BottomRow());
    // Colour mode is on only around this print, for the colour bytes in the list, and must be off
    // again for the texts that follow.
    SetColourMode(1);
    SetColor(7);
    PrintFormatted("%s", shown.c_str());
    SetColourMode(0);
    StatusConditionsDirty = 0;
}

void UpdateStatusLines() {
    // Under a menu the fields keep their marks; uncovering redraws them all.
    if (!IsScreenActive() || GameViewCovered()) return;
    // Cleared only after the test above, so an urgent request made under a menu is still pending
    // when the view is uncovered.
    StatusRowsUrgent = 0;
    const bool all = StatusAllDirty != 0;
    if (all || StatusHitPointsDirty) DrawHitPoints();
    // A page other than 0 is drawn at every update, marked or not, so its value is always compared
    // afresh; when it has not changed, the cached text and RowShows keep this cheap.
    if (all || StatusCounterDirty || Player.StatusPage != 0) DrawStatusCounter();
    if (all || StatusNameDirty) DrawPlayerName();
    const int defence = PlayerDefenceValue(), protection = PlayerProtectionValue();
    if (all || StatusDefenceDirty || defence != ShownDefence || protection != ShownProtection)
        DrawDefenceValuesOf(defence, protection);
    if (all || StatusExperienceDirty) DrawExperience();
    if (all || StatusPowerPointsDirty) DrawPowerPoints();
    if (all) DrawLocationCode();
    if (all || StatusConditionsDirty) DrawConditions();
    if (all || StatusAlignmentDirty) DrawAlignmentCode();
    for (int i = 0; i < 9; ++i)
        if (all || StatusAttributeDirty[i]) DrawAttribute(i);
    // Cleared last, when each field has been drawn.
    StatusAllDirty = 0;
}

// Under a menu the update does nothing, but the refresh still happens, as it depends only on the
// screen being active.
void UpdateStatusLinesRefresh() {
    UpdateStatusLines();
    if (IsScreenActive()) RefreshScreen();
}

// The FieldText caches need no reset: they are keyed by the numbers they show, so a match after
// the reset still means the right text.
void ResetStatusRows() {
    ResetStatusFlags();
    LowHitPointWarned = 0;
    ShownDefence = ShownProtection = INT32_MIN;
}

namespace {
// Constructing this object registers the function with the program's resets, at the shell stage.
const ResetRegistration kStatusRowsReset{ResetStage::kShell, "status rows", ResetStatusRows};
}  // namespace

}  // namespace varn
