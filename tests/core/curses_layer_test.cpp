#include "core/curses_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exit.h"
#include "core/virtual_terminal.h"
#include "support/pty_screen.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::CloseVirtualScreen;
using test::OpenVirtualScreen;
using test::ScreenRow;
using test::VirtualScreenTest;

TEST(KeyNotation, CodesGiveTheGameKeyTexts) {
    struct Case {
        int code;
        bool alt;
        std::string text;
    };
    const std::vector<Case> cases = {
        {'a', false, "a"},
        {'Z', false, "Z"},
        {'5', false, "5"},
        {1, false, "\\Ca"},
        {9, false, "\\Ci"},    // TAB is Control+I
        {13, false, "\\Cm"},   // ENTER is Control+M
        {26, false, "\\Cz"},
        {27, false, "Z"},      // Escape
        {' ', false, "\\S"},
        {'\\', false, "\\\\"},
        {200, false, std::string(1, static_cast<char>(200))},
        {'a', true, "\\Ma"},
        {'A', true, "\\Ma"},
        {'Z', true, "\\Mz"},
        {'5', true, "\\M5"},
        {KeyCodeDown, false, "\\D"},
        {KeyCodeUp, false, "\\U"},
        {KeyCodeLeft, false, "\\L"},
        {KeyCodeRight, false, "\\R"},
        {KeyCodeF1, false, "\\1"},
        {KeyCodeF1 + 8, false, "\\9"},
        {KeyCodePageDown, false, "+"},
        {KeyCodePageUp, false, "-"},
        {KeyCodeEnter, false, "\\n"},
        {KeyCodeKeypadUpperRight, false, "\\P"},
        {KeyCodeKeypadLowerRight, false, "\\p"},
        {KeyCodeShiftTab, false, "\\t"},
        {KeyCodeBackspace, false, "\\Ch"},
        {KeyCodeIgnored, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyTextOfCode(c.code, c.alt), c.text) << "code " << c.code << " alt " << c.alt;
        EXPECT_LE(KeyTextOfCode(c.code, c.alt).size(), 4u);
    }
}

TEST_F(VirtualScreenTest, QueuedNotationReadsBackKeyByKey) {
    QueueKeys("ab\\Cm\\S\\\\\\U\\Ma\\M5+\\9Z");
    const std::vector<std::string> expected = {"a",   "b",   "\\Cm", "\\S", "\\\\", "\\U",
                                               "\\Ma", "\\M5", "+",    "\\9", "Z"};
    for (const std::string& text : expected) EXPECT_EQ(ReadKeySequence(), text);
    EXPECT_EQ(PendingKeyCount(), 0u);
}

TEST_F(VirtualScreenTest, RawCodesGoThroughTheKeyboardTranslation) {
    // Escape followed by a letter is an Alt key; Escape before a blank stays Escape.
    QueueKeyCodes({27, 'a', 27, ' ', 13, KeyCodeIgnored, KeyCodeF1 + 2, 27});
    EXPECT_STREQ(ReadKeySequence(), "\\Ma");
    EXPECT_STREQ(ReadKeySequence(), "Z");
    EXPECT_STREQ(ReadKeySequence(), "\\S");
    EXPECT_STREQ(ReadKeySequence(), "\\Cm");
    EXPECT_STREQ(ReadKeySequence(), "\\3");  // the ignored key is skipped
    EXPECT_STREQ(ReadKeySequence(), "Z");
}

TEST_F(VirtualScreenTest, ReadCharacterSkipsKeysThatAreNoCharacter) {
    QueueKeys("\\U\\1\\Ma\\Cbx\\Cm\\S\\\\");
    EXPECT_EQ(ReadCharacter(), 'x');
    EXPECT_EQ(ReadCharacter(), '\n');
    EXPECT_EQ(ReadCharacter(), ' ');
    EXPECT_EQ(ReadCharacter(), '\\');
}

TEST_F(VirtualScreenTest, KeySetsAcceptOnlyTheirKeys) {
    QueueKeys("qy");
    EXPECT_EQ(GetKeyFromSet("YN"), 'Y');  // q is ignored, y is upper-cased
    QueueKeys("\\Cm");
    EXPECT_EQ(GetKeyFromSet("YN\n "), '\n');
    QueueKeys("\\S");
    EXPECT_EQ(GetKeyFromSet("YN\n "), ' ');
    QueueKeys("Z");
    EXPECT_EQ(GetKeyFromSet(" Z"), 'Z');  // Escape leaves a Z prompt
    QueueKeys("yY");
    EXPECT_EQ(GetRawKeyFromSet("Y"), 'Y');  // the raw reader does not upper-case
    EXPECT_EQ(PendingKeyCount(), 0u);
}

