/*
 * Opens and closes the virtual terminal for tests and reads it back as text. Closing sets the
 * screen globals to fixed defaults, not to what they held before opening. The row and colour
 * readers draw marked changes first; the other text helpers work on the strings they are given
 * alone.
 */
#include "support/virtual_screen.h"

#include <algorithm>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "dungeon/map_colors.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {

void OpenVirtualScreen(int rows, int cols, bool monochrome) {
    UseVirtualTerminal(rows, cols);
    ScreenHeight = rows;
    ScreenWidth = cols;
    MonochromeMode = monochrome ? 1 : 0;
    KeepCursorHidden = 0;
    InverseColours = 0;
    ResetPrinterState();
    // The player's colour is worked out once per run; each test is a run of its own.
    ResetPCColor();
    OpenScreen();
    InitializeColors();
    SetColor(7);
}

void CloseVirtualScreen() {
    if (IsScreenActive()) CloseScreen();
    ClearKeyQueue();
    ResetPrinterState();
    SetConsoleOutput(nullptr);
    SetConsoleInput(nullptr);
    MonochromeMode = 0;
    ColoursAvailable = 0;
    InverseColours = 0;
    KeepCursorHidden = 0;
    ScreenHeight = 25;
    ScreenWidth = 80;
}

std::string ScreenRow(int y) {
    ShowMarkedChanges();
    std::string row = VirtualRowText(y);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    // Stepping by one counts overlaps: "aa" stands twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string> ScreenRows(const std::string& screen, int rows) {
    std::vector<std::string> out;
    // With <=, text after the last newline counts as a row even when empty: "a\nb\n" gives "a",
    // "b" and "".
    for (size_t start = 0; start <= screen.size();) {
        const size_t end = std::min(screen.find('\n', start), screen.size());
        out.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    // Only pads; rows beyond the number asked for are kept.
    if (static_cast<int>(out.size()) < rows) out.resize(static_cast<size_t>(rows));
    return out;
}

std::string RowColours(int x, int y, int length) {
    static const char digits[] = "0123456789abcdef";
    ShowMarkedChanges();
    std::string colours;
    // The mask keeps the index within the sixteen digits.
    for (int i = 0; i < length; ++i) colours.push_back(digits[VirtualColourAt(x + i, y) & 15]);
    return colours;
}

}  // namespace varn::test
