/*
 * Sets player fields, lets the status rows draw themselves on a virtual screen, and compares the
 * cells read back with the expected text. Drawing is driven by dirty flags: a test changes the
 * player, raises a flag such as StatusAllDirty, and calls an update, or it calls one field's draw
 * function directly. The location code and the condition list are also checked as plain strings.
 * Player, the configuration and the status rows' own state are global, so the fixture resets them
 * before and after each test. The last test replays one series of updates on a pseudo-terminal and
 * expects the same cells, cursor and colour as on the virtual screen.
 */
#include "shell/status_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/level_table.h"
#include "player/attributes.h"
#include "player/player.h"
#include "core/config.h"
#include "core/core_services.h"
#include "core/format.h"
#include "core/curses_layer.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/pty_screen.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::ScreenRow;

// Leaves only what the reader sees: a colour is ColourSelectByte followed by one more byte, and
// both are dropped.
std::string WithoutColourBytes(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ColourSelectByte) {
            // A select byte at the very end has no partner. Skipping one anyway would put p on the
            // terminator, and the loop's own step would then carry it past the end of the string.
            if (p[1] != '\0') ++p;
            continue;
        }
        out += *p;
    }
    return out;
}

// The text at columns [x, x + n) of screen row y.
std::string Cells(int x, int y, int n) {
    // Trailing blanks are kept, unlike in ScreenRow, so a comparison also proves that a field
    // padded or cleared its full width.
    std::string out;
    for (int k = 0; k < n; ++k) out += VirtualCharAt(x + k, y);
    return out;
}

class StatusRowsTest : public ::testing::Test {
protected:
    // Some tests call this again halfway to get back to the same starting state, so it has to work
    // when repeated and must not rely on running once.
    void SetUp() override {
        // Items other tests left in the pack or on the body would add weight
        // (a burden word) or change the attributes the rows show.
        test::ResetGameWorld();
        DoneConfiguration();
        ResetStatusRows();
        std::strcpy(Player.PlayerName, "Aldric");
        Player.pcl = 3;
        Player.HitPointDivisor = 1;
        Player.pcst = 1000;
        Player.TacticSetting = 3;
        Player.ExperiencePoints = 1234;
        // Nine different values, 10 to 18, so an attribute drawn in the wrong column shows up as a
        // wrong number.
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10 + i;
        Player.MaxHitPointsBonus = 40;
        Player.PlayerHitPoints = 20;
        Player.mdl = 1;
        Player.sdl = 0;
    }
    // Also runs after tests that opened no virtual screen or have already closed it.
    void TearDown() override {
        test::CloseVirtualScreen();
        test::ResetGameWorld();
        DoneConfiguration();
        ResetStatusRows();
    }
    // Draws all the fields once, so what a test sees afterwards is a change against complete rows.
    // Player values meant for this first drawing must be set before the call.
    void Open(int rows, int cols) {
        test::OpenVirtualScreen(rows, cols);
        StatusAllDirty = 1;
        UpdateStatusLinesRefresh();
    }
};

TEST_F(StatusRowsTest, FieldsStandInTheirColumnsAtTwoSizes) {
    struct Size {
        int rows;
        int cols;
    };
    // The left-hand fields keep fixed columns while those on the right are counted from the
    // screen's width. Two widths tell the two kinds apart: the location stands at 63 on 80 columns
    // and at 83 on 100.
    for (const Size size : {Size{25, 80}, Size{30, 100}}) {
        Open(size.rows, size.cols);
        const int top = size.rows - 3;
        const int middle = size.rows - 2;
        const int w = size.cols;
        SCOPED_TRACE(w);
        EXPECT_EQ(Cells(0, top, 13), "Aldric       ");
        const char* names[9] = {"St", "Le", "Wi", "Dx", "To", "Ch", "Ap", "Ma", "Pe"};
        for (int i = 0; i < 9; ++i) {
            // Seven columns per attribute, of which six are compared: the first starts at 13 and
            // the last, i = 8, at 13 + 56 = 69. The number comes from EffectiveAttribute, as
            // modifiers may set it apart from the plain attribute.
            EXPECT_EQ(Cells(13 + 7 * i, top, 6), std::string(names[i]) + ":" + std::to_string(EffectiveAttribute(i)) + " ")
                << names[i];
        }
        EXPECT_EQ(Cells(w - 5, top, 3), "N= ");
        EXPECT_EQ(Cells(0, middle, 6), "DV/PV:");
        const std::string hp = "H: 20(" + std::to_string(MaxHitPoints()) + ")";
        EXPECT_EQ(Cells(14, middle, static_cast<int>(hp.size())), hp);
        EXPECT_EQ(Cells(29, middle, 3), "P: ");
        EXPECT_EQ(Cells(44, middle, 14), "Exp: 3/1234   ");
        EXPECT_EQ(Cells(w - 17, middle, 6), "D: 1  ");
        EXPECT_EQ(Cells(w - 11, middle, 4), "T: 0");
        test::CloseVirtualScreen();
    }
}

