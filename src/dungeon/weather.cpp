/*
 * Keeps the weather as one number on the player, which threshold tables turn into levels from
 * thunderstorm to blinding sun. AdvanceWeather is driven by elapsed seconds: it gathers rain
 * exposure under the present weather, soaks the player once enough has built up, and then shifts
 * the value at random when a period has passed. The value moves wherever the player is, but
 * changes are announced and rain is felt only under an open sky. Periods grow shorter as the
 * calendar advances.
 */
#include "dungeon/weather.h"

#include <algorithm>
#include <climits>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// The values index the message tables and follow the order of kLevelTops, so all of them must
// change together.
enum WeatherLevelName : int {
    kThunderstorm = 0,
    kPouringRain = 1,
    kStrongWind = 2,
    kCalm = 3,
    kBrightSun = 4,
    kBurningSun = 5,
    kBlindingSun = 6,
};

// The highest weather value of each level but the last.
constexpr int32_t kLevelTops[kWeatherLevelCount - 1] = {kThunderstormBelow - 1, -30, -10, 0, 10, 30};

const char* const kDescriptions[kWeatherLevelCount] = {
    "A heavy thunderstorm rages. Lightning flashes across the black sky.",
    "It is pouring with rain.",
    "A strong wind blows.",
    "The weather is calm and quiet, with a light breeze.",
    "The sun shines brightly.",
    "The sun burns at full force. There is not a cloud in the sky.",
    "The blinding sun burns without mercy. The heat is unbearable.",
};
// What is said on reaching a level from the one above it (falling)...
const char* const kFallMessages[kWeatherLevelCount] = {
    "The rain turns into a terrible thunderstorm!",
    "It starts to rain.",
    "A strong wind starts to blow.",
    "The sky fills with clouds and it grows cooler.",
    "Clouds partly cover the sun, and it is less hot.",
    "A cool breeze eases the scorching heat.",
    nullptr,
};
// ...and from the one below it (rising).
const char* const kRiseMessages[kWeatherLevelCount] = {
    nullptr,
    "The thunderstorm turns into pouring rain.",
    "A strong wind drives the clouds from the sky.",
    "The sun comes out from behind the clouds.",
    "The clouds slowly vanish, and the sun shines brightly.",
    "The sky is clear, and the sun burns mercilessly.",
    "The air is dry and hot, and the sun at its zenith burns your skin.",
};

// Weather periods by the absolute day of the calendar: up to `lastDay` the
// weather changes every `seconds`; from the last row's day on, faster still.
struct PeriodRow {
    int lastDay;
    int32_t seconds;
};
// Rows must stay in ascending order of day, because the first row that fits is taken. Day 25 gives
// 72000 seconds; day 69 still gives 3600, and day 70 falls through to kFastestPeriod.
constexpr PeriodRow kPeriods[] = {{19, 86400}, {29, 72000}, {39, 57600}, {44, 28800},
                                  {49, 14400}, {59, 7200},  {69, 3600}};
constexpr int32_t kFastestPeriod = 1800;

// Classes that stay dry from a level on, whatever the sky does.
bool WeatherResistant() {
    return ClassRuleHolds(ClassRule::RangerWeatherproof) || ClassRuleHolds(ClassRule::ElementalistWeatherproof) ||
           ClassRuleHolds(ClassRule::DruidWeatherproof) || ClassRuleHolds(ClassRule::MerchantWeatherproof);
}

// A count of seconds that grows without passing its type's bound.
int32_t AddSeconds(int32_t count, int32_t seconds) {
    // The sum is made in 64 bits and capped, and a negative count is treated as zero.
    return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(std::max(0, count)) + seconds));
}

// These cloaks stop a soaking altogether. Any other cloak only slows the exposure in RainExposure.
bool IsRainCloak(int32_t type) {
    return type == kItemHoodedCloak || type == kItemArmouredCloak || type == kItemProtectionCloak;
}

void AnnounceRise(int level) {
    // The lowest level cannot be reached by rising and has no message, so the check also keeps a
    // null string from being printed.
    if (level < 1 || level >= kWeatherLevelCount) FatalError("Illegal weather level [DAWC].");
    PrintMessage("%s", kRiseMessages[level]);
}

void AnnounceFall(int level) {
    // Likewise the highest level cannot be reached by falling, and its entry is null.
    if (level < 0 || level >= kWeatherLevelCount - 1) FatalError("Illegal weather level [DDWC].");
    PrintMessage("%s", kFallMessages[level]);
}

}  // namespace

void ResetWeather() {
    Player.WeatherValue = 0;
    Player.WeatherCountdown = 0;
    Player.RainExposure = 0;
}

