// The only door to the terminal: opening and closing the screen, colours, the
// cursor, putting and reading back characters, and turning key presses into the
// game's key notation. Everything above uses these operations, never curses.
//
// Two backends sit behind the same operations: ncurses, and an in-memory virtual
// terminal for tests (see shell/virtual_terminal.h), chosen before the screen opens.
//
// Key notation: every key is read as a short text: a plain character, "\S" for the
// blank, "\\" for the backslash, "\C" and a lower-case letter for Control keys
// (ENTER is "\Cm", TAB is "\Ci"), "\M" and a lower-case letter or digit for Alt
// keys, "\U" "\D" "\L" "\R" for the cursor keys, "\1" to "\9" for F1 to F9, "+" and
// "-" for Page Down and Page Up, "Z" for Escape, "\n" for the keypad's Enter, "\P"
// and "\p" for the keypad's upper and lower right keys, "\t" for shift-tab.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/game_colors.h"

namespace varn {

// Rows and columns the game uses (25..127 and 77..127 once start-up has
// checked the terminal); every printer and the map are laid out within them.
extern int32_t ScreenHeight;
extern int32_t ScreenWidth;
// Set by -m: the game is drawn without colours.
extern int32_t MonochromeMode;
// Set while a key reader waits: the cursor stays hidden instead of being shown.
extern int32_t KeepCursorHidden;
// Set by InitializeColors when colours can be shown (never in monochrome mode).
extern int32_t ColoursAvailable;
// 0 or 1: selects the second bank of 16 colour pairs (white background).
extern int32_t InverseColours;
// Blanks a TAB stands for in the printers; 8 once the screen is open.
extern int32_t TabWidth;

// Backend-neutral codes of the special keys, as the backends deliver them to
// KeyTextOfCode. Plain characters are their byte value (0-255); 27 is Escape.
enum SpecialKeyCode : int {
    KeyCodeDown = 0x1000,
    KeyCodeUp,
    KeyCodeLeft,
    KeyCodeRight,
    KeyCodePageDown,
    KeyCodePageUp,
    KeyCodeEnter,      // the keypad's Enter
    KeyCodeKeypadUpperRight,
    KeyCodeKeypadLowerRight,
    KeyCodeShiftTab,
    KeyCodeBackspace,  // reads as Control+H
    KeyCodeF1,         // F1..F9 are KeyCodeF1 + 0..8
    KeyCodeIgnored = 0x1100,  // a key the game has no use for; readers skip it
};

// The least terminal the game runs on; a smaller one shows a notice until it
// is made larger, at start-up (WaitForTerminalToFit) and during play.
inline constexpr int kMinimumScreenRows = 25;
inline constexpr int kMinimumScreenColumns = 77;

// What a backend delivers in place of a key when the terminal changed its
// size. The key readers deal with it themselves (the whole screen drawn again,
// or a notice while the terminal is smaller than the game) and never hand it
// on.
inline constexpr const char* ResizeEventText = "\\resize";

// The key text of one key code; `alt` when the key came with the Alt/Meta prefix.
// Returns "" for KeyCodeIgnored. Alt applies to letters and digits only.
std::string KeyTextOfCode(int code, bool alt);

// Screen.
void OpenScreen();   // StartCurses, then empties the current message
void StartCurses();  // fatal "Could not install ncurses." when the terminal cannot start
void CloseScreen();  // shows the cursor, then EndCurses
void EndCurses();
// The ncurses backend draws on `output` and reads `input` from the next
// StartCurses on; nullptr for both gives back standard output and input.
void UseCursesTerminalOn(std::FILE* output, std::FILE* input);
int IsScreenActive();
// Right after the screen opened: while the terminal is smaller than the game
// the notice stands on it, and the wait ends when it has been made large
// enough (true) or when the player pressed Q or Escape to leave (false; the
// notice stays until the screen is closed).
bool WaitForTerminalToFit();
int ScreenLines();    // rows of the terminal, at most 127
int ScreenColumns();  // columns of the terminal, at most 127
int CursorColumn();
int CursorRow();
void MoveCursor(int x, int y);  // outside the window: ignored
void PutChar(int character);    // bytes above 127 are put as their byte value
void PutCharRefresh(int character);
void WindowPutString(const char* text, int refresh);
void ClearToEndOfLine();
void ClearToEndOfLineNoRefresh();
void WindowClear(int refresh);
// The next update clears the terminal and draws the whole screen on it again,
// whatever the terminal is thought to show (after something else wrote on it).
void RepaintWholeTerminal();
// The game view (map and status rows) is covered from the moment the whole
// screen is cleared for a menu or a page of text until the map is drawn whole
// again. While it is covered, squares and status fields are not drawn, so the
// turns that pass under a menu (armour going on) cannot draw into it; the
// redraw that uncovers the view draws everything.
bool GameViewCovered();
void UncoverGameView();
// Marks the screen for the next update of the terminal. The terminal is
// updated once when the game waits: for a key (always) and before a delay
// (when anything was drawn or the cursor changed), so that every screen the
// player is given time to see is shown whole, and nothing in between is sent.
void RefreshScreen();
void UpdateTerminal(bool always);
void SetCursorVisible(int on);
// Where the cursor stands and the colours the next character is put in, so
// that drawing done between two writes of a caller (what the rules marked,
// drawn at an update) can leave them as they were.
struct ScreenPen {
    int x = 0, y = 0;
    int32_t inverseColours = 0;
    int colour = 7, inverse = 0;  // the virtual terminal's
    uint8_t look = 0;             // the curses backend's
    uint64_t attributes = 0;
};
ScreenPen CurrentScreenPen();
void RestoreScreenPen(const ScreenPen& pen);
int ScreenCharAt(int x, int y);  // 0 outside the window; moves the cursor there
// The colour a cell is shown in (0-15, plus 16 from the inverse bank), as
// SetColor set it; 7 outside the window. The cursor stays where it is.
int ScreenLookAt(int x, int y);
// What the game last put in a cell of the screen, for a caller that redraws
// many cells and may leave those alone that already show what it would put
// there (see ScreenRowShadow).
struct ScreenCell {
    uint8_t byte;
    uint8_t look;  // the colour (0-15), plus 16 with the inverse bank
    bool operator==(const ScreenCell&) const = default;
};
inline ScreenCell ScreenCellOf(int byte, int colour, int inverse) {
    return ScreenCell{static_cast<uint8_t>(byte), static_cast<uint8_t>((colour & 15) + (inverse ? 16 : 0))};
}
// The cells of screen row y as the game last drew them, or nullptr when the
// backend cannot tell what a write would change (the virtual terminal, no
// colours). Columns from ScreenRowShadowColumns() on are never reported as
// matching: at the last column curses decides how the cursor wraps.
const ScreenCell* ScreenRowShadow(int y);
int ScreenRowShadowColumns();
void MoveCursorToMap(int x, int y);
// The screen row of map row y.
inline int MapScreenRow(int y) { return y + 2; }

// Colours are GameColor values (core/game_colors.h).
void InitializeColors();
void DoneColors();
void SetColor(int colour);
void SetInverseColors(int on);

// Sound: the game's beep, one AnimationDelay long.
void SoundAlarm();
void Beep();

// Input.
const char* ReadKeySequence();  // waits for one key; the text lives until the next call
int ReadCharacter();            // skips keys that are not one character; ENTER gives '\n'
int ReadKey();                  // ReadCharacter with the cursor shown while waiting
int GetKeyFromSet(const char* set);  // upper-cased key that stands in `set`
int GetKeyFromSetCursorOff(const char* set);
int GetRawKeyFromSet(const char* set);  // as GetKeyFromSet, without upper-casing
const char* LastKeyName();              // ReadKeySequence with the cursor shown
const char* ReadLine(int n);  // at most min(n, 299) characters, trimmed; static buffer
int ReadNumber(int defaultValue);

}  // namespace varn