TEST_F(VirtualScreenTest, KeyReadersHideTheCursorAfterTheWaitUnlessKeptHidden) {
    QueueKeys("a");
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_FALSE(VirtualCursorVisible());

    SetCursorVisible(1);
    QueueKeys("b");
    EXPECT_EQ(GetKeyFromSetCursorOff("B"), 'B');
    EXPECT_TRUE(VirtualCursorVisible());  // left alone while kept hidden
    EXPECT_EQ(KeepCursorHidden, 0);       // and the switch is restored
}

TEST_F(VirtualScreenTest, AnEmptyQueueAnswersEscapeThenEndsTheProgram) {
    for (int i = 0; i < VirtualEscapeBudget; ++i) ASSERT_STREQ(ReadKeySequence(), "Z");
    try {
        ReadKeySequence();
        FAIL() << "reading past the budget must end the program";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, VirtualKeysExhaustedStatus);
    }
}

TEST_F(VirtualScreenTest, AKeySetThatNeverMatchesCannotHang) {
    EXPECT_THROW(GetKeyFromSet("YN"), ProgramExit);
}

TEST_F(VirtualScreenTest, ReadLineTrimsAndBlanksOutWhatIsNotPrintable) {
    struct Case {
        std::vector<std::string> keys;
        int limit;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"\\S", "\\S", "w", "o", "r", "d", "\\S", "\\Cm"}, 80, "word"},
        {{"\\S", "\\S", "\\S", "\\Cm"}, 80, ""},
        {{"a", "b", "c", "\\Ch", "d", "\\Cm"}, 80, "abd"},
        {{"a", "b", "c", "d", "e", "\\Cm"}, 3, "abc"},
        {{"a", std::string(1, '\xe9'), "b", "\\Cm"}, 80, "a b"},
        {{"x", "\\U", "y", "\\Cm"}, 80, "xy"},
        {{"a", "b"}, 80, "ab"},  // the queue runs dry: the line ends
    };
    for (const Case& c : cases) {
        ClearKeyQueue();
        QueueKeyList(c.keys);
        EXPECT_EQ(std::string(ReadLine(c.limit)), c.line) << "limit " << c.limit;
        EXPECT_EQ(PendingKeyCount(), 0u);
    }
    // A long line is cut at 299 characters whatever the caller asks for.
    QueueKeys(std::string(400, 'q') + "\\Cm");
    EXPECT_EQ(std::string(ReadLine(1000)).size(), 299u);
}

TEST_F(VirtualScreenTest, ReadLineEchoesAtTheCursor) {
    MoveCursor(5, 3);
    QueueKeys("hi\\Cm");
    ReadLine(10);
    EXPECT_EQ(ScreenRow(3), "     hi");
    EXPECT_FALSE(VirtualCursorVisible());
}

TEST_F(VirtualScreenTest, ReadNumberTakesTheLeadingDigits) {
    struct Case {
        std::string keys;
        int defaultValue;
        int value;
    };
    const std::vector<Case> cases = {
        {"\\Cm", 7, 7},
        {"\\S\\S\\Cm", 7, 7},
        {"42abc\\Cm", 7, 42},
        {"\\S12\\S\\Cm", 7, 12},
        {"abc\\Cm", 7, 0},
        {"-5\\Cm", 7, 0},
        {"99999999999999999999\\Cm", 7, 999999999},
    };
    for (const Case& c : cases) {
        QueueKeys(c.keys);
        EXPECT_EQ(ReadNumber(c.defaultValue), c.value) << c.keys;
    }
}

TEST(VirtualScreen, LargeTerminalsAreUsedUpTo127) {
    OpenVirtualScreen(60, 200);
    EXPECT_EQ(ScreenColumns(), 127);
    EXPECT_EQ(ScreenLines(), 60);
    CloseVirtualScreen();
    OpenVirtualScreen(200, 90);
    EXPECT_EQ(ScreenLines(), 127);
    EXPECT_EQ(ScreenColumns(), 90);
    CloseVirtualScreen();
}