// The tops are inclusive: -10 is still strong wind, -9 is calm, and 31 passes every bound and
// gives the last level.
int WeatherLevelOf(int32_t value) {
    int level = 0;
    while (level < kWeatherLevelCount - 1 && value > kLevelTops[level]) ++level;
    return level;
}

int WeatherLevel() { return WeatherLevelOf(Player.WeatherValue); }

bool HasOpenSky() {
    switch (CurrentLevelType()) {
        case kLevelTypeWilderness: case kLevelTypeVillage: case kLevelTypeGnomishGraveyard: case kLevelTypePark:
        case kLevelTypeDistortedClearing: case kLevelTypeBanditTown: case kLevelTypeClearing:
        case kLevelTypeEncounterArea: case kLevelTypeMountainVillage:
            return true;
        default:
            return false;
    }
}

int32_t WeatherPeriod() {
    // Once WorldSaved is set the day no longer matters, and the slowest period applies.
    if (Player.WorldSaved) return kPeriods[0].seconds;
    const int day = AbsoluteDay();
    for (const PeriodRow& row : kPeriods)
        if (day <= row.lastDay) return row.seconds;
    return kFastestPeriod;
}

void ChangeWeather(int32_t delta) {
    const int from = WeatherLevel();
    // Adding in 64 bits keeps a large delta from overflowing before the clamp.
    const int64_t moved = static_cast<int64_t>(Player.WeatherValue) + delta;
    Player.WeatherValue = static_cast<int32_t>(std::clamp<int64_t>(moved, kWeatherLowest, kWeatherHighest));
    const int to = WeatherLevel();
    if (!HasOpenSky()) return;
    // Each level crossed is announced in turn, and at most one of the two loops runs. Going from
    // -15 to 5 announces level 3 and then level 4.
    for (int level = from + 1; level <= to; ++level) AnnounceRise(level);
    for (int level = from - 1; level >= to; --level) AnnounceFall(level);
}

// Expects a positive number of seconds, since the minimum of 1 would otherwise count as exposure;
// AdvanceWeather sees to that.
int32_t RainExposure(int32_t seconds) {
    if (!HasOpenSky()) return 0;
    const int x = Player.pcx;
    const int y = Player.pcy;
    // A room, a roof, a corridor or a doorway keeps the rain off.
    if (GetMapFlag(x, y, kMapFlagRoom | kMapFlagRoofed) || TileAt(x, y) == kTileCorridor || IsDoorTile(x, y))
        return 0;
    if (WeatherResistant()) return 0;
    const bool cloak = ItemAtBodyPart(kSlotCloak) != nullptr;
    switch (WeatherLevel()) {
        // An hour of 3600 seconds counts in full without a cloak and as 20 with one; in pouring
        // rain it counts as 1800 and 10. The minimum of 1 makes many short turns under a cloak add
        // up faster than one long one.
        case kThunderstorm: return cloak ? std::max(1, seconds / 180) : seconds;
        case kPouringRain: return cloak ? std::max(1, seconds / 360) : std::max(1, seconds / 2);
        default: return 0;
    }
}

void AdvanceWeather(int32_t seconds) {
    if (seconds <= 0) return;
    const int32_t period = WeatherPeriod();
    Player.WeatherCountdown = AddSeconds(Player.WeatherCountdown, seconds);
    // Shelter adds nothing but does not dry the player either: the count stays until a soaking or
    // ResetWeather clears it.
    Player.RainExposure = AddSeconds(Player.RainExposure, RainExposure(seconds));
    if (Player.RainExposure > kSoakingExposure) {
        // The count starts over whether or not the cloak holds, so one call brings at most one
        // soaking.
        Player.RainExposure = 0;
        const Item* cloak = ItemAtBodyPart(kSlotCloak);
        if (cloak != nullptr && IsRainCloak(cloak->id)) {
            PrintMessage("Your cloak protects you from the rain.");
        } else {
            PrintYouMessage("are getting soaked in the pouring rain.");
            DamageCarriedItems(Element::Water, kSoakingStrength);
        }
    }
    if (Player.WeatherCountdown >= period) {
        // The remainder carries over, but a long span brings only one change: 9000 seconds at a
        // period of 3600 shift the weather once and leave 1800.
        Player.WeatherCountdown %= period;
        // The first roll has its own statement because C++ does not fix which operand of a
        // subtraction is evaluated first. The difference lies between -18 and 18 and centres on
        // zero.
        const int rise = RollDice("2d10");
        ChangeWeather(rise - RollDice("2d10"));
    }
}

void DescribeWeather() {
    if (!HasOpenSky()) {
        PrintYouMessage("cannot see the sky and can say nothing about the weather.");
        return;
    }
    PrintMessage("%s", kDescriptions[WeatherLevel()]);
}

}  // namespace varn
