// The game calendar (360 days, twelve months named after the star signs), the
// character's birthday, star sign and birth omen, and the real-date greetings.
#pragma once

namespace varn {

enum StarSign : int {
    kSignRaven, kSignBook, kSignWand, kSignUnicorn, kSignSalamander, kSignDragon, kSignSword,
    kSignFalcon, kSignCup, kSignCandle, kSignWolf, kSignTree
};
constexpr int kNoOmen = 255;
constexpr int kOmenCount = 4;

// The game clock: Player.GameClock holds seconds, minutes, hours, the day of
// the year and the year.
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerYear = 360;

int MonthOfDay(int day);      // the star sign of a day of the year
int DayOfMonth(int day);      // 0..29
int ShiftDayOfYear(int day);  // game clock day -> calendar day
int AbsoluteDay();
int BirthStarSign();          // the sign of Birthday
const char* StarSignName(int day);  // "illegal star sign (%d)" past the twelfth month
const char* StarSignProperties(int sign);
const char* StarSignEffectText(int sign);
const char* MoonPhaseName(int day);
const char* OmenText(int omen);

void ChooseBirthday();
void ShowBirthScreen();
void ChooseOmen();
void ApplyStarSignEffects();
// Real date: year, month 1..12, day 1..31, weekday 0 = Sunday.
struct RealDate {
    int year, month, day, weekday;
};
int GreetingRuleFor(const RealDate& date);  // 0 none, else the rule number 1..5
void SpecialDateGreeting();
// The greeting and effect of one rule of GreetingRuleFor; 0 does nothing.
void ApplyDateGreeting(int rule);

}  // namespace varn
