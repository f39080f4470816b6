/*
 * Keeps a complete terminal in plain file-level variables: drawing calls change a grid of cells at
 * the cursor, and key reads take entries from a queue. The surface being drawn on and the size the
 * terminal shows are held apart, and the surface always covers at least the shown area. Resizes
 * travel through the same queue as keys, so they take effect only when a read reaches them.
 * Everything read back passes through one cell lookup that chooses between notice and surface. A
 * key read first stores what the screen shows, while a refresh closes the list of cells written
 * since the refresh before. Nothing is locked, so there is one terminal and it belongs to one
 * thread.
 */
#include "core/virtual_terminal.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <utility>

#include "core/curses_layer.h"
#include "core/exit.h"

namespace varn {

namespace {

// One entry of the queue in one of three forms: finished key text, a raw code still to be
// translated, or a resize. The reader tests isResize first, so the other fields mean nothing in a
// resize entry.
struct QueuedKey {
    bool isCode;
    int code;
    std::string text;
    bool isResize = false;  // a change of the terminal's size, see QueueResize
    int resizeRows = 0;
    int resizeCols = 0;
};

bool virtualSelected = false;
// The surface the game draws on, of the size the terminal had when it was chosen.
int rows = 25;
int cols = 80;
// Stored row by row, and its length must stay rows * cols, because Cell computes its index from
// cols without a check. Code that changes the size has to rebuild the grid in the same step.
std::vector<VirtualCell> grid(25 * 80);
// The terminal's present size (QueueResize changes it) and the notice that
// stands on it instead of the surface while it is too small for the game.
int shownRows = 25;
int shownCols = 80;
// Kept apart from noticeLines because a notice without any lines still hides the surface behind
// blanks.
bool noticeShown = false;
std::vector<std::string> noticeLines;
int cursorX = 0;
int cursorY = 0;
bool cursorVisible = true;
uint8_t currentColour = 7;
uint8_t currentInverse = 0;
int alarmCount = 0;
int refreshCount = 0;
// Cells written since the last update, and what each update sent.
std::vector<std::pair<int, int>> writtenCells;
std::vector<std::vector<std::pair<int, int>>> updates;
// Counts the "Z" answers given in a row on an empty queue. Any entry taken from the queue sets it
// back to 0, as does ClearKeyQueue.
int escapesGiven = 0;
std::deque<QueuedKey> keyQueue;
std::vector<std::string> snapshots;
std::function<void()> keySource;

// An empty queue first asks the key source, if there is one, for more.
void RefillFromSource() {
    // The source is called once and may queue nothing, so callers must test the queue again
    // afterwards.
    if (keyQueue.empty() && keySource) keySource();
}

void TakeSnapshot() {
    // The oldest entry goes before the new one is added, so the list never holds more than the
    // limit.
    if (snapshots.size() == VirtualSnapshotLimit) snapshots.erase(snapshots.begin());
    snapshots.push_back(VirtualScreenText());
}

// Inside tests against the drawing surface and Shown against the present terminal. After a shrink
// from 80 to 60 columns, x = 70 is still Inside but no longer Shown.
bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < cols && y < rows; }
bool Shown(int x, int y) { return x >= 0 && y >= 0 && x < shownCols && y < shownRows; }

// Unchecked: callers must pass a position that is Inside. With 80 columns, x = 5 and y = 2 give
// index 165.
VirtualCell& Cell(int x, int y) { return grid[static_cast<size_t>(y * cols + x)]; }

// Cleared cells take the window's background, not the current colour, as curses does.
void BlankCell(int x, int y) { Cell(x, y) = VirtualCell{}; }

void AdvanceCursor() {
    // On a surface of 80 x 25 the cursor goes from (79, 3) to (0, 4), but from (79, 24) it does
    // not move.
    if (cursorX < cols - 1) {
        ++cursorX;
    } else if (cursorY < rows - 1) {
        cursorX = 0;
        ++cursorY;
    }
    // In the bottom right corner the cursor stays put: the window does not scroll.
}

// A terminal grown past the surface widens it, keeping what stands on it, as
// the drawing surface of a real terminal is never smaller than the screen.
void GrowSurface(int r, int c) {
    // Each direction takes the larger value, so a terminal that grows wider but lower, say from 80
    // x 25 to 100 x 20, leaves a surface of 100 x 25.
    const int newRows = std::max(rows, r);
    const int newCols = std::max(cols, c);
    if (newRows == rows && newCols == cols) return;
    std::vector<VirtualCell> wider(static_cast<size_t>(newRows * newCols));
    // The cells are copied one at a time because a new width moves them: (5, 2) is index 165 at 80
    // columns and 205 at 100. Cell still reads the old grid here, so cols may change only after
    // the copy.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) wider[static_cast<size_t>(y * newCols + x)] = Cell(x, y);
    grid.swap(wider);
    rows = newRows;
    cols = newCols;
}

}  // namespace