TEST_F(VirtualScreenTest, CursorAndCellsBehaveLikeTheStandardWindow) {
    MoveCursor(3, 4);
    MoveCursor(80, 4);  // outside: ignored
    MoveCursor(-1, 0);
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_EQ(CursorRow(), 4);
    PutChar('a');
    PutChar(0xFFFFFF00 | 200);  // a sign-extended byte is put as the byte
    PutChar('\n');
    EXPECT_EQ(CursorColumn(), 0);
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(ScreenCharAt(3, 4), 'a');
    EXPECT_EQ(ScreenCharAt(4, 4), 200);
    EXPECT_EQ(CursorColumn(), 4);  // ScreenCharAt moves the cursor
    EXPECT_EQ(ScreenCharAt(80, 0), 0);
    EXPECT_EQ(ScreenCharAt(0, 25), 0);

    MoveCursorToMap(10, 0);
    EXPECT_EQ(CursorRow(), 2);
    WindowPutString("abcdef", 0);
    MoveCursor(12, 2);
    ClearToEndOfLine();
    EXPECT_EQ(ScreenRow(2), "          ab");
    WindowClear(1);
    EXPECT_EQ(VirtualScreenText().find_first_not_of('\n'), std::string::npos);
}

TEST_F(VirtualScreenTest, ColoursUseTheBankAndBoldRange) {
    MoveCursor(0, 0);
    SetColor(12);
    PutChar('r');
    SetInverseColors(1);
    SetColor(3);
    PutChar('c');
    SetInverseColors(0);
    SetColor(7);
    PutChar('n');
    EXPECT_EQ(VirtualCellAt(0, 0).colour, 12);
    EXPECT_EQ(VirtualCellAt(0, 0).inverse, 0);
    EXPECT_EQ(VirtualCellAt(1, 0).colour, 3);
    EXPECT_EQ(VirtualCellAt(1, 0).inverse, 1);
    EXPECT_EQ(VirtualCellAt(2, 0).colour, 7);
    EXPECT_EQ(VirtualCellAt(2, 0).inverse, 0);
}

TEST(VirtualScreen, MonochromeIgnoresEveryColour) {
    OpenVirtualScreen(25, 80, true);
    EXPECT_EQ(ColoursAvailable, 0);
    SetInverseColors(1);
    SetColor(12);
    PutChar('x');
    EXPECT_EQ(VirtualCellAt(0, 0).colour, 7);
    EXPECT_EQ(VirtualCellAt(0, 0).inverse, 0);
    CloseVirtualScreen();
}

TEST(VirtualScreen, OpeningAndClosingTrackTheScreenState) {
    OpenVirtualScreen();
    EXPECT_EQ(IsScreenActive(), 1);
    EXPECT_EQ(TabWidth, 8);
    CloseVirtualScreen();
    EXPECT_EQ(IsScreenActive(), 0);
    EXPECT_TRUE(VirtualCursorVisible());
}

TEST_F(VirtualScreenTest, TheAlarmTakesNoTimeOnTheVirtualTerminal) {
    SoundAlarm();
    Beep();
    EXPECT_EQ(VirtualAlarmCount(), 2);
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

// A terminal that changes its size while a key is awaited: the key reader
// deals with it and hands on only the keys. Too small a terminal shows the
// notice inside its bounds and swallows keys until it is large enough again;
// then the screen shows everything that was drawn, at the new size.
using ResizeTest = test::VirtualScreenTest;

TEST_F(ResizeTest, AResizedTerminalShowsTheNoticeOrTheWholeScreenAgain) {
    MoveCursor(0, 0);
    WindowPutString("top left", 0);
    MoveCursor(70, 24);
    WindowPutString("corner", 0);
    const std::string drawn = VirtualScreenText();
    const struct {
        int rows, cols;
        bool fits;
    } sizes[] = {
        {25, 80, true}, {30, 100, true}, {25, 77, false}, {24, 80, false}, {20, 60, false}, {2, 12, false},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        ClearKeyQueue();
        QueueResize(size.rows, size.cols);
        QueueKeys("ab");  // swallowed while the terminal is too small
        QueueResize(25, 80);
        QueueKeys("c");
        const std::string key = ReadKeySequence();
        EXPECT_EQ(key, size.fits ? "a" : "c");
        if (size.fits) {
            // Read at the new size, with everything drawn still there.
            const std::string atNewSize = VirtualKeySnapshots().at(1);
            EXPECT_NE(atNewSize.find("top left"), std::string::npos) << atNewSize;
            EXPECT_NE(atNewSize.find("corner"), std::string::npos) << atNewSize;
            continue;
        }
        // The notice, read while waiting, stands within the small terminal.
        const std::string notice = VirtualKeySnapshots().at(1);
        const std::vector<std::string> rows = test::ScreenRows(notice, 0);
        EXPECT_LE(static_cast<int>(rows.size()), size.rows) << notice;
        for (const std::string& row : rows) EXPECT_LE(static_cast<int>(row.size()), size.cols) << notice;
        if (size.rows > 3) {
            EXPECT_NE(notice.find("too small"), std::string::npos) << notice;
        }
        // Large enough again: the surface shows whole.
        EXPECT_EQ(VirtualScreenText(), drawn);
    }
}

}  // namespace
}  // namespace varn