TEST_F(StatusRowsTest, AMenuOnTheScreenKeepsTheFieldsForLater) {
    Open(25, 80);
    // A menu clears the screen and draws its key line where the rows stand.
    WindowClear(0);
    MoveCursor(0, 23);
    WindowPutString("[A-O] take off or put on  [V] view the backpack  [Z] leave", 0);
    // Neither the full update nor a direct DrawHitPoints may write over the menu. Rows 22 and 23
    // are the upper two status rows on a screen of 25.
    StatusAllDirty = 1;
    UpdateStatusLinesRefresh();
    Player.PlayerHitPoints = 7;
    DrawHitPoints();
    EXPECT_EQ(ScreenRow(22), "");
    EXPECT_EQ(ScreenRow(23), "[A-O] take off or put on  [V] view the backpack  [Z] leave");
    EXPECT_EQ(StatusAllDirty, 1) << "the fields wait for the view to come back";
    // Giving the screen back draws them all.
    RedrawGameView();
    EXPECT_EQ(Cells(0, 22, 6), "Aldric");
    // The 7 was set while the menu was up, so the redraw must use the present value and not the
    // one last drawn.
    EXPECT_EQ(Cells(14, 23, 5), "H: 7(");
}

TEST_F(StatusRowsTest, NarrowScreenShortensFieldsInsteadOfOverlapping) {
    Player.ExperiencePoints = 987654321;
    Player.pcms = 6000;  // "L+"
    // At 77 columns the alignment's usual place, width - 5 = 72, would fall inside the last
    // attribute at 69 to 74, so it moves to 75 and has two columns left. The location moves to 77
    // - 17 = 60, and the 16 characters of experience from column 44 end just before it, at 59.
    Open(25, 77);
    // The last attribute keeps its six columns, the alignment follows it.
    EXPECT_EQ(Cells(69, 22, 6), "Pe:18 ");
    EXPECT_EQ(Cells(75, 22, 2), "L+");
    // Experience stops before the location field at column 60.
    EXPECT_EQ(Cells(44, 23, 16), "Exp: 3/987654321");
    EXPECT_EQ(Cells(60, 23, 4), "D: 1");
}

TEST_F(StatusRowsTest, LocationCodes) {
    struct Case {
        int level;
        int branch;
        int type;
        const char* code;
    };
    const std::vector<Case> cases = {
        {4, 1, 24, "OsCh"},  {1, 0, -1, "D: 1"},   {17, 0, 7, "D: 17"},   {49, 1, 48, "DDL"},
        {44, 2, -1, "SC: 3"}, {10, 2, -1, "UD: 3"}, {30, 2, -1, "UL: 2"}, {35, 2, 25, "Vlge"},
        {35, 2, -1, "????"},  {5, 1, 25, "Vlge"},   {6, 1, 33, "VD: 4"},  {8, 3, 60, "RL4"},
        {9, 1, 74, "DD: 4"},  {7, 1, 83, "????"},   {3, 3, 65, "I7"},
    };
    Player.pcil = 7;
    for (const Case& c : cases) {
        Player.mdl = c.level;
        Player.sdl = c.branch;
        // The level's own record is overwritten, so each case must set its type before asking for
        // the code. Two cases share the record of 35/2.
        LevelRecordAt(c.level, c.branch).linfo = c.type;
        std::string code = LocationCode();
        while (!code.empty() && code.back() == ' ') code.pop_back();
        EXPECT_EQ(code, c.code) << c.level << "/" << c.branch << " type " << c.type;
        // The location has six columns, from width - 17 up to the counter at width - 11. The
        // length is taken with the padding, which the comparison above ignores.
        EXPECT_LE(std::strlen(LocationCode()), 6u);
    }
}