void UseVirtualTerminal(int r, int c) {
    virtualSelected = true;
    SetVirtualTerminalSize(r, c);
    // Drops waiting keys, snapshots and updates of an earlier run. A key source stays set, and the
    // colour and cursor visibility stay as they were until VirtualStart.
    ClearKeyQueue();
    alarmCount = 0;
    refreshCount = 0;
    writtenCells.clear();
}

// Only the choice of backend changes; the grid, queue and counters keep their contents and can
// still be read.
void UseCursesTerminal() { virtualSelected = false; }

bool IsVirtualTerminal() { return virtualSelected; }

void SetVirtualTerminalSize(int r, int c) {
    // At least one row and one column, so that the cursor position (0, 0) set below is always a
    // real cell. VirtualPutChar writes at the cursor without testing it.
    rows = std::max(1, r);
    cols = std::max(1, c);
    shownRows = rows;
    shownCols = cols;
    noticeShown = false;
    noticeLines.clear();
    grid.assign(static_cast<size_t>(rows * cols), VirtualCell{});
    cursorX = 0;
    cursorY = 0;
}

// Nothing changes yet: the keys queued earlier are still read at the old size, and
// VirtualReadKeyText applies the new one when it takes this entry.
void QueueResize(int r, int c) {
    QueuedKey key{false, 0, std::string()};
    key.isResize = true;
    key.resizeRows = std::max(1, r);
    key.resizeCols = std::max(1, c);
    keyQueue.push_back(key);
}

void QueueKeys(const std::string& keys) {
    size_t i = 0;
    while (i < keys.size()) {
        size_t length = 1;
        // The six characters a, \, C, m, \, r become three keys: "a", "\Cm" and "\r". A backslash
        // that ends the string is a key by itself.
        if (keys[i] == '\\' && i + 1 < keys.size()) {
            length = (keys[i + 1] == 'C' || keys[i + 1] == 'M') ? 3 : 2;
        }
        // A notation cut short at the end, such as "\C" with nothing after it, is queued as the
        // two characters that are there.
        length = std::min(length, keys.size() - i);
        keyQueue.push_back(QueuedKey{false, 0, keys.substr(i, length)});
        i += length;
    }
}

void QueueKeyList(const std::vector<std::string>& keys) {
    // The texts are not parsed, so one entry is one key whatever it contains.
    for (const std::string& key : keys) keyQueue.push_back(QueuedKey{false, 0, key});
}

void QueueKeyCodes(const std::vector<int>& codes) {
    // Codes stay untranslated until they are read, since the meaning of 27 depends on the entry
    // that follows it at that moment.
    for (int code : codes) keyQueue.push_back(QueuedKey{true, code, std::string()});
}

void ClearKeyQueue() {
    keyQueue.clear();
    snapshots.clear();
    updates.clear();
    escapesGiven = 0;
}

size_t PendingKeyCount() { return keyQueue.size(); }

void SetVirtualKeySource(std::function<void()> source) { keySource = std::move(source); }

int VirtualRows() { return shownRows; }
int VirtualCols() { return shownCols; }

VirtualCell VirtualCellAt(int x, int y) {
    // The order of the tests matters: the present size limits everything, then the notice hides
    // the surface, and only then is the surface read.
    if (!Shown(x, y)) return VirtualCell{};
    if (noticeShown) {
        VirtualCell cell;
        // The row is tested first because noticeLines[y] may not exist. Places beyond the lines or
        // beyond the end of a line stay blank, in the default colour.
        if (static_cast<size_t>(y) < noticeLines.size() && static_cast<size_t>(x) < noticeLines[y].size())
            cell.character = static_cast<uint8_t>(noticeLines[y][x]);
        return cell;
    }
    return Inside(x, y) ? Cell(x, y) : VirtualCell{};
}

