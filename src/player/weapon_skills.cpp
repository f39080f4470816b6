/*
 * Keeps the player's weapon skills: their levels, the marks gathered towards the next level, and
 * the bonuses and attack costs that follow from a level. Training adds marks, and reaching a
 * threshold raises the level and clears the marks. The thresholds are first set to a common series
 * and then adjusted once for star sign, class and race. All of this state sits in WeaponSkills,
 * which the screen, the log and the save code read as well. Restoring replaces it only after every
 * record has been read.
 */
#include "player/weapon_skills.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "items/item_types.h"
#include "monsters/monsters.h"
#include "player/value_lines.h"
#include "player/calendar.h"
#include "player/player.h"

namespace varn {

// Indexed by skill number, in the order of kSkillNames. The marks count from the last rise, and
// thresholds[n] is the number needed to get from level n - 1 to level n, not a running total.
WeaponSkillState WeaponSkills[kWeaponSkillCount];

namespace {

// One entry for each level from 0 to the maximum. A table row with too few numbers still compiles
// and is filled up with zeros, so raising the maximum means extending every row below.
constexpr int kLevels = kMaxWeaponSkillLevel + 1;
using LevelRow = int32_t[kLevels];

// The position of a name is its skill number. The melee tables, the group ranges and the saved
// records use the same numbers, so reordering the names alone would attach them to the wrong
// values.
const char* const kSkillNames[kWeaponSkillCount] = {
    "Unarmed fighting", "Daggers and knives", "Clubs and hammers", "Maces and flails", "Swords", "Axes", "Whips",
    "Polearms", "Two-handed weapons", "Staves", "Slings", "Bows", "Crossbows", "Thrown axes and hammers",
    "Thrown daggers", "Thrown rocks and clubs", "Thrown spears", "Boomerangs and scurgars", "Shields",
};

// To-hit of the melee skills 0-9 by level.
constexpr LevelRow kMeleeToHit[kLastMeleeSkill + 1] = {
    {0, 1, 2, 2, 3, 3, 3, 4, 6, 6, 9, 10, 10, 10, 12, 12},        // unarmed
    {0, 1, 2, 2, 3, 4, 5, 6, 7, 9, 10, 12, 14, 16, 18, 20},       // daggers
    {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 9, 10, 12, 14, 16, 18},        // clubs
    {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 9, 10, 12, 14, 16, 18},        // maces
    {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 9, 10, 12, 14, 16, 18},        // swords
    {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 9, 10, 12, 14, 16, 18},        // axes
    {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24},     // whips
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20},       // polearms
    {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20},       // two-handed
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20},       // staves
};

// Damage of the melee skills by level.
constexpr LevelRow kMeleeDamage[kLastMeleeSkill + 1] = {
    {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 6, 6, 8, 10, 10, 12},          // unarmed
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12},          // daggers
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12},          // clubs
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12},          // maces
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12},          // swords
    {0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16},         // axes
    {0, 0, 1, 1, 2, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19},        // whips
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12},          // polearms
    {0, 1, 2, 3, 4, 6, 8, 9, 10, 12, 14, 16, 18, 21, 25, 30},     // two-handed
    {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 5, 6, 6, 7, 8, 10},            // staves
};

// DV of the melee skills by level.
constexpr LevelRow kMeleeDefence[kLastMeleeSkill + 1] = {
    {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 8, 10, 12},           // unarmed
    {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5},             // daggers
    {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6},             // clubs
    {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6},             // maces
    {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6},             // swords
    {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4},             // axes
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},       // whips
    {0, 0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22},      // polearms
    {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6, 8},             // two-handed
    {0, 1, 2, 3, 5, 7, 9, 11, 14, 17, 20, 23, 26, 30, 35, 40},    // staves
};

// The energy of one attack by level.
constexpr LevelRow kAttackEnergy = {1000, 980, 960, 940, 920, 895, 870, 845, 820, 790, 760, 730, 700, 665, 630, 595};