TEST_F(StatusRowsTest, CounterPages) {
    Open(25, 80);
    // A negative count is to be shown as 0. Page 0 needs the counter flag before an update draws
    // it again.
    Player.pcmov = -3;
    StatusCounterDirty = 1;
    UpdateStatusLines();
    EXPECT_EQ(ScreenRow(23).substr(69), "T: 0");
    Player.StatusPage = 3;  // no money in the backpack
    UpdateStatusLines();
    EXPECT_EQ(ScreenRow(23).substr(69), "$:0");
    // Pages other than 0 redraw at every update, without a flag.
    Player.StatusPage = 2;
    Player.LastActionCost = 1500;
    UpdateStatusLines();
    EXPECT_EQ(ScreenRow(23).substr(69), "En: 1500");
}

TEST_F(StatusRowsTest, LowHitPointWarningSoundsOncePerFall) {
    SetConfigValue("Low_Hitpoint_Warning", "true", 1);
    Player.MaxHitPointsBonus = 200;
    Open(25, 80);
    // The threshold is the smaller of a fifth of the maximum and 15, so from a maximum of 75
    // upwards it is exactly 15.
    ASSERT_GE(MaxHitPoints(), 75);
    const int threshold = 15;
    const int before = VirtualAlarmCount();
    // Each step pairs the hit points with the alarms heard so far. 15 is not yet low, 14 sounds,
    // 10 stays quiet because the warning was already given, 15 arms it again and 14 sounds a
    // second time.
    const std::vector<std::pair<int, int>> steps = {
        {threshold, 0}, {threshold - 1, 1}, {threshold - 5, 1}, {threshold, 1}, {threshold - 1, 2}, {0, 2},
    };
    for (const auto& [hp, alarms] : steps) {
        Player.PlayerHitPoints = hp;
        DrawHitPoints();
        EXPECT_EQ(VirtualAlarmCount() - before, alarms) << "at " << hp;
    }
}

TEST_F(StatusRowsTest, LowHitPointThresholdFollowsTheMaximumAndZeroIsSilent) {
    SetConfigValue("Low_Hitpoint_Warning", "true", 1);
    Player.MaxHitPointsBonus = 0;
    Open(25, 80);
    const int max = MaxHitPoints();
    const int threshold = std::min(max / 5, 15);
    // Taken after Open, so only alarms from the draws below are counted.
    const int before = VirtualAlarmCount();
    Player.PlayerHitPoints = 0;
    DrawHitPoints();
    EXPECT_EQ(VirtualAlarmCount(), before);
    // The value tried is threshold - 1, which must be at least 1 because zero is silent. The alarm
    // expected here also shows that the silent drop to zero did not use up the warning.
    if (threshold >= 2) {
        Player.PlayerHitPoints = threshold - 1;
        DrawHitPoints();
        EXPECT_EQ(VirtualAlarmCount(), before + 1);
    }
}

// The rows show the points never above their maxima, but only the rules
// change them: a maximum that fell is kept by KeepPointsWithinMaxima.
TEST_F(StatusRowsTest, FallenMaximumIsShownButTheRecordIsLeftToTheRules) {
    Open(25, 80);
    const int maxHp = MaxHitPoints(), maxPp = MaxPowerPoints();
    Player.PlayerHitPoints = maxHp + 50;
    Player.PlayerPowerPoints = maxPp + 50;
    // Covers both ways to the screen, the update of all rows and the direct call for a single
    // field. Neither may write the lowered value back to Player.
    StatusAllDirty = 1;
    UpdateStatusLines();
    DrawHitPoints();
    DrawPowerPoints();
    EXPECT_EQ(Player.PlayerHitPoints, maxHp + 50);
    EXPECT_EQ(Player.PlayerPowerPoints, maxPp + 50);
    const std::string row = test::ScreenRow(ScreenHeight - 2);
    EXPECT_NE(row.find(FormatString("H: %d(%d)", maxHp, maxHp)), std::string::npos) << row;
    EXPECT_NE(row.find(FormatString("P: %d(%d)", maxPp, maxPp)), std::string::npos) << row;
    KeepPointsWithinMaxima();
    EXPECT_EQ(Player.PlayerHitPoints, maxHp);
    EXPECT_EQ(Player.PlayerPowerPoints, maxPp);
}

