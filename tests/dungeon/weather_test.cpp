// The weather: its levels, the changes announced under the open sky, the
// period that shortens as the game goes on, and the rain that soaks.
#include "dungeon/weather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/living_level_fixture.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// These tests drive the weather through the shared Player record: each sets the value, countdown,
// exposure or clock it needs, calls one weather function, and reads back the fields and the
// message text. The set-up lays out one square of each kind of shelter beside a strip of grass.
// Whenever a key is wanted, the key source saves the message rows before answering with a blank,
// so a message that is paged away still reaches the test. Said() joins those saved rows to what is
// still on screen and empties both, so a test calls it once before acting to drop old text.
class WeatherTest : public LivingLevelTest {
protected:
    void SetUp() override {
        LivingLevelTest::SetUp();
        // Open ground, a corridor square, a doorway and a room square.
        LayFixture({"######", "#....#", "######"});
        PlaceTile(1, 4, kTileCorridor);
        PlaceTile(2, 4, kTileOpenDoor);
        for (int x = 0; x < 6; ++x) PlaceTile(x, 6, kTileGrass);
        for (int x = 1; x < 5; ++x) SetMapFlag(x, 1, kMapFlagRoom);
        SetOutdoors(true);
        ResetWeather();
        SetVirtualKeySource([this] {
            said_ += ScreenRow(0) + ScreenRow(1) + "|";
            QueueKeys(" ");
        });
    }
    static void SetOutdoors(bool open) {
        Player.LevelTable[3][0].linfo = open ? kLevelTypeWilderness : kLevelTypeOrdinary;
    }
    void StandOn(int x, int y) {
        Player.pcx = x;
        Player.pcy = y;
    }
    std::string Said() {
        std::string all = said_ + ScreenRow(0) + ScreenRow(1);
        said_.clear();
        ClearMessages();
        return all;
    }
    std::string said_;
};

TEST_F(WeatherTest, LevelsFollowTheValue) {
    struct Case {
        int32_t value;
        int level;
    };
    // The values sit in pairs on both sides of each limit: -30 gives level 1 and -29 gives 2, 0
    // gives 3 and 1 gives 4. The last two lie below -45, the lowest value ChangeWeather lets
    // stand, and show where level 0 begins.
    const Case cases[] = {{-45, 1}, {-30, 1}, {-29, 2}, {-10, 2}, {-9, 3}, {0, 3},
                          {1, 4},   {10, 4},  {11, 5},  {30, 5},  {31, 6}, {45, 6},
                          {-59, 1}, {-60, 0}};
    for (const Case& c : cases) EXPECT_EQ(WeatherLevelOf(c.value), c.level) << c.value;
}

TEST_F(WeatherTest, ChangesAnnounceEveryLevelPassedInOrderOnlyUnderTheSky) {
    struct Case {
        int32_t from;
        int32_t delta;
        bool outdoors;
        std::vector<std::string> said;  // words of each message, in order
        int32_t to;
    };
    // Falling from 20 (level 5) to -20 (level 2) enters levels 4, 3 and 2, hence three messages.
    // 44 + 10 would be 54 but is held at 45; both ends are level 6, so nothing is said.
    const Case cases[] = {
        {20, -40, true, {"less hot", "cooler", "strong wind starts"}, -20},  // 5 down to 2
        {-35, 40, true, {"into pouring"  /* never: no thunderstorm */}, 5},
        {20, -40, false, {}, -20},   // in a cave nothing is told
        {44, 10, true, {}, 45},      // at the bound, no level passed
        {-44, -10, true, {}, -45},
        {0, 1, true, {"slowly vanish"}, 1},
        {1, -1, true, {"fills with clouds"}, 0},
    };
    for (const Case& c : cases) {
        Player.WeatherValue = c.from;
        SetOutdoors(c.outdoors);
        Said();
        ChangeWeather(c.delta);
        EXPECT_EQ(Player.WeatherValue, c.to) << c.from << " " << c.delta;
        const std::string said = Said();
        // In this row the listed words must be absent, the reverse of the other rows, so it gets
        // its own checks and skips the general ones.
        if (c.from == -35) {
            // From pouring rain up to bright sun: the wind, the calm, the sun.
            const size_t wind = said.find("drives the clouds");
            const size_t calm = said.find("out from behind");
            const size_t sun = said.find("slowly vanish");
            EXPECT_TRUE(wind < calm && calm < sun) << said;
            EXPECT_EQ(said.find(c.said[0]), std::string::npos) << said;
            continue;
        }
        // Each search starts where the last word was found, so words that come in the wrong order
        // fail. After a miss the start stays put and the remaining words are still looked for.
        size_t at = 0;
        for (const std::string& word : c.said) {
            const size_t found = said.find(word, at);
            EXPECT_NE(found, std::string::npos) << c.from << " " << c.delta << ": " << word << " in " << said;
            if (found != std::string::npos) at = found;
        }
        if (c.said.empty()) {
            // Blanks pad the screen rows and "|" parts the saved pages; any other character means
            // a message was given.
            EXPECT_EQ(said.find_first_not_of(" |"), std::string::npos) << said;
        }
    }
}

