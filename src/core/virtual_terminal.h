// An in-memory terminal for tests: a grid of cells (character, colour, colour bank),
// a cursor and a queue of keys. Selected with UseVirtualTerminal before the screen
// opens; from then on the curses layer draws into the grid and reads the queue, and
// delays and the alarm take no time.
//
// Keys come from the queue in the game's key notation (see shell/curses_layer.h),
// or as raw key codes that go through the same translation as the real keyboard.
// Reading from an empty queue never blocks: it answers "Z" (Escape) up to
// VirtualEscapeBudget times in a row, and the next read after that ends the program
// through ExitProgram(VirtualKeysExhaustedStatus), which tests see as ProgramExit.
// ReadLine on an empty queue ends the line as if ENTER had been pressed.
//
// A key source, when set, is asked for more keys each time a key is wanted and the
// queue is empty, before the rule above applies: a test can then hand the game its
// keys one at a time, as it asks for them, and look at the world in between.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace varn {

inline constexpr int VirtualEscapeBudget = 50;
inline constexpr int VirtualKeysExhaustedStatus = 86;

struct VirtualCell {
    uint8_t character = ' ';
    uint8_t colour = 7;    // GameColor 0-15
    uint8_t inverse = 0;   // 1 when drawn from the white-background bank
};

// Backend selection. The size applies at the next StartCurses as well as at once;
// it is the size of the surface the game draws on and of the terminal.
void UseVirtualTerminal(int rows, int cols);
void UseCursesTerminal();
bool IsVirtualTerminal();
void SetVirtualTerminalSize(int rows, int cols);
// Queues a change of the terminal's size, read in its turn among the keys: from
// then on the terminal (VirtualRows, VirtualCols and everything read back)
// has the new size, while the surface keeps what was drawn on it.
void QueueResize(int rows, int cols);

// Key queue. QueueKeys parses notation ("ab\\Cm" is a, b, ENTER); a backslash
// followed by C or M takes one more character. QueueKeyList takes one text per key.
// QueueKeyCodes takes raw codes (bytes and SpecialKeyCode); 27 followed by a letter
// or digit is read as that Alt key, as on a real terminal.
void QueueKeys(const std::string& keys);
void QueueKeyList(const std::vector<std::string>& keys);
void QueueKeyCodes(const std::vector<int>& codes);
void ClearKeyQueue();
size_t PendingKeyCount();
// The source may queue keys (or none); it stays set until replaced by an empty one.
void SetVirtualKeySource(std::function<void()> source);

// Reading the screen back: what the terminal shows at its present size (the
// notice while the terminal is too small for the game).
int VirtualRows();
int VirtualCols();
VirtualCell VirtualCellAt(int x, int y);  // a blank cell outside the grid
char VirtualCharAt(int x, int y);
int VirtualColourAt(int x, int y);
std::string VirtualRowText(int y);  // the whole row, trailing blanks kept
std::string VirtualScreenText();    // all rows, trailing blanks cut, joined by '\n'
int VirtualCursorX();
int VirtualCursorY();
bool VirtualCursorVisible();
int VirtualAlarmCount();
// Updates of the terminal (the game waiting for a key, or before a delay).
int VirtualRefreshCount();
// The cells each update sent, oldest first (the last VirtualSnapshotLimit):
// those written since the update before with another character or colour
// than they showed. Each key read begins with an update, so with no delay in
// between the last two entries are what the last two keys were shown with.
const std::vector<std::vector<std::pair<int, int>>>& VirtualUpdates();
// What the screen showed each time a key was taken from the queue (VirtualScreenText
// form), oldest first; the last VirtualSnapshotLimit are kept. Cleared by
// UseVirtualTerminal and ClearKeyQueue.
inline constexpr size_t VirtualSnapshotLimit = 64;
const std::vector<std::string>& VirtualKeySnapshots();
std::string VirtualLastKeySnapshot();  // "" before any key was read

// Backend operations, called by the curses layer only. The notice stands on
// the terminal instead of the surface until it is hidden again.
char VirtualSurfaceCharAt(int x, int y);
void VirtualShowNotice(const std::vector<std::string>& lines);
void VirtualHideNotice();
bool VirtualNoticeShown();
void VirtualStart();
void VirtualEnd();
void VirtualMove(int x, int y);
void VirtualPutChar(int character);
void VirtualClearToEndOfLine();
void VirtualClear();
void VirtualRefresh();
void VirtualSetCursorVisible(bool on);
void VirtualSetAttribute(int colour, int inverse);
void VirtualAttribute(int& colour, int& inverse);
void VirtualAlarm();
bool VirtualKeyQueueEmpty();       // asks the key source first when empty
std::string VirtualReadKeyText();  // applies the empty-queue rule above

}  // namespace varn