namespace varn {
namespace {

// On the real terminal a cleared screen drawn again sends only what differs
// from what the terminal shows, and the redraw command's repaint sends the
// whole screen again (the player's cure for a terminal something else wrote on).
TEST(RealTerminal, AClearedScreenSendsOnlyWhatChangedAndARepaintSendsItAll) {
    test::PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    OpenScreen();
    InitializeColors();
    const std::string line = "A row of the screen that stays where it is, the same after the clear.";
    auto draw = [&line](const char* changed) {
        for (int y = 0; y < 20; ++y) {
            MoveCursor(0, y);
            WindowPutString(line.c_str(), 0);
        }
        MoveCursor(0, 21);
        WindowPutString(changed, 0);
        UpdateTerminal(true);
    };
    draw("before");
    const int64_t drawn = terminal.BytesSent();
    EXPECT_GT(drawn, 20 * static_cast<int64_t>(line.size()));
    // The bottom-right corner too; a clear leaves every cell blank.
    MoveCursor(79, 24);
    PutChar('#');
    WindowClear(0);
    int marked = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) marked += ScreenCharAt(x, y) != ' ' || ScreenLookAt(x, y) != kColorGrey;
    EXPECT_EQ(marked, 0);
    MoveCursor(0, 0);
    draw("after!");
    const int64_t redrawn = terminal.BytesSent() - drawn;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, 40);
    RepaintWholeTerminal();
    UpdateTerminal(true);
    EXPECT_GT(terminal.BytesSent() - drawn - redrawn, 20 * static_cast<int64_t>(line.size()));
}

// The surface reaches below and beside the terminal, up to the largest
// layout: text goes on and wraps there as on the terminal's own rows, the
// cursor can be put there, and what was drawn there shows once the terminal
// is large enough.
TEST(RealTerminal, TheSurfaceReachesBelowTheTerminalsLastRow) {
    test::PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    struct Case {
        const char* what;
        void (*draw)();
        int column, row;
    };
    const Case cases[] = {
        {"a wrap on the last row", [] { MoveCursor(120, 24); WindowPutString("abcdefghij", 0); }, 3, 25},
        {"a new line on the last row", [] { MoveCursor(4, 24); PutChar('\n'); }, 0, 25},
        {"a move far below", [] { MoveCursor(5, 100); }, 5, 100},
        {"a move below the surface", [] { MoveCursor(5, 9); MoveCursor(5, 127); }, 5, 9},
        {"the surface's last cell", [] { MoveCursor(120, 126); WindowPutString("abcdefghij", 0); }, 126, 126},
    };
    for (const Case& c : cases) {
        OpenScreen();
        c.draw();
        EXPECT_EQ(CursorColumn(), c.column) << c.what;
        EXPECT_EQ(CursorRow(), c.row) << c.what;
        CloseScreen();
    }

    OpenScreen();
    MoveCursor(120, 24);
    WindowPutString("abcdefghij", 0);
    MoveCursor(2, 40);
    PutChar('Z');
    UpdateTerminal(true);
    terminal.Resize(60, 80);
    UpdateTerminal(true);
    ASSERT_EQ(ScreenLines(), 60);
    EXPECT_EQ(ScreenCharAt(0, 25), 'h');
    EXPECT_EQ(ScreenCharAt(2, 40), 'Z');
    EXPECT_EQ(ScreenCharAt(3, 59), ' ');
    CloseScreen();

    // A terminal that grows taller before anything was drawn below its rows.
    terminal.Resize(25, 80);
    OpenScreen();
    UpdateTerminal(true);
    terminal.Resize(70, 80);
    UpdateTerminal(true);
    ASSERT_EQ(ScreenLines(), 70);
    MoveCursor(7, 69);
    PutChar('Y');
    UpdateTerminal(true);
    EXPECT_EQ(ScreenCharAt(7, 69), 'Y');
    EXPECT_EQ(ScreenCharAt(8, 50), ' ');
    CloseScreen();
}