TEST_F(WeatherTest, ThePeriodShortensWithTheDaysUntilTheWorldIsSaved) {
    struct Case {
        int day;
        int32_t worldSaved;
        int32_t period;
    };
    // The periods are in seconds, from a whole day (86400) down to half an hour (1800). The last
    // row shows that a saved world gets the full day back however late it is.
    const Case cases[] = {{0, 0, 86400},  {19, 0, 86400}, {20, 0, 72000}, {29, 0, 72000}, {39, 0, 57600},
                          {44, 0, 28800}, {49, 0, 14400}, {59, 0, 7200},  {69, 0, 3600},  {70, 0, 1800},
                          {400, 0, 1800}, {400, 1, 86400}};
    for (const Case& c : cases) {
        // The clock keeps days within a 360-day year: day 400 is stored as day 40 of year 1. Its
        // period of 1800 is therefore right only if the years are counted in.
        Player.GameClock[3] = c.day % 360;
        Player.GameClock[4] = c.day / 360;
        Player.WorldSaved = c.worldSaved;
        EXPECT_EQ(WeatherPeriod(), c.period) << c.day;
    }
}

// The clock moves the day on before the weather: the last seconds of day 19
// fall under the shorter period of day 20.
TEST_F(WeatherTest, TheWeatherOfANewDayGoesByThatDaysPeriod) {
    SetOutdoors(false);
    Player.WorldSaved = 0;
    Player.Birthday = 200;
    Player.GameClock[0] = 59;
    Player.GameClock[1] = 59;
    Player.GameClock[2] = 23;
    Player.GameClock[3] = 19;
    Player.GameClock[4] = 0;
    // The countdown stands 10 seconds short of day 20's period of 72000. Judged by that period it
    // wraps round to a small number; judged by day 19's 86400 it would stay near 72000.
    Player.WeatherCountdown = 72000 - 10;
    AdvanceGameClock(0);
    EXPECT_EQ(Player.GameClock[3], 20);
    EXPECT_LT(Player.WeatherCountdown, 100) << "the weather waited for the old day's longer period";
}

