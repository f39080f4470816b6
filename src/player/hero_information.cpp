/*
 * Draws the hero's attribute screen and biography, and writes the character sheet, the status
 * lines and the closing life summary to the log. The texts are built from the global Player record
 * and from calculated values, and only read them. Small helpers return finished strings, which the
 * screen functions place through PutAt and the log functions pass to LogColumns, LogText or
 * LogFormat. The Draw functions clear the screen, set the colour mode and paint; the Show
 * functions add the wait for a key and put colour mode and screen back afterwards.
 */
#include "player/hero_information.h"

#include <cstdlib>
#include <string>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/print.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "player/value_lines.h"
#include "player/combat_values.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/creation.h"
#include "player/derived.h"
#include "player/player.h"
#include "world/quests.h"
#include "world/religion.h"

namespace varn {

namespace {

// Columns of the information screen.
constexpr int kNameColumn = 1;
// The number columns stand five apart, which leaves two blanks between values three characters
// wide. The total ends at column 36, so the second block at 42 stays clear of it.
constexpr int kCurrentColumn = 14;
constexpr int kPotentialColumn = 19;
constexpr int kTemporaryColumn = 24;
constexpr int kSpecialColumn = 29;
constexpr int kTotalColumn = 34;
constexpr int kSecondBlockColumn = 42;
// The attribute rows start at row 2, so this start leaves room for ten of them; the circumstances
// end at row 10. A further row in either block has to stay above this one.
constexpr int kLoadRow = 12;
// Columns of the character sheet in the log.
constexpr size_t kSheetColumns[3] = {0, 26, 52};
// The moon of a month: new on its first day, full on this one.
constexpr int kFullMoonDay = 15;
// The arena's champion has won this many fights.
constexpr int kArenaChampionWins = 19;

// The order is that of four consecutive item classes starting at kFirstSpecialisationClass: 15 is
// rings, 16 wands, 17 potions and 18 scrolls.
const char* const kSpecialisationWords[4] = {"rings", "wands", "potions", "scrolls"};
constexpr int kFirstSpecialisationClass = 15;

bool MetricMeasuring() { return IsConfigTrue("Metric_Measuring"); }

// The cursor has to be moved before the text is put out. Without colour support every text gets
// the plain text colour, whatever the caller asks for. The colour stays set afterwards, so code
// that prints by other means must set its own.
void PutAt(int x, int y, int colour, const std::string& text) {
    MoveCursor(x, y);
    SetColor(ColourEnabled ? colour : kInfoTextColour);
    WindowPutString(text.c_str(), 0);
}

// "1 year", "2 years".
std::string Counted(long n, const char* singular, const char* plural) {
    // Only exactly 1 takes the singular; 0 gives "0 years".
    return FormatString("%ld %s", n, n == 1 ? singular : plural);
}

std::string Capitalised(const char* text) { return CapitalizeFirst(text); }

const char* GenderWord() { return Player.PlayerGender == kFemale ? "female" : "male"; }

std::string RaceWithGender() { return FormatString("%s (%s)", PlayerRaceName(), GenderWord()); }

std::string WeightText() {
    const bool metric = MetricMeasuring();
    return FormatString("%d %s", PlayerBodyWeight(metric ? 1 : 0), metric ? "kg" : "pounds");
}

// The unnatural share is named only when years were added; a zero or negative count leaves just
// the age and its category. DrawCircumstances shows negative values too, with their sign.
std::string AgeText() {
    std::string text = FormatString("%d years (%s)", PlayerAge(), AgeCategoryName(AgeCategory()));
    if (Player.AddedYears > 0)
        text += FormatString(", %s of them by unnatural ageing", Counted(Player.AddedYears, "year", "years").c_str());
    return text;
}

const char* SpecialisationWord() {
    // Turns the item class into an index, so class 17 becomes 2, "potions". The range check keeps
    // an unset or foreign class from reading outside the table and yields "nothing" instead.
    const int k = Player.ItemSpecialisation - kFirstSpecialisationClass;
    return k >= 0 && k < 4 ? kSpecialisationWords[k] : "nothing";
}

// The birthday: the day of the month, the month's sign and the day of the year.
std::string BirthdayText() {
    // The stored birthday counts from 0, as does the day of the month, hence the + 1 on both: a
    // stored 0 reads as day 1 of the year.
    const int day = Player.Birthday;
    return FormatString("%d %s (day %d of the year)", DayOfMonth(day) + 1, StarSignName(day), day + 1);
}

// The life story after the four background texts: the Barbarian's departure
// or the profession chosen, and a Merchant's wares.
std::string DepartureText() {
    if (Player.pcc == kBarbarian)
        return FormatString("You left your tribe at the age of %d.", static_cast<int>(Player.DepartureAge));
    return FormatString("You chose to become %s %s.", IndefiniteArticle(LowercaseFirst(PlayerClassName())),
                        LowercaseFirst(PlayerClassName()));
}

std::string SpecialisationText() {
    return FormatString("As a merchant you deal above all in %s.", SpecialisationWord());
}

// Index k picks both the stored choice and the table of texts that choice belongs to, so the order
// of the cases must match the order in BackgroundChoices. Callers pass 0 to 3; 3 takes the default
// branch.
const char* BackgroundText(int k) {
    const int event = Player.BackgroundChoices[k];
    switch (k) {
        case 0: return BirthStoryText(event);
        case 1: return ChildhoodStoryText(event);
        case 2: return YouthStoryText(event);
        default: return ProfessionStoryText(event);
    }
}

// The sign is printed for positive numbers too. Zero would read "+0", which is why the attribute
// rows leave zero modifiers blank.
std::string SignedText(int n) { return FormatString("%+d", n); }

void DrawAttributeRows() {
    PutAt(0, 0, kInfoLabelColour, FormatString("Attributes of %s", Player.PlayerName));
    PutAt(kNameColumn, 1, kInfoLabelColour, "Attribute");
    PutAt(kCurrentColumn - 2, 1, kInfoLabelColour, "Cur");
    PutAt(kPotentialColumn - 1, 1, kInfoLabelColour, "Max");
    PutAt(kTemporaryColumn - 1, 1, kInfoLabelColour, "Tmp");
    PutAt(kSpecialColumn - 1, 1, kInfoLabelColour, "Spc");
    PutAt(kTotalColumn - 1, 1, kInfoLabelColour, "Tot");
    for (int i = 0; i < kAttributeCount; ++i) {
        const int row = 2 + i;
        const int current = Player.CurrentAttributes[i];
        const bool atPotential = current == Player.MaxAttributes[i];
        // A name in the label colour marks an attribute whose current value equals its maximum;
        // one that differs gets the value colour.
        PutAt(kNameColumn, row, atPotential ? kInfoLabelColour : kInfoValueColour, Capitalised(AttributeName(i)));
        PutAt(kCurrentColumn, row, kInfoValueColour, FormatString("%3d", current));
        PutAt(kPotentialColumn, row, kInfoValueColour, FormatString("%3d", static_cast<int>(Player.MaxAttributes[i])));
        const int temporary = Player.TemporaryAttributeModifiers[i];
        if (temporary != 0) PutAt(kTemporaryColumn, row, kInfoValueColour, SignedText(temporary));
        const int special = SpecialAttributeModifier(i);
        if (special != 0) PutAt(kSpecialColumn, row, kInfoValueColour, SignedText(special));
        PutAt(kTotalColumn, row, AttributeTotalColour(i), FormatString("%3d", EffectiveAttribute(i)));
    }
}

void DrawLabelled(int row, const char* label, const std::string& value) {
    PutAt(kSecondBlockColumn, row, kInfoLabelColour, label);
    PutAt(kSecondBlockColumn + 10, row, kInfoValueColour, value);
}

// Takes the day of the month counted from 0: 0 is new, 1 to 14 waxing, 15 full, later days waning.
// The Day row adds 1, so a full moon appears beside day 16.
const char* MoonWord(int dayOfMonth) {
    if (dayOfMonth == 0) return "new";
    if (dayOfMonth == kFullMoonDay) return "full";
    return dayOfMonth < kFullMoonDay ? "waxing" : "waning";
}

void DrawCircumstances() {
    PutAt(kSecondBlockColumn, 0, kInfoLabelColour, "Circumstances");
    // The passing part is taken out of the speed and shown in brackets, so the word describes the
    // lasting speed. With a PlayerSpeed of 110 and a passing +10 the row gives 100, its word and
    // [+10].
    const int temporarySpeed = Player.SpeedBonusTimer + HeatSpeedModifier();
    const int speed = PlayerSpeed() - temporarySpeed;
    std::string speedText = FormatString("%d (%s)", speed, SpeedWord(speed));
    if (temporarySpeed != 0) speedText += FormatString(" [%+d]", temporarySpeed);
    DrawLabelled(1, "Speed:", speedText);
    DrawLabelled(2, "Gold:", FormatString("%ld", static_cast<long>(CarriedGold())));
    // The first operand is widened before the addition, so the sum is formed in 64 bits and two
    // large debts cannot overflow.
    const int64_t debts = static_cast<int64_t>(UnpaidValue()) + Player.GuildDebt;
    DrawLabelled(3, "Debts:", debts > 0 ? FormatString("%lld gold", static_cast<long long>(debts)) : "none");
    DrawLabelled(4, "God:", PlayerDeityName());
    const int32_t* clock = Player.GameClock;
    DrawLabelled(5, "Time:",
                 FormatString("year %d, day %d, %02d:%02d:%02d", clock[4], clock[3] + 1, clock[2], clock[1], clock[0]));
    DrawLabelled(6, "Birthday:", FormatString("%d %s", DayOfMonth(Player.Birthday) + 1, StarSignName(Player.Birthday)));
    // The month, day and moon rows all use this shifted day, while the Time row shows the clock's
    // own day. The two can therefore differ, and the three rows must keep sharing one value to
    // agree with each other.
    const int today = ShiftDayOfYear(clock[3]);
    DrawLabelled(7, "Month:", FormatString("%d (%s)", MonthOfDay(today) + 1, StarSignName(today)));
    DrawLabelled(8, "Day:", FormatString("%d (%s)", DayOfMonth(today) + 1, MoonPhaseName(today)));
    DrawLabelled(9, "Moon:", MoonWord(DayOfMonth(today)));
    std::string age = FormatString("%d", PlayerAge());
    if (Player.AddedYears != 0)
        age += FormatString(" (natural %d, %+d by magic)", static_cast<int>(Player.BaseAge),
                            static_cast<int>(Player.AddedYears));
    DrawLabelled(10, "Age:", age);
}

void DrawLoadAndFighting() {
    // The thresholds below derive from the capacity in whole numbers, each + 1 marking the first
    // weight past a limit. A capacity of 100 gives burdened from 76, strained from 101 and very
    // strained 151-175.
    const int64_t c = CarryingCapacity();
    int row = kLoadRow;
    PutAt(0, row, kInfoLabelColour, "Load:");
    PutAt(10, row++, kInfoValueColour, FormatString("%ld stones carried", static_cast<long>(CarriedWeight())));
    PutAt(10, row++, kInfoValueColour,
          FormatString("burdened from %lld, strained from %lld, very strained %lld-%lld",
                       static_cast<long long>(3 * c / 4 + 1), static_cast<long long>(c + 1),
                       static_cast<long long>(3 * c / 2 + 1), static_cast<long long>(7 * c / 4)));
    std::string right;
    std::string left;
    // The strings must be filled before the loop prints them and must outlive it, since the table
    // below holds references to them and no copies.
    DescribeMeleeValues(right, left);
    std::string missiles;
    DescribeMissileValues(missiles, 1);
    std::string kick;
    FormatKickValues(kick);
    const struct {
        const char* label;
        const std::string& text;
    } blocks[] = {{nullptr, right}, {nullptr, left}, {"Missiles", missiles}, {"Kick", kick}};
    // The melee lines name their hand themselves; the others get a label row.
    for (const auto& block : blocks) {
        // A block without text takes no row, so the following ones move up. A block that would
        // start on the last screen row or below it is dropped.
        if (block.text.empty() || row >= ScreenHeight - 1) continue;
        if (block.label != nullptr) PutAt(0, row++, kInfoLabelColour, block.label);
        PutAt(1, row++, kInfoValueColour, StripUnprintable(block.text.c_str()));
    }
}

// One log line of three texts at the sheet's columns.
void LogColumns(const std::string& a, const std::string& b, const std::string& c) {
    std::string line = a;
    const std::string* rest[2] = {&b, &c};
    for (int k = 0; k < 2; ++k) {
        // An empty text adds no padding, so a missing middle text still lets the third be padded
        // from the first straight to column 52.
        if (rest[k]->empty()) continue;
        // A text that reaches the next column pushes the following one along behind a single
        // blank. With 30 characters first, the second text starts at 30 + 1 = 31 instead of 26,
        // while the third still lands on 52 if the line is short enough.
        if (line.size() < kSheetColumns[k + 1]) line.append(kSheetColumns[k + 1] - line.size(), ' ');
        else line.push_back(' ');
        line += *rest[k];
    }
    LogText(line.c_str());
}

// A text whose blanks must not break a log line.
std::string Hard(std::string text) {
    // The text was taken by value, so the caller's string keeps its ordinary blanks.
    for (char& c : text)
        if (c == ' ') c = kLogHardBlank;
    return text;
}

std::string ClockSpan() {
    // The clock runs from the smallest unit up: index 0 holds seconds, 1 minutes, 2 hours, 3 days
    // and 4 years. Days are printed as elapsed here, without the + 1 that the Time row adds for a
    // calendar day.
    const int32_t* clock = Player.GameClock;
    return FormatString("%s, %s, %s, %s and %s", Counted(clock[4], "year", "years").c_str(),
                        Counted(clock[3], "day", "days").c_str(), Counted(clock[2], "hour", "hours").c_str(),
                        Counted(clock[1], "minute", "minutes").c_str(), Counted(clock[0], "second", "seconds").c_str());
}

}  // namespace

const char* HairColourName() { return ColourWord(Player.HairColour); }
const char* EyeColourName() { return ColourWord(Player.EyeColour); }
const char* SkinColourName() { return ColourWord(Player.SkinColour); }

std::string HeightText(int centimetres, bool metric) {
    if (metric) return FormatString("%d cm", centimetres);
    // Both divisions work on hundredths of a centimetre and round down, so feet and the inch
    // remainder agree. 180 cm gives 70 inches and 5 feet, hence 5' 10"; 183 cm gives 72 inches and
    // is written 6' with no inches.
    const int inches = centimetres * 100 / 254;
    const int feet = centimetres * 100 / 3048;
    std::string text = FormatString("%d'", feet);
    if (inches % 12 != 0) text += FormatString(" %d\"", inches % 12);
    return text;
}

int AttributeTotalColour(int i) {
    const int total = EffectiveAttribute(i);
    const int current = Player.CurrentAttributes[i];
    // The comparison with the current value comes first. With current 12, maximum 15 and total 15
    // the result is the "above" colour; the label colour needs a total equal to both the current
    // value and the maximum.
    if (total > current) return kInfoAboveColour;
    if (total < current) return kInfoBelowColour;
    if (total == Player.MaxAttributes[i]) return kInfoLabelColour;
    return kInfoValueColour;
}

// Paints without waiting and leaves the colour mode as the menu setting demands. A direct caller
// has to reset the mode and restore the screen itself, as ShowPlayerInformation does.
void DrawPlayerInformation() {
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    DrawAttributeRows();
    DrawCircumstances();
    DrawLoadAndFighting();
    SetColor(kInfoTextColour);
    RefreshScreen();
}

void ShowPlayerInformation() {
    DrawPlayerInformation();
    PressSpacePrompt();
    SetColourMode(0);
    RestoreScreenAfterMenu();
}

// The wait must come between drawing and restoring, or the page would be gone before it could be
// read.
void ShowBiography() {
    DrawBiography();
    PressSpacePrompt();
    SetColourMode(0);
    RestoreScreenAfterMenu();
}

void DrawBiography() {
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    // On a screen 80 wide this is 26, so the three columns start at 0, 26 and 52, the same places
    // the log sheet uses.
    const int third = ScreenWidth / 3;
    const std::string title = " Biography ";
    // Centres the title between dashes: at width 80 its 11 characters get 34 dashes on each side,
    // 79 in all, one short of the full width. Both lengths are held at 0 or more because a
    // negative one, cast to size_t, would become enormous.
    const int side = std::max(0, (ScreenWidth - static_cast<int>(title.size())) / 2);
    std::string head(static_cast<size_t>(side), '-');
    head += title;
    head.append(static_cast<size_t>(std::max(0, ScreenWidth - 1 - static_cast<int>(head.size()))), '-');
    PutAt(0, 0, kInfoLabelColour, head);
    auto row3 = [&](int y, const std::string& a, const std::string& b, const std::string& c) {
        PutAt(0, y, kInfoValueColour, a);
        PutAt(third, y, kInfoValueColour, b);
        if (!c.empty()) PutAt(2 * third, y, kInfoValueColour, c);
    };
    row3(2, FormatString("Name: %s", Player.PlayerName), "Race: " + RaceWithGender(),
         FormatString("Class: %s", PlayerClassName()));
    row3(3, FormatString("Eyes: %s", EyeColourName()), FormatString("Hair: %s", HairColourName()),
         FormatString("Skin: %s", SkinColourName()));
    row3(4, "Height: " + HeightText(Player.BodyHeight, MetricMeasuring()), "Weight: " + WeightText(),
         Player.Scars != 0 ? FormatString("Scars: %d", static_cast<int>(Player.Scars)) : std::string());
    row3(5, "Age: " + AgeText(), "", "");
    row3(6, FormatString("Month: %s", StarSignName(Player.Birthday)), "Birthday: " + BirthdayText(), "");
    // The rows above were placed by position, so the cursor and the colour must be set anew before
    // the story is printed as running text.
    MoveCursor(0, 8);
    SetColor(kInfoTextColour);
    for (int k = 0; k < 4; ++k) PrintFormatted("\t%s\n", BackgroundText(k));
    PrintFormatted("\t%s\n", DepartureText().c_str());
    if (Player.pcc == kMerchant) PrintFormatted("\t%s\n", SpecialisationText().c_str());
    RefreshScreen();
}

// Carries the same facts as DrawBiography, built from the same helpers but laid out by its own
// calls. A fact added to one does not appear in the other by itself.
void WriteCharacterSheet() {
    LogFramedTitle(FormatString("The character %s", Player.PlayerName).c_str());
    LogText("");
    LogColumns(FormatString("Name: %s", Player.PlayerName), "Race: " + RaceWithGender(),
               FormatString("Class: %s", PlayerClassName()));
    LogColumns(FormatString("Eyes: %s", EyeColourName()), FormatString("Hair: %s", HairColourName()),
               FormatString("Skin: %s", SkinColourName()));
    LogColumns("Height: " + HeightText(Player.BodyHeight, MetricMeasuring()), "Weight: " + WeightText(),
               Player.Scars != 0 ? FormatString("Scars: %d", static_cast<int>(Player.Scars)) : std::string());
    LogColumns("Age: " + AgeText(), "", "");
    LogColumns(FormatString("Star sign: %s", StarSignName(Player.Birthday)), "Birthday: " + BirthdayText(), "");
    LogText("");
    for (int k = 0; k < 4; ++k) LogFormat("%s\n", BackgroundText(k));
    LogFormat("%s\n", DepartureText().c_str());
    if (Player.pcc == kMerchant) LogFormat("%s\n", SpecialisationText().c_str());
}

void WriteStatusSummary() {
    LogFramedTitle("Hero information");
    LogText("");
    std::string first = std::string(Player.PlayerName) + "   ";
    // The label is found by adding the attribute's index to the first label's number, so the menu
    // texts must stand in attribute order without gaps.
    for (int i = 0; i < kAttributeCount; ++i)
        first += FormatString("%s:%2d ", GameMenuText(kMenuAttributeLabels + i), EffectiveAttribute(i));
    first += FormatString("%2s", AlignmentCode());
    // These lines are aligned with runs of blanks, which Hard protects from being broken. The
    // finished text goes in as an argument to "%s", so a percent sign in the hero's name is not
    // taken for a format.
    LogFormat("%s\n", Hard(first).c_str());
    std::string second = FormatString("DV/PV: %d/%d   HP: %d(%d)   PP: %d(%d)  Lvl: %d Exp: %lu   Au: %-6ld",
                                      PlayerDefenceValue(), PlayerProtectionValue(),
                                      static_cast<int>(Player.PlayerHitPoints), MaxHitPoints(), CurrentPowerPoints(),
                                      MaxPowerPoints(), static_cast<int>(Player.pcl),
                                      static_cast<unsigned long>(Player.ExperiencePoints),
                                      static_cast<long>(CarriedGold()));
    LogFormat("%s\n", Hard(second).c_str());
    LogText("");
}

void WriteLifeSummarySection() {
    LogFramedTitle("Achievements");
    LogText("");
    // The summary itself prints no heading, so it can also be used apart from this framed section.
    WriteLifeSummary();
    LogText("");
}

void WriteLifeSummary() {
    const char* he = CapitalSubjectPronoun();
    // The first line and the count of places are written for every hero; the remaining lines each
    // depend on a condition, and their order here is their order in the log.
    LogFormat("%s lived for %s (%s).\n", he, ClockSpan().c_str(), Counted(Player.pcmov, "turn", "turns").c_str());
    if (Player.CompanionsLost != 0)
        LogFormat("%s saw %s die before %s eyes.\n", he,
                  Counted(Player.CompanionsLost, "companion", "companions").c_str(), PossessivePronoun());
    LogFormat("%s visited %s.\n", he, Counted(CountVisitedLevels(), "place", "places").c_str());
    for (int i = 0; i < kAttributeCount; ++i) {
        const int change = Player.AttributeChanges[i];
        if (change == 0) continue;
        LogFormat("%s %s changed by %+d during the journey.\n", CapitalPossessivePronoun(), AttributeName(i), change);
    }
    if (Player.AddedYears != 0)
        LogFormat("%s aged %s unnaturally.\n", he, Counted(Player.AddedYears, "year", "years").c_str());
    // The comparison is strict: 19 wins do not earn the line, 20 do.
    if (Player.ArenaFightsWon > kArenaChampionWins) LogFormat("%s was the champion of the arena.\n", he);
    // The head of the guild is tested first, so a hero who is also a member gets only the higher
    // title.
    if (Player.ThievesGuildState == kThievesGuildHeadSlain) {
        LogFormat("%s was the head of the thieves' guild.\n", he);
    } else if (Player.ThievesGuildMember != 0) {
        LogFormat("%s was a member of the thieves' guild.\n", he);
    }
    if (WaterDragonsBefriended()) LogFormat("%s made the river dragonling happy.\n", he);
    // The puppy's return is not enough: one recorded death of either the girl's or the lapdog's
    // monster type withholds the line.
    if (PuppyBackWithGirl() && DeathsOfType(kMonsterLittleGirl) == 0 &&
        DeathsOfType(kMonsterLapdog) == 0)
        LogFormat("%s brought joy back into a little girl's life.\n", he);
    if (PlayerKillsOfType(kMonsterMinotaurEmperor) > 0)
        LogFormat("%s killed the emperor of the ancient minotaur race.\n", he);
    if (KarmaWyrmEnemySlain()) LogFormat("%s slew the mighty wyrm's enemy.\n", he);
    // A single bad deed on record cancels this line, even when the stair flag is set.
    if (Player.StairDeedFlag != 0 && Player.BadDeedDone == 0) LogFormat("%s was true virtue.\n", he);
    // The deed brings the line in either case; the flagged kills only choose its ending, with 0
    // giving fame and any other count the fall from favour.
    if (Player.LifeSummaryDeed != 0)
        LogFormat("%s followed the principles of a fabled king, and %s.\n", he,
                  Player.FlaggedKills == 0 ? "became famous for it" : "fell from favour");
    if (Player.SageSaved != 0) LogFormat("%s saved the sage from certain death.\n", he);
}

}  // namespace varn