bool IsSkill(int skill) { return skill >= 0 && skill < kWeaponSkillCount; }
bool IsShieldSkill(int skill) { return skill == kWeaponSkillShields; }
// The skills whose marks an opponent's training allowance limits.
bool UsesAllowance(int skill) { return IsMeleeWeaponSkill(skill) || IsShieldSkill(skill); }

// Every table lookup goes through this clamp, so a stored level outside the range cannot index
// past a row. An unknown skill counts as level 0.
int LevelOf(int skill) { return IsSkill(skill) ? std::clamp(WeaponSkills[skill].level, 0, kMaxWeaponSkillLevel) : 0; }

// Gives the common thresholds only. The changes for star sign, class and race are a separate step,
// AdjustWeaponSkillThresholds.
void ResetSkill(WeaponSkillState& s) {
    s.level = 0;
    s.marks = 0;
    for (int j = 0; j < kWeaponSkillThresholds; ++j) s.thresholds[j] = WeaponSkillThreshold(j);
}

// Applies t := f(t) to every threshold of the skills first..last.
template <class F>
void AdjustThresholds(int first, int last, F f) {
    for (int s = first; s <= last; ++s)
        for (int32_t& t : WeaponSkills[s].thresholds) t = f(t);
}

void AnnounceImprovement(int skill) {
    ResetSkipMore();
    if (IsShieldSkill(skill))
        PrintYouMessage("have become better at turning blows with a shield (level %d).", LevelOf(skill));
    else
        PrintYouMessage("have improved your skill in %s to level %d.", LowercaseCopy(kSkillNames[skill]),
                        LevelOf(skill));
}

// The marks have reached the next level's threshold: the skill rises one level.
void RiseOnThreshold(int skill, bool orPast) {
    // The skill must be valid and below the highest level, since the threshold of the level above
    // is read; both training functions check this first. With orPast false only an exact match
    // raises the skill, which suits marks that come one at a time. With orPast true a larger step
    // may jump over the threshold.
    WeaponSkillState& s = WeaponSkills[skill];
    const int32_t needed = s.thresholds[LevelOf(skill) + 1];
    if (s.marks == needed || (orPast && s.marks > needed)) {
        RaiseWeaponSkill(skill, 1);
        AnnounceImprovement(skill);
    }
}

// ---- The screen and the log ----

enum class Group { Melee, Missile, Shield };

// The range first to last includes both ends. The screen and the log walk these same rows, so a
// change here alters both.
struct GroupRows {
    Group group;
    const char* heading;
    int first;
    int last;
};

constexpr GroupRows kGroups[] = {
    {Group::Melee, "Melee weapons", 0, kLastMeleeSkill},
    {Group::Missile, "Missile weapons", kFirstMissileSkill, kLastMissileSkill},
    {Group::Shield, "Shields", kWeaponSkillShields, kWeaponSkillShields},
};

// These headings, the underlines and the formats in ValueColumns share one set of column widths
// and must be changed together.
const char* ColumnHeading(Group g) {
    switch (g) {
        case Group::Melee: return "  Lvl   Hit   Dmg   DV   Title              Marks";
        case Group::Missile: return "  Lvl   Hit   Dmg  Rng   Title              Marks";
        case Group::Shield: return "  Lvl    DV              Title              Marks";
    }
    return "";
}

const char* Underline(Group g) {
    return g == Group::Shield ? "_---___---______________--------------____--------------"
                              : "_---___---__----__---___--------------____--------------";
}

// The name column is as wide as the longest name, and the group headings are padded to the same
// width so that the columns line up.
int WidestSkillName() {
    int widest = 0;
    for (const char* name : kSkillNames) widest = std::max(widest, static_cast<int>(std::char_traits<char>::length(name)));
    return widest;
}

// Text longer than the width is returned whole, not cut.
std::string Padded(const char* text, int width) {
    std::string s = text;
    if (static_cast<int>(s.size()) < width) s.append(static_cast<size_t>(width - static_cast<int>(s.size())), ' ');
    return s;
}