// Looks at the surface even while a notice covers it or the terminal has shrunk, unlike
// VirtualCharAt.
char VirtualSurfaceCharAt(int x, int y) { return Inside(x, y) ? static_cast<char>(Cell(x, y).character) : ' '; }

void VirtualShowNotice(const std::vector<std::string>& lines) {
    noticeShown = true;
    noticeLines = lines;
}

void VirtualHideNotice() {
    noticeShown = false;
    noticeLines.clear();
}

bool VirtualNoticeShown() { return noticeShown; }

char VirtualCharAt(int x, int y) { return static_cast<char>(VirtualCellAt(x, y).character); }

int VirtualColourAt(int x, int y) { return VirtualCellAt(x, y).colour; }

std::string VirtualRowText(int y) {
    std::string text;
    // A row outside the terminal gives an empty text, while a blank row inside it gives shownCols
    // spaces.
    if (y < 0 || y >= shownRows) return text;
    for (int x = 0; x < shownCols; ++x) text.push_back(static_cast<char>(VirtualCellAt(x, y).character));
    return text;
}

std::string VirtualScreenText() {
    std::string text;
    for (int y = 0; y < shownRows; ++y) {
        std::string row = VirtualRowText(y);
        // In a row of blanks the search returns npos, and adding 1 wraps it to 0, so the whole row
        // is erased and an empty line remains.
        row.erase(row.find_last_not_of(' ') + 1);
        if (y > 0) text.push_back('\n');
        text += row;
    }
    return text;
}

int VirtualCursorX() { return cursorX; }
int VirtualCursorY() { return cursorY; }
bool VirtualCursorVisible() { return cursorVisible; }
int VirtualAlarmCount() { return alarmCount; }
int VirtualRefreshCount() { return refreshCount; }

const std::vector<std::string>& VirtualKeySnapshots() { return snapshots; }

std::string VirtualLastKeySnapshot() { return snapshots.empty() ? std::string() : snapshots.back(); }

void VirtualStart() {
    // Blanks the surface at its present size, which may have grown through resizes. The key queue,
    // snapshots and counters are left alone.
    grid.assign(static_cast<size_t>(rows * cols), VirtualCell{});
    cursorX = 0;
    cursorY = 0;
    cursorVisible = true;
    currentColour = 7;
    currentInverse = 0;
}

void VirtualEnd() { cursorVisible = true; }

void VirtualMove(int x, int y) {
    // A position off the surface is ignored and the cursor stays where it was. This keeps the
    // cursor on a real cell, which the writing functions rely on.
    if (!Inside(x, y)) return;
    cursorX = x;
    cursorY = y;
}

void VirtualPutChar(int character) {
    // Only the low byte is kept, so a negative char value arrives as 128 to 255 and can be
    // compared with the stored character.
    const int byte = character & 0xFF;
    if (byte == '\n') {
        // The rest of the line is cleared before the cursor moves, as curses does for a newline.
        // On the last row the cursor only returns to column 0.
        VirtualClearToEndOfLine();
        cursorX = 0;
        if (cursorY < rows - 1) ++cursorY;
        return;
    }
    if (byte == '\r') {
        cursorX = 0;
        return;
    }
    if (byte == '\t') {
        // Writes at least one blank, then goes on to the next multiple of 8: from column 3 it
        // writes five, from column 8 eight. The corner test is needed because the cursor stops
        // there, and in a width of 80 its column 79 would never satisfy the first condition.
        do {
            VirtualPutChar(' ');
        } while (cursorX % 8 != 0 && !(cursorX == cols - 1 && cursorY == rows - 1));
        return;
    }
    VirtualCell& cell = Cell(cursorX, cursorY);
    // As a terminal would be sent only what differs, a cell that already
    // shows the character in the colour is left as it is.
    if (cell.character != byte || cell.colour != currentColour || cell.inverse != currentInverse) {
        cell.character = static_cast<uint8_t>(byte);
        cell.colour = currentColour;
        cell.inverse = currentInverse;
        writtenCells.emplace_back(cursorX, cursorY);
    }
    // The cursor moves on even when the cell was left as it was, so skipping a write never shifts
    // the text after it.
    AdvanceCursor();
}