TEST_F(StatusRowsTest, ConditionListOrderAndExclusions) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, ""},
        {"blind and stunned", [] { Player.ConditionTimers[kTimerBlind] = 5; Player.ConditionTimers[kTimerStunned] = 5; },
         "Blind Stunned"},
        {"paralysis hides stun, confusion and sleep hides mute",
         [] {
             Player.ConditionTimers[kTimerParalysed] = 3;
             Player.ConditionTimers[kTimerStunned] = 3;
             Player.ConditionTimers[kTimerConfused] = 3;
             Player.ConditionTimers[kTimerMute] = 3;
         },
         "Paralyzed"},
        {"ill and bleeding", [] { Player.ConditionTimers[kTimerIll] = 9; Player.BleedingAmount = 2; },
         "Ill Bleeding"},
        {"hungry and berserker", [] { Player.pcst = 150; Player.TacticSetting = 0; }, "Hungry Berserker"},
        {"coward", [] { Player.TacticSetting = 6; }, "Coward"},
    };
    for (const Case& c : cases) {
        // Starts each case afresh; otherwise the timers and tactic of one case would add their
        // words to the next.
        SetUp();
        c.setup();
        EXPECT_EQ(WithoutColourBytes(BuildConditionLine()), c.line) << c.name;
    }
}