// The numbers of one skill's line, after its name.
std::string ValueColumns(int skill, Group g) {
    if (g == Group::Shield)
        return FormatString("  %3d   %+3d              %-13s", LevelOf(skill), WeaponSkillDefense(skill),
                            WeaponSkillLevelName(skill));
    // The fourth column holds the range bonus for missile skills and the DV for melee skills,
    // matching Rng and DV in the headings.
    const int last = g == Group::Missile ? WeaponSkillRangeBonus(skill) : WeaponSkillDefense(skill);
    return FormatString("  %3d   %+3d   %+3d  %+3d   %-13s", LevelOf(skill), WeaponSkillToHit(skill),
                        WeaponSkillDamage(skill), last, WeaponSkillLevelName(skill));
}

std::string MarksColumn(int skill) {
    // A skill at the highest level has no next threshold, so its column stays empty.
    if (LevelOf(skill) >= kMaxWeaponSkillLevel) return "";
    return FormatString("        %ld", static_cast<long>(WeaponSkillMarksNeeded(skill)));
}

std::string Kept(const std::string& text) {
    return std::string(1, KeepTogetherByte) + text + std::string(1, KeepTogetherByte);
}

// Two bytes go before the text: the select byte and the colour's number added to ColourByteBase.
// Nothing is added behind the text to switch the colour back.
std::string Coloured(int colour, const std::string& text) {
    std::string s(1, ColourSelectByte);
    s += static_cast<char>(ColourByteBase + colour);
    return s + text;
}

}  // namespace

bool IsMeleeWeaponSkill(int skill) { return skill >= 0 && skill <= kLastMeleeSkill; }
bool IsMissileWeaponSkill(int skill) { return skill >= kFirstMissileSkill && skill <= kLastMissileSkill; }

// Each value from the third on is the sum of the two before it: 15, 25, 40, 65, 105 and so on. For
// j = 4 the loop runs twice, giving 15 + 25 = 40 and then 25 + 40 = 65. For j = 2 it does not run
// and 25 is returned.
int32_t WeaponSkillThreshold(int j) {
    if (j <= 0) return 0;
    if (j == 1) return 15;
    int32_t before = 15;  // T(k - 2)
    int32_t last = 25;    // T(k - 1)
    for (int k = 3; k <= j; ++k) {
        const int32_t next = before + last;
        before = last;
        last = next;
    }
    return last;
}

void InitializeWeaponSkills() {
    for (WeaponSkillState& s : WeaponSkills) ResetSkill(s);
}

namespace {
const ResetRegistration kWeaponSkillsReset{ResetStage::kPlayer, "weapon skills", InitializeWeaponSkills};
}  // namespace

// The skills live in a fixed array, so there is nothing to release.
void DoneWeaponSkills() {}

// Works on the thresholds as they stand, so a second call without InitializeWeaponSkills in
// between would apply every change twice. The order counts because each step rounds down. For a
// Hurthling wizard without a helpful star sign, the first sling threshold goes from 15 to 7 by the
// missile halving, to 14 by the class and to 14 - 14 / 3 = 10 by the race.
void AdjustWeaponSkillThresholds() {
    constexpr int all = kWeaponSkillCount - 1;
    AdjustThresholds(kFirstMissileSkill, kLastMissileSkill, [](int32_t t) { return t / 2; });
    const int sign = BirthStarSign();
    if (sign == kSignDragon) AdjustThresholds(0, all, [](int32_t t) { return t - t / 10; });
    if (sign == kSignSword) AdjustThresholds(0, kLastMeleeSkill, [](int32_t t) { return t - t / 5; });
    switch (Player.pcc) {
        case kWizard: case kNecromancer: case kElementalist:
            AdjustThresholds(0, all, [](int32_t t) { return t * 2; });
            break;
        case kPriest: case kDruid:
            AdjustThresholds(0, all, [](int32_t t) { return t + t / 2; });
            break;
        case kFarmer:
            AdjustThresholds(kWeaponSkillPolearms, kWeaponSkillPolearms, [](int32_t t) { return t - t / 5; });
            break;
        default: break;
    }
    if (Player.pcr == kHurthling) {
        const auto third = [](int32_t t) { return t - t / 3; };
        AdjustThresholds(kWeaponSkillSlings, kWeaponSkillSlings, third);
        AdjustThresholds(kWeaponSkillThrownRocks, kWeaponSkillThrownRocks, third);
    }
    if (Player.pcr == kGnome)
        AdjustThresholds(kWeaponSkillCrossbows, kWeaponSkillCrossbows, [](int32_t t) { return t - t / 4; });
}