void VirtualClearToEndOfLine() {
    for (int x = cursorX; x < cols; ++x) {
        // The values compared are the defaults of VirtualCell, so cells that are blank already are
        // not reported as sent. The cursor does not move.
        if (Cell(x, cursorY).character != ' ' || Cell(x, cursorY).colour != 7 || Cell(x, cursorY).inverse != 0)
            writtenCells.emplace_back(x, cursorY);
        BlankCell(x, cursorY);
    }
}

void VirtualClear() {
    // Every cell is recorded, blank or not, so the next update counts as a full repaint. A cell
    // written again afterwards can appear a second time in the list.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) writtenCells.emplace_back(x, y);
    grid.assign(static_cast<size_t>(rows * cols), VirtualCell{});
    cursorX = 0;
    cursorY = 0;
}

void VirtualRefresh() {
    ++refreshCount;
    if (updates.size() == VirtualSnapshotLimit) updates.erase(updates.begin());
    // An update is stored even when nothing was written, so that entries keep step with refreshes.
    // A vector that was moved from has unspecified contents, hence the clear that follows.
    updates.push_back(std::move(writtenCells));
    writtenCells.clear();
}

const std::vector<std::vector<std::pair<int, int>>>& VirtualUpdates() { return updates; }

void VirtualSetCursorVisible(bool on) { cursorVisible = on; }

void VirtualSetAttribute(int colour, int inverse) {
    // Colours wrap into 0 to 15, so 18 becomes 2. Any inverse value other than 0 is stored as 1,
    // which keeps the comparison in VirtualPutChar exact.
    currentColour = static_cast<uint8_t>(colour & 15);
    currentInverse = static_cast<uint8_t>(inverse != 0);
}

void VirtualAttribute(int& colour, int& inverse) {
    colour = currentColour;
    inverse = currentInverse;
}

void VirtualAlarm() { ++alarmCount; }

bool VirtualKeyQueueEmpty() {
    // Asking whether keys wait can therefore run the key source and add to the queue.
    RefillFromSource();
    return keyQueue.empty();
}

std::string VirtualReadKeyText() {
    // Taken once per call and before the source runs, so it shows the screen as it stood when the
    // key was wanted. Calls answered with "Z" leave a snapshot too.
    TakeSnapshot();
    for (;;) {
        RefillFromSource();
        if (keyQueue.empty()) {
            // With a budget of 50, the first 50 empty reads in a row answer "Z" and the 51st ends
            // the program. This stops a game loop that would otherwise wait for a key forever.
            if (escapesGiven >= VirtualEscapeBudget) ExitProgram(VirtualKeysExhaustedStatus);
            ++escapesGiven;
            return "Z";
        }
        escapesGiven = 0;
        // Copied before the pop, which destroys the entry in the queue.
        QueuedKey key = keyQueue.front();
        keyQueue.pop_front();
        if (key.isResize) {
            shownRows = key.resizeRows;
            shownCols = key.resizeCols;
            // Only growth touches the surface. After a shrink the hidden cells remain and reappear
            // when the terminal is enlarged again.
            GrowSurface(shownRows, shownCols);
            return ResizeEventText;
        }
        if (!key.isCode) return key.text;
        bool alt = false;
        int code = key.code;
        // A terminal sends Alt+key as Escape followed by the key.
        if (code == 27 && !keyQueue.empty() && keyQueue.front().isCode &&
            keyQueue.front().code < 128 && std::isalnum(keyQueue.front().code)) {
            // Codes 27 and 120 in succession are read as one key, Alt+x, and both leave the queue.
            // A 27 that is last, or is followed by a text entry or a resize, remains a plain
            // Escape.
            code = keyQueue.front().code;
            keyQueue.pop_front();
            alt = true;
        }
        std::string text = KeyTextOfCode(code, alt);
        // A code that translates to no text is dropped, and the loop goes on to the next entry
        // instead of returning an empty key.
        if (!text.empty()) return text;
    }
}

}  // namespace varn