TEST_F(StatusRowsTest, LongConditionListIsShownShort) {
    for (int t : {kTimerBlind, kTimerConfused, kTimerStunned, kTimerSlowed, kTimerIll, kTimerDeaf,
                  kTimerMute, kTimerElated}) {
        Player.ConditionTimers[t] = 9;
    }
    Player.PoisonInterval = 3;
    Player.PoisonStrength = 3;
    Player.pcst = 60;
    Player.BleedingAmount = 7;
    Player.TacticSetting = 6;
    const std::string full = WithoutColourBytes(BuildConditionLine());
    // Makes sure the full list really is too long for 80 columns; if it were shorter, the test
    // would pass without the short form being needed.
    ASSERT_GE(static_cast<int>(full.size()), 78) << full;
    Open(25, 80);
    const std::string shown = ScreenRow(24);
    EXPECT_EQ(shown, WithoutColourBytes(BuildShortConditionLine()));
    EXPECT_LT(static_cast<int>(shown.size()), 78);
    EXPECT_EQ(shown.rfind("Blind Stun Conf", 0), 0u) << shown;
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

TEST_F(StatusRowsTest, EvenTheShortListStaysOnTheBottomRow) {
    for (int t : {kTimerBlind, kTimerConfused, kTimerStunned, kTimerSlowed, kTimerIll, kTimerDeaf,
                  kTimerMute, kTimerElated}) {
        Player.ConditionTimers[t] = 9;
    }
    // Together with the timers, these values make even the short list at least 75 characters long,
    // which the assertion below confirms before the screen is opened.
    Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 1;
    Player.AlcoholLevel = 5000;
    Player.PoisonInterval = Player.PoisonStrength = 3;
    Player.pcst = -5000;
    Player.BleedingAmount = 7;
    Player.TacticSetting = 6;
    const std::string shortLine = WithoutColourBytes(BuildShortConditionLine());
    ASSERT_GE(static_cast<int>(shortLine.size()), 75) << shortLine;
    Open(25, 77);
    const std::string shown = ScreenRow(24);
    EXPECT_FALSE(shown.empty());
    // The limit is the width less two, 77 - 2 = 75, so the list has to be cut. Text running past
    // the end of the bottom row could scroll the screen, which the name still standing in row 22
    // rules out.
    EXPECT_LT(static_cast<int>(shown.size()), 75);
    EXPECT_EQ(ScreenRow(22).rfind("Aldric", 0), 0u);  // nothing scrolled
}

// The real terminal's rows are left alone where they already show what a
// field would put there; that must never leave a field showing something
// else, nor the cursor and colour elsewhere, even where the rows were
// written over behind the fields' back.
TEST_F(StatusRowsTest, TheRealTerminalShowsEveryUpdateAsTheVirtualOneDoes) {
    struct Shown {
        test::ScreenCellList cells;
        int column, row, look;
    };
    // Plays the same steps on whichever screen is open and records the result after each.
    // ScreenHeight and ScreenWidth must already belong to that screen, since the rows are worked
    // out from them.
    auto run = [](std::vector<Shown>& shown) {
        const int top = ScreenHeight - 3, middle = ScreenHeight - 2;
        // Writes one cell without the fields knowing. The colour is put back to 7, but the cursor
        // stays where the write left it.
        auto meddle = [](int x, int y, int colour, char c) {
            SetColor(colour);
            MoveCursor(x, y);
            PutChar(c);
            SetColor(7);
        };
        // The steps build on each other, so their order matters: a StatusPage set in one stays in
        // force until a later one changes it.
        const std::function<void()> steps[] = {
            [] { StatusAllDirty = 1; },
            [] { StatusAllDirty = 1; },  // all again, as after every step of the hero
            [] {
                Player.PlayerHitPoints = 15;
                StatusHitPointsDirty = 1;
            },
            [&] {
                meddle(15, middle, 7, 'X');  // over the hit points
                StatusAllDirty = 1;
            },
            [&] {
                // Column 13 holds the S of "St". Comparing characters alone would take the cell
                // for unchanged and leave the wrong colour standing.
                meddle(13, top, 12, 'S');  // the same letter in another colour
                StatusAllDirty = 1;
            },
            [] { Player.StatusPage = 1; },  // the speed, drawn at every update
            [] {},
            [&] { meddle(ScreenWidth - 1, middle, 7, 'Z'); },  // past the counter, which clears its row
            [] { Player.BaseSpeed = 123; },
            [] { Player.StatusPage = 3; },  // a shorter counter
            [&] { meddle(ScreenWidth - 4, middle, 7, 'Z'); },
            [&] {
                MoveCursor(30, middle);
                ClearToEndOfLine();
                StatusAllDirty = 1;
            },
            [] { ChangeAttribute(kDexterity, 5); },
            [&] {
                meddle(50, top, 7, ' ');
                StatusAllDirty = 1;
            },
        };
        for (const auto& step : steps) {
            step();
            UpdateStatusLinesRefresh();
            // The position is read before the probe character moves the cursor, and restored after
            // it. The '#' itself stays on the screen and is part of the recorded cells in both
            // runs.
            const int column = CursorColumn(), row = CursorRow();
            // A cell put now shows the colour the rows left set.
            PutChar('#');
            const int look = ScreenLookAt(column, row);
            MoveCursor(column, row);
            shown.push_back(Shown{test::ScreenCells(), column, row, look});
        }
    };
    std::vector<Shown> onVirtual, onReal;
    Open(25, 80);
    run(onVirtual);
    test::CloseVirtualScreen();
    // The first run changed the hit points, page, speed and dexterity; without a reset the second
    // would start from other values and the comparison would mean nothing.
    SetUp();
    // Being local, the terminal is gone again before TearDown runs.
    test::PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    ResetPrinterState();
    OpenScreen();
    // The sizes can only be asked for once the screen is open, and the drawing below depends on
    // them.
    ScreenHeight = ScreenLines();
    ScreenWidth = ScreenColumns();
    InitializeColors();
    // Without colours the recorded looks could not be expected to match the virtual screen's.
    ASSERT_NE(ColoursAvailable, 0);
    SetColor(7);
    StatusAllDirty = 1;
    UpdateStatusLinesRefresh();
    run(onReal);
    // Stops here if the runs differ in length, as the loop uses one index for both lists.
    ASSERT_EQ(onReal.size(), onVirtual.size());
    for (size_t k = 0; k < onReal.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(test::CellDifferences(onReal[k].cells, onVirtual[k].cells), "");
        EXPECT_EQ(onReal[k].column, onVirtual[k].column);
        EXPECT_EQ(onReal[k].row, onVirtual[k].row);
        EXPECT_EQ(onReal[k].look, onVirtual[k].look);
    }
}

}  // namespace
}  // namespace varn