// Returns the new level, or -1 for an unknown skill. Clamping n means a negative number never
// lowers a skill and a huge one cannot overflow the sum. The marks are cleared even when the level
// does not change.
int RaiseWeaponSkill(int skill, int n) {
    if (!IsSkill(skill)) return -1;
    WeaponSkillState& s = WeaponSkills[skill];
    s.level = std::min(kMaxWeaponSkillLevel, LevelOf(skill) + std::clamp(n, 0, kMaxWeaponSkillLevel));
    s.marks = 0;
    StatusAllDirty = 1;
    return s.level;
}

// The allowance is spent before the level is looked at, so training a mastered melee or shield
// skill still uses up the opponent's budget. Missile skills leave the budget alone, and without an
// opponent there is no limit.
void TrainWeaponSkill(Monster* opponent, int skill) {
    if (opponent != nullptr && UsesAllowance(skill)) {
        if (opponent->trainingBudget == 0) return;
        --opponent->trainingBudget;
    }
    if (!IsSkill(skill) || LevelOf(skill) >= kMaxWeaponSkillLevel) return;
    WeaponSkillState& s = WeaponSkills[skill];
    if (s.marks < std::numeric_limits<int32_t>::max()) ++s.marks;
    RiseOnThreshold(skill, false);
}

void TrainWeaponSkillBy(Monster* opponent, int skill, int n) {
    if (n <= 0) return;
    if (opponent != nullptr && UsesAllowance(skill)) {
        // Only as many marks as the budget still holds are given: asking for 10 with 4 left gives
        // 4 and empties it. This also keeps the subtraction below from going under zero.
        n = std::min(n, static_cast<int>(opponent->trainingBudget));
        if (n == 0) return;
        opponent->trainingBudget = static_cast<uint8_t>(opponent->trainingBudget - n);
    }
    if (!IsSkill(skill) || LevelOf(skill) >= kMaxWeaponSkillLevel) return;
    WeaponSkillState& s = WeaponSkills[skill];
    // The sum is made in 64 bits and then capped, so a large n cannot overflow the marks.
    s.marks = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(s.marks) + n, std::numeric_limits<int32_t>::max()));
    // At most one level is gained per call, and marks beyond the threshold are lost. With 10 marks
    // of 15, adding 20 gives level 1 and 0 marks, not a start towards level 2.
    RiseOnThreshold(skill, true);
}

void TrainMeleeWeaponSkill(Monster* opponent, int skill) {
    if (IsMeleeWeaponSkill(skill)) TrainWeaponSkill(opponent, skill);
}

void TrainMeleeWeaponSkillBy(Monster* opponent, int skill, int n) {
    if (IsMeleeWeaponSkill(skill)) TrainWeaponSkillBy(opponent, skill, n);
}

int WeaponSkillLevel(int skill) { return LevelOf(skill); }

const char* WeaponSkillName(int skill) { return IsSkill(skill) ? kSkillNames[skill] : ""; }

const char* WeaponSkillLevelName(int skill) {
    if (!IsSkill(skill)) return "";
    const int level = LevelOf(skill);
    if (level == 0) return "Unskilled";
    if (level <= 3) return "Basic";
    if (level <= 7) return "Skilled";
    if (level <= 10) return "Expert";
    if (level <= 14) return "Master";
    return "Grand Master";
}