TEST_F(WeatherTest, RainSoaksOnlyTheUnshelteredWhoAreNotHardenedToIt) {
    struct Case {
        int x, y;
        int cls, level;
        bool outdoors;
        bool cloak;
        int32_t weather;
        int32_t exposure;  // of 3600 seconds
    };
    // Weather -40 is level 1, where it rains; -20 is level 2. Bare grass soaks for half the time,
    // 1800 of 3600 seconds, while a cloak lets through one part in 360, which is 10.
    const Case cases[] = {
        {1, 6, kFighter, 1, true, false, -40, 1800},
        {1, 6, kFighter, 1, true, true, -40, 10},
        {1, 6, kFighter, 1, true, false, -20, 0},   // wind, no rain
        {1, 6, kFighter, 1, false, false, -40, 0},  // a cave
        {1, 4, kFighter, 1, true, false, -40, 0},   // a corridor
        {2, 4, kFighter, 1, true, false, -40, 0},   // a doorway
        {2, 1, kFighter, 1, true, false, -40, 0},   // a room
        {1, 6, kRanger, 5, true, false, -40, 1800},
        {1, 6, kRanger, 6, true, false, -40, 0},
        {1, 6, kDruid, 18, true, false, -40, 0},
        {1, 6, kElementalist, 17, true, false, -40, 1800},
        {1, 6, kMerchant, 25, true, false, -40, 0},
    };
    for (const Case& c : cases) {
        StandOn(c.x, c.y);
        Player.pcc = c.cls;
        Player.pcl = c.level;
        SetOutdoors(c.outdoors);
        Player.WeatherValue = c.weather;
        // The worn cloak outlasts its row, so it is taken off first; otherwise the later rows
        // would be tested as if cloaked.
        if (ItemAtBodyPart(kSlotCloak) != nullptr) DeleteItemAtBodyPart(kSlotCloak);
        if (c.cloak) PutItemAtBodyPart(kSlotCloak, CreateItem(kItemHoodedCloak));
        EXPECT_EQ(RainExposure(3600), c.exposure) << c.x << "," << c.y << " class " << c.cls << " level " << c.level;
    }
}

TEST_F(WeatherTest, EnoughRainSoaksTheHeroOrHisCloakKeepsHimDry) {
    StandOn(1, 6);
    Player.WeatherValue = -40;
    // Starting the countdown at zero keeps the short advances below inside one period, so the
    // weather cannot change from rain midway.
    Player.WeatherCountdown = 0;
    // 100 seconds uncloaked add 50, enough to cover the 10 that are lacking. The excess is
    // dropped: exposure returns to 0, not to 40.
    Player.RainExposure = kSoakingExposure - 10;
    Said();
    AdvanceWeather(100);
    EXPECT_EQ(Player.RainExposure, 0);
    EXPECT_NE(Said().find("soaked"), std::string::npos);
    PutItemAtBodyPart(kSlotCloak, CreateItem(kItemHoodedCloak));
    // With a cloak, 360 seconds add only 1, so the exposure starts at the threshold itself. It is
    // reset here too, though the hero stays dry.
    Player.RainExposure = kSoakingExposure;
    AdvanceWeather(360);
    EXPECT_EQ(Player.RainExposure, 0);
    EXPECT_NE(Said().find("cloak protects"), std::string::npos);
}

TEST_F(WeatherTest, TheWeatherMovesOnOncePerPeriodAndTheCommandTellsIt) {
    Player.WeatherValue = 0;
    Player.WeatherCountdown = 0;
    AdvanceWeather(WeatherPeriod() - 1);
    EXPECT_EQ(Player.WeatherCountdown, WeatherPeriod() - 1);
    // Period - 1 + 11 is 10 past the period: the weather moves once and the remaining 10 seconds
    // carry over. That one move from 0 may reach at most 18 either way.
    AdvanceWeather(11);
    EXPECT_EQ(Player.WeatherCountdown, 10);
    EXPECT_GE(Player.WeatherValue, -18);
    EXPECT_LE(Player.WeatherValue, 18);
    // A whole year of hours keeps the value within its bounds.
    for (int k = 0; k < 360 * 24; ++k) {
        AdvanceWeather(3600);
        ASSERT_GE(Player.WeatherValue, kWeatherLowest);
        ASSERT_LE(Player.WeatherValue, kWeatherHighest);
    }
    Said();
    Player.WeatherValue = 5;
    DescribeWeather();
    EXPECT_NE(Said().find("shines brightly"), std::string::npos);
    SetOutdoors(false);
    DescribeWeather();
    EXPECT_NE(Said().find("cannot see the sky"), std::string::npos);
}

}  // namespace
}  // namespace varn::test
