/*
 * Turns day numbers into months, star signs and moon phases, and gives the hero his birthday, his
 * omen and the gifts of his sign. Days count from 0; the birth screen adds 1 when it prints them.
 * Drawing a birthday stores it in Player and shows the screen, which in turn draws the omen. The
 * sign is worked out from Birthday whenever it is needed, so the birthday has to be drawn before
 * the gifts are applied. The real-date greetings stand apart: a date gives a rule number, and the
 * number gives the effect.
 */
#include "player/calendar.h"

#include "items/identification.h"
#include "items/inventory.h"
#include "items/items.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/system.h"
#include "monsters/monster_types.h"

namespace varn {

namespace {


const char* const kSignNames[12] = {"Raven", "Book",  "Wand",  "Unicorn", "Salamander", "Dragon",
                                    "Sword", "Falcon", "Cup",  "Candle",  "Wolf",       "Tree"};

const char* const kSignProperties[12] = {
    "death, companions, messengers, tricks",
    "knowledge, reason, law",
    "law, neutral magic, leadership",
    "grace, beauty, purity, innocence",
    "fire, magic, eloquence",
    "battle, ferocity, might, rulership, anger, combat magic",
    "battle, punishment, tactics, strategy",
    "nobility, hunt, force of personality",
    "knowledge, experience",
    "life, hope, serenity",
    "hunt, closeness to nature, loyalty, devotion",
    "tradition, inflexibility",
};

const char* const kSignEffects[12] = {
    "Those born under the Raven are quick on their feet, see through the tricks of others and "
    "hear sooner from distant friends.",
    "Those born under the Book lean towards law, learn well from books and gain in skill as they rise.",
    "Those born under the Wand lean towards law; neutral casters among them find their spells cheaper.",
    "Those born under the Unicorn are graceful, hold fast to law and resist the touch of chaos.",
    "Those born under the Salamander have a deep well of power and a gift for fire magic.",
    "Those born under the Dragon are fierce in battle, profit more from their tactics and wield "
    "combat magic with ease.",
    "Those born under the Sword fight by plan: their tactics serve them better and weapons come easily.",
    "Those born under the Falcon train their skills readily and find food in the wild.",
    "Those born under the Cup learn from experience: they rise faster and remember their spells better.",
    "Those born under the Candle heal quickly and find the gods forgiving.",
    "Those born under the Wolf are at home in nature and draw more strength from their food.",
    "Those born under the Tree are steadfast; their alignment hardly changes.",
};

const char* const kOmenTexts[4] = {
    "On the night of your birth, a falling star killed the village elder",
    "On the day of your birth, a kid with two heads was born in the village",
    "On the day of your birth, a brother long thought lost came home",
    "On the night of your birth, an undead vanished from the local graveyard",
};

}  // namespace

int MonthOfDay(int day) { return day / kDaysPerMonth; }
int DayOfMonth(int day) { return day % kDaysPerMonth; }
// Game day 0 is calendar day 90, the first of the Unicorn's month; the remainder wraps the end of
// the year, so game day 270 becomes calendar day 0.
int ShiftDayOfYear(int day) { return (day + 90) % kDaysPerYear; }
// Day 5 of year 2 gives 5 + 360 * 2 = 725, so two dates can be compared or subtracted across a new
// year.
int AbsoluteDay() { return Player.GameClock[3] + kDaysPerYear * Player.GameClock[4]; }

// A Birthday past the end of the year falls back to sign 0, the Raven, so the result is in 0..11.
int BirthStarSign() {
    const int sign = MonthOfDay(Player.Birthday);
    return sign >= 0 && sign < 12 ? sign : 0;
}

// Takes a day, not a sign: day 95 is month 3, the Unicorn. The text for a bad day lies in one
// static buffer, which the next bad day overwrites, so print or copy it before asking again.
const char* StarSignName(int day) {
    const int month = MonthOfDay(day);
    if (month < 0 || month > 11) {
        static char buffer[40];
        FormatInto(buffer, sizeof buffer, "illegal star sign (%d)", day);
        return buffer;
    }
    return kSignNames[month];
}

const char* StarSignProperties(int sign) { return sign >= 0 && sign < 12 ? kSignProperties[sign] : ""; }
const char* StarSignEffectText(int sign) { return sign >= 0 && sign < 12 ? kSignEffects[sign] : ""; }

const char* MoonPhaseName(int day) {
    const int d = DayOfMonth(day);
    if (d == 0) return "dark night";
    // Day 15 has to be tested before the ranges, or the third week, which is left with 16 to 22,
    // would swallow it.
    if (d == 15) return "silver night";
    if (d <= 7) return "first week";
    if (d <= 14) return "second week";
    if (d <= 22) return "third week";
    return "fourth week";
}

const char* OmenText(int omen) { return omen >= 0 && omen < 4 ? kOmenTexts[omen] : ""; }

void ChooseBirthday() {
    Player.Birthday = static_cast<int16_t>(Random(kDaysPerYear));
    ShowBirthScreen();
}

// Birthday 45 prints as day 16 of the month of the Book, day 46 of the year. ChooseOmen prints its
// line into this screen, so it runs before the key prompt; showing the screen again draws the omen
// anew.
void ShowBirthScreen() {
    ClearScreen();
    const int day = Player.Birthday;
    const int sign = MonthOfDay(day);
    PrintFormatted("You were born on day %d of the month of the %s (day %d of the year).\n\n",
                   DayOfMonth(day) + 1, StarSignName(day), day + 1);
    PrintFormatted("The %s stands for %s.\n\n", StarSignName(day), StarSignProperties(sign));
    PrintFormatted("%s\n\n", StarSignEffectText(sign));
    ChooseOmen();
    PressSpacePrompt();
    ClearScreen();
}

void ChooseOmen() {
    // Cleared first, so that an earlier omen does not outlive a draw that brings none; OmenText
    // gives an empty text for this value.
    Player.BirthOmen = kNoOmen;
    if (Random(20) == 0) {
        Player.BirthOmen = static_cast<uint8_t>(Random(4));
        PrintFormatted("%s.\n\n", OmenText(Player.BirthOmen));
    }
}

// The gains are added to what the hero already has, so a second call would give them twice. The
// Candle changes nothing here.
void ApplyStarSignEffects() {
    auto fillPower = [] { Player.PlayerPowerPoints = MaxPowerPoints(); };
    switch (BirthStarSign()) {
        case kSignRaven: ChangeAttribute(kPerception, 2); break;
        case kSignBook:
            ChangeAttribute(kLearning, 3);
            Player.pcms += 500;
            break;
        case kSignWand:
            Player.pcms += 500;
            ChangeAttribute(kCharisma, 2);
            if (AlignmentBand() == kAlignmentNeutral && MaxPowerPoints() > 0) {
                Player.MaxPowerPointsBonus += 10;
                fillPower();
                ChangeAttribute(kMana, 2);
            }
            break;
        case kSignUnicorn: ChangeAttribute(kAppearance, 2); break;
        case kSignSalamander:
            ChangeAttribute(kCharisma, 1);
            ChangeAttribute(kMana, 3);
            if (MaxPowerPoints() > 0) {
                // The maximum is read after the gain in kMana above and divided as a whole number:
                // 23 gives 4 more, and a maximum below 5 gives none.
                Player.MaxPowerPointsBonus += MaxPowerPoints() / 5;
                fillPower();
            }
            break;
        case kSignDragon:
            ChangeAttribute(kWillpower, -3);
            ChangeAttribute(kStrength, 2);
            ChangeAttribute(kToughness, 1);
            break;
        case kSignSword: ChangeAttribute(kLearning, 1); break;
        case kSignFalcon:
            ChangeAttribute(kWillpower, 2);
            ChangeAttribute(kCharisma, 1);
            break;
        case kSignCup: ChangeAttribute(kLearning, 2); break;
        case kSignCandle: break;
        case kSignWolf:
            ChangeAttribute(kPerception, 3);
            ChangeAttribute(kWillpower, 3);
            break;
        case kSignTree: ChangeAttribute(kWillpower, 5); break;
    }
}

// The first match wins, so the fixed dates come before the weekdays: 24 December on a Monday gives
// 2, not 5.
int GreetingRuleFor(const RealDate& date) {
    if (date.month == 7 && date.day == 2) return 1;
    if (date.month == 12 && date.day == 24) return 2;
    if (date.month == 12 && date.day == 31) return 3;
    if (date.weekday == 5 && date.day == 13) return 4;
    if (date.weekday == 1) return 5;
    return 0;
}

void SpecialDateGreeting() {
    if (Player.pcmov > 0) return;
    int year = 0, month = 0, day = 0, weekday = 0, dayOfYear = 0;
    // GetDate takes its values in another order than RealDate lists them; all are int, so the
    // compiler would not notice two swapped.
    GetDate(&weekday, &day, &dayOfYear, &month, &year);
    ApplyDateGreeting(GreetingRuleFor(RealDate{year, month, day, weekday}));
}

void ApplyDateGreeting(int rule) {
    switch (rule) {
        case 1:
            GrantIntrinsic(kFated | kLucky);
            PrintMessage("It was a good idea to begin your journey on this special day.");
            break;
        case 2:
            PrintMessage("A lone star lights your way.");
            GrantIntrinsic(kFated);
            break;
        // The braces are needed because potions is declared here: C++ does not let the jump to a
        // later case pass over its initialisation.
        case 3: {
            Item* potions = CreateItem(kItemBooze);
            potions->quantity = 6;
            potions->status = Player.pcr == kDwarf ? 1 : 2;
            IdentifyItem(potions);
            potions->known = 1;
            potions->status_known = 1;
            AddItemToBackpack(potions);
            PrintYouMessage("are well prepared for the New Year's celebration.");
            break;
        }
        case 4:
            PrintMessage("This was not the best day to begin an adventure.");
            GrantIntrinsic(kCursed);
            break;
        case 5:
            PrintYouMessage("are very tired today.");
            // The cause is named before the 2 to 4 points are taken, so that it already stands if
            // they kill the hero.
            SetDeathCause("died of exhaustion on an unlucky day");
            HurtPlayer(RollDice("2d2"));
            break;
        default: break;
    }
}

}  // namespace varn