// Melee skills read their table and missile skills follow a formula; shields and unknown skills
// give 0. Swords are skill 4, so level 8 gives 6 to hit, with 4 damage and 2 DV from the sister
// tables. A missile skill at level 5 gives 10 to hit, 5 + 2 = 7 damage and a range bonus of 1.
int WeaponSkillToHit(int skill) {
    if (IsMeleeWeaponSkill(skill)) return kMeleeToHit[skill][LevelOf(skill)];
    if (IsMissileWeaponSkill(skill)) return 2 * LevelOf(skill);
    return 0;
}

int WeaponSkillDamage(int skill) {
    if (IsMeleeWeaponSkill(skill)) return kMeleeDamage[skill][LevelOf(skill)];
    if (IsMissileWeaponSkill(skill)) return LevelOf(skill) + LevelOf(skill) / 2;
    return 0;
}

int WeaponSkillDefense(int skill) {
    if (IsMeleeWeaponSkill(skill)) return kMeleeDefence[skill][LevelOf(skill)];
    if (IsShieldSkill(skill)) return 2 * LevelOf(skill);
    return 0;
}

int WeaponSkillRangeBonus(int skill) { return IsMissileWeaponSkill(skill) ? LevelOf(skill) / 3 : 0; }

bool WeaponSkillMastered(int skill) { return IsSkill(skill) && LevelOf(skill) == kMaxWeaponSkillLevel; }

// Counts what is still missing, not the whole threshold: 4 marks towards a first threshold of 15
// leave 11. Mastered and unknown skills give 0.
int64_t WeaponSkillMarksNeeded(int skill) {
    if (!IsSkill(skill) || LevelOf(skill) >= kMaxWeaponSkillLevel) return 0;
    const WeaponSkillState& s = WeaponSkills[skill];
    return static_cast<int64_t>(s.thresholds[LevelOf(skill) + 1]) - s.marks;
}

// A negative item type stands for fighting without a weapon and uses the unarmed skill. An item
// type without a valid skill has a fixed cost, while the others go from 1000 at level 0 down to
// 595 in the last entry.
int32_t WeaponSkillAttackCost(int32_t itemType) {
    const int skill = itemType < 0 ? static_cast<int>(kWeaponSkillUnarmed) : TypeWeaponSkill(itemType);
    if (!IsSkill(skill)) return kAttackCostWithoutSkill;
    return kAttackEnergy[LevelOf(skill)];
}

void ShowWeaponSkills() {
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    // The three groups fill the 25 rows of the smallest screen exactly, so
    // the last line ends without a line break.
    const int width = WidestSkillName();
    bool first = true;
    for (const GroupRows& g : kGroups) {
        // The line break comes before each group except the first, which together with the breaks
        // before the skill lines leaves none at the end. Three headings, three underlines and 19
        // skills make the 25 rows, so one more skill would no longer fit.
        if (!first) PrintFormatted("\n");
        first = false;
        PrintFormatted("%s", Coloured(kColorBrown, Kept(Padded(g.heading, width) + ColumnHeading(g.group))).c_str());
        PrintFormatted("\n%s%s", Kept(Padded("", width)).c_str(), Underline(g.group));
        for (int skill = g.first; skill <= g.last; ++skill) {
            std::string line = Coloured(kColorYellow, Kept(Padded(kSkillNames[skill], width)));
            line += Coloured(kColorGrey, Kept(ValueColumns(skill, g.group)));
            const std::string marks = MarksColumn(skill);
            if (!marks.empty()) line += Kept(marks);
            PrintFormatted("\n%s", line.c_str());
        }
    }
    SetColourMode(0);
    RefreshScreen();
    GetKeyFromSet(" Z");
    RestoreScreenAfterMenu();
    Player.ActionTookTime = 0;
}