// One character in a colour at (x, y).
void PutAt(int x, int y, int colour, char c) {
    MoveCursor(x, y);
    SetColor(colour);
    PutChar(c);
}

// A step of the hero in a corridor sends the two squares, his colour
// switched on and off, and the cursor put back on him: no more. Up and down
// the corridor whose rows are alike, the row he leaves shows what the row he
// enters is to show, and curses, left to itself, would scroll most of the map
// by a row to move it there and then draw the rows it displaced again.
TEST(RealTerminal, AStepInACorridorSendsOnlyTheTwoSquares) {
    test::PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    OpenScreen();
    InitializeColors();
    for (int y = 2; y < 22; ++y) {
        PutAt(30, y, kColorDarkGrey, '#');
        PutAt(31, y, kColorGrey, '.');
        PutAt(32, y, kColorDarkGrey, '#');
        PutAt(60, y, kColorBrown, '+');
    }
    for (int x = 32; x < 40; ++x) PutAt(x, 15, kColorGrey, '.');
    int heroX = 31, heroY = 10;
    PutAt(heroX, heroY, kColorWhite, '@');
    MoveCursor(heroX, heroY);
    UpdateTerminal(true);
    int64_t sent = terminal.BytesSent();
    const struct {
        int dx, dy;
    } steps[] = {{0, 1}, {0, 1}, {0, -1}, {0, -1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1},
                 {1, 0}, {1, 0}, {-1, 0}, {-1, 0}, {0, -1}};
    for (const auto& step : steps) {
        PutAt(heroX, heroY, kColorGrey, '.');
        heroX += step.dx;
        heroY += step.dy;
        PutAt(heroX, heroY, kColorWhite, '@');
        MoveCursor(heroX, heroY);
        UpdateTerminal(true);
        const int64_t now = terminal.BytesSent();
        EXPECT_LT(now - sent, 80) << "a step to " << heroX << "," << heroY;
        sent = now;
        EXPECT_EQ(ScreenCharAt(heroX, heroY), '@');
    }
}

// Normal text stays white on black, sent as such at each switch back to it
// from the hero's bold white, and the attribute reset that switch needs is
// not followed by a colour reset as well: a step in a lit room is the two
// squares, the hero's colour switched on and off, and the cursor's move.
TEST(RealTerminal, AStepInALitRoomSwitchesBackToWhiteOnBlackWithNoColourReset) {
    test::PtyScreen terminal(25, 80);
    if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminal or terminal description";
    OpenScreen();
    InitializeColors();
    for (int y = 5; y < 10; ++y)
        for (int x = 20; x < 40; ++x) PutAt(x, y, kColorGrey, '.');
    PutAt(25, 5, kColorLightBlue, '!');
    int heroX = 30;
    PutAt(heroX, 7, kColorWhite, '@');
    MoveCursor(heroX, 7);
    UpdateTerminal(true);
    terminal.BytesSent();
    size_t seen = terminal.Sent().size();
    // xterm-256color's attribute reset, colour reset and white on black.
    const std::string reset = "\x1b[m", colourReset = "\x1b[39;49m", whiteOnBlack = "\x1b[37m\x1b[40m";
    for (const int dx : {1, 1, -1, -1, -1}) {
        PutAt(heroX, 7, kColorGrey, '.');
        heroX += dx;
        PutAt(heroX, 7, kColorWhite, '@');
        MoveCursor(heroX, 7);
        UpdateTerminal(true);
        terminal.BytesSent();
        const std::string all = terminal.Sent();
        const std::string step = all.substr(seen);
        seen = all.size();
        EXPECT_EQ(step.find(colourReset), std::string::npos) << "a step to " << heroX;
        EXPECT_NE(step.find(reset + whiteOnBlack), std::string::npos) << "a step to " << heroX;
        EXPECT_LT(step.size(), 45u) << "a step to " << heroX;
    }
}

}  // namespace
}  // namespace varn