// Writes the same columns as the screen but without colour and keep-together bytes. The melee
// lines at the end carry colour switches from their formatter, so they are stripped first.
void LogWeaponSkills() {
    LogFramedTitle("Weapon skills");
    const int width = WidestSkillName();
    for (const GroupRows& g : kGroups) {
        LogText("");
        LogText((Padded(g.heading, width) + ColumnHeading(g.group)).c_str());
        for (int skill = g.first; skill <= g.last; ++skill)
            LogText((Padded(kSkillNames[skill], width) + ValueColumns(skill, g.group) + MarksColumn(skill)).c_str());
    }
    // What the skills make of the hands as they are now.
    std::string right, left;
    DescribeMeleeValues(right, left);
    if (!right.empty() || !left.empty()) LogText("");
    for (const std::string* line : {&right, &left})
        if (!line->empty()) LogText(StripUnprintable(line->c_str()));
    LogText("");
}

namespace {

constexpr FieldSpec kWeaponSkillFields[] = {
    RECORD_FIELD(WeaponSkillState, level).Range(0, kMaxWeaponSkillLevel),
    RECORD_FIELD(WeaponSkillState, marks).Range(0, std::numeric_limits<int32_t>::max()),
    RECORD_FIELD(WeaponSkillState, thresholds).Range(0, std::numeric_limits<int32_t>::max()),
};
constexpr RecordLayout kWeaponSkillRecord = MakeLayout("weapon skill data", kWeaponSkillFields);
// The record is 18 numbers of four bytes: level, marks and 16 thresholds. Adding a field or
// changing the number of thresholds stops the build here instead of quietly changing the saved
// form.
static_assert(kWeaponSkillRecord.bytes == 18 * 4);
static_assert(LayoutMirrorsStructure(kWeaponSkillRecord));

// The count may say more skills than this version knows; that is refused
// below with the version's own words, not as damage.
constexpr FieldSpec kWeaponSkillCountField =
    ValueField<int32_t>("weapon skill limit").Range(0, std::numeric_limits<int32_t>::max());

}  // namespace

// The count goes first, so that the reader knows how many records follow.
void SaveWeaponSkills(RecordStream& out) {
    WriteValue(out, kWeaponSkillCountField, kWeaponSkillCount);
    for (int s = 0; s < kWeaponSkillCount; ++s) WriteRecord(out, kWeaponSkillRecord, &WeaponSkills[s], s);
}

void RestoreWeaponSkills(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kWeaponSkillCountField, count)) return;
    // A larger count must be turned away before the loop, which would otherwise write past the end
    // of the local array.
    if (count > kWeaponSkillCount) {
#define VARN_SKILL_COUNT_TEXT                                                                                   \
    "VARN %s does only use %d weapon skills compared to the %d weapon skills contained in the save file for this " \
    "character."
        // A saved game stays the player's file: he is told, and nothing is reported as a bug.
        if (in.source == RecordSource::SavedGame)
            AbortExternalProblem(VARN_SKILL_COUNT_TEXT, "Version 0.9.9", kWeaponSkillCount, static_cast<int>(count));
        FatalError(VARN_SKILL_COUNT_TEXT, "Version 0.9.9", kWeaponSkillCount, static_cast<int>(count));
#undef VARN_SKILL_COUNT_TEXT
    }
    // Records are read into a local copy, so a failed read leaves the skills in play as they were.
    // When the count is smaller than the number of skills, the remaining ones keep level 0, no
    // marks and the common thresholds without adjustments.
    WeaponSkillState restored[kWeaponSkillCount];
    for (WeaponSkillState& s : restored) ResetSkill(s);
    for (int s = 0; s < count; ++s)
        if (!ReadRecord(in, kWeaponSkillRecord, &restored[s], s)) return;
    std::copy(restored, restored + kWeaponSkillCount, WeaponSkills);
    StatusAllDirty = 1;
}

// The file versions mark the stream as a saved game, so a count that is too large is reported to
// the player as a problem of his file.
void SaveWeaponSkills(std::FILE* file) { WithRecordStream(file, SaveWeaponSkills, RecordSource::SavedGame); }
void RestoreWeaponSkills(std::FILE* file) { WithRecordStream(file, RestoreWeaponSkills, RecordSource::SavedGame); }

}  // namespace varn
